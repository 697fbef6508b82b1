// The window with the game's own main menu: the mouse works its buttons where
// they are drawn, past the splash, into the settings and out of the game.

#include <SDL.h>
#include <gtest/gtest.h>

#include "front_end/main_utility.h"
#include "platform/device/device_services.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "platform/window/window_app.h"
#include "platform/window/xvfb_display.h"
#include "scenes/build_order.h"
#include "scenes/scene_names.h"
#include "support/source_assets.h"

namespace ts {
namespace {

class WindowMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (test::XvfbDisplay::Start().empty())
      GTEST_SKIP() << "Xvfb is not installed: the window is not tested";
    MainUtility::isSplashShowed = false;
    RegisterGameScenes(engine.Scenes(), SourceContent());
    ASSERT_TRUE(engine.LoadSceneNow(scene_names::kMenu));
  }
  void TearDown() override { MainUtility::isSplashShowed = false; }

  // A mouse click at a point of the 1280 x 720 window, y from the top.
  void ClickAt(WindowApp& app, int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
      SDL_PushEvent(&e);
      app.RunFrame();
    }
    for (int i = 0; i < 3; ++i) app.RunFrame();
  }
  bool Shown(const char* path) {
    SceneObject* o = engine.ActiveScene().FindPath(path);
    return o && o->ActiveInHierarchy();
  }

  Engine engine;
};

TEST_F(WindowMenuTest, MouseOpensTheSettingsChoosesTiltAndQuits) {
  WindowApp app(engine);
  WindowOptions o;
  o.width = 1280;
  o.height = 720;
  o.fixedDelta = 1.0f / 60.0f;
  o.pace = false;
  o.vsync = false;
  std::string error;
  ASSERT_TRUE(app.Open(o, &error)) << error;

  // The splash covers the menu: a click on Settings does nothing yet.
  ClickAt(app, 120, 660);
  EXPECT_FALSE(Shown("/Canvas/SettingsPanel"));
  for (int i = 0; i < 130; ++i) app.RunFrame();
  ASSERT_FALSE(Shown("/SplashCanvas/Splash"));

  ClickAt(app, 120, 660);  // Settings, bottom left
  ASSERT_TRUE(Shown("/Canvas/SettingsPanel"));
  ClickAt(app, 500, 600);  // Controls
  ASSERT_TRUE(Shown("/Canvas/ControlSelection"));
  ClickAt(app, 870, 250);  // Tilt
  EXPECT_EQ(engine.Prefs().GetInt("Controll"), 2);
  ClickAt(app, 790, 580);  // Back to the settings
  ClickAt(app, 780, 600);  // Back to the menu
  EXPECT_FALSE(Shown("/Canvas/SettingsPanel"));

  ClickAt(app, 540, 660);  // Exit
  ASSERT_TRUE(Shown("/Canvas/ExitDialoge"));
  ClickAt(app, 760, 430);  // No
  EXPECT_FALSE(Shown("/Canvas/ExitDialoge"));
  EXPECT_TRUE(app.RunFrame());
  ClickAt(app, 540, 660);
  ClickAt(app, 520, 430);  // Yes
  EXPECT_TRUE(engine.Device().QuitRequested());
  EXPECT_FALSE(app.RunFrame());  // the window's loop ends
}

}  // namespace
}  // namespace ts
