#pragma once
// The camera button of a level: cycles through the vehicle's orbit and top
// views and any further cameras of the scene. The top view is handed the
// places it keeps in the picture.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/render/camera.h"

namespace ts {

class CameraManager : public Component {
 public:
  TS_COMPONENT(CameraManager)

  std::vector<Handle<Camera>> Cams;
  int CameraID = 0;
  // What the vehicle's top view frames besides the vehicle: the scene's
  // parking places or finish lines (the hidden ones of other levels count
  // for nothing).
  std::vector<Handle<SceneObject>> framed;

  void NextCam();

  void OnStart() override;

 private:
  Routine PickUpVehicleCameras();
};

}  // namespace ts
