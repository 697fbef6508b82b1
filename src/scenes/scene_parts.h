#pragma once
// Small building steps the scene builders share: a child at a pose, a drawn
// shape, a box collider, a screen element, the sun and the ground.

#include <string>

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui_rect.h"

namespace ts {

class Light;

SceneObject& AddPart(SceneObject& parent, std::string name, Vec3 position = {}, Quat rotation = {});
MeshRenderer& AddMesh(SceneObject& object, MeshShape shape, Vec3 size, MaterialRef material);
Collider& AddBox(SceneObject& object, Vec3 size, Vec3 center = {}, bool trigger = false);
// A screen element placed around an anchor point of its parent, in reference pixels.
SceneObject& AddWidget(SceneObject& parent, std::string name, Vec2 anchor, Vec2 centre, Vec2 size);
// A directional light on a child `name` of `parent` at `position`, shining
// along `heading`.
Light& AddSun(SceneObject& parent, const char* name, Vec3 position, Quat heading);
// Flat ground the vehicles stand on: a child `name` at `position` tagged
// "Floor", a box `size.x` by `size.y` and a metre thick, and on its top a
// "Surface" plane of `material`, painted `texture` when one is named, that
// casts no shadow. Returns the child.
SceneObject& AddFloor(SceneObject& parent, const char* name, Vec3 position, Vec2 size,
                      MaterialRef material, const char* texture = nullptr);

}  // namespace ts
