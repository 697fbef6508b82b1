#pragma once
// A collision shape on a scene object. It carries its object's tag, follows the
// object's pose, and belongs to the nearest RigidBody on the object or above
// it; without one it is static (the ground, walls, parked obstacles).
// Trigger colliders report enter / stay / leave; solid ones report contacts.
// Static colliders meet only moving ones (two static triggers never report).
// Shape, size, centre and trigger flag are read when the collider enters the
// world: disable and enable it to change them. Reports: docs/frame_order.md.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/vector_math.h"
#include "platform/physics/bullet_deleter.h"

namespace ts {

class RigidBody;
class PhysicsWorld;

enum class ColliderShape { Box, Sphere, Capsule, Cylinder, ConvexHull };

class Collider : public Component {
 public:
  TS_COMPONENT(Collider)

  ColliderShape shape = ColliderShape::Box;
  // Full extents in metres before the object's scale: a box's size; a sphere's
  // diameter in x; a capsule's or cylinder's diameter in x and height in y.
  Vec3 size{1, 1, 1};
  Vec3 center{};                 // offset from the object, in its own frame
  std::vector<Vec3> hullPoints;  // ConvexHull, in the object's frame
  bool isTrigger = false;
  float friction = 0.8f;
  float restitution = 0.1f;

  const std::string& Tag() const;
  const std::string& Name() const;
  RigidBody* AttachedBody() const;

  ~Collider() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Physics side: its own collision object, or its body's while it is part of
  // the body's compound shape; null while it is out of the world.
  btCollisionObject* BulletObject() const { return bulletObject_; }

 private:
  friend class PhysicsWorld;
  // Made and freed by the physics world as the collider enters and leaves it.
  BulletPtr<btCollisionShape> shape_;
  BulletPtr<btCollisionObject> ownObject_;  // static colliders and triggers
  btCollisionObject* bulletObject_ = nullptr;
  PhysicsWorld* world_ = nullptr;
  uint64_t syncedPose_ = 0;
  uint64_t id_ = 0;            // unique while in the world; 0 when out
  RigidBody* body_ = nullptr;  // the body whose compound holds it, or whose trigger it is
  int slot_ = -1;              // index in the world's list of standalone objects
  bool waiting_ = false;       // registered, but its body is not in the world
};

// One contact between two solid colliders, as seen by the components of `self`.
struct Contact {
  Collider* self = nullptr;
  Collider* other = nullptr;
  Vec3 point{};
  Vec3 normal{};  // from other towards self
  float impulse = 0;
  SceneObject& OtherObject() const { return other->Object(); }
};

}  // namespace ts
