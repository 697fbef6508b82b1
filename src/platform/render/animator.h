#pragma once
// Drives a small state machine of an object's animation: bool parameters that
// the game sets, and states played by name. The states' motions are data: a
// state may give a local pose that the object eases to, on game time, over the
// state's seconds (so it stands still while the game is paused). Transitions
// move to another state by themselves while their bool conditions hold.
// An animator without states only keeps its parameters.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/vector_math.h"

namespace ts {

struct AnimatorState {
  std::string name;
  Vec3 position{};  // local pose of the animated object at the end of the motion
  Quat rotation{};
  float seconds = 0.5f;  // how long the motion takes; 0 jumps
};

struct AnimatorTransition {
  std::string from;  // empty: from any state other than `to`
  std::string to;
  // Every parameter must have its value for the transition to be taken.
  std::vector<std::pair<std::string, bool>> when;
};

class Animator : public Component {
 public:
  TS_COMPONENT(Animator)

  // The first state is where the object stands when the animator wakes.
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;

  void SetBool(const std::string& parameter, bool value) { bools_[parameter] = value; }
  bool GetBool(const std::string& parameter) const {
    auto it = bools_.find(parameter);
    return it != bools_.end() && it->second;
  }
  // Starts the named state's motion from wherever the object stands now.
  void Play(const std::string& state);
  const std::string& CurrentState() const { return state_; }
  int Plays() const { return plays_; }
  // 0 at the start of the current state's motion, 1 once it is done.
  float Progress() const { return progress_; }

  void OnWake() override;
  void OnFrame() override;

 private:
  const AnimatorState* Find(const std::string& name) const;
  void Enter(const AnimatorState& state);

  std::map<std::string, bool> bools_;
  std::string state_;
  int plays_ = 0;
  Vec3 fromPosition_{};
  Quat fromRotation_{};
  float progress_ = 1;
};

}  // namespace ts
