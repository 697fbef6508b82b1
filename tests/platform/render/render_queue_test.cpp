// What a frame draws, gathered without a GPU: each draw is lit only by the
// lamps that reach it where every lamp is lit per pixel, wide ground is laid in
// pieces, a piece of ground keeps its grid of cells only where a lamp is lit
// at its corners, and a head light's light on flat ground goes into the baked
// lamps' picture where all the ground it reaches lies in it.

#include "platform/render/render_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/engine.h"

namespace ts {
namespace {

constexpr int kHigh = 0, kLowest = kRenderQualityLevels - 1;

// A camera at the origin looking along +z over ground 60 m wide; lamps and
// boxes are added by each test.
class RenderQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Scenes().Add("Test", [](Scene& s) {
      SceneObject& cam = s.CreateObject("Camera");
      cam.SetLocalPosition({0, 3, -2});
      cam.SetLocalRotation(Quat::Euler(10, 0, 0));
      cam.AddComponent<Camera>();
    });
    ASSERT_TRUE(engine.LoadSceneNow("Test"));
  }
  Scene& scene() { return engine.ActiveScene(); }
  // A head light at `at` aimed along +z and a little down.
  void Spot(Vec3 at) {
    SceneObject& o = scene().CreateObject("Spot");
    o.SetLocalPosition(at);
    o.SetLocalRotation(Quat::Euler(8, 0, 0));
    auto& l = o.AddComponent<Light>();
    l.kind = LightKind::Spot;
    l.range = 35;
    l.spotAngle = 50;
    l.intensity = 3.5f;
  }
  // A street lamp that never moves, reaching `range`.
  void BakedLamp(Vec3 at, float range) {
    auto& l = scene().CreateObject("Street lamp").AddComponent<Light>();
    l.Object().SetLocalPosition(at);
    l.range = range;
    l.baked = true;
  }
  void Cone(Vec3 at) {
    SceneObject& o = scene().CreateObject("Cone");
    o.SetLocalPosition(at);
    auto& mr = o.AddComponent<MeshRenderer>();
    mr.mesh = {MeshShape::Cone, {0.4f, 0.8f, 0.4f}};
    mr.material = MakeMaterial("orange", {1, 0.45f, 0.05f, 1});
  }
  void Lamp(Vec3 at, float range) {
    auto& l = scene().CreateObject("Lamp").AddComponent<Light>();
    l.Object().SetLocalPosition(at);
    l.range = range;
  }
  void Box(const std::string& name, Vec3 at) {
    SceneObject& o = scene().CreateObject(name);
    o.SetLocalPosition(at);
    auto& mr = o.AddComponent<MeshRenderer>();
    mr.mesh = {MeshShape::Box, {1, 1, 1}};
    mr.material = MakeMaterial("grey", {0.5f, 0.5f, 0.5f, 1});
  }
  void Ground(float size, const std::string& pattern = "asphalt", Vec3 at = {}) {
    SceneObject& o = scene().CreateObject("Ground");
    o.SetLocalPosition(at);
    auto& mr = o.AddComponent<MeshRenderer>();
    mr.mesh = {MeshShape::Plane, {size, 0, size}};
    mr.material = MakeMaterial("ground", {0.4f, 0.4f, 0.4f, 1});
    mr.material->texture = pattern;
  }
  RenderQueue Build(int level) {
    RenderQueue q;
    EXPECT_TRUE(q.Build(scene(), 1280, 720, kRenderQualities[level]));
    return q;
  }
  std::vector<const Batch*> Flat(const RenderQueue& q) {
    std::vector<const Batch*> out;
    for (const Batch& b : q.batches)
      if (b.mesh.shape == MeshShape::Plane && !b.look.transparent) out.push_back(&b);
    return out;
  }

  Engine engine;
};

TEST_F(RenderQueueTest, ALampReachesASphereWithinItsRangeAndASpotOnlyWithinItsCone) {
  RenderQueue q;
  QueuedLight point;
  point.position = {0, 0, 0};
  point.range = 10;
  QueuedLight spot = point;  // shining along +z, 60 degrees across
  spot.direction = {0, 0, 1};
  spot.cosOuter = std::cos(30 * kDegToRad);
  spot.cosInner = std::cos(22 * kDegToRad);
  struct Case {
    const char* what;
    QueuedLight lamp;
    Vec3 centre;
    float radius;
    bool reached;
  } cases[] = {
      {"within range", point, {0, 0, 9}, 0.5f, true},
      {"beyond range", point, {0, 0, 10.6f}, 0.5f, false},
      {"beyond range but wide enough", point, {0, 0, 12}, 2.5f, true},
      {"spot, ahead", spot, {1, 0, 6}, 0.5f, true},
      {"spot, behind", spot, {0, 0, -5}, 0.5f, false},
      {"spot, beside its cone", spot, {6, 0, 4}, 0.5f, false},
      {"spot, beside its cone but reaching into it", spot, {6, 0, 4}, 3.5f, true},
      {"spot, around the lamp itself", spot, {0, 0, -0.5f}, 1, true},
  };
  for (const Case& c : cases) {
    q.lights = {c.lamp};
    EXPECT_EQ(q.LampsReaching(c.centre, c.radius), c.reached ? 1 : 0) << c.what;
  }
}

TEST_F(RenderQueueTest, WhereEveryLampIsLitPerPixelEachDrawHasOnlyTheLampsThatReachIt) {
  Lamp({-6, 1, 10}, 5);
  Lamp({6, 1, 10}, 5);
  Box("Left", {-6, 0.5f, 10});
  Box("Right", {6, 0.5f, 10});
  Box("Far", {0, 0.5f, 30});

  RenderQueue high = Build(kHigh);
  ASSERT_EQ(high.lights.size(), 2u);
  std::vector<int> lit;
  for (const Batch& b : high.batches) {
    ASSERT_EQ(b.count, 1u);
    lit.push_back(b.lamps);
  }
  std::sort(lit.begin(), lit.end());
  // One box in each lamp's pool and one in none, whichever lamp came first.
  EXPECT_EQ(lit, (std::vector<int>{0, 1, 2}));

  // Lit at the corners of faces, the three share one draw lit by both.
  RenderQueue lowest = Build(kLowest);
  ASSERT_EQ(lowest.batches.size(), 1u);
  EXPECT_EQ(lowest.batches[0].count, 3u);
  EXPECT_EQ(lowest.batches[0].lamps, 3);
}

TEST_F(RenderQueueTest, WideGroundIsLaidInPiecesThatKeepTheirCellsOnlyUnderALampLitAtCorners) {
  Ground(60);
  Lamp({0, 1, 10}, 6);

  RenderQueue lowest = Build(kLowest);
  size_t pieces = 0, gridded = 0;
  for (const Batch* b : Flat(lowest)) {
    // A little over, so neighbours overlap.
    EXPECT_LE(b->mesh.sx, RenderQueue::kGroundPiece * 1000 + 50);
    EXPECT_LE(b->mesh.sz, RenderQueue::kGroundPiece * 1000 + 50);
    EXPECT_EQ(b->mesh.coarse, b->lamps == 0);
    pieces += b->count;
    if (!b->mesh.coarse) gridded += b->count;
  }
  // 5 x 5 pieces of 12 m, those behind the camera left out; the lamp's pool
  // spans some of them.
  EXPECT_GT(pieces, 4u);
  EXPECT_LT(pieces, 25u);
  EXPECT_GE(gridded, 1u);
  EXPECT_LT(gridded, pieces);

  // Lit per pixel, no piece needs its cells.
  const RenderQueue high = Build(kHigh);
  for (const Batch* b : Flat(high)) EXPECT_TRUE(b->mesh.coarse);
}

TEST_F(RenderQueueTest, GroundWhollyUnderAHigherLayerIsLeftOut) {
  Ground(120, "grass");
  Ground(36, "asphalt", {0, 0.02f, 12});
  const RenderQueue q = Build(kHigh);
  for (const Batch* b : Flat(q))
    for (size_t i = b->first; i < b->first + b->count; ++i) {
      const Mat4& m = q.instances[i].model;
      const float x = m.m[12], y = m.m[13], z = m.m[14];
      // A grass piece whose centre lies inside the lot sticks out of it.
      if (y < 0.01f) {
        EXPECT_FALSE(std::abs(x) < 12 && z > 0 && z < 24) << x << " " << z;
      }
    }
  EXPECT_GT(q.culled, 0);
}

TEST_F(RenderQueueTest, GroundWhoseLookFollowsItsOwnCornersStaysWhole) {
  Ground(60, "checker");
  const RenderQueue high = Build(kHigh);
  const auto flat = Flat(high);
  ASSERT_EQ(flat.size(), 1u);
  EXPECT_EQ(flat[0]->mesh.sx, 60000);
  EXPECT_EQ(flat[0]->count, 1u);
}

TEST_F(RenderQueueTest,
       AHeadLightOnGroundWithinTheLampMapIsDrawnIntoItAndStaysPerPixelOnWhatStands) {
  Ground(60);
  Spot({0, 0.7f, 2});
  Cone({0, 0.4f, 12});
  auto spotLit = [](const RenderQueue& q, bool flat) {
    bool any = false;
    for (const Batch& b : q.batches)
      if (IsFlat(b.mesh.shape) == flat && !b.look.transparent) any = any || b.lamps != 0;
    return any;
  };
  // No baked lamps, no map: the spot is lit per pixel everywhere.
  RenderQueue q = Build(kHigh);
  EXPECT_EQ(q.mapLamps, 0);
  EXPECT_TRUE(spotLit(q, true));

  // A street lamp whose map holds all the ground: the spot goes into it, the
  // ground takes it from there and the cone keeps it per pixel.
  BakedLamp({0, 6, 0}, 45);
  q = Build(kHigh);
  ASSERT_NE(q.mapLamps, 0);
  EXPECT_NEAR(Length(q.mapLampColour - Vec3{1, 1, 1}), 0, 1e-3f);
  EXPECT_FALSE(spotLit(q, true));
  EXPECT_TRUE(spotLit(q, false));
  // At the cheapest level too, so its ground needs no cells for the spot.
  const RenderQueue cheapest = Build(kLowest);
  for (const Batch* b : Flat(cheapest)) EXPECT_TRUE(b->mesh.coarse);

  // A lamp whose map leaves some of the lit ground out: per pixel again, or
  // that ground would take the light twice in the map and not at all beyond.
  scene().Find("Street lamp")->GetComponent<Light>()->range = 20;
  q = Build(kHigh);
  EXPECT_EQ(q.mapLamps, 0);
  EXPECT_TRUE(spotLit(q, true));
}

}  // namespace
}  // namespace ts
