#pragma once
// The pause menu of a parking level: pauses and resumes the game, retries the
// level and leaves for the garage, each with the shared button click.

#include <string>

#include "level/parking_manager.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/label.h"

namespace ts {

class PauseMen : public Component {
 public:
  TS_COMPONENT(PauseMen)

  Handle<ParkingManager> tManager;
  Handle<SceneObject> PauseMenu;
  Handle<SceneObject> controls;
  Handle<Label> LoadingText;
  Handle<Label> AllScore;
  std::string garageName = "Garage Bus";
  // The vehicle. It is spawned when the level is shown, which may come after
  // this menu starts, so an empty handle is filled as soon as it appears.
  Handle<SceneObject> PlayerCar;

  void Pause();
  void Resume();
  void Retry();
  void Exit();
  void SetFalse(SceneObject* target);
  void SetTrue(SceneObject* target);

  void OnStart() override;
  void OnFrame() override;

 private:
  void FindPlayer();
};

}  // namespace ts
