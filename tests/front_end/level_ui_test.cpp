// The level board's panels: the star groups follow the best star counts
// kept, and the panel of the current pack opens.

#include "front_end/level_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "state/pref_keys.h"

namespace ts {
namespace {

class LevelUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Scenes().Add("LevelBoard", [this](Scene& s) {
      SceneObject& canvas = s.CreateObject("Canvas");
      panel1 = &canvas.AddChild("LevelSelection1");
      panel2 = &canvas.AddChild("LevelSelection2");
      panel1->SetActive(false);
      panel2->SetActive(false);
      levelUI = &s.CreateObject("LevelUI").AddComponent<LevelUI>();
      levelUI->LevelSelection1 = panel1;
      levelUI->LevelSelection2 = panel2;
      for (int pack = 1; pack <= 2; ++pack) {
        SceneObject& panel = pack == 1 ? *panel1 : *panel2;
        for (int k = 0; k < (pack == 1 ? 15 : 20); ++k) {
          SceneObject& group = panel.AddChild("Stars" + std::to_string(k));
          for (int i = 0; i < 3; ++i) group.AddChild("Star" + std::to_string(i)).SetActive(false);
          (pack == 1 ? levelUI->Level1Stars : levelUI->Level2Stars).push_back(group);
        }
      }
    });
  }
  void Open() {
    ASSERT_TRUE(engine.LoadSceneNow("LevelBoard"));
    engine.Frame();
  }
  // How many stars of a group are shown ("110" style would hide a gap).
  std::string Shown(int pack, int level) {
    SceneObject& group = *(pack == 1 ? levelUI->Level1Stars : levelUI->Level2Stars)[level];
    std::string s;
    for (auto& star : group.Children()) s += star->ActiveSelf() ? '*' : '.';
    return s;
  }

  Engine engine;
  LevelUI* levelUI = nullptr;
  SceneObject *panel1 = nullptr, *panel2 = nullptr;
};

// The star display of one level, by its stored record; only the current
// pack's groups are filled when the board starts.
TEST_F(LevelUITest, EachLevelShowsItsBestStarsOfTheCurrentPack) {
  const struct {
    int mode;
    const char* key;
    int record;
    int pack, level;
    const char* shown;
  } cases[] = {
      {1, "1L4", 2, 1, 4, "**."},   {1, "1L5", 7, 1, 5, "..."},  {1, "1L0", 1, 1, 0, "*.."},
      {1, "1L14", 3, 1, 14, "***"}, {1, "1L3", -1, 1, 3, "..."}, {2, "2L19", 3, 2, 19, "***"},
      {2, "2L3", 9, 2, 3, "..."},   {2, "2L0", 0, 2, 0, "..."},  {1, "2L6", 3, 2, 6, "..."},
      {2, "1L6", 3, 1, 6, "..."},   {0, "1L2", 3, 1, 2, "..."},  {7, "2L2", 3, 2, 2, "..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " mode " + std::to_string(c.mode));
    engine.Prefs().SetInt("Mode", c.mode);
    engine.Prefs().SetInt(c.key, c.record);
    Open();
    EXPECT_EQ(Shown(c.pack, c.level), c.shown);
    engine.Prefs().SetInt(c.key, 0);
  }
}

// Stars are only ever switched on: a later call with a lower record leaves
// the stars shown (a board visit never loses stars, as no win happens there).
TEST_F(LevelUITest, StarsShownStayShown) {
  engine.Prefs().SetInt("Mode", 1);
  engine.Prefs().SetInt("1L7", 3);
  Open();
  engine.Prefs().SetInt("1L7", 1);
  levelUI->loadStars();
  EXPECT_EQ(Shown(1, 7), "***");
  // Choosing the other pack and loading its stars leaves these alone.
  engine.Prefs().SetInt("Mode", 2);
  engine.Prefs().SetInt("2L7", 2);
  levelUI->loadStars();
  EXPECT_EQ(Shown(2, 7), "**.");
  EXPECT_EQ(Shown(1, 7), "***");
}

TEST_F(LevelUITest, OpensThePanelOfTheCurrentPackOnly) {
  const struct {
    int mode;
    bool one, two;
  } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {7, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    engine.Prefs().SetInt("Mode", c.mode);
    Open();
    levelUI->LevelLoadUI();
    EXPECT_EQ(panel1->ActiveSelf(), c.one);
    EXPECT_EQ(panel2->ActiveSelf(), c.two);
  }
}

}  // namespace
}  // namespace ts
