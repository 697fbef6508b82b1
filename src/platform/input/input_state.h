#pragma once
// Which keyboard keys are held right now, and where a game controller's left
// stick stands sideways. The window feeds it from real key and controller
// events; playtests hold and release keys by name.

#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace ts {

enum class Key {
  Unknown,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Left,
  Right,
  Up,
  Down,
  Space,
  Escape,
  Enter,
  Tab,
  LeftShift,
  RightShift,
  Delete,
  Backspace,
  Plus,
  Minus,
};

Key KeyFromName(std::string_view name);  // "E", "Space", "Left"...; Unknown otherwise
std::string_view KeyName(Key key);

class InputState {
 public:
  bool GetKey(Key key) const { return held_.count(key) > 0; }
  void Press(Key key) { held_.insert(key); }
  void Release(Key key) { held_.erase(key); }
  void ReleaseAll() {
    held_.clear();
    stickX_ = 0;
  }
  // -1 full left .. +1 full right, 0 while the stick rests.
  float StickX() const { return stickX_; }
  void SetStickX(float x) { stickX_ = x; }

  // Text typed since the game last took it, as UTF-8 (a title being typed).
  void Type(std::string_view text) { typed_ += text; }
  std::string TakeTyped() { return std::exchange(typed_, {}); }

 private:
  std::set<Key> held_;
  float stickX_ = 0;
  std::string typed_;
};

}  // namespace ts
