#pragma once
// How long the GPU takes over each frame, found without ever waiting for it:
// a fence goes in behind each frame's draws, and the window looks at the
// fences of earlier frames (never blocking) at the start of each frame and
// around each swap. A frame's time runs from the start of its drawing until
// its fence is first seen signalled; a fence still unsignalled once two more
// frames have been drawn marks its frame late. Waiting for the GPU instead
// (a finish, or a read-back of a pixel, which a browser answers only once the
// frame is drawn) would cost the overlap of drawing and showing frames.
//
// Needs a current GL context from the first FrameDrawn to its destruction.

#include <deque>
#include <vector>

namespace ts {

class GpuFrameTimer {
 public:
  static constexpr int kLateAfter = 2;  // frames drawn after it, its fence still unsignalled

  GpuFrameTimer() = default;
  ~GpuFrameTimer();
  GpuFrameTimer(const GpuFrameTimer&) = delete;
  GpuFrameTimer& operator=(const GpuFrameTimer&) = delete;

  // After a frame's draws, before they are handed over (flushed); `started`
  // is when its drawing began, on the clock Poll is given. Poll first: the
  // frames still unsignalled two frames on are added to `done` as
  // QualityGovernor::kLate.
  void FrameDrawn(double started, std::vector<double>* done);
  // The frames whose fences have signalled by `now`, in order: each one's
  // seconds from the start of its drawing.
  void Poll(double now, std::vector<double>* done);
  // Forgets the frames in flight (a drawing context about to go).
  void Clear();

 private:
  struct InFlight {
    void* fence;
    double started;
    long long frame;
  };
  std::deque<InFlight> inFlight_;
  long long frames_ = 0;
};

}  // namespace ts
