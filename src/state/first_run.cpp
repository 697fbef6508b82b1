/*
 * Seeds a preference store with default integers and repairs one half-seeded state. Both writers
 * read the "FirstRun" marker before anything else, then set their keys while a local
 * PrefTransaction is alive. The mend takes its list from MainMenuDefaults, so the set-up and the
 * repair share the same keys and values.
 */
#include "state/first_run.h"

#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/pref_transaction.h"
#include "state/pref_keys.h"
#include "state/vehicle_type.h"

namespace ts {
namespace {

constexpr int32_t kDone = 3;

}  // namespace

bool WriteFirstRunSetUp(PrefStore& prefs, const std::vector<PrefDefault>& defaults) {
  if (prefs.GetInt(pref_keys::kFirstRun) == kDone) return false;
  // Lives until the return, so the defaults and the marker fall inside one transaction; a key set
  // outside this scope would split them.
  PrefTransaction setUp(prefs);
  for (const PrefDefault& d : defaults) prefs.SetInt(d.key, d.value);
  prefs.SetInt(pref_keys::kFirstRun, kDone);
  return true;
}

std::vector<PrefDefault> MainMenuDefaults() {
  return {{std::string(pref_keys::kCarLevelNum), 1},   {std::string(pref_keys::kBusLevelNum), 1},
          {std::string(pref_keys::kTruckLevelNum), 1}, {std::string(pref_keys::kAmbientSound), 3},
          {std::string(pref_keys::kDrivingScheme), 1}, {std::string(pref_keys::kSea), 3},
          {OwnedVehicleKey(VehicleType::Car, 0), 3},   {OwnedVehicleKey(VehicleType::Bus, 0), 3},
          {OwnedVehicleKey(VehicleType::Truck, 0), 3}};
}

bool MendCutMainMenuSetUp(PrefStore& prefs) {
  if (prefs.GetInt(pref_keys::kFirstRun) != kDone) return false;
  // The defaults no choice of the player's writes: one of them there means
  // a set-up ran to its end, or left more than this fault does.
  for (std::string_view key :
       {pref_keys::kCarLevelNum, pref_keys::kBusLevelNum, pref_keys::kTruckLevelNum})
    if (prefs.HasKey(key)) return false;
  for (VehicleType family : {VehicleType::Car, VehicleType::Bus, VehicleType::Truck})
    if (prefs.HasKey(OwnedVehicleKey(family, 0))) return false;
  // With "FirstRun" 3 and only "AmbientSound" saved, 8 of the 9 defaults are gathered here, and
  // the stored sound value stays untouched.
  std::vector<PrefDefault> missing;
  for (PrefDefault& d : MainMenuDefaults())
    if (!prefs.HasKey(d.key)) missing.push_back(std::move(d));
  if (missing.empty()) return false;
  Log::Write("first run: the main menu's set-up was cut short by an earlier version; writing its " +
             std::to_string(missing.size()) + " missing defaults");
  PrefTransaction mend(prefs);
  for (const PrefDefault& d : missing) prefs.SetInt(d.key, d.value);
  return true;
}

}  // namespace ts
