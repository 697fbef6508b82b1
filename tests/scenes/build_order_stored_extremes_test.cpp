// Every scene of the build order over a store whose every key holds the
// extreme of its type: the smallest int with -infinity, the largest with
// +infinity, and each with NaN in the floats. The scene starts, runs, and
// every button and switch on it is pressed; the sanitizer build (make
// test-sanitize) stops at the first overflow, bad index or bad cast this
// meets. The keys are the ones the scene itself reads, heard through the
// store, so a key added to the game is swept without a list to keep.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "scenes/build_order.h"
#include "support/source_assets.h"

namespace ts {
namespace {

struct Extreme {
  const char* name;
  int32_t i;
  float f;
};

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr Extreme kExtremes[] = {{"smallest", INT32_MIN, -kInf},
                                 {"largest", INT32_MAX, kInf},
                                 {"smallest, NaN", INT32_MIN, kNaN},
                                 {"largest, NaN", INT32_MAX, kNaN}};

using Keys = std::map<std::string, PrefValue::Type>;

std::vector<std::string> SceneNames() {
  SceneRegistry registry;
  RegisterGameScenes(registry, SourceContent());
  std::vector<std::string> names;
  for (const auto& e : registry.Entries()) names.push_back(e.name);
  return names;
}

// Every usable button and switch of the scene, in the order of its tree.
size_t PressNth(Scene& scene, size_t n) {
  std::vector<Button*> buttons;
  std::vector<Toggle*> toggles;
  for (auto& root : scene.Roots()) {
    root->GetComponentsInChildren(buttons);
    root->GetComponentsInChildren(toggles);
  }
  if (n < buttons.size()) {
    if (buttons[n]->interactable && buttons[n]->IsActiveAndEnabled()) buttons[n]->Click();
  } else if (n - buttons.size() < toggles.size()) {
    Toggle* toggle = toggles[n - buttons.size()];
    if (toggle->interactable && toggle->IsActiveAndEnabled()) toggle->Click();
  }
  return buttons.size() + toggles.size();
}

// One run of `scene` on a store holding `keys` at `extreme` (none: a fresh
// store); the keys it reads are added to `keys`. True when it read a key not
// known before.
bool RunScene(const std::string& scene, const Extreme* extreme, Keys& keys) {
  Engine engine;
  RegisterGameScenes(engine.Scenes(), SourceContent());
  PrefStore& prefs = engine.Prefs();
  if (extreme) {
    for (const auto& [key, type] : keys)
      type == PrefValue::Type::Int ? prefs.SetInt(key, extreme->i)
                                   : prefs.SetFloat(key, extreme->f);
  }
  bool added = false;
  prefs.WatchReads([&](std::string_view key, PrefValue::Type type) {
    added = keys.emplace(std::string(key), type).second || added;
  });
  EXPECT_TRUE(engine.LoadSceneNow(scene));
  engine.RunFrames(30);
  for (size_t n = 0;; ++n) {
    if (engine.ActiveScene().Name() != scene) {
      engine.LoadSceneNow(scene);
      engine.RunFrames(2);
    }
    if (n >= PressNth(engine.ActiveScene(), n)) break;
    engine.RunFrames(3);
  }
  prefs.WatchReads(nullptr);
  return added;
}

class StoredExtremes : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
  }
};

TEST_P(StoredExtremes, EverySceneRunsAndEveryButtonWorks) {
  const std::string& scene = GetParam();
  Keys keys;
  RunScene(scene, nullptr, keys);
  ASSERT_FALSE(keys.empty()) << scene << " reads no stored value at all";
  for (const Extreme& extreme : kExtremes) {
    SCOPED_TRACE(extreme.name);
    // Keys built from stored numbers (a best time of the stored level) show
    // up only once those numbers are extreme: run again until none is new.
    for (int round = 0; round < 4 && RunScene(scene, &extreme, keys); ++round) {
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BuildOrder, StoredExtremes, ::testing::ValuesIn(SceneNames()),
                         [](const auto& param_info) {
                           std::string name;
                           for (char c : param_info.param)
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace
}  // namespace ts
