#pragma once
// The keys and the game controller's stick that turn an on-screen steering
// wheel, as a player's hands on it would: a held key turns it towards full
// lock that way, a pushed stick turns it as far as it is pushed, and let go
// the wheel springs back as it does for a finger. It sits on the wheel's own
// object; a finger on the wheel wins over both.

#include <vector>

#include "platform/core/component.h"
#include "platform/input/input_state.h"

namespace ts {

class SteeringWheel;

class SteeringKeys : public Component {
 public:
  TS_COMPONENT(SteeringKeys)

  std::vector<Key> left{Key::Left, Key::A};
  std::vector<Key> right{Key::Right, Key::D};
  bool stick = true;  // the controller's left stick turns it too

  // Where the keys and the stick ask the wheel to be, -1 full left .. +1 full
  // right; 0 when neither is used.
  float Wanted() const;

  void OnFrame() override;

 private:
  bool AnyHeld(const std::vector<Key>& keys) const;
};

}  // namespace ts
