#pragma once
// Held keys, from the keyboard or from a game controller's inputs mapped onto
// keys, and what they work: the held keys that components read, the on-screen
// buttons whose KeyBinding lists them (only those shown and in use), and the
// phone's tilt that a desktop stands in for. The window's input router feeds
// it from SDL events; playtests hold keys through it too, so a script's keys
// work the game as a player's do.
//
// Tilt: the steering keys (Left/A, Right/D, a controller's pad) and J/L tilt
// all the way and win over the stick while held; otherwise the stick tilts as
// far as it is pushed.
// A steering scheme that does not read tilt never sees it.

#include <map>
#include <set>
#include <utility>

#include "platform/input/input_state.h"

namespace ts {

class Scene;

class KeyRouter {
 public:
  // Sideways reading, in g, of a phone tilted as far as the stick or keys go.
  static constexpr float kFullTilt = 0.3f;

  // Who holds a key: the keyboard, or one input of one controller. A key
  // stays down while anyone holds it.
  using Holder = std::pair<int, int>;  // (device, input)
  static constexpr int kKeyboard = -1;
  // A controller's inputs from this number on are analog ones (a stick or a
  // trigger past half way) acting as keys; a stick tilts by its own amount.
  static constexpr int kAnalogInput = 100;
  static Holder Keyboard(Key key) { return {kKeyboard, static_cast<int>(key)}; }

  void Hold(Key key, Holder who, Scene& scene);
  void Let(Key key, Holder who, Scene& scene);
  bool Held(Key key) const;
  bool HeldBy(Key key, Holder who) const;
  // Lets go of every key `device` holds (kKeyboard for the keyboard's).
  void LetAllOf(int device, Scene& scene);
  // Lets go of everything, the stick included (the window lost focus, so the
  // key-up events will never come).
  void ReleaseAll(Scene& scene);

  // The left stick's sideways position of a controller, -1..1, 0 at rest.
  void SetStick(int device, float x, Scene& scene);
  // A controller went: its stick rests.
  void DropStick(int device, Scene& scene);

 private:
  void UpdateTilt(Scene& scene);
  // Held by the keyboard or a controller's button, not by a stick.
  bool HeldByKey(Key key) const;

  std::map<Key, std::set<Holder>> held_;
  static constexpr int kNoStick = -2;
  float stickX_ = 0;
  int stickDevice_ = kNoStick;
};

}  // namespace ts
