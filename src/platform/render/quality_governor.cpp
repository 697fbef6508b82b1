#include "platform/render/quality_governor.h"

#include <algorithm>

namespace ts {

double QualityGovernor::BudgetFor(double refreshSeconds) {
  return std::max(refreshSeconds, 1.0 / 60.0);
}

void QualityGovernor::Change(int level) {
  level_ = level;
  window_.clear();
  ignore_ = kIgnoredAfterChange;
  settled_ = false;
  sinceTry_ = 0;
  ++changes_;
}

void QualityGovernor::AddSample(double seconds) {
  if (ignore_ > 0) {
    --ignore_;
    return;
  }
  window_.push_back(seconds);
  if (static_cast<int>(window_.size()) < kWindow) return;
  std::vector<double> sorted = window_;
  std::sort(sorted.begin(), sorted.end());
  // Held when three frames in four keep the pace: the odd slow frame (a
  // busy moment, a hitch of the machine) does not count against a level.
  const double typical = sorted[kWindow * 3 / 4 - 1];
  window_.clear();
  const bool firstAfterUp = justUp_;
  justUp_ = false;

  if (typical > budget_ * (1 + kSlack)) {
    if (firstAfterUp) {
      // The better level did not hold after all: keep away from it, longer each time.
      wait_ = hold_;
      hold_ = std::min(hold_ * 2, kLongestHold);
    }
    if (level_ + 1 < kRenderQualityLevels) {
      // Straight to the best level expected to hold, so the levels between
      // are not drawn (and their shaders compiled) only to be left again;
      // one step for late frames, whose time is not known.
      int to = level_ + 1;
      while (typical < kLate && to + 1 < kRenderQualityLevels &&
             typical * kRenderQualities[to].cost / kRenderQualities[level_].cost >
                 budget_ * (1 + kSlack))
        ++to;
      Change(to);
      return;
    }
    settled_ = true;  // the cheapest is all there is
    return;
  }
  ++sinceTry_;
  if (level_ > 0) {
    const double expected =
        typical * kRenderQualities[level_ - 1].cost / kRenderQualities[level_].cost;
    const bool fits = expected < budget_ * kUpRoom && sinceTry_ > wait_;
    if (fits || sinceTry_ >= hold_) {
      Change(level_ - 1);
      justUp_ = true;
      return;
    }
  }
  settled_ = true;
}

}  // namespace ts
