#include "vehicle/level_loader.h"

#include <string>

#include "platform/core/log.h"
#include "platform/device/device_services.h"
#include "platform/prefs/pref_store.h"

namespace ts {

namespace {

constexpr int kLastFixedCarLevel = 54;
constexpr int kRandomCarLevel = 55;
constexpr int kLastRandomPick = 28;

void Show(const Handle<SceneObject>& object) {
  if (object) object->SetActive(true);
}

}  // namespace

void LevelLoader::ShowLevel(const char* key, int stored, int index) {
  int count = static_cast<int>(Levels.size());
  if (count == 0) {
    Log::Write(std::string(key) + " " + std::to_string(stored) +
               ": this scene has no level layouts");
    return;
  }
  if (index < 0 || index >= count) {
    // A car level the list lacks keeps cycling through real layouts as the
    // player advances; anything else starts the player on the first one.
    int fallback = vehicleType == VehicleType::Car && index > 0 ? index % count : 0;
    Log::Write(std::string(key) + " " + std::to_string(stored) + " has no level layout " +
               std::to_string(index) + ", showing layout " + std::to_string(fallback));
    index = fallback;
  }
  Show(Levels[index]);
}

void LevelLoader::OnStart() {
  PrefStore& prefs = Prefs();
  levelno = prefs.GetInt("CarLevelID", 0);
  vehicleno = prefs.GetInt("CarID");

  if (vehicleType == VehicleType::Car) {
    if (levelno <= kLastFixedCarLevel) {
      ShowLevel("CarLevelID", levelno, levelno);
    } else if (levelno == kRandomCarLevel) {
      ShowLevel("CarLevelID", levelno, Device().RandomInt(0, kLastRandomPick));
    } else {
      // Past the random level the car scene shows no layout at all; the game
      // never stores such a number, so say where the empty scene comes from.
      Log::Write("CarLevelID " + std::to_string(levelno) +
                 " is past the random level 55: no level shown");
    }
  }
  if (vehicleType == VehicleType::Bus) {
    int bus = prefs.GetInt("BusLevelID");
    ShowLevel("BusLevelID", bus, bus);
  }
  if (vehicleType == VehicleType::Truck) {
    int truck = prefs.GetInt("TruckLevelID");
    ShowLevel("TruckLevelID", truck, truck);
  }

  if (prefs.GetInt("control") == 0) {
    Device().SetOrientation(ScreenOrientation::LandscapeLeft);
    Show(lanscapeCanvas);
  }
  if (prefs.GetInt("control") == 1) {
    Device().SetOrientation(ScreenOrientation::Portrait);
    Show(potraitCanvas);
  }
}

}  // namespace ts
