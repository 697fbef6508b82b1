#pragma once
// The level list of one vehicle family: a button per level with its lock and
// best time, and the night toggle. Choosing an open level records it and swaps
// the list for the family's showroom on the same screen.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/label.h"
#include "platform/ui/toggle.h"
#include "state/vehicle_type.h"

namespace ts {

class LevelSelect : public Component {
 public:
  TS_COMPONENT(LevelSelect)

  std::vector<Handle<SceneObject>> Locks;  // index = level index
  // Open-level count at the last lock update: only levels below it can be chosen.
  int temp = 0;
  Handle<SceneObject> LevelSelectMenu;
  Handle<SceneObject> CarSelectMenu;
  Handle<Toggle> nightMode;
  std::vector<Handle<Label>> bestTime;  // index = level index
  VehicleType vehicleType = VehicleType::Car;

  void CheckLock();
  void LoadLevel(int id);
  // Stores the toggle 0.3 s later, as it stands then.
  void SetNightMode();
  Routine SaveNightMode();
  void WatchVideoBtn(int levelNumber);
  void SetVideoBtns();

  void OnEnable() override;
  void OnStart() override;

  // "07:05" from stored minutes and seconds.
  static std::string BestTimeText(float minutes, float seconds);

 private:
  void FillBestTimes();
};

}  // namespace ts
