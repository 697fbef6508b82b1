#pragma once
// The player's choice for each parking aid (the guide lines, the proximity
// beeps, the parked cue): on in the first levels of every level list, on
// everywhere, or off. Kept in the preference store; a missing or unknown value
// is the first levels.

#include <string>
#include <string_view>

#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/prefs/pref_store.h"
#include "platform/vehicle/vehicle_controller.h"

namespace ts {

enum class ParkingAid { GuideLines = 0, ProximityBeeps = 1, ParkedCue = 2 };

class ParkingAidSettings {
 public:
  static constexpr int kAids = 3;
  static constexpr int kOff = 0;
  static constexpr int kFirstLevels = 1;
  static constexpr int kAlways = 3;
  // Levels 0, 1 and 2 of each list are the first levels.
  static constexpr int kFirstLevelCount = 3;

  static std::string_view Key(ParkingAid aid);  // "AidGuideLines", "AidBeeps", "AidParkedCue"
  static int Mode(const PrefStore& prefs, ParkingAid aid);
  // Whether the aid helps in a level: `firstLevel` when the level is one of
  // its list's first levels.
  static bool On(const PrefStore& prefs, ParkingAid aid, bool firstLevel);
  static bool IsFirstLevel(int levelIndex) {
    return levelIndex >= 0 && levelIndex < kFirstLevelCount;
  }
  // The settings row's steps: first levels, always, off, first levels again.
  static int Next(int mode);
  static std::string Text(int mode);  // "First levels", "Always", "Off"

  // The controller of the vehicle an aid of `self` helps now: `vehicle`, or
  // once empty the scene's object tagged "Player" (kept in `vehicle`), while
  // it is shown and still driven (the level has not stopped it) and the
  // player's setting puts the aid on; otherwise none.
  static VehicleController* Helped(const Component& self, Handle<SceneObject>& vehicle,
                                   ParkingAid aid, bool firstLevel);
};

}  // namespace ts
