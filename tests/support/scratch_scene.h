#pragma once
// A fixture for a test that builds a scene of its own: an engine with a fresh
// in-memory store, and Open(), which registers the test's builder as the
// scene "Level" and loads it.

#include <gtest/gtest.h>

#include <utility>

#include "platform/core/scene.h"
#include "platform/core/scene_registry.h"
#include "platform/runtime/engine.h"

namespace ts::test {

class ScratchScene : public ::testing::Test {
 protected:
  void Open(SceneRegistry::Builder build) {
    engine.Scenes().Add("Level", std::move(build));
    ASSERT_TRUE(engine.LoadSceneNow("Level"));
  }

  Engine engine;
};

}  // namespace ts::test
