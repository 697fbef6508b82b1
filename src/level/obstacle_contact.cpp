#include "level/obstacle_contact.h"

#include <string>

#include "level/level_objects.h"
#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace ts {

namespace {
// The vehicle's colliders may sit on child objects of the body tagged "Player".
bool IsVehicle(const Collider& collider) {
  if (collider.Tag() == "Player") return true;
  RigidBody* body = collider.AttachedBody();
  return body && body->Object().CompareTag("Player");
}
}  // namespace

void ObstacleContact::OnStart() {
  if (SceneObject* holder = FindWithTag("Manager"))
    manager_ = holder->GetComponent<ParkingManager>();
}

void ObstacleContact::OnContact(const Contact& contact) {
  ParkingManager* manager = manager_.Get();
  if (!manager || !contact.other || !IsVehicle(*contact.other)) return;
  // Already lost through another obstacle in this step; the manager goes at
  // the end of the frame.
  if (manager->CollisionCount >= kLosingHit) return;
  const double now = Time().Now();
  if (counted_ && now - lastCounted_ < kQuietSeconds) return;
  counted_ = true;
  lastCounted_ = now;
  ++manager->CollisionCount;
  if (manager->AlarmSound) manager->AlarmSound->Play();
  if (manager->CollistionCountText)
    manager->CollistionCountText->text = std::to_string(manager->CollisionCount);
  if (manager->CollisionCount >= kLosingHit) {
    SetShown(manager->FailedMenu, true);
    OnLosingHit(*manager);
    Destroy(*manager);
  }
}

void ObstacleContact::OnLosingHit(ParkingManager&) {}

}  // namespace ts
