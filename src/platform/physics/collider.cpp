/*
 * Keeps a collider in its scene's PhysicsWorld while it is enabled. OnDisable, OnDestroy and the
 * destructor can follow one another, so each removes it only if world_ is still set.
 */
#include "platform/physics/collider.h"

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace ts {

const std::string& Collider::Tag() const { return Object().Tag(); }
const std::string& Collider::Name() const { return Object().Name(); }
RigidBody* Collider::AttachedBody() const { return Object().GetComponentInParent<RigidBody>(); }

Collider::~Collider() {
  // Normally out by its OnDisable; never freed while Bullet still holds it.
  if (world_) world_->RemoveCollider(*this);
}

void Collider::OnEnable() { GetScene().System<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider::OnDestroy() {
  if (world_) world_->RemoveCollider(*this);
}

}  // namespace ts
