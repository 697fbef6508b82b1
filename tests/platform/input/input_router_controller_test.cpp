// A game controller plugged in and out while playing, through SDL's own
// controller code: a virtual controller stands where a real one would be.

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/scene.h"
#include "platform/device/device_services.h"
#include "platform/input/input_router.h"
#include "platform/input/key_binding.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"

namespace ts {
namespace {

// What the virtual controller's motors were last told, and how often.
struct Rumbles {
  int count = 0;
  Uint16 low = 0, high = 0;
};

// SDL calls this in place of a motor and passes back the userdata set in Plug. Returning 0 tells
// SDL that the rumble worked.
int SDLCALL RecordRumble(void* user, Uint16 low, Uint16 high) {
  auto* r = static_cast<Rumbles*>(user);
  ++r->count;
  r->low = low;
  r->high = high;
  return 0;
}

class ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // Events left in SDL's queue by an earlier test would otherwise reach this test's router in
    // the first Pump.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  // The router goes while the controller subsystem is still up, since it may hold controllers
  // opened through it.
  void TearDown() override {
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    router_.reset();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  // Attaching only makes the device known to SDL. The router opens it when the next Pump hands
  // over the event that announces it.
  void Plug() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    desc.userdata = &rumbles_;
    desc.Rumble = &RecordRumble;
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index_, 0) << SDL_GetError();
  }

  // What the window's event loop does each frame.
  void Pump() {
    // Setting a virtual button just stores its state; this update turns the change into an event
    // that the loop below can poll.
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) router_->HandleEvent(e, engine_.ActiveScene());
  }

  // SDL finds a joystick by instance id only while it is open, so this gives null until the router
  // has opened the controller.
  SDL_Joystick* Stick() {
    return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index_));
  }

  Engine engine_;
  // Held by pointer so that a test can end the router while the engine lives on.
  std::unique_ptr<InputRouter> router_ = std::make_unique<InputRouter>();
  Rumbles rumbles_;
  // Device index of the attached controller, or -1 when there is none to detach.
  int index_ = -1;
};

TEST_F(ControllerTest, PluggedInControllerDrivesRumblesAndUnplugs) {
  SceneObject& o = engine_.ActiveScene().CreateObject("Accelerator");
  Button& accelerator = o.AddComponent<Button>();
  o.AddComponent<KeyBinding>(std::vector<Key>{Key::Up, Key::W});

  Plug();
  Pump();
  ASSERT_EQ(router_->OpenControllers(), 1);

  SDL_Joystick* stick = Stick();
  ASSERT_NE(stick, nullptr);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  Pump();
  EXPECT_TRUE(accelerator.IsPressed());
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
  Pump();
  EXPECT_FALSE(accelerator.IsPressed());

  // The phone's vibration shakes the controller the player holds.
  engine_.Device().Vibrate();
  // Vibrate reaches RecordRumble through the router, with no Pump in between.
  EXPECT_EQ(rumbles_.count, 1);
  EXPECT_GT(rumbles_.high, 0);

  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  Pump();
  ASSERT_TRUE(accelerator.IsPressed());
  SDL_JoystickDetachVirtual(index_);
  // Already detached, so TearDown must not detach it again.
  index_ = -1;
  Pump();
  EXPECT_EQ(router_->OpenControllers(), 0);
  EXPECT_FALSE(accelerator.IsPressed()) << "an unplugged controller lets go";
  engine_.Device().Vibrate();
  // Still the one rumble from before the controller was unplugged.
  EXPECT_EQ(rumbles_.count, 1);
}

TEST_F(ControllerTest, RumbleAfterTheRouterIsGoneDoesNothing) {
  Plug();
  Pump();
  ASSERT_EQ(router_->OpenControllers(), 1);
  // The device outlives the router here, so whatever the router hooked into it for rumbling must
  // no longer act.
  router_.reset();
  engine_.Device().Vibrate();
  EXPECT_EQ(rumbles_.count, 0);
}

}  // namespace
}  // namespace ts
