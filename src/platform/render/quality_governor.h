#pragma once
// Chooses the drawing quality from how long the GPU takes over each frame:
// the best level that holds 60 frames a second, else the cheapest. The same
// rule serves the desktop window and the web page.
//
// A sample is one frame's GPU time: from the start of its drawing until the
// window saw its fence signalled (it looks without waiting), or infinite when
// the fence was still unsignalled two frames later (`kLate`). It steps down
// when more than one frame in four of its last window of samples is over the
// budget, to the best level expected to hold (levels' costs against each
// other are in kRenderQualities), and back up when the better level's expected time fits with
// room to spare, or, since a display's pace can hide that room, as a trial
// once in a while. A level that had to be left soon after stepping up to it
// is tried again only after a hold, twice as long each time, so the choice
// does not flicker.
//
// Pure arithmetic: the window measures the frames (GpuFrameTimer).

#include <limits>
#include <vector>

#include "platform/render/render_quality.h"

namespace ts {

class QualityGovernor {
 public:
  static constexpr int kWindow = 8;  // samples behind each decision
  static constexpr int kIgnoredAfterChange =
      2;                                   // frames at a new level still paying for the change
  static constexpr double kUpRoom = 0.75;  // of the budget the better level must fit in
  // Over the budget by more than this share: a display's frames come a
  // little early or late, so a frame that holds the pace can read a little long.
  static constexpr double kSlack = 0.05;
  static constexpr int kFirstHold = 8;  // windows before a trial of the better level
  static constexpr int kLongestHold = 512;
  static constexpr double kLate = std::numeric_limits<double>::infinity();

  void SetBudget(double seconds) { budget_ = seconds; }
  double Budget() const { return budget_; }
  // The budget for a display showing a frame every `refreshSeconds`: a
  // sixtieth of a second, or the display's frame when it is slower.
  static double BudgetFor(double refreshSeconds);

  // One frame's GPU time in seconds, kLate for a frame that was not done two
  // frames later.
  void AddSample(double seconds);

  int Level() const { return level_; }
  const RenderQuality& Quality() const { return kRenderQualities[level_]; }
  bool Settled() const { return settled_; }
  int Changes() const { return changes_; }

 private:
  void Change(int level);

  double budget_ = 1.0 / 60.0;
  int level_ = 0;
  std::vector<double> window_;
  int ignore_ = 0;
  bool settled_ = false;
  int changes_ = 0;
  bool justUp_ = false;  // the last change was a step up
  int sinceTry_ = 0;     // windows at this level since it was reached
  int wait_ = 0;         // windows before a predicted step up may be tried again
  int hold_ = kFirstHold;
};

}  // namespace ts
