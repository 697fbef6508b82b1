/*
 * Wraps the repeated steps of making a child, adding a component and filling in its fields. Each
 * function returns a reference to what it made, so callers can chain further settings. The objects
 * belong to their parents in the scene, not to the caller.
 */
#include "scenes/scene_parts.h"

#include "platform/render/light.h"

namespace ts {

SceneObject& AddPart(SceneObject& parent, std::string name, Vec3 position, Quat rotation) {
  SceneObject& o = parent.AddChild(std::move(name));
  o.SetLocalPosition(position);
  o.SetLocalRotation(rotation);
  return o;
}

MeshRenderer& AddMesh(SceneObject& object, MeshShape shape, Vec3 size, MaterialRef material) {
  auto& r = object.AddComponent<MeshRenderer>();
  r.mesh.shape = shape;
  r.mesh.size = size;
  r.SetMaterial(std::move(material));
  return r;
}

Collider& AddBox(SceneObject& object, Vec3 size, Vec3 center, bool trigger) {
  auto& c = object.AddComponent<Collider>();
  c.shape = ColliderShape::Box;
  c.size = size;
  c.center = center;
  c.isTrigger = trigger;
  return c;
}

// The UiRect is added here, so callers may fetch it later with GetComponent and place it again or
// stretch it.
SceneObject& AddWidget(SceneObject& parent, std::string name, Vec2 anchor, Vec2 centre, Vec2 size) {
  SceneObject& o = parent.AddChild(std::move(name));
  o.AddComponent<UiRect>().Place(anchor, centre, size);
  return o;
}

Light& AddSun(SceneObject& parent, const char* name, Vec3 position, Quat heading) {
  auto& light = AddPart(parent, name, position, heading).AddComponent<Light>();
  light.kind = LightKind::Directional;
  return light;
}

SceneObject& AddFloor(SceneObject& parent, const char* name, Vec3 position, Vec2 size,
                      MaterialRef material, const char* texture) {
  SceneObject& floor = AddPart(parent, name, position);
  floor.SetTag("Floor");
  // The box is centred on `position` and one metre thick, so its top is half a metre higher. A
  // floor placed at y = -0.5 therefore has its ground at y = 0.
  AddBox(floor, {size.x, 1, size.y});
  auto& surface = AddMesh(AddPart(floor, "Surface", {0, 0.5f, 0}), MeshShape::Plane,
                          {size.x, 0.01f, size.y}, std::move(material));
  // Without a texture name the material keeps the one it came with.
  if (texture) surface.material->texture = texture;
  surface.castShadow = false;
  return floor;
}

}  // namespace ts
