// The follow camera: behind the vehicle, further back for long vehicles,
// orbiting when dragged and back behind once let go; the top view framing
// the vehicle and a place near it; a shake that dies away.

#include "platform/render/follow_camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/engine.h"

namespace ts {
namespace {

// The camera's distance from a vehicle-like target of the given length.
float DistanceBehind(float length, float dragPixels = 0) {
  Engine engine;
  FollowCamera* camera = nullptr;
  SceneObject* target = nullptr;
  engine.Scenes().Add("Test", [&](Scene& s) {
    target = &s.CreateObject("Vehicle");
    target->SetTag("Player");
    target->SetLocalRotation(Quat::Yaw(90));
    target->AddChild("Body").AddComponent<MeshRenderer>().mesh = {MeshShape::Box,
                                                                  {2, 1.5f, length}};
    camera = &s.CreateObject("OrbitCamera").AddComponent<FollowCamera>();
    camera->smoothing = 0;
  });
  engine.LoadSceneNow("Test");
  engine.Frame();
  camera->Drag(dragPixels, 0);
  engine.Frame();
  Vec3 offset = camera->Object().WorldPosition() - target->WorldPosition();
  // Behind means against the vehicle's heading (+x after the turn).
  return -Dot(offset, target->Forward());
}

TEST(FollowCamera, StaysBehindAndBacksOffForLongVehicles) {
  float car = DistanceBehind(4.2f);
  float bus = DistanceBehind(11);
  EXPECT_NEAR(car, 7, 0.01f);
  EXPECT_GT(bus, car * 2);
}

TEST(FollowCamera, DraggingOrbitsAroundTheVehicle) {
  // Half a turn of dragging puts the camera in front.
  EXPECT_LT(DistanceBehind(4.2f, 180 / 0.3f), -6.9f);
}

// A box-shaped vehicle standing at the origin, heading along +x, and a camera.
struct Rig {
  Engine engine;
  SceneObject* target = nullptr;
  FollowCamera* camera = nullptr;
  Camera* view = nullptr;
  SceneObject* place = nullptr;

  Rig(Vec3 size, bool top, Vec3 placeAt = {}) {
    engine.Scenes().Add("Test", [&, size, top, placeAt](Scene& s) {
      target = &s.CreateObject("Vehicle");
      target->SetTag("Player");
      target->SetLocalRotation(Quat::Yaw(90));
      SceneObject& body = target->AddChild("Body");
      body.SetLocalPosition({0, size.y * 0.5f, 0});
      body.AddComponent<MeshRenderer>().mesh = {MeshShape::Box, size};
      if (top) {
        place = &s.CreateObject("Place");
        place->SetLocalPosition(placeAt);
        place->SetLocalRotation(Quat::Yaw(30));
        place->AddComponent<MeshRenderer>().mesh = {MeshShape::Plane, {3, 0.01f, 6}};
      }
      SceneObject& o = s.CreateObject("Camera");
      view = &o.AddComponent<Camera>();
      camera = &o.AddComponent<FollowCamera>();
      camera->smoothing = 0;
      camera->topView = top;
      if (top) camera->frame = {Handle<SceneObject>(*place)};
    });
    engine.LoadSceneNow("Test");
    engine.Frame();
  }

  // Where `p` falls in the picture: -1..1 across and up inside it; z, the depth.
  Vec3 OnScreen(Vec3 p) const {
    const SceneObject& o = camera->Object();
    const Vec3 local = o.WorldRotation().Inverse().Rotate(p - o.WorldPosition());
    const float tanV = std::tan(view->fieldOfView * 0.5f * kDegToRad);
    return {local.x / (local.z * tanV * view->aspect), local.y / (local.z * tanV), local.z};
  }
  bool InView(Vec3 p) const {
    const Vec3 s = OnScreen(p);
    return s.z > 0 && std::fabs(s.x) <= 1 && std::fabs(s.y) <= 1;
  }
  // The corners of the vehicle's box.
  std::vector<Vec3> Corners(Vec3 size) const {
    std::vector<Vec3> out;
    for (int c = 0; c < 8; ++c)
      out.push_back(
          target->WorldPosition() +
          target->WorldRotation().Rotate({c & 1 ? size.x / 2 : -size.x / 2, c & 2 ? size.y : 0.0f,
                                          c & 4 ? size.z / 2 : -size.z / 2}));
    return out;
  }
};

TEST(FollowCamera, SpringsBackBehindTheVehicleOnceTheDragIsLetGo) {
  Rig rig({2, 1.5f, 4.2f}, false);
  const Vec3 rest = rig.camera->Object().WorldPosition();
  rig.camera->Drag(90 / 0.3f, 40);
  rig.engine.RunSeconds(1);
  EXPECT_NEAR(rig.camera->OrbitYaw(), 90, 0.01f) << "held while the pointer is down";
  rig.camera->EndDrag();
  rig.engine.RunSeconds(0.3);
  EXPECT_LT(rig.camera->OrbitYaw(), 60);
  EXPECT_GT(rig.camera->OrbitYaw(), 5) << "on its way, not at once";
  rig.engine.RunSeconds(2.5);
  EXPECT_NEAR(rig.camera->OrbitYaw(), 0, 0.5f);
  EXPECT_LT(Length(rig.camera->Object().WorldPosition() - rest), 0.1f);
}

// Seen from behind, the whole vehicle shows, and so does the ground just
// past its nose: over the roof, not through it.
TEST(FollowCamera, TheChaseViewShowsTheVehicleAndTheWayAhead) {
  const struct {
    const char* name;
    Vec3 size;
  } vehicles[] = {{"car", {1.8f, 1.45f, 4.2f}},
                  {"bus", {2.5f, 3.0f, 11}},
                  {"coach", {2.5f, 3.4f, 12}},
                  {"truck", {2.5f, 3.4f, 9}}};
  for (const auto& v : vehicles) {
    SCOPED_TRACE(v.name);
    Rig rig(v.size, false);
    for (const Vec3& c : rig.Corners(v.size)) EXPECT_TRUE(rig.InView(c));
    const Vec3 eye = rig.camera->Object().WorldPosition();
    const Vec3 ahead = rig.target->WorldPosition() + rig.target->Forward() * (v.size.z / 2 + 8.5f);
    EXPECT_TRUE(rig.InView(ahead));
    // Where the line to that point passes the nose, it is above the roof.
    const Vec3 nose = rig.target->WorldPosition() + rig.target->Forward() * (v.size.z / 2);
    const float along =
        Dot(nose - eye, rig.target->Forward()) / Dot(ahead - eye, rig.target->Forward());
    EXPECT_GT(eye.y + (ahead.y - eye.y) * along, v.size.y);
  }
}

// The top view takes in the whole vehicle and, once it is near, the place;
// a place still far away leaves the view on the vehicle.
TEST(FollowCamera, TheTopViewFramesTheVehicleAndTheNearPlace) {
  const struct {
    const char* name;
    Vec3 size, place;
    bool framed;
  } cases[] = {{"car, place ahead", {1.8f, 1.45f, 4.2f}, {12, 0, 3}, true},
               {"car, place behind", {1.8f, 1.45f, 4.2f}, {-9, 0, -2}, true},
               {"car, place far off", {1.8f, 1.45f, 4.2f}, {60, 0, 0}, false},
               {"bus, place ahead", {2.5f, 3.0f, 11}, {22, 0, -4}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig(c.size, true, c.place);
    for (const Vec3& corner : rig.Corners(c.size)) EXPECT_TRUE(rig.InView(corner));
    bool placeShown = true;
    for (float sx : {-1.5f, 1.5f})
      for (float sz : {-3.0f, 3.0f})
        placeShown = placeShown && rig.InView(rig.place->WorldPosition() +
                                              rig.place->WorldRotation().Rotate({sx, 0, sz}));
    EXPECT_EQ(placeShown, c.framed);
    // Straight down, the vehicle's nose at the top of the picture.
    EXPECT_NEAR(rig.camera->Object().Forward().y, -1, 1e-3f);
    const Vec3 nose = rig.target->WorldPosition() + rig.target->Forward() * (c.size.z / 2);
    EXPECT_GT(rig.OnScreen(nose).y, rig.OnScreen(rig.target->WorldPosition()).y);
  }
}

TEST(FollowCamera, AKnockShakesThePictureAndItSettles) {
  Rig rig({2, 1.5f, 4.2f}, false);
  const Vec3 still = rig.camera->Object().WorldPosition();
  rig.camera->Shake(0.3f, 0.5f);
  float moved = 0;
  for (int i = 0; i < 20; ++i) {
    rig.engine.Frame();
    moved = std::max(moved, Length(rig.camera->Object().WorldPosition() - still));
  }
  EXPECT_GT(moved, 0.05f);
  EXPECT_LE(moved, 0.3f * 1.5f);
  rig.engine.RunSeconds(0.5);
  EXPECT_LT(Length(rig.camera->Object().WorldPosition() - still), 1e-4f);
}

}  // namespace
}  // namespace ts
