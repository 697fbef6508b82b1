#include "scenes/layout_builder.h"

#include <string>

#include "level/fixed_obstacle_contact.h"
#include "level/obstacle_contact.h"
#include "scenes/scene_parts.h"

namespace ts {

namespace {

Color DefaultColour(ObstacleKind kind) {
  switch (kind) {
    case ObstacleKind::Cone:
      return {1, 0.45f, 0.05f, 1};
    case ObstacleKind::Barrier:
      return {0.9f, 0.15f, 0.1f, 1};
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

}  // namespace

Quat YawOf(const Pose& pose) { return Quat::Yaw(pose.yaw); }

SceneObject& BuildPlaceMarking(SceneObject& place, float width, float length) {
  SceneObject& marking = AddPart(place, "Marking", {0, 0.02f, 0});
  AddMesh(marking, MeshShape::Plane, {width, 0.01f, length}, MakeMaterial("place", Color::White()))
      .unlit = true;
  return marking;
}

void BuildObstacles(SceneObject& levelRoot, const LevelLayout& layout,
                    const LayoutOptions& options) {
  SceneObject& group = AddPart(levelRoot, "Obstacles");
  for (size_t i = 0; i < layout.obstacles.size(); ++i) {
    const Obstacle& o = layout.obstacles[i];
    SceneObject& obj =
        AddPart(group, std::string(ObstacleKindName(o.kind)) + " " + std::to_string(i),
                o.pose.position, YawOf(o.pose));
    obj.SetTag(TagOf(o.kind));
    Color colour = o.color.value_or(DefaultColour(o.kind));
    Vec3 centre{0, o.size.y * 0.5f, 0};
    MeshShape shape = o.kind == ObstacleKind::Cone ? MeshShape::Cone
                      : o.kind == ObstacleKind::Wall || o.kind == ObstacleKind::Barrier
                          ? MeshShape::Box
                          : MeshShape::RoundedBox;
    SceneObject& look = AddPart(obj, "Mesh", centre);
    AddMesh(look, shape, o.size, MakeMaterial(ObstacleKindName(o.kind), colour));
    AddBox(obj, o.size, centre);
    if (options.countHits) {
      if (o.kind == ObstacleKind::Barrier || o.kind == ObstacleKind::Wall)
        obj.AddComponent<FixedObstacleContact>();
      else
        obj.AddComponent<ObstacleContact>();
    }
  }
  if (layout.finish) {
    SceneObject& finish =
        AddPart(levelRoot, "Finish", layout.finish->pose.position, YawOf(layout.finish->pose));
    finish.SetTag("finsh");
    AddBox(finish, layout.finish->size, {0, layout.finish->size.y * 0.5f, 0}, true);
  }
}

}  // namespace ts
