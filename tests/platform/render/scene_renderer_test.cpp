// The world drawn in a real window under Xvfb: every quality draws the same
// picture at its share of the pixels under a full-size interface, the sky
// pales towards the horizon with the sun in it, and the automatic quality
// follows the governor.

#include "platform/render/scene_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "support/gl_window_test.h"

namespace ts {
namespace {

struct Pixel {
  int r, g, b;
};

// A red box straight ahead on grey asphalt, the sun ahead and high on the
// right, a blue square of interface in the bottom-left corner.
void BuildLook(Scene& s) {
  SceneObject& cam = s.CreateObject("Camera");
  cam.SetLocalPosition({0, 2, -10});
  cam.AddComponent<Camera>();
  SceneObject& sun = s.CreateObject("Sun");
  sun.SetLocalRotation(Quat::Euler(20, 200, 0));
  sun.AddComponent<Light>().kind = LightKind::Directional;
  auto& look = s.CreateObject("Look").AddComponent<RenderSettings>();
  look.sky = {0.75f, 0.85f, 0.95f, 1};
  look.skyTop = {0.2f, 0.4f, 0.85f, 1};
  SceneObject& ground = s.CreateObject("Ground");
  auto& gm = ground.AddComponent<MeshRenderer>();
  gm.mesh = {MeshShape::Plane, {60, 0, 60}};
  gm.material = MakeMaterial("ground", {0.5f, 0.5f, 0.5f, 1});
  // Asphalt: plain lit and unlit looks share the renderer's fallback
  // program, which every level keeps, so the grain is what each compiles.
  gm.material->texture = "asphalt";
  SceneObject& box = s.CreateObject("Box");
  box.SetLocalPosition({0, 2, 0});
  auto& bm = box.AddComponent<MeshRenderer>();
  bm.mesh = {MeshShape::Box, {3, 3, 3}};
  bm.material = MakeMaterial("red", {0.9f, 0.05f, 0.05f, 1});
  bm.unlit = true;
  SceneObject& canvas = s.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& square = canvas.AddChild("Square");
  square.AddComponent<UiRect>().Place({0, 0}, {60, 60}, {80, 80});
  square.AddComponent<Image>().color = {0, 0, 1, 1};
}

class SceneRendererTest : public test::GlWindowTest {
 protected:
  void SetUp() override {
    WindowOptions o = Stepped(1280, 720);
    o.adaptQuality = false;  // the tests feed the governor themselves
    OpenWindow("Look", BuildLook, o);
  }
  RenderSettings& Look() { return *engine_.ActiveScene().FindComponent<RenderSettings>(); }
  void PoolOnTheGround(bool baked);
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app_->RunFrame();
    pixels_ = app_->ReadPixels(w_, h_);
  }
  Pixel At(int x, int yFromTop) const {
    size_t i =
        (static_cast<size_t>(yFromTop) * static_cast<size_t>(w_) + static_cast<size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }

  std::vector<uint8_t> pixels_;
  int w_ = 0, h_ = 0;
  SceneObject* headLight_ = nullptr;  // the last one PoolOnTheGround put up
};

TEST_F(SceneRendererTest, EveryQualityDrawsTheSamePictureAtItsShareOfThePixels) {
  for (int level = 0; level < kRenderQualityLevels; ++level) {
    SCOPED_TRACE(kRenderQualities[level].name);
    Look().quality = level;
    Frames(2);
    SceneRenderer& world = *app_->World();
    EXPECT_EQ(world.QualityLevel(), level);
    EXPECT_EQ(world.WorldWidth(), std::lround(1280 * kRenderQualities[level].scale));
    EXPECT_EQ(world.WorldHeight(), std::lround(720 * kRenderQualities[level].scale));
    ASSERT_EQ(w_, 1280);
    const Pixel box = At(640, 360);
    EXPECT_GT(box.r, 200);
    EXPECT_LT(box.g, 40);
    const Pixel ground = At(640, 700);
    EXPECT_NEAR(ground.r, ground.b, 40) << "grey ground below the box";
    EXPECT_GT(ground.r, 40);
    // The interface is drawn over the stretched world at the screen's own size.
    const Pixel square = At(60, 720 - 60), edge = At(60 + 39, 720 - 60);
    EXPECT_EQ(square.b, 255);
    EXPECT_EQ(edge.b, 255);
    EXPECT_LT(At(60 + 41, 720 - 60).b, 250);
    // Only the level drawn keeps its compiled shaders.
    EXPECT_GT(world.CompiledShaders(level), 0);
    for (int other = 0; other < kRenderQualityLevels; ++other)
      if (other != level) {
        EXPECT_EQ(world.CompiledShaders(other), 0) << other;
      }
  }
}

TEST_F(SceneRendererTest, TheSkyPalesTowardsTheHorizonWithTheSunInIt) {
  Look().quality = 0;
  Frames(2);
  // On the left, away from the sun's glow.
  const Pixel high = At(60, 5), low = At(60, 330);
  EXPECT_GT(high.b, high.r + 60) << "deep blue overhead";
  EXPECT_GT(low.r, high.r + 40) << "paler at the horizon";
  // The sun, 20 degrees up, ahead and to the right: the brightest of the sky.
  int brightest = 0;
  for (int x = 640; x < 1280; x += 4)
    for (int y = 0; y < 360; y += 4) {
      const Pixel p = At(x, y);
      brightest = std::max(brightest, p.r + p.g + p.b);
    }
  EXPECT_GT(brightest, 3 * 245);
  // Without a colour overhead there is no gradient: the plain clear colour.
  Look().skyTop = {0, 0, 0, 0};
  Frames(1);
  const Pixel plainHigh = At(640, 5), plainLow = At(100, 330);
  EXPECT_NEAR(plainHigh.r, plainLow.r, 2);
  EXPECT_NEAR(plainHigh.b, plainLow.b, 2);
}

// At night a head light low on the left, aimed ahead and a little down,
// leaves a pool on the wide ground at every quality, also where the lamps
// are worked out only at the corners of faces, as much when the same lamp is
// one that never moves, its light baked into the ground, and when it is drawn
// into the picture of a street lamp's light every frame.
TEST_F(SceneRendererTest, AHeadLightLeavesAPoolOnTheGroundAtEveryQuality) {
  PoolOnTheGround(false);
  PoolOnTheGround(true);
  // A faint street lamp high over the middle, whose picture holds all the ground.
  SceneObject& street = engine_.ActiveScene().CreateObject("Street lamp");
  street.SetLocalPosition({0, 12, 0});
  auto& lamp = street.AddComponent<Light>();
  lamp.range = 50;
  lamp.intensity = 0.2f;
  lamp.baked = true;
  PoolOnTheGround(false);
  EXPECT_NE(app_->World()->LastFrame().mapLamps, 0);
}

void SceneRendererTest::PoolOnTheGround(bool baked) {
  SCOPED_TRACE(baked ? "baked" : "lit every frame");
  Scene& scene = engine_.ActiveScene();
  if (headLight_) headLight_->SetActive(false);
  Look().ambient = {0.1f, 0.11f, 0.17f, 1};
  scene.Find("Sun")->GetComponent<Light>()->intensity = 0.1f;
  SceneObject& head = scene.CreateObject("Head light");
  headLight_ = &head;
  head.SetLocalPosition({-8, 0.9f, -8});
  head.SetLocalRotation(Quat::Euler(8, 0, 0));
  auto& beam = head.AddComponent<Light>();
  beam.kind = LightKind::Spot;
  beam.intensity = 3.5f;
  beam.range = 35;
  beam.spotAngle = 50;
  beam.baked = baked;
  // The brightest ground below the horizon in a band on either side.
  auto brightest = [&](int from, int to) {
    int most = 0;
    for (int x = from; x < to; x += 4)
      for (int y = 430; y < 720; y += 4) {
        const Pixel p = At(x, y);
        most = std::max(most, p.r + p.g + p.b);
      }
    return most;
  };
  for (int level = 0; level < kRenderQualityLevels; ++level) {
    SCOPED_TRACE(kRenderQualities[level].name);
    Look().quality = level;
    Frames(2);
    const int lit = brightest(120, 480), dark = brightest(800, 1280);
    EXPECT_GT(lit, dark + 90) << "lit " << lit << ", unlit " << dark;
  }
}

TEST_F(SceneRendererTest, TheAutomaticQualityFollowsTheGovernor) {
  Frames(2);
  SceneRenderer& world = *app_->World();
  EXPECT_EQ(world.QualityLevel(), 0);
  world.Governor().SetBudget(1.0 / 120);
  // A little over the budget: the next level is expected to hold.
  for (int i = 0; i < QualityGovernor::kWindow; ++i) world.Governor().AddSample(0.0095);
  Frames(1);
  EXPECT_EQ(world.QualityLevel(), 1);
  EXPECT_EQ(world.WorldWidth(), std::lround(1280 * kRenderQualities[1].scale));
  // A scene that fixes one is drawn at it whatever the governor says.
  Look().quality = 3;
  Frames(1);
  EXPECT_EQ(world.QualityLevel(), 3);
}

}  // namespace
}  // namespace ts
