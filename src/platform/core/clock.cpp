#include "platform/core/clock.h"

#include <algorithm>

namespace ts {

int Clock::BeginFrame(float realSeconds) {
  realSeconds = std::max(realSeconds, 0.0f);
  ++frame_;
  unscaledDelta_ = realSeconds;
  unscaledNow_ += realSeconds;
  delta_ = held_ ? 0 : realSeconds * scale_;
  if (nextDelta_ >= 0) delta_ = nextDelta_;
  nextDelta_ = -1;
  now_ += delta_;
  fixedAccumulator_ += delta_;
  // A tiny tolerance keeps 60 Hz frames from drifting a step late through
  // rounding of the accumulated float deltas.
  int steps = 0;
  while (fixedAccumulator_ + 1e-7 >= kFixedDelta && steps < kMaxStepsPerFrame) {
    fixedAccumulator_ -= kFixedDelta;
    ++steps;
  }
  // After a long stall (a debugger, a slow load) drop the backlog rather than
  // spiral: the game slows down instead of freezing.
  if (steps == kMaxStepsPerFrame)
    fixedAccumulator_ = std::min(fixedAccumulator_, double(kFixedDelta));
  return steps;
}

void Clock::Restore(const State& state) {
  now_ = state.now;
  fixedAccumulator_ = state.fixedAccumulator;
  SetScale(state.scale);
}

}  // namespace ts
