#include "level/parking_trigger.h"

#include <algorithm>
#include <string>

#include "level/level_objects.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/pref_transaction.h"
#include "state/level_number.h"
#include "state/pref_keys.h"
#include "vehicle/level_loader.h"

namespace ts {

namespace {
bool IsVehicleTag(const std::string& tag) { return tag == "Player" || tag == "Trailer"; }
// The highest level index of mode 2.
constexpr int kLastPackLevel = 19;
}  // namespace

void ParkingTrigger::OnStart() { currentAmount = 0; }

void ParkingTrigger::OnTriggerStay(Collider& other) {
  if (IsVehicleTag(other.Tag())) SetCorner(true);
  ParkingManager* manager = tManager.Get();
  // A lost level stays lost: a vehicle left standing in the place after a
  // time-out or a crash must not open the finish window and the next level.
  if (manager && manager->AllFlagsSet() && !manager->Failed() &&
      other.Object().CompareTag("Player")) {
    Log::Write("Parked");
    SetShown(manager->LBar, true);
    bar();
  }
}

void ParkingTrigger::OnTriggerLeave(Collider& other) {
  if (IsVehicleTag(other.Tag())) SetCorner(false);
  currentAmount = 0;
  if (tManager) SetShown(tManager->LBar, false);
}

void ParkingTrigger::bar() {
  ParkingManager* manager = tManager.Get();
  if (!manager) return;
  if (BarStep(currentAmount, targetAmount, speed, Time().Delta(), manager->Loadimg)) Complete();
}

void ParkingTrigger::Complete() {
  ParkingManager& manager = *tManager;
  // What the finish window pays as it opens, the win and the pack pointer
  // land in the store together.
  PrefTransaction win(Prefs());
  // The window says the level is won: it is, before any of its buttons can
  // reload the scene.
  manager.Finish();
  SetShown(manager.LBar, false);
  SetShown(manager.FinishMenu, true);
  SetShown(manager.Controller, false);
  PrefStore& prefs = Prefs();
  if (prefs.GetInt(pref_keys::kPack2Pointer) > kLastPackLevel - 1) {
    prefs.SetInt(pref_keys::kPack2Pointer, kLastPackLevel);
  } else {
    // Set, not raised: winning an earlier level again moves the pointer back.
    // Never past the pack's last level, whatever the level won: the pointer
    // holds 19 at most.
    const int unlocked = std::min(NextLevel(LevelLoader::levelno, "levelno"), kLastPackLevel);
    prefs.SetInt(pref_keys::kPack2Pointer, unlocked);
    Log::Write(std::to_string(unlocked) + "levelUnlock");
  }
}

void ParkingTrigger::SetCorner(bool covered) {
  ParkingManager* manager = tManager.Get();
  if (!manager) return;
  switch (tNum) {
    case 1:
      manager->t0 = covered;
      break;
    case 2:
      manager->t1 = covered;
      break;
    case 3:
      manager->t2 = covered;
      break;
    case 4:
      manager->t3 = covered;
      break;
    default:
      break;
  }
}

}  // namespace ts
