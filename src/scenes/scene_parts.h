#pragma once
// Small building steps the scene builders share: a child at a pose, a drawn
// shape, a box collider, a screen element.

#include <string>

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui_rect.h"

namespace ts {

SceneObject& AddPart(SceneObject& parent, std::string name, Vec3 position = {}, Quat rotation = {});
MeshRenderer& AddMesh(SceneObject& object, MeshShape shape, Vec3 size, MaterialRef material);
Collider& AddBox(SceneObject& object, Vec3 size, Vec3 center = {}, bool trigger = false);
// A screen element placed around an anchor point of its parent, in reference pixels.
SceneObject& AddWidget(SceneObject& parent, std::string name, Vec2 anchor, Vec2 centre, Vec2 size);

}  // namespace ts
