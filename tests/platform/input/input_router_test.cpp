// Keyboard and controller events working the on-screen buttons through their
// KeyBindings, in a real scene, fed with the events SDL would send.

#include "platform/input/input_router.h"

#include <SDL_events.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/device/device_services.h"
#include "platform/input/key_binding.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"

namespace ts {
namespace {

// Tallies for one button. The button's callbacks refer to it, so it must outlive any event that
// button can still get.
struct Counts {
  int presses = 0, releases = 0, clicks = 0;
};

// Everything but the type, key code and repeat flag stays zero, so these tests identify keys by
// key code, not by scan code.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// The tests send these for pads that were never announced or opened; the router takes the pad's id
// from the event itself.
SDL_Event PadButton(Uint32 type, SDL_JoystickID pad, SDL_GameControllerButton b) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.which = pad;
  e.cbutton.button = static_cast<Uint8>(b);
  return e;
}

// SDL's axis values are signed 16-bit: sticks run from -32768 to 32767 and triggers from 0 to
// 32767. The cast narrows, so callers must stay in that range.
SDL_Event PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, int value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = static_cast<Sint16>(value);
  return e;
}

// Events go through Send into the router together with the engine's active scene. Their effect is
// then read in three places: the buttons and their tallies, the held keys in engine.Input(), and
// the tilt in the device's acceleration.
class InputRouterTest : public ::testing::Test {
 protected:
  // Puts a Button and the KeyBinding listing its keys on one object, which is how the router can
  // match a key to a button.
  Button& MakeButton(const std::string& name, std::vector<Key> keys, Counts& counts) {
    SceneObject& o = scene().CreateObject(name);
    Button& b = o.AddComponent<Button>();
    o.AddComponent<KeyBinding>(std::move(keys));
    b.onPress.Bind([&counts] { ++counts.presses; });
    b.onRelease.Bind([&counts] { ++counts.releases; });
    b.onClick.Bind([&counts] { ++counts.clicks; });
    return b;
  }
  Scene& scene() { return engine.ActiveScene(); }
  void Send(const SDL_Event& e) { router.HandleEvent(e, scene()); }
  void Down(SDL_Keycode k) { Send(KeyEvent(SDL_KEYDOWN, k)); }
  void Up(SDL_Keycode k) { Send(KeyEvent(SDL_KEYUP, k)); }
  float TiltX() { return engine.Device().Acceleration().x; }

  Engine engine;
  InputRouter router;
  Counts accel, brake, gear;
};

TEST_F(InputRouterTest, KeyPressesAndReleasesOnlyTheButtonsThatListIt) {
  Button& a = MakeButton("Accelerator", {Key::Up, Key::W}, accel);
  Button& b = MakeButton("Brake", {Key::Space, Key::Down}, brake);
  engine.Frame();

  Down(SDLK_w);
  EXPECT_TRUE(a.IsPressed());
  EXPECT_FALSE(b.IsPressed());
  EXPECT_TRUE(engine.Input().GetKey(Key::W));
  EXPECT_EQ(accel.presses, 1);

  Up(SDLK_w);
  EXPECT_FALSE(a.IsPressed());
  EXPECT_FALSE(engine.Input().GetKey(Key::W));
  EXPECT_EQ(accel.releases, 1);
  // A press and a release on the same button make one click, just as a pointer would.
  EXPECT_EQ(accel.clicks, 1);

  // Keys no button lists still reach the held keys (E logs the driving values).
  Down(SDLK_e);
  EXPECT_TRUE(engine.Input().GetKey(Key::E));
  Down(SDLK_F1);
  // Still just the press W made: neither E nor F1 reached a button.
  EXPECT_EQ(accel.presses + brake.presses, 1);
}

TEST_F(InputRouterTest, ButtonStaysDownWhileAnyOfItsKeysIsHeld) {
  Button& a = MakeButton("Accelerator", {Key::Up, Key::W}, accel);
  Down(SDLK_w);
  Down(SDLK_UP);
  // The button follows its keys as a group: the second key down adds no press, and this key-up
  // gives no release because Up is still held. Two strokes therefore count as one press and one
  // release.
  Up(SDLK_w);
  EXPECT_TRUE(a.IsPressed());
  EXPECT_TRUE(engine.Input().GetKey(Key::Up));
  Up(SDLK_UP);
  EXPECT_FALSE(a.IsPressed());
  EXPECT_EQ(accel.presses, 1);
  EXPECT_EQ(accel.releases, 1);
}

TEST_F(InputRouterTest, KeyRepeatDoesNotPressAgain) {
  Button& g = MakeButton("Gear", {Key::R}, gear);
  Down(SDLK_r);
  // Hidden and shown again while held: the button let go and stays up...
  g.Object().SetActive(false);
  g.Object().SetActive(true);
  // ...even as the held key repeats.
  Send(KeyEvent(SDL_KEYDOWN, SDLK_r, true));
  EXPECT_FALSE(g.IsPressed());
  Up(SDLK_r);
  EXPECT_EQ(gear.presses, 1);
  // Hiding ended the press, so the final key-up had nothing left to complete as a click.
  EXPECT_EQ(gear.clicks, 0);
}

TEST_F(InputRouterTest, HiddenDisabledOrInertButtonsAreNotPressed) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*spoil)(Button&);
  };
  const Case cases[] = {
      {"hidden", [](Button& b) { b.Object().SetActive(false); }},
      {"binding off", [](Button& b) { b.Object().GetComponent<KeyBinding>()->SetEnabled(false); }},
      {"not interactable", [](Button& b) { b.interactable = false; }},
  };
  for (const Case& c : cases) {
    Counts counts;
    Button& b = MakeButton(c.what, {Key::H}, counts);
    c.spoil(b);
    Down(SDLK_h);
    Up(SDLK_h);
    EXPECT_EQ(counts.presses + counts.clicks, 0) << c.what;
    // The callbacks refer to counts, which dies with this pass, so the button is destroyed and a
    // frame run first. This also leaves the next case with a single button listing H.
    scene().Destroy(b.Object());
    engine.Frame();
  }
}

TEST_F(InputRouterTest, EscapePausesAndTheSecondEscapeResumes) {
  Counts pause, resume;
  Button& p = MakeButton("Pause", {Key::Escape}, pause);
  Button& r = MakeButton("Resume", {Key::Escape}, resume);
  // Both buttons list Escape; only the active one may answer it.
  r.Object().SetActive(false);
  // Bind adds a callback and keeps the counter MakeButton bound, so a click both counts and swaps
  // the buttons.
  p.onClick.Bind([&] {
    p.Object().SetActive(false);
    r.Object().SetActive(true);
  });
  r.onClick.Bind([&] {
    r.Object().SetActive(false);
    p.Object().SetActive(true);
  });

  Down(SDLK_ESCAPE);
  // The click fires while this key-up is being handled, so Resume becomes active in the middle of
  // it. The router must not offer the same event to a button that has just appeared, or one stroke
  // would pause and resume.
  Up(SDLK_ESCAPE);
  EXPECT_EQ(pause.clicks, 1);
  EXPECT_EQ(resume.presses, 0) << "the panel the click opened took the same key-up";
  EXPECT_TRUE(r.Object().ActiveSelf());

  Down(SDLK_ESCAPE);
  Up(SDLK_ESCAPE);
  EXPECT_EQ(resume.clicks, 1);
  EXPECT_EQ(pause.clicks, 1);
  EXPECT_TRUE(p.Object().ActiveSelf());
}

TEST_F(InputRouterTest, ControllerWorksTheSameButtonsAsTheKeyboard) {
  Button& a = MakeButton("Accelerator", {Key::Up, Key::W}, accel);
  Button& b = MakeButton("Brake", {Key::Space}, brake);
  Button& g = MakeButton("Gear", {Key::R}, gear);
  const SDL_JoystickID pad = 3;

  // The A button holds Key::Up, so it reaches the on-screen button and the held keys by the same
  // way as the arrow key.
  Send(PadButton(SDL_CONTROLLERBUTTONDOWN, pad, SDL_CONTROLLER_BUTTON_A));
  EXPECT_TRUE(a.IsPressed());
  EXPECT_TRUE(engine.Input().GetKey(Key::Up));
  // Now two sources hold Key::Up, and the key counts as released only when both have let go.
  Down(SDLK_UP);
  Send(PadButton(SDL_CONTROLLERBUTTONUP, pad, SDL_CONTROLLER_BUTTON_A));
  EXPECT_TRUE(a.IsPressed()) << "the keyboard still holds it";
  Up(SDLK_UP);
  EXPECT_FALSE(a.IsPressed());

  // Triggers press past half way and let go only below 30%.
  Send(PadAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000));
  EXPECT_TRUE(a.IsPressed());
  // 12000 of 32767 is about 37%: too little to start a press, but enough to keep the one begun at
  // 30000 (about 92%). The 5000 sent next is about 15% and ends it. The gap keeps a trigger
  // resting near one threshold from pressing repeatedly.
  Send(PadAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 12000));
  EXPECT_TRUE(a.IsPressed());
  Send(PadAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 5000));
  EXPECT_FALSE(a.IsPressed());
  // One press was shared by A and the Up key, the other came from the trigger.
  EXPECT_EQ(accel.presses, 2);

  Send(PadAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767));
  EXPECT_TRUE(b.IsPressed());
  Send(PadButton(SDL_CONTROLLERBUTTONDOWN, pad, SDL_CONTROLLER_BUTTON_Y));
  Send(PadButton(SDL_CONTROLLERBUTTONUP, pad, SDL_CONTROLLER_BUTTON_Y));
  EXPECT_EQ(gear.clicks, 1);
  EXPECT_FALSE(g.IsPressed());
}

TEST_F(InputRouterTest, StickSteersAndTiltsAndTheSteeringKeysAndJLTiltFromTheKeyboard) {
  Counts left, right;
  Button& l = MakeButton("Left", {Key::Left, Key::A}, left);
  Button& r = MakeButton("Right", {Key::Right, Key::D}, right);
  const SDL_JoystickID pad = 0;

  Send(PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32768));
  EXPECT_TRUE(l.IsPressed());
  EXPECT_NEAR(TiltX(), -InputRouter::kFullTilt, 1e-3);
  Send(PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 2000));  // inside the dead zone
  EXPECT_FALSE(l.IsPressed());
  // 2000 is about 6% of the range, and the dead zone must give exactly zero, not a small tilt.
  EXPECT_EQ(TiltX(), 0.0f);
  // Past half way, so it holds Key::Right as well. The tilt stays in proportion to the raw value,
  // 19661 / 32767 = 0.6, with nothing taken off for the dead zone.
  Send(PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 19661));  // 60% right
  EXPECT_TRUE(r.IsPressed());
  EXPECT_NEAR(TiltX(), 0.6f * InputRouter::kFullTilt, 1e-3) << "by the stick's amount";
  EXPECT_NEAR(engine.Input().StickX(), 0.6f, 1e-3) << "for a steering wheel to follow";

  // Held keys win over the stick, and it takes over again when they let go.
  Down(SDLK_j);
  EXPECT_NEAR(TiltX(), -InputRouter::kFullTilt, 1e-6);
  Down(SDLK_l);
  // Zero, not the stick's 0.6: cancelled keys still count as held and keep the stick out.
  EXPECT_EQ(TiltX(), 0.0f) << "both sides held cancel out";
  Up(SDLK_j);
  EXPECT_NEAR(TiltX(), InputRouter::kFullTilt, 1e-6);
  Up(SDLK_l);
  EXPECT_NEAR(TiltX(), 0.6f * InputRouter::kFullTilt, 1e-3);
  // The steering keys tilt too, so they steer in the tilt scheme.
  for (auto [key, tilt] : {std::pair{SDLK_LEFT, -1.0f}, {SDLK_a, -1.0f}, {SDLK_d, 1.0f}}) {
    // The stick is still 60% to the right here, so the left keys must overrule it to reach full
    // left tilt.
    Down(key);
    EXPECT_NEAR(TiltX(), tilt * InputRouter::kFullTilt, 1e-6) << SDL_GetKeyName(key);
    Up(key);
  }
  // The rest of the reading is the phone lying flat, as before.
  EXPECT_EQ(engine.Device().Acceleration().z, -1.0f);
}

TEST_F(InputRouterTest, UnpluggedControllerAndLostFocusLetGo) {
  Button& a = MakeButton("Accelerator", {Key::Up}, accel);
  Button& b = MakeButton("Brake", {Key::Space}, brake);
  Send(PadButton(SDL_CONTROLLERBUTTONDOWN, 5, SDL_CONTROLLER_BUTTON_A));
  // Full right also holds Key::Right, which must be let go along with the tilt when the pad goes.
  Send(PadAxis(5, SDL_CONTROLLER_AXIS_LEFTX, 32767));
  Down(SDLK_SPACE);

  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  // For a removal SDL gives the pad's instance id here, the same id its button and axis events
  // carried. Only what pad 5 held is let go.
  removed.cdevice.which = 5;
  Send(removed);
  EXPECT_FALSE(a.IsPressed());
  EXPECT_FALSE(engine.Input().GetKey(Key::Right));
  EXPECT_EQ(TiltX(), 0.0f);
  EXPECT_TRUE(b.IsPressed()) << "the keyboard's key is still down";

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Send(focus);
  // Losing focus drops the keyboard's held keys too, without waiting for their key-ups.
  EXPECT_FALSE(b.IsPressed());
  EXPECT_FALSE(engine.Input().GetKey(Key::Space));
  EXPECT_EQ(brake.releases, 1);
  // The key-up that finally comes changes nothing.
  Up(SDLK_SPACE);
  EXPECT_EQ(brake.releases, 1);
}

TEST_F(InputRouterTest, ControllerThatCannotBeOpenedIsIgnored) {
  SDL_Event added{};
  added.type = SDL_CONTROLLERDEVICEADDED;
  // For an added controller SDL gives a device index, not an instance id. No device has this
  // index, so opening it fails.
  added.cdevice.which = 42;
  Send(added);
  EXPECT_EQ(router.OpenControllers(), 0);
  engine.Device().Vibrate();  // no controller to rumble: nothing happens
  // The call is counted even though no controller rumbles.
  EXPECT_EQ(engine.Device().Vibrations(), 1);
}

}  // namespace
}  // namespace ts
