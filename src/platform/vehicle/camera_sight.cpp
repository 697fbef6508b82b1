#include "platform/vehicle/camera_sight.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/follow_camera.h"

namespace ts {
namespace {

// Colliders looked through at most this many times along one line.
constexpr int kMostPassed = 6;
constexpr float kStepPast = 0.02f;  // metres on past a collider looked through

}  // namespace

void CameraSight::OnWake() {
  if (FollowCamera* follow = Object().GetComponent<FollowCamera>()) {
    Handle<CameraSight> self(*this);
    follow->sight = [self](Vec3 from, Vec3 to) {
      CameraSight* sight = self.Get();
      return sight ? sight->Clear(from, to) : Distance(from, to);
    };
  }
}

float CameraSight::Clear(Vec3 from, Vec3 to) {
  const float range = Distance(from, to);
  if (range <= 0) return 0;
  const Vec3 along = (to - from) * (1 / range);
  PhysicsWorld& physics = GetScene().System<PhysicsWorld>();
  float travelled = 0;
  for (int i = 0; i < kMostPassed && travelled < range; ++i) {
    RaycastHit hit;
    if (!physics.Raycast(from + along * travelled, along, range - travelled, hit)) return range;
    // The vehicle's own body and whatever it tows are looked through.
    bool own = false;
    for (const SceneObject* o = hit.collider ? &hit.collider->Object() : nullptr; o && !own;
         o = o->Parent())
      own = std::find(seeThrough.begin(), seeThrough.end(), o->Tag()) != seeThrough.end();
    if (!own) return travelled + hit.distance;
    travelled += hit.distance + kStepPast;
  }
  return range;
}

}  // namespace ts
