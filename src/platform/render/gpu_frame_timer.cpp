/*
 * Times frames on the GPU with a queue of fences, oldest first. FrameDrawn queues a fence for the
 * new frame and reports overdue ones as kLate, while Poll reports the times of those that have
 * signalled.
 */
#include "platform/render/gpu_frame_timer.h"

#include <GLES3/gl3.h>

#include "platform/render/quality_governor.h"

namespace ts {

namespace {

GLsync Sync(void* fence) { return static_cast<GLsync>(fence); }

bool Signalled(void* fence) {
  GLint status = GL_UNSIGNALED;
  glGetSynciv(Sync(fence), GL_SYNC_STATUS, 1, nullptr, &status);
  return status == GL_SIGNALED;
}

}  // namespace

GpuFrameTimer::~GpuFrameTimer() { Clear(); }

void GpuFrameTimer::Clear() {
  for (const InFlight& f : inFlight_) glDeleteSync(Sync(f.fence));
  inFlight_.clear();
}

void GpuFrameTimer::FrameDrawn(double started, std::vector<double>* done) {
  ++frames_;
  // Fences signal in order: the oldest unsignalled one is the first to go late.
  while (!inFlight_.empty() && frames_ - inFlight_.front().frame >= kLateAfter) {
    glDeleteSync(Sync(inFlight_.front().fence));
    inFlight_.pop_front();
    done->push_back(QualityGovernor::kLate);
  }
  GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  // Without a fence the frame is never reported, though frames_ still counts it.
  if (fence) inFlight_.push_back({fence, started, frames_});
}

void GpuFrameTimer::Poll(double now, std::vector<double>* done) {
  while (!inFlight_.empty() && Signalled(inFlight_.front().fence)) {
    glDeleteSync(Sync(inFlight_.front().fence));
    // Measured up to this poll, not to the signal itself: started at 10.0 and polled at 10.5 gives
    // 0.5.
    done->push_back(now - inFlight_.front().started);
    inFlight_.pop_front();
  }
}

}  // namespace ts
