#pragma once
// Chooses the drawing quality from how long frames take to draw. It aims to
// draw a frame in half the display's frame time (at most half of 1/60 s), so
// a busy moment does not miss the display: it steps down a level when the
// typical (median) draw of its last samples takes longer than that, and back
// up when the better level's expected time fits with room to spare. A level
// that had to be left soon after stepping up to it is not tried again for a
// while, twice as long each time, so the choice does not flicker.
//
// While it is still finding its level it wants a sample of every frame; once
// a full window of samples has kept the level, one frame in kSettledEvery.
// Pure arithmetic: the window measures the draws (and waits for the GPU on
// the frames it samples).

#include <vector>

#include "platform/render/render_quality.h"

namespace ts {

class QualityGovernor {
 public:
  static constexpr int kWindow = 8;              // samples behind each decision
  static constexpr int kSettledEvery = 8;        // frames between samples once settled
  static constexpr int kIgnoredAfterChange = 2;  // draws at a new level still paying for the change
  static constexpr double kUpRoom = 0.75;        // of the budget the better level must fit in
  static constexpr int kFirstHold = 8;           // windows before a failed level is tried again
  static constexpr int kLongestHold = 512;

  void SetBudget(double seconds) { budget_ = seconds; }
  double Budget() const { return budget_; }
  // The budget for a display showing a frame every `refreshSeconds`.
  static double BudgetFor(double refreshSeconds);

  bool WantsSample(long long frame) const { return !settled_ || frame % kSettledEvery == 0; }
  // One frame's drawing time, in seconds.
  void AddSample(double seconds);

  int Level() const { return level_; }
  const RenderQuality& Quality() const { return kRenderQualities[level_]; }
  bool Settled() const { return settled_; }
  int Changes() const { return changes_; }

 private:
  void Change(int level);

  double budget_ = 1.0 / 120.0;
  int level_ = 0;
  std::vector<double> window_;
  int ignore_ = 0;
  bool settled_ = false;
  int changes_ = 0;
  // A level left soon after stepping up to it, and how long it is held back.
  bool justUp_ = false;
  int heldLevel_ = -1;
  int holdWindows_ = 0;
  int hold_ = kFirstHold;
};

}  // namespace ts
