// The small menu component with a splash: the splash every time it is enabled.

#include "front_end/mainmenu.h"

#include <gtest/gtest.h>

#include "platform/device/device_services.h"
#include "platform/runtime/engine.h"

namespace ts {
namespace {

class MainmenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Time().SetScale(1);
    engine.Scenes().Add("Screen", [this](Scene& s) {
      SceneObject& splash = s.CreateObject("Splash");
      splash.SetActive(false);
      menu = s.CreateObject("mainmenu").AddComponent<mainmenu>();
      menu->splash = splash;
    });
    ASSERT_TRUE(engine.LoadSceneNow("Screen"));
    engine.Frame();
  }
  bool SplashShown() { return engine.ActiveScene().FindPath("/Splash")->ActiveSelf(); }

  Engine engine;
  Handle<mainmenu> menu;
};

TEST_F(MainmenuTest, SplashShowsForItsTimeEachTimeItIsEnabled) {
  EXPECT_TRUE(SplashShown());
  engine.RunSeconds(1.85);
  EXPECT_TRUE(SplashShown());
  engine.RunSeconds(0.1);
  EXPECT_FALSE(SplashShown());

  menu->SetEnabled(false);
  menu->SetEnabled(true);
  EXPECT_TRUE(SplashShown());
  // Enabled again half way: the splash gets its whole time from then on.
  engine.RunSeconds(1);
  menu->SetEnabled(false);
  menu->SetEnabled(true);
  engine.RunSeconds(1.5);
  EXPECT_TRUE(SplashShown());
  engine.RunSeconds(0.45);
  EXPECT_FALSE(SplashShown());
}

TEST_F(MainmenuTest, ExitGameQuits) {
  menu->Exit_Game();
  EXPECT_TRUE(engine.Device().QuitRequested());
}

}  // namespace
}  // namespace ts
