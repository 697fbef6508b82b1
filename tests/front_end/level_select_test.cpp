// The level list of a vehicle family: locks from the open-level count, the
// choice of an open level, the best-time labels and the night toggle.

#include "front_end/level_select.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "state/pref_keys.h"
#include "support/sound_support.h"

namespace ts {
namespace {

// Builds a ten-level list in code and drives LevelSelect through the preference store, looking at
// locks, labels, panels, the toggle and the click sound. A test stores its values first and then
// calls Open, which loads the scene and runs Build again. Build reads the family and replaces the
// handles the tests look through, so a changed family takes effect at the next Open, and the
// component is to be reached through select afterwards.
class LevelSelectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log outlives a single test, so lines from an earlier one could otherwise satisfy the
    // video button's check.
    Log::Clear();
    engine.Scenes().Add("List", [this](Scene& s) { Build(s); });
  }
  void Build(Scene& s) {
    test::AddClickPlayer(s);

    SceneObject& screen = s.CreateObject("Screen");
    list = screen.AddChild("LevelSelectMenu");
    showroom = screen.AddChild("CarSelectMenu");
    showroom->SetActive(false);
    auto& component = screen.AddComponent<LevelSelect>();
    component.vehicleType = family;
    component.LevelSelectMenu = list;
    component.CarSelectMenu = showroom;
    component.nightMode = list->AddChild("Night").AddComponent<Toggle>();
    // Build runs at each load of the scene; without clearing, the locks and labels of the scene
    // before would stay at the front and the indexes would no longer match the levels.
    locks.clear();
    labels.clear();
    for (int i = 0; i < levels; ++i) {
      SceneObject& button = list->AddChild("Level " + std::to_string(i));
      SceneObject& lock = button.AddChild("Lock");
      lock.AddChild("Video").SetActive(false);
      component.Locks.push_back(lock);
      locks.push_back(lock);
      Label& time = button.AddChild("Time").AddComponent<Label>();
      component.bestTime.push_back(time);
      labels.push_back(time);
    }
    select = component;
  }
  void Open() {
    ASSERT_TRUE(engine.LoadSceneNow("List"));
    engine.Frame();
  }
  std::vector<int> OpenLevels() {
    std::vector<int> open;
    for (size_t i = 0; i < locks.size(); ++i)
      if (!locks[i]->ActiveSelf()) open.push_back(static_cast<int>(i));
    return open;
  }
  int Clicks() { return test::Played(engine.Audio(), "click"); }
  PrefStore& P() { return engine.Prefs(); }

  Engine engine;
  VehicleType family = VehicleType::Car;
  int levels = 10;
  Handle<LevelSelect> select;
  Handle<SceneObject> list, showroom;
  std::vector<Handle<SceneObject>> locks;
  std::vector<Handle<Label>> labels;
};

TEST_F(LevelSelectTest, TheOpenLevelCountHidesTheLocksOfTheOpenLevels) {
  // The missing case has to come first: the store is kept between rounds, so once a count is
  // written the key is there for good.
  struct Case {
    int stored;  // -99: missing
    std::vector<int> open;
  } cases[] = {{-99, {}},
               {0, {}},
               {-3, {}},
               {1, {0}},
               {3, {0, 1, 2}},
               {10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
               {250, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    if (c.stored != -99) P().SetInt("CarLevelNum", c.stored);
    Open();
    EXPECT_EQ(OpenLevels(), c.open);
    // The count is kept as stored, even below zero or past the ten locks: 250 opens all ten and
    // still reads 250.
    EXPECT_EQ(select->temp, c.stored == -99 ? 0 : c.stored);
  }
}

TEST_F(LevelSelectTest, OnlyAnOpenLevelIsRecordedAndOpensTheShowroom) {
  struct Case {
    VehicleType family;
    const char* count;
    const char* chosen;
  } cases[] = {{VehicleType::Car, "CarLevelNum", "CarLevelID"},
               {VehicleType::Bus, "BusLevelNum", "BusLevelID"},
               {VehicleType::Truck, "TruckLevelNum", "TruckLevelID"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    family = c.family;
    P().SetInt(c.count, 1);
    // A value other than 0 is needed here: a missing key reads as 0 too, so only 7 turning into 0
    // proves that choosing level 0 was recorded.
    P().SetInt(c.chosen, 7);
    Open();
    const int clicks = Clicks();
    select->LoadLevel(1);  // locked: only the click
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(P().GetInt(c.chosen), 7);
    EXPECT_TRUE(list->ActiveSelf());
    EXPECT_FALSE(showroom->ActiveSelf());
    select->LoadLevel(0);
    EXPECT_EQ(Clicks(), clicks + 2);
    EXPECT_EQ(P().GetInt(c.chosen), 0);
    EXPECT_FALSE(list->ActiveSelf());
    EXPECT_TRUE(showroom->ActiveSelf());
  }
}

// A level opened while the list stays open becomes choosable at the next
// lock update.
TEST_F(LevelSelectTest, ALevelOpenedMeanwhileWaitsForTheNextLockUpdate) {
  P().SetInt("CarLevelNum", 1);
  Open();
  P().SetInt("CarLevelNum", 3);
  // Refused although the store already says 3: the choice goes by the last lock update, which saw
  // one open level.
  select->LoadLevel(2);
  EXPECT_FALSE(P().HasKey("CarLevelID"));
  select->CheckLock();
  EXPECT_EQ(OpenLevels(), (std::vector<int>{0, 1, 2}));
  select->LoadLevel(2);
  EXPECT_EQ(P().GetInt("CarLevelID"), 2);
}

TEST_F(LevelSelectTest, BestTimesShowMinutesAndWholeSeconds) {
  // Seconds are cut, not rounded, so 59.9 shows as 59 and never as 60. Minutes keep their
  // fraction, and either part gets a leading zero below 10, which turns 2.5 into "02.5" and leaves
  // 10 alone.
  struct Case {
    int level;
    float minutes, seconds;
    const char* text;
  } cases[] = {{0, 12, 59.9f, "12:59"},
               {1, 0, 9.99f, "00:09"},
               {2, 7, 5.8f, "07:05"},
               {3, 2.5f, 30, "02.5:30"},
               {4, 0, 10, "00:10"}};
  for (const Case& c : cases) {
    P().SetFloat(BestMinutesKey(VehicleType::Car, c.level), c.minutes);
    P().SetFloat(BestSecondsKey(VehicleType::Car, c.level), c.seconds);
  }
  P().SetInt("CarLevelNum", 500);  // every level won: the labels are still filled
  Open();
  for (const Case& c : cases) EXPECT_EQ(labels[c.level]->text, c.text) << c.level;
  EXPECT_EQ(labels[9]->text, "00:00");  // never finished
}

TEST_F(LevelSelectTest, TheToggleShowsTheStoredNightAndStoresItsStateLater) {
  // Only a stored 3 means night; 1 reads as off, so the value is no plain yes or no.
  struct Case {
    int stored;  // -99: missing
    bool on;
  } cases[] = {{-99, false}, {0, false}, {3, true}, {-1, false}, {1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    if (c.stored != -99) P().SetInt("NightMode", c.stored);
    Open();
    EXPECT_EQ(select->nightMode->IsOn(), c.on);
  }
  // On, then off again within 0.3 s: each routine reads the toggle when it
  // ends, so what the toggle shows at the end is what stays stored.
  P().SetInt("NightMode", 0);
  Open();
  // Click flips the toggle, and SetNightMode is called by hand to start the wait. The first
  // routine ends at 0.3 s and the second, begun at 0.1 s, at 0.4 s. The check at 0.35 s falls
  // between them: a routine that had kept the state from its start would have stored 3 by then.
  select->nightMode->Click();
  select->SetNightMode();
  engine.RunSeconds(0.1);
  select->nightMode->Click();
  select->SetNightMode();
  engine.RunSeconds(0.25);
  EXPECT_EQ(P().GetInt("NightMode"), 0);
  engine.RunSeconds(0.1);
  EXPECT_EQ(P().GetInt("NightMode"), 0);
  select->nightMode->Click();
  select->SetNightMode();
  // Still within the 0.3 s wait, so the old value stands; 0.15 s more passes its end.
  engine.RunSeconds(0.2);
  EXPECT_EQ(P().GetInt("NightMode"), 0);
  engine.RunSeconds(0.15);
  EXPECT_EQ(P().GetInt("NightMode"), 3);
}

TEST_F(LevelSelectTest, TheVideoButtonOnlyClicksAndLogs) {
  P().SetInt("CarLevelNum", 1);
  Open();
  const int clicks = Clicks();
  select->WatchVideoBtn(4);
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_TRUE(Log::Contains("watch video level num : 4"));
  EXPECT_EQ(OpenLevels(), std::vector<int>{0});
  // Hides every lock, whatever the open count says, and switches on the video child. ActiveSelf
  // gives an object's own flag, so the child reads as active under a hidden lock.
  select->SetVideoBtns();
  for (auto& lock : locks) {
    EXPECT_FALSE(lock->ActiveSelf());
    EXPECT_TRUE(lock->Children().front()->ActiveSelf());
  }
  EXPECT_FALSE(P().HasKey("CarLevelID"));
}

}  // namespace
}  // namespace ts
