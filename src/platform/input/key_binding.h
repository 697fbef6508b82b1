#pragma once
// The keys that work an on-screen button from the keyboard or a game
// controller: Up/W on the accelerator, Space on the brake pedal, Escape on
// pause... It sits on the button's own object; the input router presses and
// releases that button while one of the keys is held.

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/input/input_state.h"

namespace ts {

class KeyBinding : public Component {
 public:
  TS_COMPONENT(KeyBinding)

  KeyBinding() = default;
  explicit KeyBinding(std::vector<Key> k) : keys(std::move(k)) {}

  std::vector<Key> keys;

  bool Lists(Key key) const { return std::find(keys.begin(), keys.end(), key) != keys.end(); }
};

}  // namespace ts
