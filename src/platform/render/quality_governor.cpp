/*
 * Medians of full sample windows move the quality level one step at a time. Stepping down is
 * considered before stepping up, and both go through Change, which drops the old timings and
 * unsettles the governor. Only a window that moves nothing settles it.
 */
#include "platform/render/quality_governor.h"

#include <algorithm>

namespace ts {

double QualityGovernor::BudgetFor(double refreshSeconds) {
  // A 144 Hz display still gets 1/120 s; a 30 Hz one gets 1/60 s.
  return 0.5 * std::max(refreshSeconds, 1.0 / 60.0);
}

void QualityGovernor::Change(int level) {
  level_ = level;
  window_.clear();
  ignore_ = kIgnoredAfterChange;
  settled_ = false;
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
  std::nth_element(sorted.begin(), sorted.begin() + kWindow / 2, sorted.end());
  const double typical = sorted[kWindow / 2];
  window_.clear();
  if (holdWindows_ > 0) --holdWindows_;
  const bool firstAfterUp = justUp_;
  justUp_ = false;

  if (typical > budget_ && level_ + 1 < kRenderQualityLevels) {
    if (firstAfterUp) {
      // The better level did not fit after all: keep away from it, longer each time.
      heldLevel_ = level_;
      holdWindows_ = hold_;
      hold_ = std::min(hold_ * 2, kLongestHold);
    }
    Change(level_ + 1);
    return;
  }
  const bool held = holdWindows_ > 0 && heldLevel_ == level_ - 1;
  if (level_ > 0 && !held) {
    // On Medium, 3 ms predicts 3 * 1.0 / 0.55, about 5.5 ms, on High.
    const double expected =
        typical * kRenderQualities[level_ - 1].cost / kRenderQualities[level_].cost;
    if (expected < budget_ * kUpRoom) {
      Change(level_ - 1);
      justUp_ = true;
      return;
    }
  }
  settled_ = true;
}

}  // namespace ts
