// The game's own screens in a real window, worked with the mouse the way a new
// player does: from the menu to the car levels, the showroom, day or night,
// and into a night level, then driving off with the on-screen pedal.

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera.h"
#include "platform/render/light.h"
#include "platform/runtime/engine.h"
#include "platform/ui/ui_layout.h"
#include "platform/window/window_app.h"
#include "platform/window/xvfb_display.h"
#include "scenes/build_order.h"
#include "support/source_assets.h"

namespace ts {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

class WindowAppGame : public ::testing::Test {
 protected:
  void SetUp() override {
    if (test::XvfbDisplay::Start().empty())
      GTEST_SKIP() << "Xvfb is not installed: the window is not tested";
    Log::SetEcho(false);
    RegisterGameScenes(engine_.Scenes(), SourceContent());
    ASSERT_TRUE(engine_.LoadSceneNow("Menu"));
  }
  WindowOptions Options() {
    WindowOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.fixedDelta = 1.0f / 60.0f;
    o.pace = false;
    o.vsync = false;
    return o;
  }
  // Frames until `done` holds, at most `frames`; whether it held.
  bool RunUntil(WindowApp& app, const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      app.RunFrame();
    }
    return done();
  }
  void Mouse(Uint32 type, Vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(at.x);
    e.button.y = static_cast<int>(at.y);
    SDL_PushEvent(&e);
  }
  // Where the object is drawn this frame, in window pixels from the top left;
  // false when it is not on screen.
  bool Where(WindowApp& app, const std::string& path, Vec2& at) {
    SceneObject* o = engine_.ActiveScene().FindPath(path);
    const int i = o ? app.Layout().Find(o) : -1;
    if (i < 0) return false;
    const Rect& r = app.Layout().Elements()[static_cast<size_t>(i)].rect;
    at = {r.x + r.w * 0.5f, static_cast<float>(kHeight) - (r.y + r.h * 0.5f)};
    return true;
  }
  // A tap with the mouse: down, a few frames, up.
  void Tap(WindowApp& app, const std::string& path) {
    Vec2 at;
    ASSERT_TRUE(Where(app, path, at)) << path << " is not on screen";
    Mouse(SDL_MOUSEBUTTONDOWN, at);
    for (int i = 0; i < 3; ++i) app.RunFrame();
    Mouse(SDL_MOUSEBUTTONUP, at);
    for (int i = 0; i < 3; ++i) app.RunFrame();
  }
  bool In(std::string_view scene) { return engine_.ActiveScene().Name() == scene; }
  bool Shown(const std::string& path) {
    SceneObject* o = engine_.ActiveScene().FindPath(path);
    return o && o->ActiveInHierarchy();
  }

  Engine engine_;
};

TEST_F(WindowAppGame, TheMouseTakesANewPlayerFromTheMenuIntoANightLevel) {
  WindowApp app(engine_);
  std::string error;
  ASSERT_TRUE(app.Open(Options(), &error)) << error;
  // The splash covers the menu for its first seconds.
  ASSERT_NE(engine_.ActiveScene().FindPath("/SplashCanvas/Splash"), nullptr);
  ASSERT_TRUE(RunUntil(
      app, [&] { return !Shown("/SplashCanvas/Splash"); }, 6 * 60));
  app.RunFrame();

  Tap(app, "/Canvas/Modes/CarSelect");
  ASSERT_TRUE(RunUntil(
      app, [&] { return In("CarSelect"); }, 60));
  app.RunFrame();
  Tap(app, "/Canvas/LevelSelectMenu/Level 1");  // locked: nothing happens
  EXPECT_TRUE(Shown("/Canvas/LevelSelectMenu"));
  Tap(app, "/Canvas/LevelSelectMenu/Level 0");
  ASSERT_TRUE(Shown("/Canvas/CarSelectMenu"));
  EXPECT_EQ(engine_.Prefs().GetInt("CarLevelID"), 0);

  Tap(app, "/Canvas/CarSelectMenu/Select");
  ASSERT_TRUE(RunUntil(
      app, [&] { return In("CarMode"); }, 60));
  app.RunFrame();
  Tap(app, "/Canvas/Day");
  EXPECT_EQ(engine_.Prefs().GetInt("NightMode"), 0);
  Tap(app, "/Canvas/Night");
  EXPECT_EQ(engine_.Prefs().GetInt("NightMode"), 3);
  Tap(app, "/Canvas/Play");
  ASSERT_TRUE(RunUntil(
      app, [&] { return In("CarNight"); }, 60));

  // The chosen car in level 0 with its night lights on; the pedal drives it.
  ASSERT_TRUE(RunUntil(
      app, [&] { return engine_.ActiveScene().FindWithTag("Player"); }, 60));
  for (int i = 0; i < 30; ++i) app.RunFrame();
  SceneObject* car = engine_.ActiveScene().FindWithTag("Player");
  EXPECT_EQ(car->Name(), "Hatch");
  EXPECT_TRUE(Shown("/LevelLoader/Levels/Level 0"));
  EXPECT_TRUE(car->FindChild("HeadLight L")->GetComponent<Light>()->IsActiveAndEnabled());
  const float z = car->WorldPosition().z;
  Vec2 pedal;
  ASSERT_TRUE(Where(app, "/Canvas/Controls/Accelerator", pedal));
  Mouse(SDL_MOUSEBUTTONDOWN, pedal);
  for (int i = 0; i < 60; ++i) app.RunFrame();
  Mouse(SDL_MOUSEBUTTONUP, pedal);
  app.RunFrame();
  EXPECT_GT(car->WorldPosition().z, z + 1.5f);
}

// A drag on the open road turns the camera round the car; letting go of the
// mouse swings it back behind the car.
TEST_F(WindowAppGame, ADragOnTheWorldLooksAroundAndLettingGoSwingsBack) {
  ASSERT_TRUE(engine_.LoadSceneNow("CarDay"));
  WindowApp app(engine_);
  std::string error;
  ASSERT_TRUE(app.Open(Options(), &error)) << error;
  for (int i = 0; i < 40; ++i) app.RunFrame();
  FollowCamera* rig = engine_.ActiveScene().Find("OrbitCamera")->GetComponent<FollowCamera>();
  ASSERT_TRUE(rig->Object().GetComponent<Camera>()->Enabled());
  // Left of the middle, clear of the controls and of a window over the middle
  // (the pause panel opens when the window loses the focus).
  const Vec2 at{kWidth * 0.15f, kHeight * 0.45f};
  Mouse(SDL_MOUSEBUTTONDOWN, at);
  app.RunFrame();
  for (int i = 0; i < 10; ++i) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<int>(at.x) + 20 * (i + 1);
    e.motion.y = static_cast<int>(at.y);
    e.motion.xrel = 20;
    SDL_PushEvent(&e);
    app.RunFrame();
  }
  EXPECT_NEAR(rig->OrbitYaw(), 200 * rig->degreesPerPixel, 1);
  EXPECT_TRUE(rig->Dragging());
  for (int i = 0; i < 30; ++i) app.RunFrame();
  EXPECT_NEAR(rig->OrbitYaw(), 200 * rig->degreesPerPixel, 1) << "held while the button is down";
  Mouse(SDL_MOUSEBUTTONUP, {at.x + 200, at.y});
  for (int i = 0; i < 180; ++i) app.RunFrame();
  EXPECT_FALSE(rig->Dragging());
  EXPECT_NEAR(rig->OrbitYaw(), 0, 0.5f);
}

}  // namespace
}  // namespace ts
