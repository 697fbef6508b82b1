// Timing the GPU's frames with fences in a real window under Xvfb: every
// frame drawn gets its time without the window ever waiting for the GPU, and
// a frame whose fence is not seen by two frames on counts as late.

#include "platform/render/gpu_frame_timer.h"

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality_governor.h"
#include "platform/render/scene_renderer.h"
#include "support/gl_window_test.h"

namespace ts {
namespace {

void BuildBox(Scene& s) {
  s.CreateObject("Camera").AddComponent<Camera>();
  SceneObject& box = s.CreateObject("Box");
  box.SetLocalPosition({0, 0, 6});
  box.AddComponent<MeshRenderer>().mesh = {MeshShape::Box, {2, 2, 2}};
}

class GpuFrameTimerTest : public test::GlWindowTest {
 protected:
  void SetUp() override { OpenWindow("Box", BuildBox, Unpaced(640, 360)); }
};

TEST_F(GpuFrameTimerTest, EveryFrameDrawnGetsItsTimeInOrder) {
  std::vector<double> seen;
  app_->World()->frameTimeSeen = [&](double t) { seen.push_back(t); };
  constexpr int kFrames = 40;
  for (int i = 0; i < kFrames; ++i) app_->RunFrame();
  // All but the frames still in flight; none late, as the swap of a frame
  // waits for it here.
  EXPECT_GE(seen.size(), static_cast<size_t>(kFrames - GpuFrameTimer::kLateAfter));
  EXPECT_LE(seen.size(), static_cast<size_t>(kFrames));
  for (double t : seen) {
    EXPECT_GT(t, 0);
    EXPECT_LT(t, 5.0);
  }
}

TEST_F(GpuFrameTimerTest, AFrameNotSeenDoneTwoFramesOnIsLate) {
  GpuFrameTimer timer;
  std::vector<double> done;
  timer.FrameDrawn(0.0, &done);
  timer.FrameDrawn(0.01, &done);
  EXPECT_TRUE(done.empty());
  // Its fence never looked at by the third frame: it counts as late.
  timer.FrameDrawn(0.02, &done);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0], QualityGovernor::kLate);
  // The others are seen once looked at, with their times from their starts.
  for (int i = 0; i < 3; ++i) app_->RunFrame();
  done.clear();
  timer.Poll(1.0, &done);
  ASSERT_EQ(done.size(), 2u);
  EXPECT_DOUBLE_EQ(done[0], 0.99);
  EXPECT_DOUBLE_EQ(done[1], 0.98);
}

}  // namespace
}  // namespace ts
