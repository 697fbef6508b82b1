// "LevelBoard" as the game builds it: a pack, Next, the pack's levels with
// their stars and locks, the jeep, a level; the way back; and stored values
// out of range, which it must survive.

#include "scenes/level_board_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/render_queue.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_layout.h"
#include "scenes/build_order.h"
#include "scenes/scene_names.h"
#include "support/game_scene_test.h"
#include "vehicle/level_loader.h"
#include "vehicle/level_manager.h"

namespace ts {
namespace {

class LevelBoard : public test::GameSceneTest {
 protected:
  void TearDown() override {
    LevelManager::lvl = 0;
    LevelManager::Vehicleno = 0;
    LevelLoader::levelno = 0;
  }
  void Open() {
    ASSERT_TRUE(engine.LoadSceneNow(scene_names::kLevelBoard));
    engine.RunFrames(2);
  }
  void Click(const std::string& path) { ClickShown(path); }
  std::string Level(int pack, int k) {
    return "/Canvas/LevelSelection" + std::to_string(pack) + "/Levels/Level " + std::to_string(k);
  }
  // '*' for each star shown of level k, '#' when it is locked.
  std::string Look(int pack, int k) {
    std::string s;
    for (auto& star : At(Level(pack, k) + "/Button/Stars")->Children())
      s += star->ActiveSelf() ? '*' : '.';
    return s + (At(Level(pack, k) + "/Lock")->ActiveSelf() ? "#" : "");
  }
  void OpenPack(int pack) {
    Click("/Canvas/Packs/Pack" + std::to_string(pack));
    Click("/Canvas/Packs/Next");
  }
};

TEST_F(LevelBoard, OpensOnThePacksSeenThroughItsCamera) {
  Open();
  EXPECT_NE(RenderQueue::ChooseCamera(engine.ActiveScene()), nullptr);
  EXPECT_TRUE(Shown("/Canvas/Packs"));
  EXPECT_FALSE(Shown("/Canvas/Packs/Next"));  // no pack chosen yet
  EXPECT_FALSE(Shown("/Canvas/LevelSelection1"));
  EXPECT_FALSE(Shown("/Canvas/LevelSelection2"));
  EXPECT_EQ(At("/Canvas/Packs/Pack1/Progress")->GetComponent<Label>()->text,
            "0 / 45 stars    1 / 15 open");
  Click("/Canvas/Packs/Back");
  EXPECT_TRUE(Shown("/LoadingCanvas/Loading"));
  engine.Frame();
  EXPECT_EQ(engine.ActiveScene().Name(), "Menu");
}

// Pack 1: the stars and locks of its levels, the jeep, a level played with
// that jeep.
TEST_F(LevelBoard, PackOneShowsStarsAndLocksAndStartsTheLevelWithTheChosenJeep) {
  PrefStore& prefs = engine.Prefs();
  prefs.SetInt("1L0", 3);
  prefs.SetInt("1L1", 2);
  prefs.SetInt("1L2", 1);
  prefs.SetInt("1LevelPointer", 3);
  prefs.SetInt("2L0", 3);  // pack 2's do not show here
  Open();
  EXPECT_EQ(At("/Canvas/Packs/Pack1/Progress")->GetComponent<Label>()->text,
            "6 / 45 stars    4 / 15 open");
  Click("/Canvas/Packs/Pack1");
  EXPECT_EQ(prefs.GetInt("Mode"), 1);
  EXPECT_TRUE(Shown("/Canvas/Packs/Next"));
  EXPECT_TRUE(Shown("/Canvas/Packs/Pack1Mark"));
  EXPECT_FALSE(Shown("/Canvas/Packs/Pack2Mark"));
  Click("/Canvas/Packs/Next");
  EXPECT_FALSE(Shown("/Canvas/Packs"));
  EXPECT_TRUE(Shown("/Canvas/LevelSelection1"));
  EXPECT_FALSE(Shown("/Canvas/LevelSelection2"));
  const char* looks[] = {"***", "**.", "*..", "...", "...#", "...#"};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Look(1, k), looks[k]) << k;
  EXPECT_EQ(Look(1, 14), "...#");
  EXPECT_EQ(Log::Count("3unlockNumber"), 1u);

  // The first jeep is marked until another is chosen; the one on show follows.
  EXPECT_TRUE(Shown("/Canvas/LevelSelection1/Vehicle/Mark0"));
  Click("/Canvas/LevelSelection1/Vehicle/Jeep2");
  EXPECT_EQ(prefs.GetInt("Jeep"), 2);
  EXPECT_FALSE(Shown("/Canvas/LevelSelection1/Vehicle/Mark0"));
  EXPECT_TRUE(Shown("/Canvas/LevelSelection1/Vehicle/Mark2"));
  EXPECT_TRUE(Shown("/Backdrop/Vehicles/Trail"));
  EXPECT_FALSE(Shown("/Backdrop/Vehicles/Scout"));

  Click(Level(1, 3) + "/Button");
  EXPECT_EQ(prefs.GetInt("1Level"), 3);
  EXPECT_TRUE(Shown("/LoadingCanvas/Loading"));
  engine.Frame();
  EXPECT_EQ(engine.ActiveScene().Name(), "GamePlay");
  EXPECT_EQ(LevelManager::lvl, 3);
  EXPECT_EQ(LevelManager::Vehicleno, 2);
  engine.RunFrames(2);
  EXPECT_EQ(engine.ActiveScene().FindWithTag("Player")->Name(), "Trail");
}

// A lock catches the finger: a press on a locked level never reaches its
// button, a press on an open one does.
TEST_F(LevelBoard, ALockedLevelCannotBePressed) {
  engine.Prefs().SetInt("2LevelPointer", 4);
  Open();
  OpenPack(2);
  engine.Frame();
  UiLayout layout;
  layout.Build(engine.ActiveScene(), 1280, 720);
  for (int k : {0, 4, 5, 19}) {
    SCOPED_TRACE(k);
    SceneObject* cell = At(Level(2, k));
    const Rect r = layout.Elements()[static_cast<size_t>(layout.Find(cell))].rect;
    UiHit hit = layout.HitTest({r.x + r.w / 2, r.y + r.h / 2});
    Button* button = At(Level(2, k) + "/Button")->GetComponent<Button>();
    EXPECT_EQ(hit.button == button, k <= 4);
  }
}

// Pack 2: its stars and locks, its clocks, and a level started in "Day_Car".
TEST_F(LevelBoard, PackTwoStartsItsLevelInTheTimedScene) {
  PrefStore& prefs = engine.Prefs();
  prefs.SetInt("2L19", 3);
  prefs.SetInt("2L1", 2);
  prefs.SetInt("2LevelPointer", 25);
  prefs.SetInt("1L1", 3);
  Open();
  OpenPack(2);
  EXPECT_TRUE(Shown("/Canvas/LevelSelection2"));
  EXPECT_FALSE(Shown("/Canvas/LevelSelection1"));
  EXPECT_EQ(Look(2, 19), "***");
  EXPECT_EQ(Look(2, 1), "**.");
  EXPECT_EQ(Look(2, 0), "...");
  EXPECT_EQ(At(Level(2, 0) + "/Button/Note")->GetComponent<Label>()->text, "3 min");
  EXPECT_EQ(At(Level(2, 19) + "/Button/Note")->GetComponent<Label>()->text, "1 min");

  // Back to the packs and into pack 1: its own panel alone.
  Click("/Canvas/LevelSelection2/Back");
  EXPECT_TRUE(Shown("/Canvas/Packs"));
  EXPECT_FALSE(Shown("/Canvas/LevelSelection2"));
  OpenPack(1);
  EXPECT_TRUE(Shown("/Canvas/LevelSelection1"));
  EXPECT_FALSE(Shown("/Canvas/LevelSelection2"));
  EXPECT_EQ(Look(1, 1), "***#");  // won once, locked again by a pointer set back
  Click("/Canvas/LevelSelection1/Back");
  OpenPack(2);

  Click(Level(2, 5) + "/Button");
  EXPECT_EQ(prefs.GetInt("2Level"), 5);
  EXPECT_EQ(LevelLoader::levelno, 5);
  engine.Frame();
  EXPECT_EQ(engine.ActiveScene().Name(), "Day_Car");
  engine.RunFrames(2);
  EXPECT_TRUE(Shown("/LevelLoader/Levels/Level 5"));
}

// Continue starts the newest open jeep level at once, as pack 1's level.
TEST_F(LevelBoard, ContinueStartsTheNewestOpenJeepLevel) {
  PrefStore& prefs = engine.Prefs();
  prefs.SetInt("Mode", 2);
  prefs.SetInt("1LevelPointer", 6);
  prefs.SetInt("Jeep", 4);
  Open();
  EXPECT_EQ(At("/Canvas/Packs/Continue/Text")->GetComponent<Label>()->text,
            "Continue  Jeep level 7");
  Click("/Canvas/Packs/Continue");
  EXPECT_EQ(prefs.GetInt("Mode"), 1);
  EXPECT_EQ(prefs.GetInt("1Level"), 6);
  engine.Frame();
  EXPECT_EQ(engine.ActiveScene().Name(), "GamePlay");
  EXPECT_EQ(LevelManager::lvl, 6);
  engine.RunFrames(2);
  EXPECT_TRUE(Shown("/Levels/Level 6"));
  EXPECT_EQ(engine.ActiveScene().FindWithTag("Player")->Name(), "Rover");
}

// Stored values no board writes: the board opens and plays on, each showing
// what it can.
TEST_F(LevelBoard, StoredValuesOutOfRangeNeverStopIt) {
  PrefStore& prefs = engine.Prefs();
  const struct {
    const char* key;
    int value;
  } stored[] = {{"1Level", 15}, {"2Level", 99},        {"Mode", 7},           {"Jeep", -1},
                {"2L3", 9},     {"1LevelPointer", -4}, {"2LevelPointer", 40}, {"Cash", -20}};
  for (const auto& s : stored) prefs.SetInt(s.key, s.value);
  Open();
  // "Mode" 7: no pack marked, no Next, no panel.
  EXPECT_FALSE(Shown("/Canvas/Packs/Pack1Mark"));
  EXPECT_FALSE(Shown("/Canvas/Packs/Pack2Mark"));
  EXPECT_FALSE(Shown("/Canvas/Packs/Next"));
  EXPECT_EQ(At("/Canvas/Cash/Amount")->GetComponent<Label>()->text, "-20");
  // A pointer below 0: Continue and pack 1 start at level 1.
  EXPECT_EQ(At("/Canvas/Packs/Continue/Text")->GetComponent<Label>()->text,
            "Continue  Jeep level 1");
  OpenPack(2);
  // "2L3" 9 is no star count: no stars. Pointer 40: every level open.
  EXPECT_EQ(Look(2, 3), "...");
  EXPECT_EQ(Look(2, 19), "...");
  Click("/Canvas/LevelSelection2/Back");
  OpenPack(1);
  EXPECT_EQ(Look(1, 0), "...");
  EXPECT_EQ(Look(1, 1), "...#");
  // "Jeep" -1: the first jeep is marked, on show and drives.
  EXPECT_TRUE(Shown("/Canvas/LevelSelection1/Vehicle/Mark0"));
  EXPECT_TRUE(Shown("/Backdrop/Vehicles/Scout"));
  Click(Level(1, 0) + "/Button");
  engine.Frame();
  engine.RunFrames(2);
  EXPECT_EQ(engine.ActiveScene().Name(), "GamePlay");
  EXPECT_EQ(engine.ActiveScene().FindWithTag("Player")->Name(), "Scout");
  EXPECT_EQ(Log::Count("Jeep -1 is not in the scene, using 0"), 1u);
}

}  // namespace
}  // namespace ts
