#pragma once
// The scene's physics on Bullet: one dynamics world per scene, stepped once per
// fixed step (Scene::System<PhysicsWorld>() makes it when the first collider or
// body appears). What a step does, in order, and how its trigger and contact
// reports go out: docs/frame_order.md.
//
// A RigidBody's solid colliders (on its object and below, up to another body)
// form one compound body. Trigger colliders are always separate collision
// objects that follow their own object, so a marker under the vehicle reports
// overlaps with its own tag. Colliders of one body never meet each other.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/scene_system.h"
#include "platform/core/vector_math.h"

class btActionInterface;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

namespace ts {

class Collider;
class PairFilter;
class RigidBody;
class Scene;

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{};
  Vec3 normal{};
  float distance = 0;
};

class PhysicsWorld : public SceneSystem {
 public:
  static constexpr float kGravity = -9.81f;

  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void FixedStep(float dt) override;

  // Closest solid collider along a ray (triggers are ignored).
  bool Raycast(Vec3 from, Vec3 direction, float maxDistance, RaycastHit& hit);

  btDiscreteDynamicsWorld& Bullet() { return *world_; }
  uint64_t StepCount() const { return steps_; }
  // For tests and benchmarks: how many collision objects are in Bullet.
  int ObjectCount() const;
  // The collider that a Bullet object (and, for a body, its compound child) stands for.
  static Collider* ColliderOf(const btCollisionObject* object, int childIndex);

  // Called by Collider and RigidBody as they enter and leave the scene.
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddBody(RigidBody& b);
  void RemoveBody(RigidBody& b);
  void KinematicChanged(RigidBody& b);
  void Teleported(RigidBody& b);

  // A Bullet action that works on `body` (a vehicle's wheels). It steps while
  // the body is in the world and is taken out of Bullet's world with it, so it
  // never steps a body that is gone; its owner removes it (or lets the body's
  // leaving do it) before freeing it.
  void AddAction(RigidBody& body, btActionInterface& action);
  void RemoveAction(btActionInterface& action);

 private:
  struct PairEvent {
    enum Kind { Leave, Enter, Stay, Touch } kind;
    Handle<Collider> a, b;
    uint64_t idA, idB;
    Vec3 point{}, normal{};  // Touch: normal from b towards a
    float impulse = 0;
  };
  using PairKey = std::pair<uint64_t, uint64_t>;  // collider ids, smaller first

  void Attach(Collider& c, RigidBody& body);
  void AddStandalone(Collider& c);
  void RemoveFromBullet(Collider& c);
  void Forget(Collider& c, std::vector<PairEvent>& leaves);  // drops its pairs
  void RebuildBody(RigidBody& b);
  void InsertBody(RigidBody& b);
  void SyncBeforeStep();
  void WriteBack();
  void Gather(std::vector<PairEvent>& events);
  void Deliver(const std::vector<PairEvent>& events);
  void DeliverLeaves(const std::vector<PairEvent>& leaves);
  static uint64_t IdOf(const Handle<Collider>& h);
  bool InWorld(const Handle<Collider>& h, uint64_t id) const;

  Scene& scene_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<PairFilter> filter_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::vector<Collider*> standalone_;  // own collision objects: statics and triggers
  std::vector<RigidBody*> bodies_;     // in the world, in the order they came
  std::vector<RigidBody*> dirty_;      // compound to rebuild before the next step
  std::vector<std::pair<RigidBody*, btActionInterface*>> actions_;
  std::map<PairKey, std::pair<Handle<Collider>, Handle<Collider>>> overlaps_;
  std::set<PairKey> touching_;
  uint64_t nextColliderId_ = 1;
  int nextBodyId_ = 1;
  uint64_t steps_ = 0;
};

}  // namespace ts
