#pragma once
// Keyboard and game controllers on the desktop: the window hands every SDL
// event here. Keys (and controller inputs, mapped onto the same keys) update
// the held keys that components read and press the on-screen buttons whose
// KeyBinding lists them; the left stick and J/L stand in for tilting a phone,
// and the phone's vibration becomes controller rumble.
//
// The window initialises SDL's game controller subsystem and destroys the
// router before it shuts SDL down.

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <map>
#include <memory>
#include <set>
#include <utility>

#include "platform/input/input_state.h"

namespace ts {

class Scene;

class InputRouter {
 public:
  // Sideways reading, in g, of a phone tilted as far as the stick or J/L go.
  static constexpr float kFullTilt = 0.3f;

  InputRouter();
  ~InputRouter();
  InputRouter(const InputRouter&) = delete;
  InputRouter& operator=(const InputRouter&) = delete;

  void HandleEvent(const SDL_Event& e, Scene& scene);
  // Lets go of everything held from any keyboard or controller (the window
  // lost focus, so the key-up events will never come).
  void ReleaseAll(Scene& scene);

  // The game's key for an SDL key code, Unknown for keys the game has no use for.
  static Key KeyFromSdl(SDL_Keycode code);
  // The key a controller button stands for: A accelerates like Up, Start
  // pauses like Escape...; Unknown for the buttons the game does not use.
  static Key KeyForButton(int controllerButton);

  int OpenControllers() const { return static_cast<int>(pads_->open.size()); }

 private:
  // Who holds a key: the keyboard, or one input of one controller. A key
  // stays down while anyone holds it.
  using Holder = std::pair<int, int>;  // (device, input)
  static constexpr int kKeyboard = -1;

  struct Pads {
    std::map<SDL_JoystickID, SDL_GameController*> open;
    SDL_JoystickID last = -1;  // the one the player used last gets the rumble
  };

  void Hold(Key key, Holder who, Scene& scene);
  void Let(Key key, Holder who, Scene& scene);
  void Axis(SDL_JoystickID pad, int axis, float value, Scene& scene);
  void AddController(int deviceIndex, Scene& scene);
  void RemoveController(SDL_JoystickID pad, Scene& scene);
  void UpdateTilt(Scene& scene);
  bool Held(Key key) const;

  std::map<Key, std::set<Holder>> held_;
  std::shared_ptr<Pads> pads_;
  float stickX_ = 0;
  SDL_JoystickID stickPad_ = -1;
};

}  // namespace ts
