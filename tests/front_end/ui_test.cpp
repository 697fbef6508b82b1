// The level board's and the jeep scene's button handler: the choices it
// stores, the level scenes it starts with their carried numbers, and the jeep
// scene's buttons with the time scale they leave.

#include "front_end/ui.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "vehicle/level_loader.h"
#include "vehicle/level_manager.h"

namespace ts {
namespace {

class UITest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    LevelManager::lvl = 0;
    LevelManager::Vehicleno = 0;
    LevelLoader::levelno = 0;
    // Every scene the handler loads, each saying it arrived.
    for (const char* name : {"Menu", "GamePlay", "Day_Car"})
      engine.Scenes().Add(name, [](Scene& s) { s.CreateObject("Arrived"); });
    engine.Scenes().Add("Board", [this](Scene& s) {
      SceneObject& canvas = s.CreateObject("Canvas");
      next = &canvas.AddChild("Next");
      next->SetActive(false);
      loading = &canvas.AddChild("Loading");
      loading->SetActive(false);
      failed = &canvas.AddChild("Failed");
      failed->SetActive(false);
      pause = &canvas.AddChild("PauseMenu");
      pause->SetActive(false);
      controls = &canvas.AddChild("Controls");
      nextLevel = &canvas.AddChild("NextLevel");
      ui = &s.CreateObject("UI").AddComponent<UI>();
      ui->nextButton = next;
      ui->LoadingScreen = loading;
      ui->Failed = failed;
      ui->PauseMenu = pause;
      ui->Controls = controls;
      ui->NextLevelButton = nextLevel;
    });
    Open();
  }
  void TearDown() override {
    LevelManager::lvl = 0;
    LevelManager::Vehicleno = 0;
    LevelLoader::levelno = 0;
  }
  void Open() {
    ASSERT_TRUE(engine.LoadSceneNow("Board"));
    engine.Frame();
  }
  std::string Active() { return engine.ActiveScene().Name(); }

  Engine engine;
  UI* ui = nullptr;
  SceneObject *next = nullptr, *loading = nullptr, *failed = nullptr, *pause = nullptr,
              *controls = nullptr, *nextLevel = nullptr;
};

TEST_F(UITest, PublishesItselfAndShowsNextOnceAPackIsChosen) {
  EXPECT_EQ(UI::instance.Get(), ui);
  EXPECT_FALSE(next->ActiveSelf());
  ui->setMode(2);
  EXPECT_EQ(engine.Prefs().GetInt("Mode"), 2);
  EXPECT_TRUE(next->ActiveSelf());
}

// A fresh store has no pack: a level press stores nothing and play starts nothing.
TEST_F(UITest, WithoutAPackNothingIsStoredAndNothingLoads) {
  ui->setLevel(4);
  ui->LoadLevel();
  engine.Frame();
  EXPECT_FALSE(engine.Prefs().HasKey("1Level"));
  EXPECT_FALSE(engine.Prefs().HasKey("2Level"));
  EXPECT_FALSE(loading->ActiveSelf());
  EXPECT_EQ(Active(), "Board");
}

TEST_F(UITest, StartsTheChosenLevelOfThePackWithItsNumbersCarriedOver) {
  const struct {
    int mode, jeep, level;
    const char* scene;
    const char* levelKey;
    int lvl, vehicleno, levelno;
  } cases[] = {
      {1, 2, 3, "GamePlay", "1Level", 3, 2, 0},
      {2, 4, 5, "Day_Car", "2Level", 0, 0, 5},
      {1, 0, 14, "GamePlay", "1Level", 14, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene + std::to_string(c.level));
    Open();
    LevelManager::lvl = 0;
    LevelManager::Vehicleno = 0;
    LevelLoader::levelno = 0;
    ui->setMode(c.mode);
    ui->setJeep(c.jeep);
    ui->setLevel(c.level);
    ui->LoadLevel();
    EXPECT_TRUE(loading->ActiveSelf());
    EXPECT_EQ(engine.Prefs().GetInt(c.levelKey), c.level);
    EXPECT_EQ(engine.Prefs().GetInt("Jeep"), c.jeep);
    EXPECT_EQ(LevelManager::lvl, c.lvl);
    EXPECT_EQ(LevelManager::Vehicleno, c.vehicleno);
    EXPECT_EQ(LevelLoader::levelno, c.levelno);
    engine.Frame();
    EXPECT_EQ(Active(), c.scene);
  }
  // The other pack's level stays as it was.
  EXPECT_EQ(engine.Prefs().GetInt("2Level"), 5);
}

TEST_F(UITest, PauseStopsTimeUnderItsPanelAndEveryWayOnRunsItAgain) {
  ui->Pause();
  EXPECT_EQ(engine.Time().Scale(), 0);
  EXPECT_TRUE(pause->ActiveSelf());
  EXPECT_FALSE(controls->ActiveSelf());
  ui->Resume();
  EXPECT_EQ(engine.Time().Scale(), 1);
  EXPECT_FALSE(pause->ActiveSelf());
  EXPECT_TRUE(controls->ActiveSelf());

  // Paused (or lost), the menu, a restart and the next level all run at 1.
  const struct {
    std::function<void(UI&)> button;
    const char* scene;
  } ways[] = {{[](UI& u) { u.MainMenu(); }, "Menu"},
              {[](UI& u) { u.Restart(); }, "GamePlay"},
              {[](UI& u) { u.Next(); }, "GamePlay"}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.scene);
    Open();
    engine.Prefs().SetInt("1Level", 3);
    ui->LevelFailed();
    EXPECT_EQ(engine.Time().Scale(), 0);
    EXPECT_TRUE(failed->ActiveSelf());
    EXPECT_FALSE(controls->ActiveSelf());
    way.button(*ui);
    EXPECT_EQ(engine.Time().Scale(), 1);
    engine.Frame();
    EXPECT_EQ(Active(), way.scene);
  }
  // Next went from level 3 to 4, in the store and in the scene's level.
  EXPECT_EQ(engine.Prefs().GetInt("1Level"), 4);
  EXPECT_EQ(LevelManager::lvl, 4);
}

// The last jeep level (14) has no Next; a level out of the pack has none
// either, and a press that still comes stays on the level.
TEST_F(UITest, NextIsOfferedOnlyWhenALevelFollows) {
  const struct {
    int level;
    bool next;
  } cases[] = {{0, true}, {13, true}, {14, false}, {15, false}, {-1, false}, {INT_MAX, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    engine.Prefs().SetInt("1Level", c.level);
    Open();
    EXPECT_EQ(nextLevel->ActiveSelf(), c.next);
    EXPECT_EQ(ui->HasNextLevel(), c.next);
    ui->Next();
    engine.Frame();
    EXPECT_EQ(Active(), c.next ? "GamePlay" : "Board");
    EXPECT_EQ(engine.Prefs().GetInt("1Level"), c.next ? c.level + 1 : c.level);
  }
}

}  // namespace
}  // namespace ts
