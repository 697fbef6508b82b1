#pragma once
// Drives a small state machine of an object's animation: bool parameters that
// the game sets, and states played by name. The states' motions are data.

#include <map>
#include <string>

#include "platform/core/component.h"

namespace ts {

class Animator : public Component {
 public:
  TS_COMPONENT(Animator)

  void SetBool(const std::string& parameter, bool value) { bools_[parameter] = value; }
  bool GetBool(const std::string& parameter) const {
    auto it = bools_.find(parameter);
    return it != bools_.end() && it->second;
  }
  void Play(const std::string& state) {
    state_ = state;
    ++plays_;
  }
  const std::string& CurrentState() const { return state_; }
  int Plays() const { return plays_; }

 private:
  std::map<std::string, bool> bools_;
  std::string state_;
  int plays_ = 0;
};

}  // namespace ts
