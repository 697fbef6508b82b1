#include "scenes/course_layout_builder.h"

#include <string>
#include <vector>

#include "level/gate_controller.h"
#include "level/gate_pass.h"
#include "level_ui/collide_effect.h"
#include "platform/render/animator.h"
#include "scenes/layout_builder.h"
#include "scenes/scene_parts.h"

namespace ts {

namespace {

constexpr float kPostGap = 0.35f;     // between a lane's edge and its posts
constexpr float kMarkerReach = 2.5f;  // metres ahead of the nose that lift a stop bar

// Four stripes up a face, or with `scale` bands along it as well.
MaterialRef Striped(const char* name, Color colour, Vec2 scale = {1, 0}) {
  MaterialRef m = MakeMaterial(name, colour);
  m->texture = "stripes";
  m->mainTextureScale = scale;
  return m;
}

// The solid parts beside a lane: a gate's two posts, a stop bar's housing;
// where they stand in the volume's own frame.
struct Fixture {
  const char* name;
  Vec3 at, size;
};

std::vector<Fixture> GatePosts(float laneWidth) {
  const float x = laneWidth * 0.5f + kPostGap;
  return {{"Post L", {-x, 0, 0}, {0.4f, 2.6f, 0.4f}}, {"Post R", {x, 0, 0}, {0.4f, 2.6f, 0.4f}}};
}

Fixture StopBarHousing(float laneWidth) {
  return {"Housing", {-(laneWidth * 0.5f + kPostGap + 0.1f), 0, 0}, {0.5f, 1.1f, 0.5f}};
}

// A post beside the lane: solid, and a hit costs health like any obstacle.
void Post(SceneObject& parent, const Fixture& f, const MaterialRef& look) {
  SceneObject& post = AddPart(parent, f.name, f.at);
  post.SetTag("Obstacles");
  AddMesh(AddPart(post, "Mesh", {0, f.size.y * 0.5f, 0}), MeshShape::Box, f.size, look);
  AddBox(post, f.size, {0, f.size.y * 0.5f, 0});
}

// A gate: two posts and a panel between them that slides aside, behind the
// right post, while the vehicle is in the gate's volume.
void BuildGate(SceneObject& levelRoot, const Volume& v, int number) {
  SceneObject& gate =
      AddPart(levelRoot, "Gate " + std::to_string(number), v.pose.position, YawOf(v.pose));
  AddBox(gate, v.size, {0, v.size.y * 0.5f, 0}, true);
  const float w = v.size.x;
  MaterialRef metal = MakeMaterial("gate post", {0.25f, 0.27f, 0.3f, 1});
  for (const Fixture& post : GatePosts(w)) Post(gate, post, metal);
  AddMesh(AddPart(gate, "Lintel", {0, 2.7f, 0}), MeshShape::Box,
          {w + 2 * kPostGap + 0.4f, 0.2f, 0.4f}, metal);

  SceneObject& door = AddPart(gate, "Door", {0, 0, 0.35f});
  AddMesh(AddPart(door, "Panel", {0, 1.25f, 0}), MeshShape::Box, {w, 1.6f, 0.1f},
          Striped("gate panel", {0.9f, 0.2f, 0.15f, 1}));
  AddMesh(AddPart(door, "Rail", {0, 0.35f, 0}), MeshShape::Box, {w, 0.12f, 0.14f}, metal);
  auto& animator = door.AddComponent<Animator>();
  animator.states = {{"GateClose", {0, 0, 0.35f}, Quat{}, 0.45f},
                     {"GateOpen", {w + 0.6f, 0, 0.35f}, Quat{}, 0.45f}};
  gate.AddComponent<GateController>().Gate = animator;
}

// A stop bar: a housing on the left and a boom across the lane that lifts
// while the vehicle's marker is in the bar's zone.
void BuildStopBar(SceneObject& levelRoot, const Volume& v, int number) {
  SceneObject& zone =
      AddPart(levelRoot, "StopBar " + std::to_string(number), v.pose.position, YawOf(v.pose));
  AddBox(zone, v.size, {0, v.size.y * 0.5f, 0}, true);
  const float w = v.size.x;
  Post(zone, StopBarHousing(w), Striped("bar housing", {0.95f, 0.75f, 0.1f, 1}));
  const float length = w + kPostGap;
  SceneObject& bar = AddPart(zone, "Bar", {-(w * 0.5f + kPostGap * 0.5f), 1.0f, 0});
  AddMesh(AddPart(bar, "Boom", {length * 0.5f, 0, 0}), MeshShape::Box, {length, 0.18f, 0.18f},
          Striped("boom", {0.92f, 0.12f, 0.08f, 1}, {0, length / 4}));
  auto& animator = bar.AddComponent<Animator>();
  animator.states = {{"Down", {-(w * 0.5f + kPostGap * 0.5f), 1.0f, 0}, Quat{}, 0.4f},
                     {"Up", {-(w * 0.5f + kPostGap * 0.5f), 1.0f, 0}, Quat::Euler(0, 0, 80), 0.4f}};
  animator.transitions = {{"", "Up", {{"enter", true}}}, {"Up", "Down", {{"enter", false}}}};
  zone.AddComponent<GatePass>().StopBar = bar;
}

// The chequered line across the lane and an arch over it; the volume itself
// is the layout builder's.
void BuildFinishLine(SceneObject& levelRoot, const Volume& v) {
  SceneObject& line = AddPart(levelRoot, "FinishLine", v.pose.position, YawOf(v.pose));
  MaterialRef chequer = MakeMaterial("finish", Color::White());
  chequer->texture = "checker";
  auto& ground = AddMesh(AddPart(line, "Line", {0, 0.02f, 0}), MeshShape::Plane,
                         {v.size.x, 0.01f, std::max(1.2f, v.size.z)}, chequer);
  ground.unlit = true;
  ground.castShadow = false;
  MaterialRef pole = MakeMaterial("arch", {0.9f, 0.9f, 0.92f, 1});
  const float x = v.size.x * 0.5f + 1.2f;
  for (float side : {-1.0f, 1.0f})
    AddMesh(AddPart(line, side < 0 ? "Arch L" : "Arch R", {side * x, 2.0f, 0}), MeshShape::Cylinder,
            {0.25f, 4, 0.25f}, pole);
  AddMesh(AddPart(line, "Banner", {0, 3.8f, 0}), MeshShape::Box, {2 * x + 0.3f, 0.7f, 0.15f},
          chequer);
}

}  // namespace

std::vector<Obstacle> CourseFixtures(const LevelLayout& layout) {
  std::vector<Obstacle> out;
  auto place = [&](const Volume& v, const Fixture& f) {
    Obstacle o;
    o.kind = ObstacleKind::Barrier;
    o.pose.position = v.pose.position + YawOf(v.pose).Rotate(f.at);
    o.pose.yaw = v.pose.yaw;
    o.size = f.size;
    out.push_back(o);
  };
  for (const Volume& g : layout.gates)
    for (const Fixture& post : GatePosts(g.size.x)) place(g, post);
  for (const Volume& b : layout.stopBars) place(b, StopBarHousing(b.size.x));
  return out;
}

MaterialRef HitConeMaterial() { return MakeMaterial("hit cone", {0.28f, 0.27f, 0.27f, 1}); }

MaterialRef HitObstacleMaterial() {
  MaterialRef m = MakeMaterial("hit obstacle", {0.85f, 0.12f, 0.1f, 1});
  m->emission = {0.25f, 0.02f, 0.02f, 1};
  return m;
}

void BuildCourseLevel(SceneObject& levelRoot, const LevelLayout& layout,
                      const LayoutOptions& options) {
  BuildObstacles(levelRoot, layout, options);
  for (size_t i = 0; i < layout.gates.size(); ++i)
    BuildGate(levelRoot, layout.gates[i], static_cast<int>(i));
  for (size_t i = 0; i < layout.stopBars.size(); ++i)
    BuildStopBar(levelRoot, layout.stopBars[i], static_cast<int>(i));
  if (layout.finish) BuildFinishLine(levelRoot, *layout.finish);
}

Prefab MakeCourseVehicle(const Prefab& vehicle, const CourseVehicleOptions& options) {
  return Prefab(vehicle.Name(), [vehicle, options](SceneObject& root) {
    vehicle.Build(root);
    // The marker runs from the vehicle's tail to a little ahead of its nose:
    // a bar starts lifting before the nose reaches it and stays up until the
    // tail is through, however long the vehicle is.
    const SceneObject* nose = root.FindChild("FrontMarker");
    const SceneObject* tail = root.FindChild("BackMarker");
    const float front = (nose ? nose->LocalPosition().z : 0.2f) + kMarkerReach;
    const float back = tail ? tail->LocalPosition().z : -0.2f;
    const float y = nose ? nose->LocalPosition().y : 0.8f;
    SceneObject& marker = AddPart(root, "StopBarMarker", {0, y, (front + back) * 0.5f});
    marker.SetTag("Anim Trigger");
    AddBox(marker, {0.4f, 0.4f, front - back}, {}, true);
    auto& effect = root.AddComponent<CollideEffect>();
    effect.m1 = options.hitCone;
    effect.m5 = options.hitObstacle;
    effect.interstitialAdvertiser = options.interstitialAdvertiser;
  });
}

}  // namespace ts
