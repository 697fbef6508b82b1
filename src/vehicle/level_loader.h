#pragma once
// Shows the chosen level layout of a vehicle-family level scene and sets the
// screen orientation; its CarLoader spawns the chosen vehicle.

#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/prefab.h"
#include "platform/core/scene_object.h"
#include "state/vehicle_type.h"

namespace ts {

class LevelLoader : public Component {
 public:
  TS_COMPONENT(LevelLoader)

  VehicleType vehicleType = VehicleType::Car;
  std::vector<Handle<SceneObject>> Levels;  // an empty entry: that layout did not load
  // The current car level number; outlives scene loads.
  static inline int levelno = 0;
  int vehicleno = 0;
  std::vector<Prefab> Cars;
  Handle<SceneObject> lanscapeCanvas;
  Handle<SceneObject> potraitCanvas;
  // The level board's timed pack ("Day_Car"): the level shown is the pack-2
  // level the board chose, "2Level" (it hands the same number over in
  // levelno), never the car family's "CarLevelID". A stored level the scene
  // lacks plays level 0 and is put right in "2Level", so the clock, the star
  // record and the pack pointer all follow the level shown.
  bool packTwo = false;
  // The random car level's draw when one is given (a replay plays the layout
  // its run drew); -1 draws one.
  int draw = -1;
  // The level root shown once it starts; -1 for none. `drew`: it was the
  // random level's draw.
  int shown = -1;
  bool drew = false;

  void OnStart() override;

 private:
  // Shows Levels[index]. An index the list lacks, an empty entry (a layout
  // that did not load) or a `why` given falls back to a real layout, with one
  // log line naming the key, its stored value and the layout shown instead.
  void ShowLevel(std::string_view key, int stored, int index, const char* why = nullptr);
  // The first layout present at or after `from`, wrapping round; -1: none.
  int Fallback(int from) const;
  void Show(int root);
  void ShowFamilyLevel();
  void ShowPackTwoLevel();
};

}  // namespace ts
