#pragma once
// A fixture for a test that draws in a real window under Xvfb: OpenWindow()
// registers the test's builder as a scene, loads it and opens a window on it
// that neither waits for the screen nor sleeps out its frames; a test that
// opens its own windows loads its scene with LoadScene(). Where Xvfb is not
// installed the test is skipped: a SetUp that does more after either stops
// first where Opened() is false.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "platform/core/scene_registry.h"
#include "platform/runtime/engine.h"
#include "platform/window/window_app.h"
#include "platform/window/window_options.h"
#include "platform/window/xvfb_display.h"

namespace ts::test {

class GlWindowTest : public ::testing::Test {
 protected:
  // A window of this size that draws frames as fast as the test asks.
  static WindowOptions Unpaced(int width, int height) {
    WindowOptions o;
    o.width = width;
    o.height = height;
    o.vsync = false;
    o.pace = false;
    return o;
  }
  // The same, each frame a sixtieth of a second of the game however long it
  // took to draw.
  static WindowOptions Stepped(int width, int height) {
    WindowOptions o = Unpaced(width, height);
    o.fixedDelta = 1.0f / 60.0f;
    return o;
  }

  // Loads `scene`, one of those registered, once Xvfb runs.
  void LoadScene(const std::string& scene) {
    if (XvfbDisplay::Start().empty())
      GTEST_SKIP() << "Xvfb is not installed: the window is not tested";
    ASSERT_TRUE(engine_.LoadSceneNow(scene));
  }

  void OpenWindow(const std::string& scene, SceneRegistry::Builder build,
                  const WindowOptions& options) {
    engine_.Scenes().Add(scene, std::move(build));
    LoadScene(scene);
    if (!Opened()) return;
    app_ = std::make_unique<WindowApp>(engine_);
    std::string error;
    ASSERT_TRUE(app_->Open(options, &error)) << error;
  }

  bool Opened() const { return !IsSkipped() && !HasFatalFailure(); }

  Engine engine_;
  std::unique_ptr<WindowApp> app_;
};

}  // namespace ts::test
