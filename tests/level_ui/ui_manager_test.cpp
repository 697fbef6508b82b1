// The level menus of "Course" as the game builds it: the level advance at its
// edges, the claim and the two videos with what they pay and where they lead,
// the pause, retry and menu buttons, and the rate-us panel.

#include "level_ui/ui_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/house_advert.h"
#include "platform/ads/house_banner.h"
#include "platform/ads/local_ads_service.h"
#include "platform/core/log.h"
#include "platform/device/device_services.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "scenes/build_order.h"
#include "scenes/scene_names.h"
#include "support/source_assets.h"
#include "vehicle/level_loader.h"

namespace ts {
namespace {

// Drives the course scene by clicking its buttons and reads the outcome from the preference store,
// the game clock, the ads service and the active state of scene objects. SetUp registers the
// scenes and initialises the ads; only then can Load write the level and balance to the store and
// start the course. The accessors look up the current scene, UIManager and service on each call,
// so they stay usable after a button has reloaded the scene, whereas a SceneObject pointer kept by
// a test would not.
class UIManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    RegisterGameScenes(engine.Scenes(), SourceContent());
    Ads().Initialize({});
  }
  // The course level the store names, started.
  void Load(std::optional<int> level, int cash = 0) {
    // A missing level leaves the key as it is rather than clearing it. One engine serves a whole
    // test, so in a table of cases the missing level has to come first, before another case stores
    // one.
    if (level) engine.Prefs().SetInt("CarLevelID", *level);
    engine.Prefs().SetInt("Cash", cash);
    ASSERT_TRUE(engine.LoadSceneNow(scene_names::kCourse));
    engine.RunSeconds(0.5);
  }
  UIManager& Ui() { return *UIManager::instance; }
  LocalAdsService& Ads() { return static_cast<LocalAdsService&>(engine.Ads()); }
  SceneObject* At(const std::string& path) { return engine.ActiveScene().FindPath(path); }
  bool Shown(const std::string& path) { return At(path)->ActiveInHierarchy(); }
  void Click(const std::string& path) { At(path)->GetComponent<Button>()->Click(); }
  // The level shown now, by its root's number.
  int ShownLevel() {
    // The name is read from its seventh character on, so an active child without a number there
    // makes std::stoi throw. With no active child the result is -1, which lies below the lowest
    // level, 0.
    for (auto& root : At("/LevelLoader/Levels")->Children())
      if (root->ActiveSelf()) return std::stoi(root->Name().substr(6));
    return -1;
  }
  int Cash() { return engine.Prefs().GetInt("Cash"); }
  int Level() { return engine.Prefs().GetInt("CarLevelID"); }

  Engine engine;
};

TEST_F(UIManagerTest, TheLevelAdvancesToTheRandomModeAndStaysThere) {
  // Below 55 the level goes up by one, so 54 gives 55; from 55 on the answer stays 55, which also
  // brings 60 back and keeps INT_MAX from overflowing. Negative values get no special treatment:
  // -1 gives 0.
  const struct {
    int from, to;
  } cases[] = {{0, 1},   {10, 11}, {52, 53}, {53, 54},      {54, 55},
               {55, 55}, {60, 55}, {-1, 0},  {INT_MAX, 55}, {INT_MIN, INT_MIN + 1}};
  for (const auto& c : cases) EXPECT_EQ(UIManager::NextCarLevel(c.from), c.to) << c.from;
}

TEST_F(UIManagerTest, StartsWithThreeHealthTheWheelTheBalanceAndABanner) {
  Load(std::nullopt, 450);
  EXPECT_EQ(ShownLevel(), 0);
  EXPECT_EQ(Ui().collisionvalue, 3);
  EXPECT_EQ(engine.Prefs().GetInt("Controll"), 1);
  EXPECT_TRUE(Shown("/Canvas/Controls/SteeringWheel"));
  EXPECT_EQ(At("/Canvas/Coins/Amount")->GetComponent<Label>()->text, "450");
  ASSERT_EQ(Ads().Count(AdKind::Banner, true), 1);
  EXPECT_TRUE(Ads().Banner()->Showing());  // no control of the level under it
}

TEST_F(UIManagerTest, ClaimPaysThreeHundredAndAdvancesOnce) {
  const struct {
    std::optional<int> level;
    int next;
  } cases[] = {{std::nullopt, 1}, {10, 11}, {53, 54}, {54, 55}, {55, 55}, {60, 55}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level ? std::to_string(*c.level) : "missing");
    // Each case loads the course anew with 100 coins, so the 400 below is 100 + 300 for every row
    // and no coins carry over from the row before.
    Load(c.level, 100);
    Ui().levelcopannel->SetActive(true);
    Click("/Canvas/LevelComplete/Panel/Claim");
    EXPECT_EQ(Level(), c.next);
    EXPECT_EQ(LevelLoader::levelno, c.next);
    EXPECT_EQ(Cash(), 400);
    EXPECT_EQ(At("/Canvas/Coins/Amount")->GetComponent<Label>()->text, "400");
    EXPECT_FALSE(Shown("/Canvas/LevelComplete/Panel/Claim"));
    EXPECT_FALSE(Shown("/Canvas/LevelComplete/Panel/WatchVideo"));
    EXPECT_TRUE(Shown("/Canvas/LevelComplete/Panel/Next"));
    EXPECT_TRUE(Shown("/Canvas/LevelComplete/Panel/Claimed"));
    EXPECT_EQ(At("/Canvas/LevelComplete/Panel/Reward/Line")->GetComponent<Label>()->text,
              "Earned 300 coins");
    EXPECT_EQ(engine.Time().Scale(), 1);
  }
}

TEST_F(UIManagerTest, AWinVideoPaysNineHundredOnlyWhenWatchedToTheEnd) {
  Load(10, 1000);
  Ui().levelcopannel->SetActive(true);
  Click("/Canvas/LevelComplete/Panel/WatchVideo");
  ASSERT_NE(Ads().OpenAdvert(), nullptr);
  Ads().OpenAdvert()->Close();  // early
  // No frame runs between Close() and these checks, so the reply has to arrive within the call.
  EXPECT_TRUE(
      Log::Contains("Closed rewarded from: " + Ui().rewardedAdvertiser + " -> Completed False"));
  EXPECT_EQ(Level(), 10);
  EXPECT_EQ(Cash(), 1000);
  EXPECT_TRUE(Shown("/Canvas/LevelComplete/Panel/Claim"));
  EXPECT_FALSE(Shown("/Canvas/LevelComplete/Panel/Next"));

  Click("/Canvas/LevelComplete/Panel/WatchVideo");
  // Just past the video's five seconds: it ends by itself, and the reply pays 1000 + 900 = 1900
  // and moves level 10 to 11.
  engine.RunSeconds(5.1);
  EXPECT_TRUE(
      Log::Contains("Closed rewarded from: " + Ui().rewardedAdvertiser + " -> Completed True"));
  EXPECT_EQ(Level(), 11);
  EXPECT_EQ(Cash(), 1900);
  EXPECT_TRUE(Shown("/Canvas/LevelComplete/Panel/Next"));
  EXPECT_FALSE(Shown("/Canvas/LevelComplete/Panel/Claim"));
  EXPECT_FALSE(Shown("/Canvas/LevelComplete/Panel/Claimed"));
  EXPECT_EQ(At("/Canvas/LevelComplete/Panel/Reward/Line")->GetComponent<Label>()->text,
            "Earned 900 coins")
      << "what the video paid, not the offer";
  Click("/Canvas/LevelComplete/Panel/Next");
  engine.RunSeconds(0.5);
  EXPECT_EQ(ShownLevel(), 11);
}

TEST_F(UIManagerTest, AFailVideoSkipsTheLevelWithoutCoinsOnlyWhenWatched) {
  Load(54, 700);
  Ui().levelfailPannel->SetActive(true);
  // The clock is stopped by hand so that the two outcomes differ: an abandoned video leaves the
  // scale at 0, a watched one sets it back to 1.
  engine.Time().SetScale(0);
  Click("/Canvas/LevelFailed/Panel/Buttons/SkipVideo");
  Ads().OpenAdvert()->Close();
  // Gives a scene change the frames to take effect; without them the panel could still be shown
  // even if a reload had been asked for.
  engine.RunFrames(2);
  EXPECT_TRUE(
      Log::Contains("Closed rewarded from: " + Ui().rewardedAdvertiser + " -> Completed False"));
  EXPECT_EQ(Level(), 54);
  EXPECT_EQ(Cash(), 700);
  EXPECT_TRUE(Shown("/Canvas/LevelFailed"));  // not reloaded
  EXPECT_EQ(engine.Time().Scale(), 0);

  // Watched: the random mode, a new scene showing one of the first 29.
  Click("/Canvas/LevelFailed/Panel/Buttons/SkipVideo");
  engine.RunSeconds(5.1);
  EXPECT_EQ(Level(), 55);
  EXPECT_EQ(Cash(), 700);
  EXPECT_EQ(engine.Time().Scale(), 1);
  engine.RunSeconds(0.5);
  EXPECT_FALSE(Shown("/Canvas/LevelFailed"));
  // Level 55 draws its level at random, so only the range can be checked. The lower bound also
  // catches the -1 of no level shown.
  EXPECT_GE(ShownLevel(), 0);
  EXPECT_LE(ShownLevel(), 28);
  EXPECT_EQ(Ui().collisionvalue, 3);
}

TEST_F(UIManagerTest, CoinsStopAtTheLargestBalanceInsteadOfWrapping) {
  // Only 100 coins fit below the limit while the claim pays 300, so a plain sum would overflow;
  // the balance is capped and the level still advances.
  Load(3, INT_MAX - 100);
  Ui().levelcopannel->SetActive(true);
  Click("/Canvas/LevelComplete/Panel/Claim");
  EXPECT_EQ(Cash(), INT_MAX);
  EXPECT_EQ(Level(), 4);
}

TEST_F(UIManagerTest, PauseResumeRetryAndMenu) {
  Load(2);
  Click("/Canvas/Controls/Pause");
  EXPECT_EQ(engine.Time().Scale(), 0);
  EXPECT_TRUE(Shown("/Canvas/Pause"));
  EXPECT_FALSE(Shown("/Canvas/Controls"));
  EXPECT_EQ(Ads().Count(AdKind::Interstitial), 1);  // asked for; too soon to be shown
  Click("/Canvas/Pause/Panel/Buttons/Resume");
  EXPECT_EQ(engine.Time().Scale(), 1);
  EXPECT_FALSE(Shown("/Canvas/Pause"));
  EXPECT_TRUE(Shown("/Canvas/Controls"));
  Click("/Canvas/Controls/Pause");
  EXPECT_EQ(Ads().Count(AdKind::Interstitial), 2);

  // Lowered from 3 so that the 3 found after the retry proves a fresh start and not the old value.
  Ui().collisionvalue = 1;
  Click("/Canvas/Pause/Panel/Buttons/Retry");
  EXPECT_EQ(engine.Time().Scale(), 1);
  engine.RunSeconds(0.5);
  EXPECT_EQ(engine.ActiveScene().Name(), "Course");
  EXPECT_EQ(ShownLevel(), 2);
  EXPECT_EQ(Ui().collisionvalue, 3);

  // Paused again first, so the scale of 1 in the menu shows that leaving restores the clock.
  Click("/Canvas/Controls/Pause");
  Click("/Canvas/Pause/Panel/Buttons/Menu");
  engine.RunFrames(1);
  EXPECT_EQ(engine.ActiveScene().Name(), "Menu");
  EXPECT_EQ(engine.Time().Scale(), 1);
}

TEST_F(UIManagerTest, RateOpensTheStorePageOnceAndNotNowStoresNothing) {
  Load(4);
  Ui().rateus->SetActive(true);
  Click("/Canvas/RateUs/Panel/NotNow");
  EXPECT_FALSE(Shown("/Canvas/RateUs"));
  EXPECT_FALSE(engine.Prefs().HasKey("rateus"));
  EXPECT_TRUE(engine.Device().OpenedUrls().empty());

  Ui().rateus->SetActive(true);
  Click("/Canvas/RateUs/Panel/Rate");
  EXPECT_FALSE(Shown("/Canvas/RateUs"));
  EXPECT_EQ(engine.Prefs().GetInt("rateus"), 1);
  ASSERT_EQ(engine.Device().OpenedUrls().size(), 1u);
  EXPECT_EQ(engine.Device().OpenedUrls()[0], Ui().storePage);
  EXPECT_EQ(Ui().storePage.rfind("https://", 0), 0u);

  // A store page that is not a web address is never handed on.
  Ui().storePage = "file:///etc/passwd";
  Click("/Canvas/RateUs/Panel/Rate");
  EXPECT_EQ(engine.Device().OpenedUrls().size(), 1u);
}

}  // namespace
}  // namespace ts
