// The game's own screens in a real window, worked with the mouse the way a new
// player does: from the menu to the car levels, the showroom, day or night,
// and into a night level, then driving off with the on-screen pedal.

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera.h"
#include "platform/render/light.h"
#include "platform/runtime/engine.h"
#include "platform/ui/ui_layout.h"
#include "platform/window/window_app.h"
#include "platform/window/window_settings.h"
#include "scenes/build_order.h"
#include "support/gl_window_test.h"
#include "support/png_reading.h"
#include "support/source_assets.h"

namespace ts {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

class WindowAppGame : public test::GlWindowTest {
 protected:
  void SetUp() override {
    RegisterGameScenes(engine_.Scenes(), SourceContent());
    LoadScene("Menu");
  }
  WindowOptions Options() { return Stepped(kWidth, kHeight); }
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
    // Laid out in the game's picture, which an upright scene has in the
    // middle of the window.
    const Rect& r = app.Layout().Elements()[static_cast<size_t>(i)].rect;
    const PixelRect area = app.GameArea();
    at = {static_cast<float>(area.x) + r.x + r.w * 0.5f,
          static_cast<float>(app.WindowHeight()) - (static_cast<float>(area.y) + r.y + r.h * 0.5f)};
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

  // The first level in a desktop window says how to drive; Got it starts it.
  ASSERT_TRUE(RunUntil(
      app, [&] { return Shown("/Canvas/ControlsCard"); }, 10));
  app.RunFrame();
  Tap(app, "/Canvas/ControlsCard/Panel/Close");
  EXPECT_FALSE(Shown("/Canvas/ControlsCard"));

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
// An in-game screenshot is the frame, pixel for pixel, in a file of a few
// hundred kilobytes where the frame itself holds 3.7 MB.
TEST_F(WindowAppGame, AScreenshotOfALevelIsTheFrameInUnder600KB) {
  ASSERT_TRUE(engine_.LoadSceneNow("CarDay"));
  WindowApp app(engine_);
  std::string error;
  ASSERT_TRUE(app.Open(Options(), &error)) << error;
  for (int i = 0; i < 40; ++i) app.RunFrame();
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("tightspot_level_" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(app.Screenshot(file.string()));
  int w = 0, h = 0;
  const std::vector<uint8_t> frame = app.ReadPixels(w, h);
  const test::ReadPng shot = test::ReadPngFile(file.string());
  EXPECT_LT(std::filesystem::file_size(file), 600u * 1024u);
  std::filesystem::remove(file);
  ASSERT_TRUE(shot.ok);
  ASSERT_EQ(shot.width, kWidth);
  ASSERT_EQ(shot.height, kHeight);
  EXPECT_TRUE(shot.rgba == frame) << "the picture read back differs from the frame";
}

TEST_F(WindowAppGame, ADragOnTheWorldLooksAroundAndLettingGoSwingsBack) {
  engine_.Prefs().SetInt("ControlsCardShown", 3);  // seen before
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

// The window is the player's all the way through the truck course and back:
// the upright truck menu sits in the middle of it, the course held landscape
// and the main menu draw over all of it, the course held upright sits in the
// middle again, and the size the player left it at is what is remembered.
TEST_F(WindowAppGame, TheTruckTripLeavesTheWindowAsThePlayerHadIt) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("tightspot_truck_trip_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  const std::string file = WindowSettings::PathIn(dir.string());
  ASSERT_TRUE(WindowSettings::Save(file, {1100, 700}));
  engine_.Prefs().SetInt("privacy", 1);
  engine_.Prefs().SetInt("ControlsCardShown", 3);
  {
    WindowApp app(engine_);
    WindowOptions o = Options();
    o.width = o.height = 0;
    o.dataDir = dir.string();
    std::string error;
    ASSERT_TRUE(app.Open(o, &error)) << error;
    auto whole = [&](const char* where) {
      EXPECT_EQ(app.WindowWidth(), 1100) << where;
      EXPECT_EQ(app.WindowHeight(), 700) << where;
      EXPECT_EQ(app.DrawableWidth(), 1100) << where << ": the whole window";
      int w = 0, h = 0;
      const std::vector<uint8_t> px = app.ReadWindowPixels(w, h);
      for (int x : {2, 1097}) {
        const size_t i = (static_cast<size_t>(h / 2) * static_cast<size_t>(w) + x) * 4;
        EXPECT_GT(px[i] + px[i + 1] + px[i + 2], 30) << where << ": drawn at x " << x;
      }
    };
    auto upright = [&](const char* where) {
      EXPECT_EQ(app.WindowWidth(), 1100) << where;
      EXPECT_EQ(app.WindowHeight(), 700) << where;
      EXPECT_EQ(app.DrawableWidth(), 700 * 9 / 16) << where << ": a strip in the middle";
      EXPECT_EQ(app.DrawableHeight(), 700) << where;
    };
    ASSERT_TRUE(RunUntil(
        app, [&] { return !Shown("/SplashCanvas/Splash"); }, 6 * 60));
    app.RunFrame();
    whole("the menu");
    for (const char* layout : {"Landscape", "Portrait"}) {
      Tap(app, "/Canvas/Modes/TruckMenu");
      ASSERT_TRUE(RunUntil(
          app, [&] { return In("TruckMenu"); }, 60));
      ASSERT_TRUE(RunUntil(
          app, [&] { return !Shown("/TopCanvas/Splash"); }, 4 * 60));
      app.RunFrame();
      upright("the truck menu");
      Tap(app, "/Canvas/Play");
      Tap(app, "/Canvas/ControlPanel/Panel/" + std::string(layout));
      Tap(app, "/Canvas/ControlPanel/Panel/Continue");
      ASSERT_TRUE(RunUntil(
          app, [&] { return In("TruckCourse"); }, 3 * 60))
          << layout;
      for (int i = 0; i < 30; ++i) app.RunFrame();
      if (std::string(layout) == "Landscape")
        whole("the course held landscape");
      else
        upright("the course held upright");
      Tap(app, "/Canvas/Controls/Pause");
      Tap(app, "/Canvas/Pause/Panel/Buttons/Menu");
      ASSERT_TRUE(RunUntil(
          app, [&] { return In("Menu"); }, 60))
          << "the course's Menu button leads to the main menu";
      ASSERT_TRUE(RunUntil(
          app, [&] { return !Shown("/SplashCanvas/Splash"); }, 6 * 60));
      app.RunFrame();
      whole("the menu again");
    }
  }
  const auto kept = WindowSettings::Load(file);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->width, 1100);
  EXPECT_EQ(kept->height, 700);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ts
