// A hidden part of a scene stays data until it is shown: then it is built,
// once, and what it holds wakes only after all of it exists.

#include "platform/core/build_on_wake.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/runtime/engine.h"

namespace ts {
namespace {

std::vector<std::string> events;

// Wakes and starts with a field its builder sets after adding it, and says
// what its sibling looked like when it woke.
class Part : public Component {
 public:
  TS_COMPONENT(Part)
  std::string label;
  void OnWake() override {
    const SceneObject* other = Object().Parent()->FindChild(label == "a" ? "B" : "A");
    events.push_back("wake " + label + (other ? " beside a sibling" : " alone"));
  }
  void OnStart() override { events.push_back("start " + label); }
};

TEST(BuildOnWake, BuildsOnlyWhenShownOnceAndWakesTheWholeOfIt) {
  events.clear();
  Engine engine;
  int builds = 0;
  engine.Scenes().Add("Test", [&builds](Scene& s) {
    SceneObject& root = s.CreateObject("Level");
    root.SetActive(false);
    root.AddComponent<BuildOnWake>().content = Prefab("Level", [&builds](SceneObject& level) {
      ++builds;
      level.AddChild("A").AddComponent<Part>().label = "a";
      level.AddChild("B").AddComponent<Part>().label = "b";
    });
  });
  ASSERT_TRUE(engine.LoadSceneNow("Test"));
  engine.RunFrames(3);
  SceneObject* level = engine.ActiveScene().FindPath("/Level");
  EXPECT_EQ(builds, 0);
  EXPECT_TRUE(level->Children().empty());

  level->SetActive(true);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(events,
            (std::vector<std::string>{"wake a beside a sibling", "wake b beside a sibling"}));
  engine.Frame();
  EXPECT_EQ(events.size(), 4u);
  EXPECT_EQ(events[2], "start a");

  // Hidden and shown again, it is the same level, not a second copy.
  level->SetActive(false);
  level->SetActive(true);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(level->Children().size(), 2u);
  EXPECT_TRUE(level->GetComponent<BuildOnWake>()->Built());
}

}  // namespace
}  // namespace ts
