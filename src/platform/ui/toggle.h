#pragma once
// An on/off switch on screen. Clicking flips it; handlers get the new state.

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace ts {

class Toggle : public Component {
 public:
  TS_COMPONENT(Toggle)

  bool interactable = true;

  bool IsOn() const { return on_; }
  // Sets the state; handlers run when it changes (and `notify` is set).
  void SetIsOn(bool on, bool notify = true);
  void Click();

  template <class T>
  void BindValue(T& target, void (T::*method)(bool)) {
    handlers_.push_back(
        {target.LifetimeToken(), [&target, method](bool v) { (target.*method)(v); }});
  }
  void BindValue(std::function<void(bool)> call) {
    handlers_.push_back({{}, std::move(call), false});
  }

 private:
  struct Handler {
    std::weak_ptr<char> life;
    std::function<void(bool)> call;
    bool owned = true;
  };
  bool on_ = false;
  std::vector<Handler> handlers_;
};

}  // namespace ts
