#include "vehicle/camera_manager.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/follow_camera.h"
#include "state/sound_manager.h"

namespace ts {

namespace {

Camera* CameraTagged(SceneObject* found) { return found ? found->GetComponent<Camera>() : nullptr; }

}  // namespace

void CameraManager::OnStart() { StartRoutine(PickUpVehicleCameras()); }

Routine CameraManager::PickUpVehicleCameras() {
  // Give the level set-up time to spawn the vehicle.
  co_await WaitSeconds{0.3};
  if (Cams.size() < 2) Cams.resize(2);
  if (Camera* orbit = CameraTagged(FindWithTag("Camera2")))
    Cams[0] = orbit;
  else
    Log::Write("Please add orbit view camera to car");
  if (Camera* top = CameraTagged(FindWithTag("Camera1")))
    Cams[1] = top;
  else
    Log::Write("Please add top view camera to car");
  for (auto& cam : Cams)
    if (FollowCamera* rig = cam ? cam->Object().GetComponent<FollowCamera>() : nullptr)
      if (rig->topView) rig->frame = framed;
  // A view chosen before the vehicle's cameras were there (the button pressed
  // at once) is shown now, rather than none at all.
  if (CameraID != 0 && CameraID < static_cast<int>(Cams.size()) && Cams[CameraID]) {
    for (auto& cam : Cams)
      if (cam) cam->SetEnabled(false);
    Cams[CameraID]->SetEnabled(true);
  }
}

void CameraManager::NextCam() {
  if (SoundManager::instance) SoundManager::instance->ButtonClickSound();
  int last = static_cast<int>(Cams.size()) - 1;
  // With three cameras the index runs 0, 1, 2, 0. An empty list makes `last` -1, so the index
  // stays 0 and the size check below switches nothing on.
  CameraID = CameraID >= last ? 0 : CameraID + 1;
  for (auto& cam : Cams)
    if (cam) cam->SetEnabled(false);
  if (CameraID < static_cast<int>(Cams.size()) && Cams[CameraID]) Cams[CameraID]->SetEnabled(true);
}

}  // namespace ts
