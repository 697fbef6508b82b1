#pragma once
// A fixture for tests of the game's real scenes: every scene registered in
// build order on an engine with a fresh in-memory store, and the ways a test
// looks at and taps what is on screen.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "scenes/build_order.h"
#include "support/source_assets.h"

namespace ts::test {

class GameSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    RegisterGameScenes(engine.Scenes(), SourceContent());
  }
  Scene& S() { return engine.ActiveScene(); }
  PrefStore& P() { return engine.Prefs(); }
  SceneObject* At(const std::string& path) { return S().FindPath(path); }
  bool Shown(const std::string& path) {
    SceneObject* o = At(path);
    return o && o->ActiveInHierarchy();
  }
  std::string Text(const std::string& path) {
    SceneObject* o = At(path);
    return o && o->GetComponent<Label>() ? o->GetComponent<Label>()->text : "(no label)";
  }
  // Taps the button; a hidden one takes no tap, as on screen.
  void Click(const std::string& path) {
    SceneObject* o = At(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_NE(o->GetComponent<Button>(), nullptr) << path;
    o->GetComponent<Button>()->Click();
  }
  // The same, for a button the player must be able to see.
  void ClickShown(const std::string& path) {
    ASSERT_TRUE(Shown(path)) << path;
    Click(path);
  }

  Engine engine;
};

}  // namespace ts::test
