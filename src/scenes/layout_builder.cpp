/*
 * Turns one level's layout into drawn and solid scene objects under a level root. BuildObstacles
 * walks the obstacle list: each entry becomes an object at its pose, tagged, drawn by Dress, given
 * a collider and, where MassOf returns a weight, a rigid body; the finish volume and the scenery
 * follow. An obstacle's origin is on the ground and its size is its full extent, so colliders are
 * raised by half their height. BuildPlaceMarking stands apart: it draws a parking place under an
 * object the caller made.
 */
#include "scenes/layout_builder.h"

#include <algorithm>
#include <string>

#include "level/fixed_obstacle_contact.h"
#include "level/obstacle_contact.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/ground_shadow.h"
#include "scenes/level_scenery.h"
#include "scenes/scene_parts.h"

namespace ts {

namespace {

// Used where the layout names no colour of its own. A heavy barrier is grey, a light one red; the
// white after the switch is for a kind that has no case.
Color DefaultColour(const Obstacle& o) {
  switch (o.kind) {
    case ObstacleKind::Cone:
      return {1, 0.45f, 0.05f, 1};
    case ObstacleKind::Barrier:
      return o.heavy ? Color{0.7f, 0.69f, 0.66f, 1} : Color{0.9f, 0.15f, 0.1f, 1};
    case ObstacleKind::Wall:
      return {0.62f, 0.6f, 0.56f, 1};
    case ObstacleKind::ParkedCar:
      return {0.55f, 0.6f, 0.65f, 1};
    case ObstacleKind::ParkedBus:
      return {0.95f, 0.8f, 0.1f, 1};
    case ObstacleKind::ParkedTruck:
      return {0.3f, 0.4f, 0.6f, 1};
  }
  return Color::White();
}

const char* TagOf(ObstacleKind kind) {
  switch (kind) {
    case ObstacleKind::Cone:
      return "Cones";
    case ObstacleKind::Barrier:
    case ObstacleKind::Wall:
      return "Obstacles";
    default:
      return "vlc";
  }
}

// What a light obstacle weighs, from its size against the usual one: a road
// cone of 4 kg, a plastic barrier of 18 kg. Zero for what stays put.
float MassOf(const Obstacle& o) {
  // The weight grows with volume and is clamped: a cone of 0.4 x 0.7 x 0.4 weighs 4 kg, and one
  // twice as large each way would weigh 32, cut to 30. The lower limits keep a tiny cone above
  // zero, because zero tells BuildObstacles to add no body.
  const float volume = o.size.x * o.size.y * o.size.z;
  if (o.kind == ObstacleKind::Cone)
    return std::clamp(4 * volume / (0.4f * 0.7f * 0.4f), 1.0f, 30.0f);
  if (o.kind == ObstacleKind::Barrier && !o.heavy)
    return std::clamp(18 * volume / (2.0f * 1.0f * 0.4f), 4.0f, 80.0f);
  return 0;
}

// The looks every obstacle of a level shares.
struct Trim {
  // Made once per BuildObstacles call and shared by its obstacles, so a look that belongs to one
  // barrier is written through OwnMaterial in Dress and not straight into these.
  MaterialRef rubber = MakeMaterial("rubber", {0.12f, 0.12f, 0.12f, 1});
  MaterialRef reflector = MakeMaterial("reflector", {0.95f, 0.95f, 0.92f, 1});
  MaterialRef glass = MakeMaterial("parked glass", {0.12f, 0.15f, 0.2f, 1});
  MaterialRef tyre = MakeMaterial("parked tyre", {0.5f, 0.5f, 0.52f, 1});
  MaterialRef stripes = MakeMaterial("barrier stripes", {0.95f, 0.95f, 0.92f, 1});
  MaterialRef cap = MakeMaterial("wall cap", {0.5f, 0.49f, 0.47f, 1});
  Trim() {
    stripes->texture = "stripes";
    glass->gloss = 0.8f;
  }
};

MeshRenderer& Piece(SceneObject& o, const char* name, Vec3 centre, MeshShape shape, Vec3 size,
                    const MaterialRef& m, float rounding = 0) {
  // `centre` is the middle of the piece measured from the obstacle's foot, so a piece resting on
  // the ground has half its height as y.
  MeshRenderer& r = AddMesh(AddPart(o, name, centre), shape, size, m);
  r.mesh.rounding = rounding;
  return r;
}

// Four wheels under a parked vehicle `s` long and wide.
void Wheels(SceneObject& o, Vec3 s, float radius, const Trim& t) {
  // A wheel is 0.7 radius wide, so pulling its centre in by 0.35 radius puts the outer face level
  // with the vehicle's side: width 1.8 and radius 0.33 give x = 0.78. Lengthwise the tyre stops
  // 0.6 radius short of the vehicle's end.
  const float x = s.x * 0.5f - radius * 0.35f, z = s.z * 0.5f - radius * 1.6f;
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f})
      Piece(o, "Wheel", {sx * x, radius, sz * z}, MeshShape::Wheel,
            {radius * 0.7f, radius * 2, radius * 2}, t.tyre);
}

// The drawn obstacle; "Mesh" is its main part (a hit repaints it), the rest trim.
void Dress(SceneObject& obj, const Obstacle& o, const MaterialRef& paint, const Trim& t) {
  const Vec3 s = o.size;
  switch (o.kind) {
    case ObstacleKind::Cone: {
      const float base = s.y * 0.06f;
      Piece(obj, "Mesh", {0, base + (s.y - base) * 0.5f, 0}, MeshShape::Cone,
            {s.x * 0.9f, s.y - base, s.z * 0.9f}, paint);
      Piece(obj, "Base", {0, base * 0.5f, 0}, MeshShape::Box, {s.x * 1.2f, base, s.z * 1.2f},
            t.rubber);
      Piece(obj, "Band", {0, s.y * 0.55f, 0}, MeshShape::Cylinder,
            {s.x * 0.46f, s.y * 0.12f, s.z * 0.46f}, t.reflector);
      break;
    }
    case ObstacleKind::Barrier:
      if (o.heavy) {
        // A concrete block, wider at its foot.
        Piece(obj, "Mesh", {0, s.y * 0.62f, 0}, MeshShape::Box, {s.x, s.y * 0.76f, s.z * 0.55f},
              paint);
        Piece(obj, "Foot", {0, s.y * 0.12f, 0}, MeshShape::Box, {s.x, s.y * 0.24f, s.z}, paint);
        Piece(obj, "Band", {0, s.y * 0.8f, 0}, MeshShape::Box,
              {s.x + 0.01f, s.y * 0.12f, s.z * 0.57f}, t.stripes)
            .OwnMaterial()
            .mainTextureScale = {0, s.x / 2};
      } else {
        // A striped plank on two legs with wide feet.
        Material& plank = Piece(obj, "Mesh", {0, s.y * 0.72f, 0}, MeshShape::Box,
                                {s.x, s.y * 0.36f, s.z * 0.3f}, t.stripes)
                              .OwnMaterial();
        plank.color = paint->color;
        plank.mainTextureScale = {0.5f, s.x / 2};  // slanting bands a quarter metre wide
        for (float side : {-1.0f, 1.0f}) {
          Piece(obj, "Leg", {side * s.x * 0.4f, s.y * 0.45f, 0}, MeshShape::Box,
                {0.08f, s.y * 0.9f, 0.08f}, t.rubber);
          Piece(obj, "Foot", {side * s.x * 0.4f, 0.04f, 0}, MeshShape::Box, {0.14f, 0.08f, s.z},
                t.rubber);
        }
      }
      break;
    case ObstacleKind::Wall:
      Piece(obj, "Mesh", {0, s.y * 0.5f, 0}, MeshShape::Box, s, paint);
      // The cap stands on top of the given size, so the wall is drawn 0.08 taller than its
      // collider.
      Piece(obj, "Cap", {0, s.y + 0.04f, 0}, MeshShape::Box, {s.x + 0.06f, 0.08f, s.z + 0.08f},
            t.cap);
      break;
    case ObstacleKind::ParkedCar: {
      const float r = std::min(0.33f, s.y * 0.23f);
      const float lower = s.y * 0.5f;
      Piece(obj, "Mesh", {0, r * 0.8f + lower * 0.5f, 0}, MeshShape::RoundedBox, {s.x, lower, s.z},
            paint, 0.12f);
      // The cabin starts below the top of the body so that no gap shows: at height 1.5 the body
      // ends at 1.014 and the cabin begins at 0.949. It sits slightly to the rear, the front being
      // +z.
      Piece(obj, "Cabin", {0, r * 0.8f + lower + s.y * 0.2f - 0.05f, -s.z * 0.05f},
            MeshShape::RoundedBox, {s.x * 0.84f, s.y * 0.42f, s.z * 0.5f}, t.glass, 0.1f);
      Wheels(obj, s, r, t);
      break;
    }
    case ObstacleKind::ParkedBus: {
      const float r = std::min(0.5f, s.y * 0.17f);
      Piece(obj, "Mesh", {0, r + (s.y - r) * 0.5f, 0}, MeshShape::RoundedBox, {s.x, s.y - r, s.z},
            paint, 0.15f);
      // Wider than the body by 1 cm on each side, or the glass would be hidden inside it.
      Piece(obj, "Windows", {0, s.y * 0.68f, -0.2f}, MeshShape::Box,
            {s.x + 0.02f, s.y * 0.3f, s.z - 1.8f}, t.glass);
      Piece(obj, "Windscreen", {0, s.y * 0.62f, s.z * 0.5f + 0.01f}, MeshShape::Box,
            {s.x - 0.2f, s.y * 0.42f, 0.04f}, t.glass);
      Wheels(obj, s, r, t);
      break;
    }
    case ObstacleKind::ParkedTruck: {
      const float r = std::min(0.5f, s.y * 0.15f);
      // A gap of 0.4 parts the cab from the load box. A truck 8 long gets a cab of 2.08, from z
      // 1.92 to 4, and a box from -4 to 1.52.
      const float cab = std::min(2.2f, s.z * 0.26f);
      Piece(obj, "Mesh", {0, r * 1.4f + (s.y - r * 1.4f) * 0.5f, -cab * 0.5f - 0.2f},
            MeshShape::Box, {s.x, s.y - r * 1.4f, s.z - cab - 0.4f}, paint);
      Piece(obj, "Cab", {0, r * 1.2f + s.y * 0.36f, s.z * 0.5f - cab * 0.5f}, MeshShape::RoundedBox,
            {s.x, s.y * 0.72f, cab}, t.cap, 0.12f);
      Piece(obj, "Windscreen", {0, r * 1.2f + s.y * 0.55f, s.z * 0.5f + 0.01f}, MeshShape::Box,
            {s.x - 0.25f, s.y * 0.25f, 0.04f}, t.glass);
      Wheels(obj, s, r, t);
      break;
    }
  }
}

}  // namespace

Quat YawOf(const Pose& pose) { return Quat::Yaw(pose.yaw); }

SceneObject& BuildPlaceMarking(SceneObject& place, float width, float length) {
  SceneObject& marking = AddPart(place, "Marking", {0, 0.02f, 0});
  auto& paint = AddMesh(marking, MeshShape::Frame, {width, 0.01f, length},
                        MakeMaterial("place", Color::White()));
  paint.mesh.border = std::clamp(width * 0.05f, 0.12f, 0.25f);
  paint.unlit = true;
  paint.castShadow = false;
  // Readable by shape from every camera and by night, not only by its
  // colour: a post at each corner shows where the place ends from a low
  // camera over the vehicle's roof, and an arrow high over its middle points
  // down into it over whatever stands between. Both light themselves and
  // stop nothing.
  MaterialRef post = MakeMaterial("place post", {0.95f, 0.95f, 0.92f, 1});
  const float postHeight = 0.6f;
  for (int corner = 0; corner < 4; ++corner) {
    const float sx = corner % 2 ? 1.0f : -1.0f, sz = corner < 2 ? 1.0f : -1.0f;
    SceneObject& o = AddPart(marking, "Post " + std::to_string(corner + 1),
                             {sx * width * 0.5f, postHeight * 0.5f, sz * length * 0.5f});
    auto& mesh = AddMesh(o, MeshShape::Box, {0.12f, postHeight, 0.12f}, post);
    mesh.unlit = true;
    mesh.castShadow = false;
  }
  MaterialRef arrow = MakeMaterial("place arrow", {1, 0.82f, 0.2f, 1});
  const float high = 3.6f, arm = 1.5f;
  SceneObject& pointer = AddPart(marking, "Arrow", {0, high, 0});
  for (float side : {-1.0f, 1.0f}) {
    // Each arm leans outward by 45 degrees, so the two form a V. Half an arm reaches 0.53 along
    // each axis and its centre is offset by 0.495, so the lower ends just overlap at the pointer's
    // origin, 3.6 above the marking.
    SceneObject& o = AddPart(pointer, side < 0 ? "Left" : "Right",
                             {side * arm * 0.33f, arm * 0.33f, 0}, Quat::Euler(0, 0, -side * 45));
    auto& mesh = AddMesh(o, MeshShape::Box, {0.22f, arm, 0.22f}, arrow);
    mesh.unlit = true;
    mesh.castShadow = false;
  }
  return marking;
}

void BuildObstacles(SceneObject& levelRoot, const LevelLayout& layout,
                    const LayoutOptions& options) {
  SceneObject& group = AddPart(levelRoot, "Obstacles");
  const Trim trim;
  for (size_t i = 0; i < layout.obstacles.size(); ++i) {
    const Obstacle& o = layout.obstacles[i];
    SceneObject& obj =
        AddPart(group, std::string(ObstacleKindName(o.kind)) + " " + std::to_string(i),
                o.pose.position, YawOf(o.pose));
    obj.SetTag(TagOf(o.kind));
    const Color colour = o.color.value_or(DefaultColour(o));
    Dress(obj, o, MakeMaterial(ObstacleKindName(o.kind), colour), trim);
    // One box of the full size, whatever Dress drew; only a cone swaps the shape further down.
    Collider& shape = AddBox(obj, o.size, {0, o.size.y * 0.5f, 0});
    // Cones and light barriers tip and slide when knocked; the rest stay put.
    if (const float mass = MassOf(o); mass > 0) {
      auto& body = obj.AddComponent<RigidBody>();
      body.mass = mass;
      body.linearDamping = 0.3f;
      body.angularDamping = 0.4f;
      // At 30% of the height, below the middle of the box, which makes a light obstacle harder to
      // tip over.
      body.centerOfMass = {0, o.size.y * 0.3f, 0};
      // A long lane holds a hundred cones: each rests until it is knocked.
      body.sleeps = true;
      shape.friction = 0.6f;
      if (o.kind == ObstacleKind::Cone) {
        // A cone tips and rolls as a cone, not a box.
        shape.shape = ColliderShape::ConvexHull;
        // Two rings of eight points, 45 degrees apart: the foot at full width and the top at a
        // fifth of it, so a cone 0.4 wide narrows from radius 0.2 to 0.04.
        for (int k = 0; k < 8; ++k) {
          const float a = static_cast<float>(k) * kPi / 4;
          const float c = std::cos(a) * 0.5f, sn = std::sin(a) * 0.5f;
          shape.hullPoints.push_back({c * o.size.x, 0, sn * o.size.z});
          shape.hullPoints.push_back({c * o.size.x * 0.2f, o.size.y, sn * o.size.z * 0.2f});
        }
      }
    }
    if (o.kind != ObstacleKind::Wall) obj.AddComponent<GroundShadow>();
    if (options.countHits) {
      // The split is by kind and not by MassOf: a light barrier gets the fixed contact too,
      // although it has a body and moves.
      if (o.kind == ObstacleKind::Barrier || o.kind == ObstacleKind::Wall)
        obj.AddComponent<FixedObstacleContact>();
      else
        obj.AddComponent<ObstacleContact>();
    }
  }
  // The finish hangs from the level root, beside the obstacle group and not in it.
  if (layout.finish) {
    SceneObject& finish =
        AddPart(levelRoot, "Finish", layout.finish->pose.position, YawOf(layout.finish->pose));
    finish.SetTag("finsh");
    AddBox(finish, layout.finish->size, {0, layout.finish->size.y * 0.5f, 0}, true);
  }
  if (options.scenery) AddLevelScenery(levelRoot, layout, options.night);
}

}  // namespace ts
