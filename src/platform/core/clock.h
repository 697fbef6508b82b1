#pragma once
// The game clock. Game logic, routines and delayed calls see scaled time, which
// stands still while the time scale is 0; physics steps in fixed 50 Hz ticks of
// scaled time. The renderer and input use the unscaled pair.

#include <cstdint>

namespace ts {

class Clock {
 public:
  static constexpr float kFixedDelta = 0.02f;

  // Scaled seconds since the application started.
  double Now() const { return now_; }
  // Scaled duration of the current step: the frame's, or the fixed step's while
  // physics steps and their trigger and contact reports run.
  float Delta() const { return inFixedStep_ ? kFixedDelta : delta_; }
  float FixedDelta() const { return kFixedDelta; }
  // The frame's scaled duration, in its fixed steps too.
  float FrameDelta() const { return delta_; }
  double UnscaledNow() const { return unscaledNow_; }
  float UnscaledDelta() const { return unscaledDelta_; }
  float Scale() const { return scale_; }
  void SetScale(float scale) { scale_ = scale < 0 ? 0 : scale; }
  // Holds game time still whatever the scale (a full-screen advert is up);
  // the scale the game sets meanwhile is kept and applies once released.
  void SetHeld(bool held) { held_ = held; }
  bool Held() const { return held_; }
  uint64_t FrameCount() const { return frame_; }
  bool InFixedStep() const { return inFixedStep_; }

  // Where game time stands between frames: a replayed run starts from where
  // its recording started, so its routines fall due and its physics steps
  // come in the same frames as they did.
  struct State {
    double now = 0;
    double fixedAccumulator = 0;
    float scale = 1;
  };
  State Saved() const { return {now_, fixedAccumulator_, scale_}; }
  void Restore(const State& state);
  // The next frame lasts exactly `scaledSeconds` of game time, whatever the
  // scale and a hold: a frame of a replayed run.
  void SetNextDelta(float scaledSeconds) { nextDelta_ = scaledSeconds; }

  // Engine side: begin a frame that took `realSeconds`; returns the number of
  // fixed steps due in it.
  int BeginFrame(float realSeconds);
  void SetInFixedStep(bool inFixed) { inFixedStep_ = inFixed; }

 private:
  static constexpr int kMaxStepsPerFrame = 10;

  double now_ = 0;
  float delta_ = 0;
  double unscaledNow_ = 0;
  float unscaledDelta_ = 0;
  float scale_ = 1;
  bool held_ = false;
  double fixedAccumulator_ = 0;
  uint64_t frame_ = 0;
  bool inFixedStep_ = false;
  float nextDelta_ = -1;  // below 0: none given
};

}  // namespace ts
