/*
 * Turns SDL events into held game keys, button presses, tilt and rumble. HandleEvent sends keys
 * and controller buttons to Hold and Let directly, and analog inputs through Axis. held_ records
 * which device inputs hold each key, so only the first holder presses it and only the last one
 * releases it. Losing focus or a controller goes through Let as well, which keeps held_, the
 * scene's InputState and the on-screen buttons in step. UpdateTilt must follow a change to J, L or
 * the stick.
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
#include "platform/input/key_binding.h"
#include "platform/ui/button.h"

namespace ts {
namespace {

// Analog inputs press a key past half way and let go below 30%, so a stick
// resting near the threshold does not chatter.
constexpr float kPressAt = 0.5f;
constexpr float kLetGoAt = 0.3f;
// A resting stick is never quite centred.
constexpr float kDeadZone = 0.12f;
// Inputs of a controller that act like keys without being buttons.
constexpr int kAxisInput = 100;

std::vector<KeyBinding*> Bindings(Scene& scene) {
  std::vector<KeyBinding*> all;
  for (auto& root : scene.Roots()) root->GetComponentsInChildren<KeyBinding>(all);
  // Bindings on inactive objects or switched off themselves must not work their buttons.
  std::erase_if(all, [](KeyBinding* b) { return !b->IsActiveAndEnabled(); });
  return all;
}

}  // namespace

InputRouter::InputRouter() : pads_(std::make_shared<Pads>()) {}

InputRouter::~InputRouter() {
  for (auto& [id, pad] : pads_->open) SDL_GameControllerClose(pad);
}

Key InputRouter::KeyFromSdl(SDL_Keycode code) {
  // Letters run in the same order in both enums, so an offset is enough: SDLK_c is 2 past SDLK_a
  // and becomes Key::C.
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
      Holder who{kKeyboard, static_cast<int>(key)};
      if (e.type == SDL_KEYDOWN)
        Hold(key, who, scene);
      else
        Let(key, who, scene);
      // Runs after Hold or Let, because UpdateTilt reads the held keys they have just changed.
      if (key == Key::J || key == Key::L) UpdateTilt(scene);
      return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      pads_->last = e.cbutton.which;
      Key key = KeyForButton(e.cbutton.button);
      if (key == Key::Unknown) return;
      Holder who{e.cbutton.which, e.cbutton.button};
      if (e.type == SDL_CONTROLLERBUTTONDOWN)
        Hold(key, who, scene);
      else
        Let(key, who, scene);
      return;
    }
    case SDL_CONTROLLERAXISMOTION:
      pads_->last = e.caxis.which;
      // Scales the 16-bit reading to about -1..1; -32768 lands slightly below -1, which Axis
      // clamps for the stick.
      Axis(e.caxis.which, e.caxis.axis, static_cast<float>(e.caxis.value) / 32767.0f, scene);
      return;
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device SDL puts a device index in which, but for a removed one the instance
      // id, the same id that keys the open controllers.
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

bool InputRouter::Held(Key key) const {
  auto it = held_.find(key);
  return it != held_.end() && !it->second.empty();
}

void InputRouter::Hold(Key key, Holder who, Scene& scene) {
  std::set<Holder>& holders = held_[key];
  const bool first = holders.empty();
  // Stops when this input already holds the key or another one does: with Up down on the keyboard,
  // the A button only joins the holders.
  if (!holders.insert(who).second || !first) return;
  scene.GetServices().input.Press(key);
  // Gathered before pressing, so a button that a press shows is not pressed too.
  std::vector<Button*> buttons;
  for (KeyBinding* b : Bindings(scene))
    if (b->Lists(key))
      if (Button* button = b->Object().GetComponent<Button>()) buttons.push_back(button);
  for (Button* button : buttons) button->Press();
}

void InputRouter::Let(Key key, Holder who, Scene& scene) {
  auto it = held_.find(key);
  // Ignores an input that does not hold the key, such as a key-up arriving after ReleaseAll, and
  // goes on only once the last holder is gone.
  if (it == held_.end() || it->second.erase(who) == 0 || !it->second.empty()) return;
  // Has to come before the bindings are checked, so that Held no longer counts this key.
  held_.erase(it);
  scene.GetServices().input.Release(key);
  std::vector<Button*> buttons;
  for (KeyBinding* b : Bindings(scene)) {
    if (!b->Lists(key)) continue;
    // W and Up both work the accelerator: it stays down while either is held.
    if (std::any_of(b->keys.begin(), b->keys.end(), [&](Key k) { return Held(k); })) continue;
    if (Button* button = b->Object().GetComponent<Button>()) buttons.push_back(button);
  }
  for (Button* button : buttons) button->Release(true);
}

void InputRouter::ReleaseAll(Scene& scene) {
  // Let erases from held_, so the holders are copied first instead of being erased under the loop.
  std::vector<std::pair<Key, Holder>> all;
  for (auto& [key, holders] : held_)
    for (const Holder& who : holders) all.emplace_back(key, who);
  for (auto& [key, who] : all) Let(key, who, scene);
  stickX_ = 0;
  UpdateTilt(scene);
}

void InputRouter::Axis(SDL_JoystickID pad, int axis, float value, Scene& scene) {
  // One analog input working a key in one direction, with a gap between
  // pressing and letting go.
  auto threshold = [&](Key key, int input, float amount) {
    // The offset keeps analog inputs apart from button numbers on the same controller, so a
    // trigger and a button can hold one key independently.
    Holder who{pad, kAxisInput + input};
    // The count test comes first so that asking does not add an empty entry for the key.
    const bool down = held_.count(key) && held_[key].count(who);
    if (!down && amount > kPressAt)
      Hold(key, who, scene);
    else if (down && amount < kLetGoAt)
      Let(key, who, scene);
  };
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      // Each direction is its own input. At -0.6 Left is pressed, at -0.4 it stays down, and at
      // -0.2 it is let go; Right sees the opposite sign throughout.
      threshold(Key::Left, 0, -value);
      threshold(Key::Right, 1, value);
      stickX_ = std::fabs(value) < kDeadZone ? 0.0f : std::clamp(value, -1.0f, 1.0f);
      // Remembers whose stick set the tilt, so unplugging a different controller leaves it alone.
      stickPad_ = pad;
      UpdateTilt(scene);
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

void InputRouter::UpdateTilt(Scene& scene) {
  // J and L tilt all the way, and win over the stick while held.
  const bool keyboard = Held(Key::J) || Held(Key::L);
  // J and L together give 0, and the stick is still ignored. L alone gives 1, a reading of 0.3 g;
  // without either key, a stick at 0.5 gives 0.15 g.
  const int keys = (Held(Key::L) ? 1 : 0) - (Held(Key::J) ? 1 : 0);
  const float tilt = keyboard ? static_cast<float>(keys) : stickX_;
  DeviceServices& device = scene.GetServices().device;
  Vec3 a = device.Acceleration();
  // Only the sideways part is replaced; the other two axes keep their readings.
  a.x = tilt * kFullTilt;
  device.SetAcceleration(a);
}

void InputRouter::AddController(int deviceIndex, Scene& scene) {
  // SDL announces every controller already plugged in at start-up, and may
  // announce one twice.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // A negative id means the index names no device. A controller that is already open is skipped,
  // since SDL counts opens and the single close would not free it.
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
  // The callback is stored in DeviceServices and may outlive the router, so it holds the
  // controllers weakly and does nothing once they are gone.
  std::weak_ptr<Pads> weak = pads_;
  scene.GetServices().device.SetRumble([weak] {
    auto pads = weak.lock();
    if (!pads) return;
    // Looks up the last used controller at the time of the rumble, so one callback serves
    // whichever pad the player picks up.
    auto it = pads->open.find(pads->last);
    if (it != pads->open.end()) SDL_GameControllerRumble(it->second, 0xA000, 0xFFFF, 300);
  });
}

void InputRouter::RemoveController(SDL_JoystickID pad, Scene& scene) {
  // Keys held by the unplugged controller will get no release event, so they are collected here
  // and let go; other holders keep theirs.
  std::vector<std::pair<Key, Holder>> mine;
  for (auto& [key, holders] : held_)
    for (const Holder& who : holders)
      if (who.first == pad) mine.emplace_back(key, who);
  for (auto& [key, who] : mine) Let(key, who, scene);
  if (stickPad_ == pad) {
    stickX_ = 0;
    stickPad_ = -1;
    UpdateTilt(scene);
  }
  if (auto it = pads_->open.find(pad); it != pads_->open.end()) {
    SDL_GameControllerClose(it->second);
    pads_->open.erase(it);
  }
  // Rumble passes to the open controller with the lowest id, or to none when the last one is
  // unplugged.
  if (pads_->last == pad) pads_->last = pads_->open.empty() ? -1 : pads_->open.begin()->first;
}

}  // namespace ts
