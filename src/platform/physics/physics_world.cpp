/*
 * Keeps a Bullet dynamics world in step with the scene's objects and turns its contacts into
 * component calls. Colliders and bodies may register in either order: a static or trigger collider
 * gets its own collision object, a solid one becomes a child of its body's compound, and one whose
 * body is out waits for it. Bodies whose compound changed are marked in dirty_; FixedStep rebuilds
 * those, copies moved poses in, steps Bullet, writes dynamic poses back, then gathers and delivers
 * events. Collider ids are renewed at each entry, so Deliver can tell a collider that left and
 * returned from the one an event was made for.
 */
#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/pair_filter.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/solid_ray.h"

namespace ts {
namespace {

constexpr int kStaticGroup = PairFilter::kStaticGroup;
constexpr int kStaticMask = PairFilter::kStaticMask;
constexpr int kMovingGroup = PairFilter::kMovingGroup;
constexpr int kMovingMask = PairFilter::kMovingMask;

// Bullet hands its user pointers back untyped; the physics layer only ever
// stores colliders in them.
Collider* ColliderIn(void* userPointer) { return static_cast<Collider*>(userPointer); }

// Bullet shapes take positive sizes, so a mirrored object with scale (-2, 1, 1) gives (2, 1, 1).
Vec3 AbsScale(const SceneObject& o) {
  Vec3 s = o.WorldScale();
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

BulletPtr<btCollisionShape> MakeShape(Collider& c) {
  const Vec3 s = c.size;
  BulletPtr<btCollisionShape> shape;
  switch (c.shape) {
    case ColliderShape::Sphere:
      shape.reset(new btSphereShape(s.x * 0.5f));
      break;
    case ColliderShape::Capsule:
      // Bullet's capsule height leaves out the two caps: size x 1, y 3 gives radius 0.5 and height
      // 2, again 3 in all. A y below x clamps to 0, which leaves a sphere.
      shape.reset(new btCapsuleShape(s.x * 0.5f, std::max(0.0f, s.y - s.x)));
      break;
    case ColliderShape::Cylinder:
      shape.reset(new btCylinderShape(btVector3(s.x * 0.5f, s.y * 0.5f, s.x * 0.5f)));
      break;
    case ColliderShape::ConvexHull:
      if (!c.hullPoints.empty()) {
        auto* hull = new btConvexHullShape();
        shape.reset(hull);
        // The shape's origin sits at the collider's centre, so the points are shifted to be
        // relative to it. Passing false puts off the bounding box, which is then computed once
        // after the last point.
        for (Vec3 p : c.hullPoints) hull->addPoint(ToBt(p - c.center), false);
        hull->recalcLocalAabb();
        break;
      }
      // A hull without points becomes a box of the collider's size.
      [[fallthrough]];
    case ColliderShape::Box:
      shape.reset(new btBoxShape(ToBt(s * 0.5f)));
      break;
  }
  shape->setLocalScaling(ToBt(AbsScale(c.Object())));
  shape->setUserPointer(&c);
  return shape;
}

// Holds rotation and position only; the object's scale reaches Bullet through the shape's local
// scaling instead.
btTransform ColliderWorldTransform(const Collider& c) {
  const SceneObject& o = c.Object();
  return btTransform(ToBt(o.WorldRotation()), ToBt(o.TransformPoint(c.center)));
}

// Bullet places a body by its centre of mass, so the offset is turned into world space and added
// to the object's position. WriteBack does the reverse, and the two must stay in agreement.
btTransform BodyWorldTransform(const RigidBody& b) {
  const SceneObject& o = b.Object();
  Quat r = o.WorldRotation();
  return btTransform(ToBt(r), ToBt(o.WorldPosition() + r.Rotate(b.centerOfMass)));
}

}  // namespace

// The world keeps raw pointers to the other parts. It is declared after them, so it is built last
// and destroyed first, while they still exist.
PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<PairFilter>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())) {
  world_->setGravity(btVector3(0, kGravity, 0));
  // Static colliders only get a new bounding box when their object moved.
  world_->setForceUpdateAllAabbs(false);
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
}

// Every collider and body has left by now: a scene frees its systems after its
// objects, and a collider or body that goes leaves the world on its way out.
PhysicsWorld::~PhysicsWorld() = default;

int PhysicsWorld::ObjectCount() const { return world_->getNumCollisionObjects(); }

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
  if (!object) return nullptr;
  const btCollisionShape* shape = object->getCollisionShape();
  Collider* c = ColliderIn(object->getUserPointer());
  // A body's object stands for its first solid collider; a hit on another child
  // of its compound shape stands for that child's collider.
  if (shape && shape->isCompound() && c && c->body_) {
    const btCompoundShape* compound = c->body_->compound_.get();
    // An index of -1 or one past the children names no child, and the body's first solid collider
    // is returned.
    if (childIndex >= 0 && childIndex < compound->getNumChildShapes())
      return ColliderIn(compound->getChildShape(childIndex)->getUserPointer());
  }
  return c;
}

// ---------------------------------------------------------------- membership

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.world_ == this) return;
  c.world_ = this;
  RigidBody* body = c.AttachedBody();
  // Three cases: the body is in and takes the collider now, the body is still out and the collider
  // waits without shape or id, or there is no body and it stands alone as a static.
  if (body && body->world_ == this) {
    Attach(c, *body);
  } else if (body) {
    c.waiting_ = true;  // joins when its body enters the world
  } else {
    c.id_ = nextColliderId_++;
    c.shape_ = MakeShape(c);
    AddStandalone(c);
  }
}

void PhysicsWorld::Attach(Collider& c, RigidBody& body) {
  c.waiting_ = false;
  c.body_ = &body;
  c.id_ = nextColliderId_++;
  // The shape is made now, but a solid one joins the compound only when RebuildBody runs before
  // the next step. Until then the collider already names the body's Bullet object.
  c.shape_ = MakeShape(c);
  body.members_.push_back(&c);
  if (c.isTrigger) {
    AddStandalone(c);
  } else {
    c.bulletObject_ = body.bulletBody_.get();
    // Several colliders may join between two steps; listing the body once gives one rebuild for
    // all of them.
    if (std::find(dirty_.begin(), dirty_.end(), &body) == dirty_.end()) dirty_.push_back(&body);
  }
}

void PhysicsWorld::AddStandalone(Collider& c) {
  c.ownObject_.reset(new btCollisionObject());
  btCollisionObject* obj = c.ownObject_.get();
  obj->setCollisionShape(c.shape_.get());
  obj->setUserPointer(&c);
  // PairFilter compares this index: a body's trigger carries the body's id and so never pairs with
  // that body, while 0 marks a static.
  obj->setUserIndex(c.body_ ? c.body_->bodyId_ : 0);
  obj->setFriction(c.friction);
  obj->setRestitution(c.restitution);
  obj->setWorldTransform(ColliderWorldTransform(c));
  int flags = c.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  // A body's trigger is moved by its object, so it is kinematic, stays awake and is in the moving
  // group, which lets it meet statics as well as other bodies.
  if (c.body_) {
    obj->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    obj->setActivationState(DISABLE_DEACTIVATION);
    world_->addCollisionObject(obj, kMovingGroup, kMovingMask);
  } else {
    obj->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
    // Bullet skips a pair when both objects are inactive, and a sleeping static also drops out of
    // the box refresh of each step; SyncBeforeStep refreshes it when it moves.
    obj->setActivationState(ISLAND_SLEEPING);
    world_->addCollisionObject(obj, kStaticGroup, kStaticMask);
  }
  c.bulletObject_ = obj;
  c.syncedPose_ = c.Object().PoseVersion();
  c.slot_ = static_cast<int>(standalone_.size());
  standalone_.push_back(&c);
}

void PhysicsWorld::RemoveFromBullet(Collider& c) {
  if (c.slot_ >= 0) {
    world_->removeCollisionObject(c.ownObject_.get());
    c.ownObject_.reset();
    // Removal swaps with the last entry: taking slot 1 out of four moves the entry from slot 3 to
    // 1 and corrects its slot_. When c is itself the last, it is swapped with itself, so its slot_
    // may be set to -1 only after this.
    standalone_[c.slot_] = standalone_.back();
    standalone_[c.slot_]->slot_ = c.slot_;
    standalone_.pop_back();
    c.slot_ = -1;
  }
  if (RigidBody* body = c.body_) {
    std::erase(body->members_, &c);
    if (!c.isTrigger && std::find(dirty_.begin(), dirty_.end(), body) == dirty_.end())
      dirty_.push_back(body);
    // The compound still points at the shape: take it out before the shape goes.
    if (!c.isTrigger && body->compound_) body->compound_->removeChildShape(c.shape_.get());
  }
  c.shape_.reset();
  c.bulletObject_ = nullptr;
  c.body_ = nullptr;
}

// Ends the collider's pairs and clears its id. Each overlap becomes a Leave for DeliverLeaves,
// which looks at handles and not ids, hence the zeros; touches are dropped silently, as they have
// no end report.
void PhysicsWorld::Forget(Collider& c, std::vector<PairEvent>& leaves) {
  const uint64_t id = c.id_;
  for (auto it = overlaps_.begin(); it != overlaps_.end();) {
    if (it->first.first == id || it->first.second == id) {
      leaves.push_back({PairEvent::Leave, it->second.first, it->second.second, 0, 0});
      it = overlaps_.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(touching_, [id](const PairKey& k) { return k.first == id || k.second == id; });
  c.id_ = 0;
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  if (c.world_ != this) return;
  std::vector<PairEvent> leaves;
  // A waiting collider has no id, shape or pairs, so only its registration needs undoing.
  if (!c.waiting_) {
    Forget(c, leaves);
    RemoveFromBullet(c);
  }
  c.waiting_ = false;
  c.world_ = nullptr;
  // Handlers run last, when the collider is fully out: one that removes it again stops at the
  // world_ check above.
  DeliverLeaves(leaves);
}

void PhysicsWorld::AddBody(RigidBody& b) {
  if (b.world_ == this) return;
  b.world_ = this;
  b.bodyId_ = nextBodyId_++;
  // The compound starts empty and the body is not yet in Bullet's world. Being listed in dirty_
  // below gets both done before the next step.
  b.compound_.reset(new btCompoundShape(true));
  btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, b.compound_.get());
  b.bulletBody_.reset(new btRigidBody(info));
  btRigidBody* rb = b.bulletBody_.get();
  rb->setWorldTransform(BodyWorldTransform(b));
  rb->setInterpolationWorldTransform(rb->getWorldTransform());
  rb->setUserIndex(b.bodyId_);
  rb->setDamping(b.linearDamping, b.angularDamping);
  // Bodies never sleep unless they may: a parking scene has few of them, and
  // a sleeping body would stop its trigger zones and wheels from being
  // looked at.
  rb->setActivationState(b.sleeps ? ACTIVE_TAG : DISABLE_DEACTIVATION);
  b.syncedPose_ = b.Object().PoseVersion();
  bodies_.push_back(&b);
  dirty_.push_back(&b);
  // Colliders that woke before their body was in the world join it now.
  std::vector<Collider*> colliders;
  b.Object().GetComponentsInChildren(colliders);
  // This has to come after the Bullet body and bodyId_ are made, since Attach hands both on. The
  // AttachedBody test leaves out colliders below that belong to a nearer body.
  for (Collider* c : colliders)
    if (c->world_ == this && c->waiting_ && c->AttachedBody() == &b) Attach(*c, b);
}

void PhysicsWorld::RemoveBody(RigidBody& b) {
  if (b.world_ != this) return;
  std::vector<PairEvent> leaves;
  // A copy, because RemoveFromBullet erases each collider from members_ during the loop.
  std::vector<Collider*> members = b.members_;
  for (Collider* c : members) {
    Forget(*c, leaves);
    RemoveFromBullet(*c);
    c->waiting_ = true;  // back in when the body is
  }
  // What works on the body leaves Bullet's world with it.
  std::erase_if(actions_, [&](const auto& a) {
    if (a.first == &b) world_->removeAction(a.second);
    return a.first == &b;
  });
  // The body leaves Bullet's world before it is freed, and the compound goes after the body that
  // points at it.
  if (b.inBullet_) world_->removeRigidBody(b.bulletBody_.get());
  b.bulletBody_.reset();
  b.compound_.reset();
  b.inBullet_ = false;
  b.members_.clear();
  b.world_ = nullptr;
  b.bodyId_ = 0;
  std::erase(bodies_, &b);
  // RemoveFromBullet marked the body dirty for each solid member; left in the list, the next step
  // would rebuild a body that has no Bullet object.
  std::erase(dirty_, &b);
  DeliverLeaves(leaves);
}

// Puts the body into Bullet's world, or back into it, with flags and mass that match kinematic_.
// These are set while it is out, because addRigidBody sorts bodies and gives them gravity by what
// it finds there.
void PhysicsWorld::InsertBody(RigidBody& b) {
  btRigidBody* rb = b.bulletBody_.get();
  btCompoundShape* compound = b.compound_.get();
  if (b.inBullet_) world_->removeRigidBody(rb);
  b.inBullet_ = false;
  // A body without solid colliders has nothing to collide with: it stays out.
  if (compound->getNumChildShapes() == 0) return;
  if (b.kinematic_) {
    rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb->setMassProps(0, btVector3(0, 0, 0));
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
  } else {
    rb->setCollisionFlags(rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // Bullet takes mass 0 as static, so a dynamic body gets at least 0.001.
    const float mass = std::max(b.mass, 0.001f);
    btVector3 inertia;
    compound->calculateLocalInertia(mass, inertia);
    rb->setMassProps(mass, inertia);
  }
  rb->updateInertiaTensor();
  world_->addRigidBody(rb, kMovingGroup, kMovingMask);
  // Bullet puts a body with mass 0 to sleep as it is added, so the wanted state is set again
  // afterwards.
  rb->setActivationState(b.sleeps ? ACTIVE_TAG : DISABLE_DEACTIVATION);
  b.inBullet_ = true;
}

void PhysicsWorld::RebuildBody(RigidBody& b) {
  btRigidBody* rb = b.bulletBody_.get();
  BulletPtr<btCompoundShape> compound(new btCompoundShape(true));
  const SceneObject& o = b.Object();
  const Quat inv = o.WorldRotation().Inverse();
  const Vec3 origin = o.WorldPosition();
  Collider* first = nullptr;
  for (Collider* c : b.members_) {
    if (c->isTrigger) continue;
    if (!first) first = c;
    const SceneObject& co = c->Object();
    // Child positions are relative to the centre of mass in the body's frame. An unrotated body at
    // (10, 0, 0) with centerOfMass (0, 0.5, 0) and a collider centre at (12, 1, 0) gives (2, 0.5,
    // 0). The result holds until the next rebuild.
    Vec3 local = inv.Rotate(co.TransformPoint(c->center) - origin) - b.centerOfMass;
    btTransform t(ToBt(inv * co.WorldRotation()), ToBt(local));
    compound->addChildShape(t, c->shape_.get());
    c->bulletObject_ = rb;
  }
  if (b.inBullet_) world_->removeRigidBody(rb);
  b.inBullet_ = false;
  rb->setCollisionShape(compound.get());
  // Bullet keeps friction and restitution per object, not per child, so the first solid member
  // speaks for the whole body. Without one the pointer is null and InsertBody leaves the body out.
  rb->setUserPointer(first);
  if (first) {
    rb->setFriction(first->friction);
    rb->setRestitution(first->restitution);
  }
  b.compound_ = std::move(compound);  // the old one goes: nothing points at it now
  InsertBody(b);
}

void PhysicsWorld::KinematicChanged(RigidBody& b) {
  if (b.world_ != this) return;
  btRigidBody* rb = b.bulletBody_.get();
  rb->setLinearVelocity(btVector3(0, 0, 0));
  rb->setAngularVelocity(btVector3(0, 0, 0));
  // Bullet wants a body out of the world while it changes between kinds.
  InsertBody(b);
}

void PhysicsWorld::Teleported(RigidBody& b) {
  if (b.world_ != this) return;
  btRigidBody* rb = b.bulletBody_.get();
  rb->setWorldTransform(BodyWorldTransform(b));
  // Bullet derives a kinematic body's velocity from the gap between this transform and the current
  // one; setting both keeps the jump from counting as speed.
  rb->setInterpolationWorldTransform(rb->getWorldTransform());
  rb->setLinearVelocity(btVector3(0, 0, 0));
  rb->setAngularVelocity(btVector3(0, 0, 0));
  rb->clearForces();
  rb->activate(true);
  // Recorded so that SyncBeforeStep does not take the teleport for a new move.
  b.syncedPose_ = b.Object().PoseVersion();
}

void PhysicsWorld::AddAction(RigidBody& body, btActionInterface& action) {
  if (body.world_ != this) return;
  actions_.emplace_back(&body, &action);
  world_->addAction(&action);
}

void PhysicsWorld::RemoveAction(btActionInterface& action) {
  // After RemoveBody has dropped the action, neither list holds it and this call changes nothing.
  std::erase_if(actions_, [&](const auto& a) { return a.second == &action; });
  world_->removeAction(&action);
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::SyncBeforeStep() {
  std::vector<RigidBody*> dirty;
  dirty.swap(dirty_);
  for (RigidBody* b : dirty) RebuildBody(*b);

  for (Collider* c : standalone_) {
    const uint64_t v = c->Object().PoseVersion();
    if (v == c->syncedPose_) continue;
    c->syncedPose_ = v;
    btCollisionObject* obj = c->ownObject_.get();
    btCollisionShape* shape = c->shape_.get();
    const btVector3 scale = ToBt(AbsScale(c->Object()));
    if (shape->getLocalScaling() != scale) shape->setLocalScaling(scale);
    obj->setWorldTransform(ColliderWorldTransform(*c));
    // Body triggers are awake and get their box from the step itself; a sleeping static needs it
    // done here.
    if (!c->body_) world_->updateSingleAabb(obj);
  }

  for (RigidBody* b : bodies_) {
    const uint64_t v = b->Object().PoseVersion();
    if (v == b->syncedPose_) continue;
    b->syncedPose_ = v;
    btRigidBody* rb = b->bulletBody_.get();
    // For a kinematic body the interpolation transform stays at the old pose, so a move of 0.1 m
    // in a step of 0.02 s reads as 5 m/s.
    rb->setWorldTransform(BodyWorldTransform(*b));
    // A kinematic body's velocity comes from the move; a dynamic one that game
    // code placed elsewhere simply continues from there, awake.
    if (!b->kinematic_) rb->setInterpolationWorldTransform(rb->getWorldTransform());
    rb->activate(true);
  }
}

void PhysicsWorld::WriteBack() {
  for (RigidBody* b : bodies_) {
    // A resting body has not moved.
    if (!b->inBullet_ || b->kinematic_ || !b->bulletBody_->isActive()) continue;
    const btTransform& t = b->bulletBody_->getWorldTransform();
    const Quat r = FromBt(t.getRotation());
    // Takes the turned offset off again: a centre of mass at height 1.5 with centerOfMass (0, 0.5,
    // 0) and no rotation puts the object at 1.0.
    b->Object().SetWorldPose(FromBt(t.getOrigin()) - r.Rotate(b->centerOfMass), r);
    // Without this the next sync would see the write as a move by game code and wake the body
    // every step, so it could never come to rest.
    b->syncedPose_ = b->Object().PoseVersion();
  }
}

void PhysicsWorld::FixedStep(float dt) {
  SyncBeforeStep();
  // With 0 substeps Bullet advances once by the whole dt and saves up no time of its own.
  world_->stepSimulation(dt, 0, dt);
  ++steps_;
  WriteBack();
  std::vector<PairEvent> events;
  // All events are collected before the first handler runs, so handlers may add or remove
  // colliders without disturbing the walk over Bullet's contacts.
  Gather(events);
  Deliver(events);
}

// Reduces contact points to one entry per collider pair and compares them with the last step.
// Events go out as Leave, Enter, Stay, then Touch, so a pair that enters also gets a Stay in the
// same step; within a kind they follow the ids.
void PhysicsWorld::Gather(std::vector<PairEvent>& events) {
  std::map<PairKey, std::pair<Handle<Collider>, Handle<Collider>>> now;
  std::set<PairKey> touching;
  std::map<PairKey, PairEvent> touches;
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      Collider* a = ColliderOf(m->getBody0(), pt.m_index0);
      Collider* b = ColliderOf(m->getBody1(), pt.m_index1);
      if (!a || !b || a == b || !a->id_ || !b->id_) continue;
      const bool swap = a->id_ > b->id_;
      // Ids 7 and 4 give the key {4, 7} whichever way Bullet orders them. Only the key is sorted;
      // a and b keep Bullet's order, which the normal depends on.
      const PairKey key = swap ? PairKey{b->id_, a->id_} : PairKey{a->id_, b->id_};
      if (a->isTrigger || b->isTrigger) {
        // Bullet also keeps points that are close but still apart, with a positive distance; those
        // do not count as an overlap.
        if (pt.getDistance() <= 0 && !now.count(key))
          now.emplace(key, std::pair{Handle(a), Handle(b)});
        continue;
      }
      // A touch begins with a real overlap and lasts while Bullet keeps any
      // point of the pair, so resting contacts do not flicker.
      if (touching_.count(key)) {
        // Carried over without an event: OnContact is called when a touch begins, not while it
        // lasts.
        touching.insert(key);
      } else if (pt.getDistance() <= 0 || touching.count(key)) {
        touching.insert(key);
        auto [it, fresh] = touches.try_emplace(key);
        PairEvent& e = it->second;
        if (fresh) {
          e = {PairEvent::Touch, a, b, a->id_, b->id_};
          e.point = FromBt(pt.getPositionWorldOnB());
          e.normal = FromBt(pt.m_normalWorldOnB);
        }
        // Point and normal come from the first point counted, while impulses add up: points with
        // 2, 3 and 1 report 6.
        e.impulse += pt.getAppliedImpulse();
      }
    }
  }
  // Only pairs that moved apart are found here; Forget has already taken out those of colliders
  // that left.
  for (auto& [key, pair] : overlaps_)
    if (!now.count(key))
      events.push_back(
          {PairEvent::Leave, pair.first, pair.second, IdOf(pair.first), IdOf(pair.second)});
  for (auto& [key, pair] : now)
    if (!overlaps_.count(key))
      events.push_back(
          {PairEvent::Enter, pair.first, pair.second, IdOf(pair.first), IdOf(pair.second)});
  for (auto& [key, pair] : now)
    events.push_back(
        {PairEvent::Stay, pair.first, pair.second, IdOf(pair.first), IdOf(pair.second)});
  for (auto& [key, e] : touches) events.push_back(e);
  overlaps_.swap(now);
  touching_.swap(touching);
}

uint64_t PhysicsWorld::IdOf(const Handle<Collider>& h) {
  Collider* c = h.Get();
  return c ? c->id_ : 0;
}

bool PhysicsWorld::InWorld(const Handle<Collider>& h, uint64_t id) const {
  Collider* c = h.Get();
  // A collider that left and came back has a new id, say 9 instead of 5, so events made for 5 no
  // longer reach it.
  return c && id != 0 && c->id_ == id && c->world_ == this;
}

namespace {
template <class Call>
void ToComponents(SceneObject& object, Call call) {
  // By index: a handler may add components to the object it is on.
  for (size_t i = 0; i < object.Components().size(); ++i) {
    Component* c = object.Components()[i].get();
    if (c->Started() && c->IsActiveAndEnabled()) call(*c);
  }
}
}  // namespace

void PhysicsWorld::Deliver(const std::vector<PairEvent>& events) {
  for (const PairEvent& e : events) {
    for (int side = 0; side < 2; ++side) {
      const Handle<Collider>& self = side == 0 ? e.a : e.b;
      const Handle<Collider>& other = side == 0 ? e.b : e.a;
      const uint64_t selfId = side == 0 ? e.idA : e.idB;
      const uint64_t otherId = side == 0 ? e.idB : e.idA;
      // Checked before every call: a handler may have taken either out.
      auto live = [&] { return InWorld(self, selfId) && InWorld(other, otherId); };
      // Ends this event only; the next one is still delivered.
      if (!live()) break;
      SceneObject& to = self->Object();
      ToComponents(to, [&](Component& c) {
        if (!live()) return;
        switch (e.kind) {
          case PairEvent::Leave:
            c.OnTriggerLeave(*other);
            break;
          case PairEvent::Enter:
            c.OnTriggerEnter(*other);
            break;
          case PairEvent::Stay:
            c.OnTriggerStay(*other);
            break;
          case PairEvent::Touch: {
            // The stored normal points from b to a and is turned round for b. For a box a on
            // ground b, the box sees (0, 1, 0) and the ground (0, -1, 0).
            Contact contact{self.Get(), other.Get(), e.point, side == 0 ? e.normal : -e.normal,
                            e.impulse};
            c.OnContact(contact);
            break;
          }
        }
      });
    }
  }
}

void PhysicsWorld::DeliverLeaves(const std::vector<PairEvent>& leaves) {
  // While the scene is unloading nobody is left to care.
  if (scene_.Unloading()) return;
  for (const PairEvent& e : leaves) {
    for (int side = 0; side < 2; ++side) {
      const Handle<Collider>& self = side == 0 ? e.a : e.b;
      const Handle<Collider>& other = side == 0 ? e.b : e.a;
      // InWorld would refuse these, since the leaving collider has lost its id, so it is enough
      // that both still exist.
      if (!self || !other) break;
      ToComponents(self->Object(), [&](Component& c) {
        if (self && other) c.OnTriggerLeave(*other);
      });
    }
  }
}

// ---------------------------------------------------------------- queries

namespace {
// Also keeps which child of a compound body it hit.
struct ChildRay : SolidRay {
  using SolidRay::SolidRay;
  int child = -1;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    // For a compound, Bullet passes the child's index in m_triangleIndex. Without shape info -1 is
    // kept, which ColliderOf reads as no child.
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return SolidRay::addSingleResult(r, normalInWorld);
  }
};
}  // namespace

// Does not sync first, so a static moved by its transform is hit at its old place until the next
// FixedStep. On a miss, hit is left untouched.
bool PhysicsWorld::Raycast(Vec3 from, Vec3 direction, float maxDistance, RaycastHit& hit) {
  const Vec3 dir = Normalized(direction);
  const btVector3 a = ToBt(from), b = ToBt(from + dir * maxDistance);
  ChildRay ray(a, b);
  world_->rayTest(a, b, ray);
  if (!ray.hasHit()) return false;
  hit.collider = ColliderOf(ray.m_collisionObject, ray.child);
  hit.point = FromBt(ray.m_hitPointWorld);
  hit.normal = FromBt(ray.m_hitNormalWorld);
  // The fraction runs from 0 to 1 along the ray: 0.25 of 20 m is 5 m.
  hit.distance = ray.m_closestHitFraction * maxDistance;
  return hit.collider != nullptr;
}

}  // namespace ts
