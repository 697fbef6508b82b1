// The level's announcement: the shown level's name and title on the banner
// for a few seconds, its hint a little longer, on game time.

#include "level_ui/level_hud.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/runtime/engine.h"

namespace ts {
namespace {

// Sets up three hidden levels and a LevelHud that holds one entry for each, then activates a level
// and checks what the next frame puts on the banner and the hint. The HUD is never told which
// level runs: it finds out by seeing a level object become active. Each test must call Open first,
// since that builds the scene and fills the hud pointer.
class LevelHudTest : public ::testing::Test {
 protected:
  void Open(const char* hintOfLevel1) {
    engine.Scenes().Add("Level", [this, hintOfLevel1](Scene& s) {
      SceneObject& levels = s.CreateObject("Levels");
      for (int i = 0; i < 3; ++i) levels.AddChild("Level " + std::to_string(i)).SetActive(false);
      hud = &s.CreateObject("Hud").AddComponent<LevelHud>();
      hud->banner = s.CreateObject("Banner");
      hud->bannerName = hud->banner->AddChild("Name").AddComponent<Label>();
      hud->bannerTitle = hud->banner->AddChild("Title").AddComponent<Label>();
      hud->hint = s.CreateObject("Hint");
      hud->hintText = hud->hint->AddChild("Text").AddComponent<Label>();
      hud->banner->SetActive(false);
      hud->hint->SetActive(false);
      const char* titles[3] = {"Straight in", "Back it in", "Tight squeeze"};
      // Entry i points at child i, so indexes count from zero while the shown names count from
      // one: index 1 reads "Level 2". Only that entry can carry a hint.
      for (int i = 0; i < 3; ++i)
        hud->levels.push_back({*levels.Children()[static_cast<size_t>(i)],
                               "Level " + std::to_string(i + 1), titles[i],
                               i == 1 ? hintOfLevel1 : ""});
    });
    engine.LoadSceneNow("Level");
  }
  void ShowLevel(int i) {
    engine.ActiveScene().Find("Levels")->Children()[static_cast<size_t>(i)]->SetActive(true);
  }

  Engine engine;
  LevelHud* hud = nullptr;
};

TEST_F(LevelHudTest, TheShownLevelIsAnnouncedThenTheBannerAndTheHintGo) {
  Open("Back in: tap D for R");
  engine.RunFrames(3);
  EXPECT_EQ(hud->Announced(), -1) << "no level shown yet";
  EXPECT_FALSE(hud->banner->ActiveSelf());
  ShowLevel(1);
  engine.Frame();
  EXPECT_EQ(hud->Announced(), 1);
  EXPECT_TRUE(hud->banner->ActiveSelf());
  EXPECT_EQ(hud->bannerName->text, "Level 2");
  EXPECT_EQ(hud->bannerTitle->text, "Back it in");
  EXPECT_TRUE(hud->hint->ActiveSelf());
  EXPECT_EQ(hud->hintText->text, "Back in: tap D for R");
  // A paused level keeps them up.
  engine.Time().SetScale(0);
  // These ten seconds pass at scale zero, so they use up none of the banner's or the hint's time.
  engine.RunSeconds(10);
  EXPECT_TRUE(hud->banner->ActiveSelf());
  engine.Time().SetScale(1);
  engine.RunSeconds(hud->bannerSeconds + 0.1);
  EXPECT_FALSE(hud->banner->ActiveSelf());
  EXPECT_TRUE(hud->hint->ActiveSelf());
  // Together with the run above this makes (bannerSeconds + 0.1) + (hintSeconds - bannerSeconds) =
  // hintSeconds + 0.1, just past the end of the hint.
  engine.RunSeconds(hud->hintSeconds - hud->bannerSeconds);
  EXPECT_FALSE(hud->hint->ActiveSelf());
}

TEST_F(LevelHudTest, ALevelWithoutAHintShowsNoneAndANameCanBeGivenInstead) {
  Open("");
  // Set before any level is shown, so it is in place when the announcement is made. It replaces
  // the name alone, and the title still comes from the level's entry.
  hud->nameOverride = "Random level";
  ShowLevel(2);
  engine.Frame();
  EXPECT_EQ(hud->bannerName->text, "Random level");
  EXPECT_EQ(hud->bannerTitle->text, "Tight squeeze");
  EXPECT_FALSE(hud->hint->ActiveSelf());
}

}  // namespace
}  // namespace ts
