/*
 * Turns SDL events into held keys, a stick position and controller rumble. HandleEvent sorts the
 * events: keys and buttons are mapped to a game key and held or let go in the KeyRouter, under a
 * holder naming the device and its input, while axis motion goes through Axis, which can work keys
 * and the stick at once. The open controllers live in a shared Pads record, which the rumble
 * callback given to DeviceServices reaches through a weak pointer.
 */
#include "platform/input/input_router.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/services.h"
#include "platform/device/device_services.h"

namespace ts {
namespace {

// Analog inputs press a key past half way and let go below 30%, so a stick
// resting near the threshold does not chatter.
constexpr float kPressAt = 0.5f;
constexpr float kLetGoAt = 0.3f;
// A resting stick is never quite centred.
constexpr float kDeadZone = 0.12f;
// Inputs of a controller that act like keys without being buttons.
constexpr int kAxisInput = KeyRouter::kAnalogInput;

}  // namespace

InputRouter::InputRouter() : pads_(std::make_shared<Pads>()) {}

InputRouter::~InputRouter() {
  for (auto& [id, pad] : pads_->open) SDL_GameControllerClose(pad);
}

Key InputRouter::KeyFromSdl(SDL_Keycode code) {
  // SDL's letter codes and the Key enum both run from A to Z without gaps, so the offset carries
  // over: SDLK_c is 2 past SDLK_a and gives Key::C.
  if (code >= SDLK_a && code <= SDLK_z)
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  switch (code) {
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;  // a phone's back key
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_EQUALS:
    case SDLK_PLUS:
    case SDLK_KP_PLUS:
      return Key::Plus;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      return Key::Minus;
    default:
      return Key::Unknown;
  }
}

Key InputRouter::KeyForButton(int controllerButton) {
  switch (controllerButton) {
    case SDL_CONTROLLER_BUTTON_A:
      return Key::Up;
    case SDL_CONTROLLER_BUTTON_B:
      return Key::Space;
    case SDL_CONTROLLER_BUTTON_X:
      return Key::H;
    case SDL_CONTROLLER_BUTTON_Y:
      return Key::R;
    case SDL_CONTROLLER_BUTTON_BACK:
      return Key::C;
    case SDL_CONTROLLER_BUTTON_START:
      return Key::Escape;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Key::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Key::Down;
    default:
      return Key::Unknown;
  }
}

void InputRouter::HandleEvent(const SDL_Event& e, Scene& scene) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Held keys repeat; the button is already down.
      if (e.key.repeat) return;
      Key key = KeyFromSdl(e.key.keysym.sym);
      if (key == Key::Unknown) return;
      if (e.type == SDL_KEYDOWN)
        keys_.Hold(key, KeyRouter::Keyboard(key), scene);
      else
        keys_.Let(key, KeyRouter::Keyboard(key), scene);
      return;
    }
    case SDL_TEXTINPUT:
      scene.GetServices().input.Type(e.text.text);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      // Set before the mapping, so a button without a key still makes this the controller that
      // rumbles.
      pads_->last = e.cbutton.which;
      Key key = KeyForButton(e.cbutton.button);
      if (key == Key::Unknown) return;
      // The A button and the pad's up both mean Up; as separate holders, letting go of one leaves
      // Up held by the other.
      KeyRouter::Holder who{e.cbutton.which, e.cbutton.button};
      if (e.type == SDL_CONTROLLERBUTTONDOWN)
        keys_.Hold(key, who, scene);
      else
        keys_.Let(key, who, scene);
      return;
    }
    case SDL_CONTROLLERAXISMOTION:
      pads_->last = e.caxis.which;
      // SDL axes run from -32768 to 32767, so full left comes out a hair below -1;
      // KeyRouter::SetStick clamps it.
      Axis(e.caxis.which, e.caxis.axis, static_cast<float>(e.caxis.value) / 32767.0f, scene);
      return;
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index; in the removed event, as in button and axis events, it is
      // the instance id.
      AddController(e.cdevice.which, scene);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      RemoveController(e.cdevice.which, scene);
      return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll(scene);
      return;
    default:
      return;
  }
}

void InputRouter::ReleaseAll(Scene& scene) { keys_.ReleaseAll(scene); }

void InputRouter::Axis(SDL_JoystickID pad, int axis, float value, Scene& scene) {
  // One analog input working a key in one direction, with a gap between
  // pressing and letting go.
  auto threshold = [&](Key key, int input, float amount) {
    KeyRouter::Holder who{pad, kAxisInput + input};
    const bool down = keys_.HeldBy(key, who);
    // With the key up, 0.4 does not press it; once 0.6 has pressed it, 0.4 keeps it down and 0.29
    // lets it go.
    if (!down && amount > kPressAt)
      keys_.Hold(key, who, scene);
    else if (down && amount < kLetGoAt)
      keys_.Let(key, who, scene);
  };
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      // Each side sees the other's push as negative, so a stick flung from right to left in one
      // event still lets Right go.
      threshold(Key::Left, 0, -value);
      threshold(Key::Right, 1, value);
      // Values past the dead zone are not rescaled: 0.11 gives 0, 0.13 stays 0.13.
      keys_.SetStick(pad, std::fabs(value) < kDeadZone ? 0.0f : value, scene);
      return;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      threshold(Key::Up, 2, value);
      return;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      threshold(Key::Space, 3, value);
      return;
    default:
      return;
  }
}

void InputRouter::AddController(int deviceIndex, Scene& scene) {
  // SDL announces every controller already plugged in at start-up, and may
  // announce one twice.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // A second open would raise SDL's reference count, and the single close would then leave the
  // controller open. A negative id means the lookup failed.
  if (id < 0 || pads_->open.count(id)) return;
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log::Write(std::string("could not open game controller: ") + SDL_GetError());
    return;
  }
  pads_->open[id] = pad;
  pads_->last = id;
  const char* name = SDL_GameControllerName(pad);
  Log::Write(std::string("game controller connected: ") + (name ? name : "unnamed"));
  // DeviceServices keeps the callback, perhaps for longer than the router lives; once Pads is
  // gone, lock gives null and no closed controller is touched. The callback looks up `last` when
  // it runs, not when it is set.
  std::weak_ptr<Pads> weak = pads_;
  scene.GetServices().device.SetRumble([weak] {
    auto pads = weak.lock();
    if (!pads) return;
    auto it = pads->open.find(pads->last);
    if (it != pads->open.end()) SDL_GameControllerRumble(it->second, 0xA000, 0xFFFF, 300);
  });
}

void InputRouter::RemoveController(SDL_JoystickID pad, Scene& scene) {
  // No button-up can be counted on from an unplugged controller, so without this its keys could
  // stay down.
  keys_.LetAllOf(pad, scene);
  keys_.DropStick(pad, scene);
  if (auto it = pads_->open.find(pad); it != pads_->open.end()) {
    SDL_GameControllerClose(it->second);
    pads_->open.erase(it);
  }
  if (pads_->last == pad) pads_->last = pads_->open.empty() ? -1 : pads_->open.begin()->first;
}

}  // namespace ts
