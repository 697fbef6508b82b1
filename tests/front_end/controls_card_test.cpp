// The controls card: shown by itself once, on the first level started in a
// desktop window, with the game standing still until it is closed; never by
// itself on a phone's page; opened again whenever asked.

#include "front_end/controls_card.h"

#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/device/device_services.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"

namespace ts {
namespace {

class ControlsCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    engine.Scenes().Add("Level", [this](Scene& s) {
      SceneObject& sheet = s.CreateObject("Card");
      sheet.SetActive(false);
      card = &s.CreateObject("HowToDrive").AddComponent<ControlsCard>();
      card->card = sheet;
      card->firstLevel = true;
    });
  }
  void Start() {
    ASSERT_TRUE(engine.LoadSceneNow("Level"));
    engine.Frame();
  }

  Engine engine;
  ControlsCard* card = nullptr;
};

TEST_F(ControlsCardTest, OnADesktopTheFirstLevelShowsItOnceAndWaitsForIt) {
  engine.Device().SetDesktop(true);
  Start();
  EXPECT_TRUE(card->Showing());
  EXPECT_EQ(engine.Time().Scale(), 0) << "the level waits";
  EXPECT_EQ(engine.Prefs().GetInt("ControlsCardShown"), 3);
  card->Close();
  EXPECT_FALSE(card->Showing());
  EXPECT_EQ(engine.Time().Scale(), 1);
  Start();  // the next level
  EXPECT_FALSE(card->Showing());
  EXPECT_EQ(engine.Time().Scale(), 1);
  // Asked for from the settings, it opens, and closing it leaves the game's time alone.
  engine.Time().SetScale(0);  // the pause panel's
  card->Open();
  EXPECT_TRUE(card->Showing());
  card->Close();
  EXPECT_EQ(engine.Time().Scale(), 0);
}

TEST_F(ControlsCardTest, OnAPhonesPageItIsNotShownByItself) {
  engine.Device().SetDesktop(false);
  Start();
  EXPECT_FALSE(card->Showing());
  EXPECT_EQ(engine.Prefs().GetInt("ControlsCardShown"), 0) << "still to show on a desktop";
  card->Open();
  EXPECT_TRUE(card->Showing());
}

}  // namespace
}  // namespace ts
