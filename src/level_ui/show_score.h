#pragma once
// The coin line of a level-pack win window: when the window opens it has the
// window's Score pay the reward for the stars earned, and shows the amount.

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/label.h"

namespace ts {

class ShowScore : public Component {
 public:
  TS_COMPONENT(ShowScore)

 private:
  int x = 0;  // the coins paid

 public:
  Handle<Label> ScoreText;

  int Paid() const { return x; }

  // Sits below the window's Score, which wakes first.
  void OnWake() override;
};

}  // namespace ts
