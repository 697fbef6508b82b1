#pragma once
// A moving body: dynamic under forces and contacts, or kinematic (moved only by
// its transform, pushing others but pushed by nothing).

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/vector_math.h"
#include "platform/physics/bullet_deleter.h"

namespace ts {

class Collider;
class PhysicsWorld;

class RigidBody : public Component {
 public:
  TS_COMPONENT(RigidBody)

  float mass = 1;
  float linearDamping = 0.05f;
  float angularDamping = 0.1f;
  Vec3 centerOfMass{};  // offset in the object's frame
  // May come to rest once it has stood still a moment, costing nothing until
  // something touches it, moves it or pushes it (which wakes it). Off by
  // default: a resting body's trigger zones are not looked at.
  bool sleeps = false;

  bool IsKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);

  Vec3 Velocity() const;
  void SetVelocity(Vec3 v);
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(Vec3 w);
  void AddForce(Vec3 force);
  // Places the body at a pose at once, stopping it (playtests, level set-up).
  void Teleport(Vec3 position, Quat rotation);

  ~RigidBody() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Null while the body is out of the world.
  btRigidBody* BulletBody() const { return bulletBody_.get(); }
  // Changes whenever the body re-enters the world with a new Bullet body.
  int PhysicsId() const { return bodyId_; }

 private:
  friend class PhysicsWorld;
  bool kinematic_ = false;
  // Made and freed by the physics world as the body enters and leaves it.
  BulletPtr<btCompoundShape> compound_;
  BulletPtr<btRigidBody> bulletBody_;
  PhysicsWorld* world_ = nullptr;
  std::vector<Collider*> members_;  // colliders that belong to this body
  uint64_t syncedPose_ = 0;
  int bodyId_ = 0;
  bool inBullet_ = false;
};

}  // namespace ts
