#pragma once
// Keyboard and game controllers on the desktop: the window hands every SDL
// event here. Keys, and controller inputs mapped onto the same keys, go to the
// KeyRouter (held keys, bound on-screen buttons, tilt); the left stick's
// sideways position goes there too, and the phone's vibration becomes
// controller rumble.
//
// The window initialises SDL's game controller subsystem and destroys the
// router before it shuts SDL down.

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <map>
#include <memory>

#include "platform/input/input_state.h"
#include "platform/input/key_router.h"

namespace ts {

class Scene;

class InputRouter {
 public:
  static constexpr float kFullTilt = KeyRouter::kFullTilt;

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
  struct Pads {
    std::map<SDL_JoystickID, SDL_GameController*> open;
    SDL_JoystickID last = -1;  // the one the player used last gets the rumble
  };

  void Axis(SDL_JoystickID pad, int axis, float value, Scene& scene);
  void AddController(int deviceIndex, Scene& scene);
  void RemoveController(SDL_JoystickID pad, Scene& scene);

  KeyRouter keys_;
  std::shared_ptr<Pads> pads_;
};

}  // namespace ts
