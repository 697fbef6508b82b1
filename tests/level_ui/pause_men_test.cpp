// The pause menu of a parking level: the time scale, the two panels, the coin
// line, the click, and the loads of retry and exit.

#include "level_ui/pause_men.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "state/sound_manager.h"
#include "support/test_parking_scene.h"

namespace ts {
namespace {

// Runs the pause menu inside a real engine and scene, calling its button methods directly and
// reading the time scale, the panels, the labels and the pending load. Clicks are counted from the
// audio history, which keeps growing across scene loads, so a test that loads repeatedly compares
// against an earlier count. Build runs again on each load of the level and refreshes the handles,
// so after a retry they refer to the new objects. Options such as withSound must be set before
// Load.
int Clicks(Engine& engine) {
  int n = 0;
  for (const auto& record : engine.Audio().History())
    if (record.clip == "click") ++n;
  return n;
}

class PauseMenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    engine.Scenes().Add("Level", [this](Scene& s) { Build(s); });
    // An empty scene that gives Exit somewhere to go. The menu's default garage name is
    // deliberately left unregistered.
    engine.Scenes().Add("Garage", [](Scene&) {});
  }

  // A parking level with a sound player (unless the test takes it away) and
  // the pause panel, its labels and the menu wired like the level scenes do.
  void Build(Scene& s) {
    level = test::BuildManagerOnly(s);
    if (withSound) {
      SceneObject& o = s.CreateObject("SoundManager");
      auto& source = o.AddComponent<AudioSource>();
      source.playOnWake = false;
      auto& sound = o.AddComponent<SoundManager>();
      sound.generalAudio = source;
      sound.clickSound = AudioClip::Silent("click", 0.1f);
    }
    SceneObject& panel = s.CreateObject("PauseMenu");
    allScore = panel.AddChild("AllScore").AddComponent<Label>();
    panel.SetActive(false);
    loading = s.CreateObject("LoadingText").AddComponent<Label>();
    // The menu sits on its own object and not on the panel, so hiding the panel does not
    // deactivate the component that must show it again.
    SceneObject& menuObject = s.CreateObject("PauseMen");
    menu = menuObject.AddComponent<PauseMen>();
    menu->tManager = level.manager;
    menu->PauseMenu = panel;
    menu->controls = level.controller;
    menu->LoadingText = loading;
    menu->AllScore = allScore;
    ++builds;
  }

  void Load() {
    ASSERT_TRUE(engine.LoadSceneNow("Level"));
    // The first frame lets the menu start, which is when it looks for the vehicle.
    engine.Frame();
  }
  bool PanelShown() { return menu->PauseMenu->ActiveSelf(); }
  bool ControlsShown() { return menu->controls->ActiveSelf(); }

  Engine engine;
  bool withSound = true;
  int builds = 0;
  test::ParkingLevel level;
  // Handles turn empty when their object is destroyed, which lets the tests check that a reload
  // really removed the old scene.
  Handle<PauseMen> menu;
  Handle<Label> allScore;
  Handle<Label> loading;
};

TEST_F(PauseMenTest, PauseStopsTimeShowsThePanelAndTheCoins) {
  const struct {
    bool stored;
    int cash;
    const char* line;
  } cases[] = {{false, 0, "Total Score is :   0"},
               {true, 0, "Total Score is :   0"},
               {true, 1250, "Total Score is :   1250"}};
  // The order matters because the cases share one preference store: the case with no stored coins
  // has to come before the first write.
  for (const auto& c : cases) {
    if (c.stored) engine.Prefs().SetInt("Cash", c.cash);
    // The previous case ended paused, so time has to be set running again before the next load.
    engine.Time().SetScale(1);
    Load();
    const int clicksBefore = Clicks(engine);
    menu->Pause();
    EXPECT_EQ(engine.Time().Scale(), 0.0f);
    EXPECT_EQ(Clicks(engine), clicksBefore + 1);
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(ControlsShown());
    EXPECT_EQ(allScore->text, c.line);

    // Nothing moves while the panel is open.
    const double now = engine.Time().Now();
    engine.RunSeconds(2);
    EXPECT_EQ(engine.Time().Now(), now);
    EXPECT_TRUE(PanelShown());
  }
  // The last case stored 1250, and pausing must show the coins without changing them.
  EXPECT_EQ(engine.Prefs().GetInt("Cash"), 1250);
}

TEST_F(PauseMenTest, ResumeHidesThePanelAndRestartsTime) {
  Load();
  menu->Pause();
  engine.RunFrames(3);
  menu->Resume();
  EXPECT_EQ(engine.Time().Scale(), 1.0f);
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(ControlsShown());
  EXPECT_EQ(Clicks(engine), 2);
  const double now = engine.Time().Now();
  engine.RunSeconds(1);
  EXPECT_NEAR(engine.Time().Now() - now, 1.0, 0.02);
}

TEST_F(PauseMenTest, RetryRebuildsTheSameLevelRunningAgain) {
  Load();
  menu->Pause();
  // Copied before the reload, because Build overwrites level.manager with the new scene's manager.
  Handle<ParkingManager> oldManager = level.manager;
  menu->Retry();
  EXPECT_EQ(loading->text, "Please Wait...");
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(engine.Time().Scale(), 1.0f);
  EXPECT_EQ(Clicks(engine), 2);
  // Retry only requests the load. The old scene stays until the next frame, which is why its label
  // and panel can still be read here.
  EXPECT_TRUE(engine.LoadPending());

  engine.Frame();
  EXPECT_FALSE(oldManager);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(engine.ActiveScene().Name(), "Level");
  ASSERT_TRUE(level.manager);
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(ControlsShown());
  const double now = engine.Time().Now();
  engine.RunSeconds(1);
  EXPECT_GT(engine.Time().Now(), now);
}

TEST_F(PauseMenTest, ExitLoadsTheGarageNamedInTheScene) {
  Load();
  EXPECT_EQ(menu->garageName, "Garage Bus");
  menu->Pause();
  menu->Exit();
  EXPECT_EQ(engine.Time().Scale(), 1.0f);
  EXPECT_EQ(loading->text, "Please Wait...");
  // No scene of that name in this test game: the request is refused.
  EXPECT_TRUE(Log::Contains("no scene named Garage Bus"));
  EXPECT_FALSE(engine.LoadPending());
  engine.Frame();
  EXPECT_EQ(engine.ActiveScene().Name(), "Level");

  menu->garageName = "Garage";
  // The menu is still usable because the refused request left the scene in place. This time the
  // name exists, so the next frame swaps the scene.
  menu->Exit();
  engine.Frame();
  EXPECT_EQ(engine.ActiveScene().Name(), "Garage");
  EXPECT_EQ(engine.Time().Scale(), 1.0f);
}

TEST_F(PauseMenTest, SetTrueAndSetFalseSwitchTheirTargetWithAClick) {
  Load();
  SceneObject& target = engine.ActiveScene().CreateObject("Settings");
  target.SetActive(false);
  menu->SetTrue(&target);
  EXPECT_TRUE(target.ActiveSelf());
  menu->SetFalse(&target);
  EXPECT_FALSE(target.ActiveSelf());
  EXPECT_EQ(Clicks(engine), 2);
  // A button whose target is gone only clicks.
  menu->SetTrue(nullptr);
  menu->SetFalse(nullptr);
  EXPECT_EQ(Clicks(engine), 4);
}

TEST_F(PauseMenTest, WithoutASoundPlayerTheMenuWorksSilently) {
  withSound = false;
  Load();
  // The instance is static and so outlives any one test's engine. This makes sure no player from
  // an earlier test is still registered.
  ASSERT_FALSE(SoundManager::instance);
  menu->Pause();
  EXPECT_EQ(engine.Time().Scale(), 0.0f);
  EXPECT_TRUE(PanelShown());
  menu->Resume();
  EXPECT_EQ(engine.Time().Scale(), 1.0f);
  EXPECT_EQ(Clicks(engine), 0);
}

TEST_F(PauseMenTest, FindsTheVehicleWhenItStartsOrAsSoonAsItAppears) {
  Load();
  ASSERT_TRUE(level.vehicle);
  EXPECT_EQ(menu->PlayerCar.Get(), level.vehicle.Get());

  // The vehicle leaves and a new one is spawned a little later.
  engine.ActiveScene().Destroy(*level.vehicle);
  // The destroyed vehicle is gone once this frame has run, and with no other object tagged
  // "Player" the menu's handle stays empty.
  engine.Frame();
  EXPECT_FALSE(menu->PlayerCar);
  SceneObject& next = engine.ActiveScene().CreateObject("Next vehicle");
  // The tag is what the menu searches by. The object's name differs on purpose and plays no part.
  next.SetTag("Player");
  engine.Frame();
  EXPECT_EQ(menu->PlayerCar.Get(), &next);
}

}  // namespace
}  // namespace ts
