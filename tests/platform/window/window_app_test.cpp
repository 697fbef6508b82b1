#include "platform/window/window_app.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/audio/audio_system.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/device/device_services.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite_shapes.h"
#include "platform/window/xvfb_display.h"
#include "support/gl_window_test.h"
#include "support/png_reading.h"
#include "support/stderr_capture.h"

namespace ts {
namespace {

// Moves the car forwards while the accelerator is held, like a drive step.
class TestDrive : public Component {
 public:
  TS_COMPONENT(TestDrive)
  bool throttle = false;
  void Accelerate() { throttle = true; }
  void Lift() { throttle = false; }
  void OnFrame() override {
    if (throttle)
      Object().SetLocalPosition(Object().LocalPosition() + Vec3{0, 0, 3 * Time().Delta()});
  }
};

// Seen from 20 m straight above (60 degrees of view): a green floor, a white
// parking line 6 m ahead, a red car in the middle; a blue accelerator
// bottom-right and a pause button top-left.
void BuildTestLevel(Scene& s) {
  SceneObject& cam = s.CreateObject("Camera");
  cam.SetLocalPosition({0, 20, 0});
  cam.SetLocalRotation(Quat::Euler(90, 0, 0));
  cam.AddComponent<Camera>();
  SceneObject& sun = s.CreateObject("Sun");
  sun.SetLocalRotation(Quat::Euler(50, 30, 0));
  sun.AddComponent<Light>().kind = LightKind::Directional;

  SceneObject& floor = s.CreateObject("Floor");
  auto& fm = floor.AddComponent<MeshRenderer>();
  fm.mesh = {MeshShape::Plane, {80, 0, 80}};
  fm.material = MakeMaterial("grass", {0.2f, 0.6f, 0.2f, 1});
  fm.material->texture = "grass";
  SceneObject& line = s.CreateObject("Marking");
  line.SetLocalPosition({0, 0.01f, 6});
  auto& lm = line.AddComponent<MeshRenderer>();
  lm.mesh = {MeshShape::Box, {6, 0.01f, 0.6f}};
  lm.material = MakeMaterial("line", Color::White());
  lm.unlit = true;
  SceneObject& car = s.CreateObject("Car");
  car.SetTag("Player");
  car.SetLocalPosition({0, 0.7f, 0});
  auto& cm = car.AddComponent<MeshRenderer>();
  cm.mesh = {MeshShape::RoundedBox, {1.8f, 1.2f, 4.2f}, 0.2f};
  cm.material = MakeMaterial("paint", {0.9f, 0.05f, 0.05f, 1});
  cm.unlit = true;
  auto& drive = car.AddComponent<TestDrive>();

  SceneObject& canvas = s.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& accel = canvas.AddChild("Accelerator");
  accel.AddComponent<UiRect>().Place({1, 0}, {-120, 120}, {160, 160});
  accel.AddComponent<Image>().color = {0, 0, 1, 1};
  auto& b = accel.AddComponent<Button>();
  b.onPress.Bind(drive, &TestDrive::Accelerate);
  b.onRelease.Bind(drive, &TestDrive::Lift);
  SceneObject& pause = canvas.AddChild("Pause");
  pause.AddComponent<UiRect>().Place({0, 1}, {60, -60}, {80, 80});
  pause.AddComponent<Image>().sprite = MakeSprite("pause", "rounded", {1, 1, 0, 1});
  SceneObject& label = canvas.AddChild("Title");
  label.AddComponent<UiRect>().Place({0.5f, 1}, {0, -40}, {600, 60});
  label.AddComponent<Label>().text = "Park here";
}

// No world, so the screen stays black behind: a half-white rounded panel in
// the middle, 400 x 200 with corners of 44 pixels, and an orange dot below it.
void BuildPanels(Scene& s) {
  SceneObject& canvas = s.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& panel = canvas.AddChild("Panel");
  panel.AddComponent<UiRect>().Place({0.5f, 0.5f}, {0, 0}, {400, 200});
  panel.AddComponent<Image>().sprite = MakeSprite("panel", "rounded", {1, 1, 1, 0.5f});
  SceneObject& dot = canvas.AddChild("Dot");
  dot.AddComponent<UiRect>().Place({0.5f, 0}, {0, 100}, {80, 80});
  dot.AddComponent<Image>().sprite = MakeSprite("dot", "circle", {1, 0.5f, 0, 1});
}

// Test programs of two builds may run side by side: each keeps its own files.
std::filesystem::path TempPath(const std::string& name) {
  return std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()));
}

struct Pixel {
  int r, g, b;
};

class WindowAppTest : public test::GlWindowTest {
 protected:
  void SetUp() override {
    engine_.Scenes().Add("TestLevel", BuildTestLevel);
    LoadScene("TestLevel");
  }
  WindowOptions Options() { return Stepped(1280, 720); }
  // The options, keeping a copy of frame `frame` once it is drawn.
  WindowOptions GrabbingFrame(int frame) {
    WindowOptions o = Options();
    o.onFrame = [this, frame](WindowApp& a, int drawn) {
      if (drawn == frame) Grab(a);
      return true;
    };
    return o;
  }
  // Runs frames.
  void Run(WindowApp& app, int frames) {
    for (int i = 0; i < frames; ++i) app.RunFrame();
  }
  // Opens the window and draws `frames` frames, keeping a copy of the last.
  void Draw(WindowApp& app, int frames) {
    std::string error;
    ASSERT_TRUE(app.Open(GrabbingFrame(frames - 1), &error)) << error;
    Run(app, frames);
  }
  Pixel At(int x, int yFromTop) const {
    size_t i =
        (static_cast<size_t>(yFromTop) * static_cast<size_t>(w_) + static_cast<size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }
  void Grab(WindowApp& app) { pixels_ = app.ReadPixels(w_, h_); }
  void Click(WindowApp&, Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }

  std::vector<uint8_t> pixels_;
  int w_ = 0, h_ = 0;
};

TEST_F(WindowAppTest, DrawsTheWorldAndControlsWhereTheyAre) {
  WindowApp app(engine_);
  ASSERT_NO_FATAL_FAILURE(Draw(app, 3));
  ASSERT_EQ(w_, 1280);
  ASSERT_EQ(h_, 720);
  EXPECT_EQ(engine_.Device().ScreenWidth(), 1280);

  Pixel floor = At(300, 500);
  EXPECT_GT(floor.g, floor.r + 30) << "green floor";
  EXPECT_GT(floor.g, floor.b + 30);
  // 6 m ahead of the middle, 20 m below the camera: 187 pixels up.
  Pixel line = At(640, 360 - 187);
  EXPECT_GT(line.r, 240);
  EXPECT_GT(line.g, 240);
  EXPECT_GT(line.b, 240);
  Pixel car = At(640, 360);
  EXPECT_GT(car.r, 200);
  EXPECT_LT(car.g, 40);
  Pixel accel = At(1280 - 120, 720 - 120);
  EXPECT_EQ(accel.b, 255);
  EXPECT_LT(accel.r, 10);
  Pixel pause = At(60, 60);
  EXPECT_GT(pause.r, 240);
  EXPECT_GT(pause.g, 240);
  EXPECT_LT(pause.b, 20);
  Pixel pauseCorner = At(21, 21);  // outside the rounded corner
  EXPECT_LT(pauseCorner.b + 0, 200);

  // The screenshot is the frame, pixel for pixel.
  std::string path = TempPath("tightspot_window_test.png").string();
  EXPECT_TRUE(app.Screenshot(path));
  int w = 0, h = 0;
  const std::vector<uint8_t> frame = app.ReadPixels(w, h);
  const test::ReadPng shot = test::ReadPngFile(path);
  ASSERT_TRUE(shot.ok);
  EXPECT_EQ(shot.width, 1280);
  EXPECT_EQ(shot.height, 720);
  EXPECT_TRUE(shot.rgba == frame) << "the picture read back differs from the frame";
  std::filesystem::remove(path);
}

// A rounded panel is drawn in pieces: each pixel of it is covered once (a
// pixel covered twice is lighter, one missed is black), its corners are
// round, and a tinted shape keeps its tint (red is not swapped for blue) and
// is drawn pixel for pixel from a mask of its size.
TEST_F(WindowAppTest, RoundedPanelsCoverEachPixelOnceAndShapesKeepTheirTint) {
  engine_.Scenes().Add("Panels", BuildPanels);
  ASSERT_TRUE(engine_.LoadSceneNow("Panels"));
  WindowApp app(engine_);
  ASSERT_NO_FATAL_FAILURE(Draw(app, 2));
  ASSERT_EQ(w_, 1280);
  const Pixel centre = At(640, 360);
  EXPECT_NEAR(centre.r, 128, 3);
  // The panel spans x 440..839 and y 260..459; its straight pieces meet 44
  // pixels in from each side, and each corner's quarter circle is centred there.
  struct {
    int x, y;
    const char* where;
  } inside[] = {
      {483, 360, "left piece, at its seam"},    {484, 360, "middle piece, at its seam"},
      {795, 360, "middle piece, right seam"},   {796, 360, "right piece, at its seam"},
      {640, 261, "middle piece, top edge"},     {640, 458, "middle piece, bottom edge"},
      {470, 300, "top-left corner, inside"},    {809, 300, "top-right corner, inside"},
      {470, 419, "bottom-left corner, inside"}, {809, 419, "bottom-right corner, inside"},
      {441, 303, "left piece, top end"},        {441, 304, "left piece, by the corner"},
  };
  for (const auto& p : inside) {
    const Pixel at = At(p.x, p.y);
    EXPECT_NEAR(at.r, centre.r, 3) << p.where;
    EXPECT_NEAR(at.b, centre.b, 3) << p.where;
  }
  for (auto [x, y] : {std::pair{441, 261}, {838, 261}, {441, 458}, {838, 458}})
    EXPECT_LT(At(x, y).r, 20) << "outside the round corner at " << x << "," << y;
  const Pixel dot = At(640, 620);
  EXPECT_GT(dot.r, 240);
  EXPECT_NEAR(dot.g, 128, 6);
  EXPECT_LT(dot.b, 15);
  // From its second frame at one size the dot is drawn from a mask made at
  // that size, one texel to a pixel (x 600..679, y 580..659 from the top).
  const std::vector<uint8_t> mask = SpriteShapes::Mask("circle", 80, 80);
  int worst = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 80; ++x)
      worst = std::max(worst, std::abs(At(600 + x, 580 + y).r - mask[(79 - y) * 80 + x]));
  EXPECT_LE(worst, 2) << "the dot's edge differs from its mask";
}

// Under a drawn sky the world's picture is not cleared: the sky must fill
// every pixel the world leaves, even straight down with no ground, so a body
// gone from view leaves nothing of itself behind.
TEST_F(WindowAppTest, UnderASkyNothingOfAPreviousFrameIsLeftBehind) {
  engine_.Scenes().Add("OpenSky", [](Scene& s) {
    SceneObject& cam = s.CreateObject("Camera");
    cam.SetLocalPosition({0, 20, 0});
    cam.SetLocalRotation(Quat::Euler(90, 0, 0));
    cam.AddComponent<Camera>();
    auto& look = s.CreateObject("Look").AddComponent<RenderSettings>();
    look.sky = {0.2f, 0.4f, 0.8f, 1};
    look.skyTop = {0.1f, 0.2f, 0.6f, 1};
    SceneObject& board = s.CreateObject("Board");
    auto& bm = board.AddComponent<MeshRenderer>();
    bm.mesh = {MeshShape::Plane, {80, 0, 80}};
    bm.material = MakeMaterial("red", {1, 0, 0, 1});
    bm.unlit = true;
  });
  ASSERT_TRUE(engine_.LoadSceneNow("OpenSky"));
  WindowApp app(engine_);
  std::string error;
  WindowOptions o = Options();
  Pixel first{};
  o.onFrame = [&](WindowApp& a, int drawn) {
    if (drawn == 0) {
      Grab(a);
      first = At(640, 360);
      engine_.ActiveScene().Find("Board")->SetActive(false);
    }
    if (drawn == 2) Grab(a);
    return true;
  };
  ASSERT_TRUE(app.Open(o, &error)) << error;
  Run(app, 3);
  ASSERT_GT(first.r, 200) << "the red board fills the view at first";
  for (auto [x, y] : {std::pair{640, 360}, {10, 10}, {1270, 710}}) {
    const Pixel at = At(x, y);
    EXPECT_NEAR(at.r, 51, 8) << "the horizon's colour at " << x << "," << y;
    EXPECT_NEAR(at.g, 102, 8);
    EXPECT_NEAR(at.b, 204, 8);
  }
}

// A label kept on one line draws a text too long for it smaller, inside its
// box: wrapped, as other labels are, its lines would stand above and below.
TEST_F(WindowAppTest, AOneLineLabelShrinksItsTextIntoItsBox) {
  engine_.Scenes().Add("Title", [](Scene& s) {
    SceneObject& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& title = canvas.AddChild("Title");
    title.AddComponent<UiRect>().Place({0.5f, 0.5f}, {0, 0}, {200, 40});
    Label& label = title.AddComponent<Label>();
    label.text = "A title far too long for its little box";
    label.fontSize = 30;
    label.oneLine = true;
  });
  ASSERT_TRUE(engine_.LoadSceneNow("Title"));
  WindowApp app(engine_);
  ASSERT_NO_FATAL_FAILURE(Draw(app, 2));
  ASSERT_EQ(w_, 1280);
  // The box spans x 540..739 and y 340..379 from the top.
  int lit = 0, outside = 0;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (At(x, y).r > 100) {
        ++lit;
        if (x < 538 || x > 741 || y < 338 || y > 381) ++outside;
      }
  EXPECT_GT(lit, 300) << "the text is drawn";
  EXPECT_EQ(outside, 0) << "lit pixels outside the label's box";
}

// A picture turned a quarter clockwise (the steering wheel's, as it turns)
// is drawn as the same shape made pointing that way.
TEST_F(WindowAppTest, ATurnedPictureIsDrawnTurned) {
  engine_.Scenes().Add("Arrows", [](Scene& s) {
    SceneObject& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    const struct {
      const char* shape;
      float x, rotation;
    } arrows[] = {{"arrow-up", 400, 90}, {"arrow-right", 800, 0}, {"arrow-left", 1100, 180}};
    for (const auto& a : arrows) {
      SceneObject& o = canvas.AddChild(a.shape);
      o.AddComponent<UiRect>().Place({0, 0.5f}, {a.x, 0}, {120, 120});
      auto& image = o.AddComponent<Image>();
      image.sprite = MakeSprite(a.shape, a.shape);
      image.rotation = a.rotation;
    }
  });
  ASSERT_TRUE(engine_.LoadSceneNow("Arrows"));
  WindowApp app(engine_);
  ASSERT_NO_FATAL_FAILURE(Draw(app, 3));
  ASSERT_EQ(w_, 1280);
  // Each box spans 120 pixels about its centre, 300 pixels from the top.
  for (int other : {400, 1100}) {
    int differ = 0, lit = 0;
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 120; ++x) {
        const int a = At(other - 60 + x, 300 + y).r, b = At(800 - 60 + x, 300 + y).r;
        lit += b > 128;
        differ += std::abs(a - b) > 128;
      }
    EXPECT_GT(lit, 2000) << "the arrow is drawn";
    EXPECT_LT(differ, lit / 20) << "turned at " << other << ", it points right";
  }
}

TEST_F(WindowAppTest, MouseOnTheAcceleratorDrivesTheCar) {
  WindowApp app(engine_);
  std::string error;
  WindowOptions o = Options();
  o.onFrame = [this](WindowApp& a, int) {
    Grab(a);
    return true;
  };
  ASSERT_TRUE(app.Open(o, &error)) << error;
  Run(app, 2);
  SceneObject* car = engine_.ActiveScene().Find("Car");
  ASSERT_NE(car, nullptr);
  float z0 = car->WorldPosition().z;
  Click(app, SDL_MOUSEBUTTONDOWN, 1280 - 120, 720 - 120);
  Run(app, 30);
  auto* b = engine_.ActiveScene().Find("Canvas/Accelerator");
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->GetComponent<Button>()->IsPressed());
  EXPECT_GT(car->WorldPosition().z, z0 + 1.0f) << "the car drove while the button was held";
  Pixel held = At(1280 - 120, 720 - 120);
  EXPECT_LT(held.b, 200) << "a held button is drawn darker";
  EXPECT_GT(held.b, 100);

  Click(app, SDL_MOUSEBUTTONUP, 1280 - 120, 720 - 120);
  Run(app, 2);
  float z1 = car->WorldPosition().z;
  Run(app, 10);
  EXPECT_FALSE(b->GetComponent<Button>()->IsPressed());
  EXPECT_FLOAT_EQ(car->WorldPosition().z, z1) << "let go, it stops";
}

// The test level's title takes the top's middle, so the notice goes to the
// bottom's, where nothing is.
TEST_F(WindowAppTest, ANoticeIsShownWhereItHidesNothingForAFewSecondsThenGoes) {
  Log::Clear();
  {
    test::StderrCapture err;  // a notice also goes to the terminal
    Log::Notice("no audio device, playing silently");
  }
  WindowApp app(engine_);
  std::string error;
  WindowOptions o = Options();
  std::vector<Pixel> seen, title;  // the box's padding, and beside the title, per frame
  o.onFrame = [&](WindowApp& a, int) {
    Grab(a);
    seen.push_back(At(640, 720 - 20));
    title.push_back(At(420, 40));
    return true;
  };
  ASSERT_TRUE(app.Open(o, &error)) << error;
  Run(app, 60);
  EXPECT_EQ(app.Notices().Text(), "no audio device, playing silently");
  Pixel box = seen.back();
  EXPECT_LT(box.g, 70) << "a dark box over the green floor";
  EXPECT_LT(box.r, 70);
  EXPECT_GT(title.back().g, title.back().r + 30) << "nothing over the title";
  Run(app, static_cast<int>(NoticeToast::kShowSeconds * 60));
  EXPECT_TRUE(app.Notices().Text().empty());
  Pixel after = seen.back();
  EXPECT_GT(after.g, after.r + 30) << "the floor again";
}

TEST_F(WindowAppTest, LosingFocusSilencesAndPressesPause) {
  int pauses = 0;
  engine_.ActiveScene().Find("Canvas/Pause")->AddComponent<Button>().onClick.Bind([&] {
    ++pauses;
  });
  WindowApp app(engine_);
  std::string error;
  ASSERT_TRUE(app.Open(Options(), &error)) << error;
  Run(app, 5);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  // The X server may have moved focus while the window mapped; start focused.
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  app.HandleEvent(e);
  pauses = 0;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  app.HandleEvent(e);
  EXPECT_TRUE(engine_.Audio().ListenerPaused());
  EXPECT_EQ(pauses, 1);
  app.HandleEvent(e);
  EXPECT_EQ(pauses, 1) << "a second loss does not press again";
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  app.HandleEvent(e);
  EXPECT_FALSE(engine_.Audio().ListenerPaused());
}

// The window is the player's: an upright scene sits in a phone-shaped strip
// in its middle with black bars either side, the mouse still finds its
// buttons, and a landscape scene gets the whole window back. The game never
// resized the window, so nothing is remembered; a size the player gives it is.
TEST_F(WindowAppTest, APortraitSceneIsLetterboxedAndOnlyThePlayersSizeIsRemembered) {
  auto dir = TempPath("tightspot_window_prefs");
  std::filesystem::remove_all(dir);
  const std::string file = WindowSettings::PathIn(dir.string());
  {
    WindowApp app(engine_);
    WindowOptions o = Options();
    o.dataDir = dir.string();
    std::string error;
    ASSERT_TRUE(app.Open(o, &error)) << error;
    Run(app, 1);
    engine_.Device().SetOrientation(ScreenOrientation::Portrait);
    Run(app, 3);
    EXPECT_EQ(app.WindowWidth(), 1280);
    EXPECT_EQ(app.WindowHeight(), 720);
    EXPECT_EQ(app.DrawableWidth(), 405);
    EXPECT_EQ(app.DrawableHeight(), 720);
    EXPECT_EQ(app.GameArea().x, (1280 - 405) / 2);
    EXPECT_EQ(engine_.Device().ScreenWidth(), 405);
    EXPECT_EQ(engine_.Device().ScreenHeight(), 720);
    pixels_ = app.ReadWindowPixels(w_, h_);
    ASSERT_EQ(w_, 1280);
    for (int x : {5, 400, 860, 1275}) {
      const Pixel bar = At(x, 500);
      EXPECT_EQ(bar.r + bar.g + bar.b, 0) << "a black bar at x " << x;
    }
    const Pixel floor = At(640, 650);
    EXPECT_GT(floor.g, floor.r + 30) << "the green floor in the strip";
    // The accelerator in the strip's corner, where the mouse presses it.
    SceneObject* accelerator = engine_.ActiveScene().Find("Canvas/Accelerator");
    const int i = app.Layout().Find(accelerator);
    ASSERT_GE(i, 0);
    const Rect r = app.Layout().Elements()[static_cast<size_t>(i)].rect;
    const int x = 437 + static_cast<int>(r.x + r.w / 2), y = 720 - static_cast<int>(r.y + r.h / 2);
    EXPECT_GT(x, 437 + 405 / 2);
    EXPECT_LT(x, 437 + 405);
    EXPECT_EQ(At(x, y).b, 255);
    Click(app, SDL_MOUSEBUTTONDOWN, x, y);
    Run(app, 2);
    auto* pedal = accelerator->GetComponent<Button>();
    EXPECT_TRUE(pedal->IsPressed());
    Click(app, SDL_MOUSEBUTTONUP, x, y);
    Run(app, 2);
    EXPECT_FALSE(pedal->IsPressed());

    engine_.Device().SetOrientation(ScreenOrientation::LandscapeLeft);
    Run(app, 3);
    EXPECT_EQ(app.DrawableWidth(), 1280);
    pixels_ = app.ReadWindowPixels(w_, h_);
    const Pixel edge = At(5, 500);
    EXPECT_GT(edge.g, edge.r + 30) << "the floor to the window's edge";
  }
  EXPECT_FALSE(std::filesystem::exists(file)) << "the game's own shapes are not remembered";
  {
    WindowApp app(engine_);
    WindowOptions o = Options();
    o.dataDir = dir.string();
    std::string error;
    ASSERT_TRUE(app.Open(o, &error)) << error;
    Run(app, 1);
    SDL_SetWindowSize(app.NativeWindow(), 1000, 640);  // as the player drags its edge
    Run(app, 3);
  }
  auto saved = WindowSettings::Load(file);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->width, 1000);
  EXPECT_EQ(saved->height, 640);
  std::filesystem::remove_all(dir);
}

// On an upright screen (720 x 1280) a first start, with no size asked for or
// remembered, and a remembered size that fits no screen both open wholly on
// the screen, in the shape they asked for.
TEST_F(WindowAppTest, OnAnUprightScreenTheWindowOpensWhollyOnIt) {
  ASSERT_FALSE(test::XvfbDisplay::Start("720x1280x24").empty()) << "the upright Xvfb did not start";
  auto dir = TempPath("tightspot_window_upright");
  std::filesystem::remove_all(dir);
  struct {
    const char* what;
    std::optional<WindowSize> remembered;
    double shape;
  } starts[] = {{"first start", std::nullopt, 1280.0 / 720.0},
                {"remembered 2560 x 1440", WindowSize{2560, 1440}, 2560.0 / 1440.0},
                {"remembered 900 x 1600", WindowSize{900, 1600}, 900.0 / 1600.0}};
  for (const auto& start : starts) {
    std::filesystem::remove_all(dir);
    if (start.remembered) {
      ASSERT_TRUE(WindowSettings::Save(WindowSettings::PathIn(dir.string()), *start.remembered));
    }
    WindowApp app(engine_);
    WindowOptions o = Options();
    o.width = o.height = 0;
    o.dataDir = dir.string();
    std::string error;
    ASSERT_TRUE(app.Open(o, &error)) << error;
    SDL_Rect screen{};
    SDL_GetDisplayBounds(0, &screen);
    ASSERT_EQ(screen.w, 720) << start.what << ": the window is on a screen not the test's own";
    ASSERT_EQ(screen.h, 1280) << start.what;
    // The server tells where the window went in its own time.
    int x = 0, y = 0;
    const int w = app.WindowWidth(), h = app.WindowHeight();
    for (int i = 0; i < 60; ++i) {
      Run(app, 1);
      SDL_GetWindowPosition(app.NativeWindow(), &x, &y);
      if (x >= 0 && y >= 0 && x + w <= 720 && y + h <= 1280) break;
      SDL_Delay(5);
    }
    EXPECT_GE(x, 0) << start.what;
    EXPECT_GE(y, 0) << start.what;
    EXPECT_LE(x + w, 720) << start.what;
    EXPECT_LE(y + h, 1280) << start.what;
    EXPECT_GE(std::max(w, h), 660) << start.what << ": about as large as fits";
    EXPECT_NEAR(static_cast<double>(w) / h, start.shape, 0.01) << start.what;
    EXPECT_EQ(engine_.Device().ScreenWidth(), app.DrawableWidth()) << start.what;
  }
  std::filesystem::remove_all(dir);
}

// A display that cannot be opened is an error, never a window drawn nowhere
// (SDL would go on with a window that no screen shows). The test's own server
// has no screen 7.
TEST_F(WindowAppTest, ADisplayThatCannotBeOpenedIsAnErrorNotAnUnseenWindow) {
  const std::string own = std::getenv("DISPLAY");
  setenv("DISPLAY", (own + ".7").c_str(), 1);
  WindowOptions o = Options();
  o.onFrame = [](WindowApp&, int drawn) { return drawn < 3; };
  std::string error;
  EXPECT_EQ(RunWindowed(engine_, o, &error), 2);
  setenv("DISPLAY", own.c_str(), 1);
  EXPECT_NE(error.find("the display " + own + ".7 could not be opened"), std::string::npos)
      << error;
  EXPECT_NE(error.find("--headless"), std::string::npos) << error;
  // and the next window opens on the display as before
  WindowApp app(engine_);
  ASSERT_TRUE(app.Open(Options(), &error)) << error;
  EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
}

TEST(WindowApp, WithoutADisplayTheErrorPointsToHeadless) {
  const char* had = std::getenv("DISPLAY");
  std::string keep = had ? had : "";
  unsetenv("DISPLAY");
  Engine engine;
  std::string error;
  WindowOptions o;
  EXPECT_EQ(RunWindowed(engine, o, &error), 2);
  EXPECT_NE(error.find("--headless"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
  if (!keep.empty()) setenv("DISPLAY", keep.c_str(), 1);
}

TEST(WindowSettings, BadFilesAreIgnoredWithALogLine) {
  auto dir = TempPath("tightspot_window_settings");
  std::filesystem::create_directories(dir);
  std::string path = WindowSettings::PathIn(dir.string());
  const char* bad[] = {"not json", "[1,2]", R"({"width":"wide","height":720})",
                       R"({"width":5,"height":720})", R"({"width":1280})"};
  for (const char* text : bad) {
    std::ofstream(path, std::ios::trunc) << text;
    Log::Clear();
    EXPECT_FALSE(WindowSettings::Load(path).has_value()) << text;
    ASSERT_FALSE(Log::Lines().empty()) << text;
    EXPECT_NE(Log::Lines().back().find("ignored"), std::string::npos);
  }
  ASSERT_TRUE(WindowSettings::Save(path, {1000, 600}));
  auto ok = WindowSettings::Load(path);
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(ok->width, 1000);
  EXPECT_EQ(ok->height, 600);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ts
