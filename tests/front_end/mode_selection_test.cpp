// The day-or-night screen: the default of night, the two highlights, and the
// scenes Play and Back load.

#include "front_end/mode_selection.h"

#include <gtest/gtest.h>

#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "support/sound_support.h"

namespace ts {
namespace {

// Opens the mode scene in an Engine and follows the stored NightMode value through the highlights
// to the scene that Play loads. The builder gives the component its three scene names and
// refreshes the mode handle on every load. Play and Back leave the scene, so a test has to call
// Open again before it uses mode once more.
class ModeSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Scenes().Add("Mode", [this](Scene& s) {
      test::AddClickPlayer(s);
      SceneObject& screen = s.CreateObject("Screen");
      auto& m = screen.AddComponent<ModeSelection>();
      m.DayHoverImage = screen.AddChild("DayHover");
      m.nightHoverImager = screen.AddChild("NightHover");
      m.Loading = screen.AddChild("Loading");
      m.Loading->SetActive(false);
      m.LevelNameDay = "DayLevel";
      m.LevelNameNight = "NightLevel";
      m.MainSceneName = "List";
      mode = m;
    });
    for (const char* name : {"DayLevel", "NightLevel", "List"})
      engine.Scenes().Add(name, [](Scene&) {});
  }
  void Open() {
    ASSERT_TRUE(engine.LoadSceneNow("Mode"));
    engine.Frame();
  }
  bool Night() {
    // Exactly one highlight may be lit, so reading the night one alone is enough for the answer.
    EXPECT_NE(mode->DayHoverImage->ActiveSelf(), mode->nightHoverImager->ActiveSelf());
    return mode->nightHoverImager->ActiveSelf();
  }
  int Clicks() { return test::Played(engine.Audio(), "click"); }
  std::string PlayLoads() {
    mode->Play();
    EXPECT_TRUE(mode->Loading->ActiveSelf());
    // Play shows the panel at once, but the scene changes in this frame, so the name is read after
    // it.
    engine.Frame();
    return engine.ActiveScene().Name();
  }

  Engine engine;
  Handle<ModeSelection> mode;
};

TEST_F(ModeSelectionTest, NightIsTheDefaultAndAnythingButThreeIsDay) {
  // Only a store that never held the key gets the default.
  Open();
  EXPECT_EQ(engine.Prefs().GetInt("NightMode"), 3);
  EXPECT_TRUE(Night());
  EXPECT_EQ(PlayLoads(), "NightLevel");
  struct Case {
    int stored;
    bool night;
    const char* plays;
  } cases[] = {{0, false, "DayLevel"},
               {3, true, "NightLevel"},
               {-1, false, "DayLevel"},
               {7, false, "DayLevel"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    engine.Prefs().SetInt("NightMode", c.stored);
    Open();
    EXPECT_EQ(Night(), c.night);
    // Opening the screen does not tidy the value: a stored 7 is shown as day and stays 7.
    EXPECT_EQ(engine.Prefs().GetInt("NightMode"), c.stored);
    EXPECT_EQ(PlayLoads(), c.plays);
  }
}

TEST_F(ModeSelectionTest, TheButtonsClickStoreAndHighlight) {
  Open();
  const int clicks = Clicks();
  mode->SetDayMode();
  EXPECT_EQ(engine.Prefs().GetInt("NightMode"), 0);
  EXPECT_FALSE(Night());
  mode->SetNightMode();
  EXPECT_EQ(engine.Prefs().GetInt("NightMode"), 3);
  EXPECT_TRUE(Night());
  // Night is stored at this point, so going back to day makes the last choice decide what Play
  // loads.
  mode->SetDayMode();
  EXPECT_EQ(Clicks(), clicks + 3);
  EXPECT_EQ(PlayLoads(), "DayLevel");
  // Three mode presses and Play itself make four clicks.
  EXPECT_EQ(Clicks(), clicks + 4);
}

TEST_F(ModeSelectionTest, BackLeadsToTheLevelList) {
  Open();
  mode->Back();
  EXPECT_TRUE(mode->Loading->ActiveSelf());
  engine.Frame();
  EXPECT_EQ(engine.ActiveScene().Name(), "List");
}

}  // namespace
}  // namespace ts
