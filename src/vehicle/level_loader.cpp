/*
 * On start, a stored level number is turned into one entry of the layout list, which is then
 * activated, and the stored screen layout picks the orientation and its canvas. The timed pack and
 * the vehicle families take separate paths, but both end in the same activation step and share the
 * same search for a substitute layout. The family path leaves a bad stored number as it is, while
 * the pack path writes the corrected one back.
 */
#include "vehicle/level_loader.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/device/device_services.h"
#include "platform/prefs/pref_store.h"
#include "state/pref_keys.h"

namespace ts {

namespace {

constexpr int kLastFixedCarLevel = 54;
constexpr int kRandomCarLevel = 55;
constexpr int kLastRandomPick = 28;

}  // namespace

// The index must already lie within the list, as there is no check here; callers test it or take
// it from the fallback search.
void LevelLoader::Show(int root) {
  shown = root;
  if (const Handle<SceneObject>& object = Levels[static_cast<size_t>(root)])
    object->SetActive(true);
}

// With five entries and a start at 3, the order tried is 3, 4, 0, 1, 2. An empty list skips the
// loop, so the remainder is never taken by zero; the start must not be negative.
int LevelLoader::Fallback(int from) const {
  int count = static_cast<int>(Levels.size());
  for (int i = 0; i < count; ++i) {
    int at = (from + i) % count;
    if (Levels[static_cast<size_t>(at)]) return at;
  }
  return -1;
}

// A given reason forces the fallback path even when the index has a layout of its own.
void LevelLoader::ShowLevel(std::string_view key, int stored, int index, const char* why) {
  int count = static_cast<int>(Levels.size());
  if (!why && index >= 0 && index < count && Levels[static_cast<size_t>(index)]) {
    Show(index);
    return;
  }
  // A car level the list lacks keeps cycling through real layouts as the
  // player advances; anything else starts the player on the first one.
  int fallback =
      Fallback(vehicleType == VehicleType::Car && index > 0 ? index % std::max(count, 1) : 0);
  if (fallback < 0) {
    Log::Write(std::string(key) + " " + std::to_string(stored) +
               ": this scene has no level layouts");
    return;
  }
  std::string what = why ? why : "has no level layout " + std::to_string(index);
  Log::Write(std::string(key) + " " + std::to_string(stored) + " " + what + ", showing layout " +
             std::to_string(fallback));
  Show(fallback);
}

void LevelLoader::ShowPackTwoLevel() {
  PrefStore& prefs = Prefs();
  const int stored = prefs.GetInt(pref_keys::kPack2Level);
  int level = stored;
  const int count = static_cast<int>(Levels.size());
  if (level < 0 || level >= count || !Levels[static_cast<size_t>(level)]) {
    level = Fallback(0);
    if (level < 0) {
      Log::Write("2Level " + std::to_string(stored) + ": this scene has no level layouts");
      return;
    }
    Log::Write("2Level " + std::to_string(stored) + " is not a level here, playing level " +
               std::to_string(level));
    // Written back so that code reading the key later sees the level in play, while the log line
    // keeps the old value.
    prefs.SetInt(pref_keys::kPack2Level, level);
  }
  levelno = level;
  Show(level);
}

void LevelLoader::ShowFamilyLevel() {
  PrefStore& prefs = Prefs();
  levelno = prefs.GetInt(pref_keys::kCarLevelId, 0);
  if (vehicleType == VehicleType::Car) {
    if (levelno <= kLastFixedCarLevel) {
      ShowLevel(pref_keys::kCarLevelId, levelno, levelno);
    } else if (levelno == kRandomCarLevel) {
      // A preset draw is used only from 0 to 28; others, such as the default -1, ask the device
      // for a number. The level number stays 55 whichever layout is picked.
      const int pick =
          draw >= 0 && draw <= kLastRandomPick ? draw : Device().RandomInt(0, kLastRandomPick);
      drew = true;
      ShowLevel(pref_keys::kCarLevelId, levelno, pick);
    } else {
      ShowLevel(pref_keys::kCarLevelId, levelno, levelno, "is past the random level 55");
    }
  }
  if (vehicleType == VehicleType::Bus) {
    int bus = prefs.GetInt(pref_keys::kBusLevelId);
    ShowLevel(pref_keys::kBusLevelId, bus, bus);
  }
  if (vehicleType == VehicleType::Truck) {
    int truck = prefs.GetInt(pref_keys::kTruckLevelId);
    ShowLevel(pref_keys::kTruckLevelId, truck, truck);
  }
}

void LevelLoader::OnStart() {
  PrefStore& prefs = Prefs();
  if (packTwo)
    ShowPackTwoLevel();
  else
    ShowFamilyLevel();
  vehicleno = prefs.GetInt(pref_keys::kCarId);

  // A stored value other than 0 or 1 leaves both the orientation and the canvases as they are.
  if (prefs.GetInt(pref_keys::kScreenLayout) == 0) {
    Device().SetOrientation(ScreenOrientation::LandscapeLeft);
    if (lanscapeCanvas) lanscapeCanvas->SetActive(true);
  }
  if (prefs.GetInt(pref_keys::kScreenLayout) == 1) {
    Device().SetOrientation(ScreenOrientation::Portrait);
    if (potraitCanvas) potraitCanvas->SetActive(true);
  }
}

}  // namespace ts
