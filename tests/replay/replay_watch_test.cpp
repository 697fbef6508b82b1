// Watching a run from its result window: the run plays again aside of the
// window in its level, at the speed asked, and Back brings the window back
// as it was. Watching keeps nothing, pays nothing, shows no advert, and the
// window's own reward still comes once. A run that does not play as it was
// driven stops and says so.

#include "replay/replay_watch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bot/level_drive.h"
#include "bot/level_plan.h"
#include "level_ui/ui_manager.h"
#include "platform/ads/local_ads_service.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "replay/level_print.h"
#include "replay/recorded_runs.h"
#include "scenes/replay_parts.h"
#include "support/source_assets.h"

namespace ts {
namespace {

bool SameEntries(std::vector<PrefEntry> a, std::vector<PrefEntry> b) {
  auto byKey = [](const PrefEntry& x, const PrefEntry& y) { return x.key < y.key; };
  std::sort(a.begin(), a.end(), byKey);
  std::sort(b.begin(), b.end(), byKey);
  return std::equal(
      a.begin(), a.end(), b.begin(), b.end(),
      [](const PrefEntry& x, const PrefEntry& y) { return x.key == y.key && x.value == y.value; });
}

class ReplayWatching : public ::testing::Test {
 protected:
  // The bot wins course level 2; the game stands at its level-complete panel.
  void SetUp() override {
    const LevelList& list = test::ListNamed("course");
    drive_ = std::make_unique<bot::LevelDrive>(SourceContent(), list, 1, 0);
    const LevelLayout& layout = *LayoutOfRoot(test::Content(), list, drive_->ShownLevel());
    const bot::LevelPlan plan =
        bot::LevelPlan::Make(layout, bot::VehicleEnvelope::Of(*list.vehicles));
    ASSERT_TRUE(drive_->Drive(layout, plan).won);
    Engine& e = engine();
    e.RunSeconds(3);  // the panel comes 2 s after the finish
    ASSERT_TRUE(Shown("/Canvas/LevelComplete"));
  }
  Engine& engine() { return drive_->GameEngine(); }
  Scene& S() { return engine().ActiveScene(); }
  bool Shown(const std::string& path) {
    SceneObject* o = S().FindPath(path);
    return o && o->ActiveInHierarchy();
  }
  void Click(const std::string& path) {
    SceneObject* o = S().FindPath(path);
    ASSERT_TRUE(o && o->ActiveInHierarchy()) << path;
    o->GetComponent<Button>()->Click();
  }
  std::string Text(const std::string& path) {
    return S().FindPath(path)->GetComponent<Label>()->text;
  }
  ReplayWatch* Watch() { return S().FindComponent<ReplayWatch>(); }
  ReplayPlayer* Player() { return S().FindComponent<ReplayPlayer>(); }

  std::unique_ptr<bot::LevelDrive> drive_;
};

TEST_F(ReplayWatching, PlaysTheRunAsideAndComesBackToTheWindowAsItWas) {
  Engine& e = engine();
  const std::vector<PrefEntry> before = e.Prefs().Entries();
  const size_t adverts = static_cast<LocalAdsService&>(e.Ads()).Requests().size();
  UIManager* ui = UIManager::instance.Get();
  Scene& level = e.LoadedScene();

  Click("/Canvas/LevelComplete/Panel/Replay");
  e.Frame();  // it opens at the end of this frame, and plays from the next
  ASSERT_TRUE(e.AsidePlaying());
  e.Frame();
  ASSERT_NE(&S(), &level);
  EXPECT_TRUE(Shown("/ReplayCanvas"));
  EXPECT_FALSE(Shown("/Canvas/Controls"));
  EXPECT_EQ(Text("/ReplayCanvas/Title/Text"), "Replay of Course level 2");

  // 1x, 2x, 4x frames of the run a frame of the game; none while paused.
  const struct {
    const char* click;
    size_t frames;
  } speeds[] = {{nullptr, 1},
                {"/ReplayCanvas/Bar/Speed", 2},
                {"/ReplayCanvas/Bar/Speed", 4},
                {"/ReplayCanvas/Bar/PlayPause", 0},
                {"/ReplayCanvas/Bar/PlayPause", 4}};
  for (const auto& s : speeds) {
    if (s.click) Click(s.click);
    const size_t at = Player()->Played();
    e.Frame();
    EXPECT_EQ(Player()->Played() - at, s.frames) << (s.click ? s.click : "1x");
  }
  EXPECT_EQ(Text("/ReplayCanvas/Bar/Speed/Text"), "4x");
  while (!Player()->Done()) e.Frame();
  e.Frame();
  EXPECT_TRUE(Player()->Reproduced());
  EXPECT_NE(Text("/ReplayCanvas/Title/Text").find("won"), std::string::npos);
  EXPECT_FALSE(Watch()->Stopped());

  Click("/ReplayCanvas/Back");
  e.Frame();
  EXPECT_FALSE(e.AsidePlaying());
  EXPECT_EQ(&S(), &level);
  EXPECT_TRUE(Shown("/Canvas/LevelComplete"));
  EXPECT_EQ(UIManager::instance.Get(), ui);
  // Nothing kept, paid or shown for the watching.
  EXPECT_TRUE(SameEntries(e.Prefs().Entries(), before));
  EXPECT_EQ(static_cast<LocalAdsService&>(e.Ads()).Requests().size(), adverts);
  // The window's reward is the window's own, once.
  const int cash = e.Prefs().GetInt("Cash");
  Click("/Canvas/LevelComplete/Panel/Claim");
  EXPECT_EQ(e.Prefs().GetInt("Cash"), cash + 300);
}

TEST_F(ReplayWatching, ARunThatDriftsStopsAndSaysSo) {
  Engine& e = engine();
  Replay run = S().FindComponent<RunRecorder>()->Run();
  for (size_t i = run.poses.size() / 2; i < run.poses.size(); ++i)
    run.poses[i].position.x += 0.5f;  // the run went elsewhere from half way
  WatchReplay(e, {run, LevelListId::Course, "Course level 2"},
              [](Scene& s, ReplayPlayer& p) -> ReplayWatch& { return BuildReplayWatch(s, p); });
  e.Frame();
  ASSERT_TRUE(e.AsidePlaying());
  Click("/ReplayCanvas/Bar/Speed");
  Click("/ReplayCanvas/Bar/Speed");
  for (int i = 0; i < 3000 && !Watch()->Stopped(); ++i) e.Frame();
  ASSERT_TRUE(Watch()->Stopped());
  EXPECT_FALSE(Player()->Done());
  const size_t at = Player()->Played();
  e.Frame();
  EXPECT_EQ(Player()->Played(), at);  // held where it strayed
  EXPECT_EQ(Text("/ReplayCanvas/Title/Text"),
            "This replay no longer plays as it was driven: it is not the run");
}

}  // namespace
}  // namespace ts
