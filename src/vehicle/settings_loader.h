#pragma once
// Switches a level's ambient sound on or off as the player set it.

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"

namespace ts {

class SettingsLoader : public Component {
 public:
  TS_COMPONENT(SettingsLoader)

  Handle<AudioSource> AmbiantSound;
  Handle<MeshRenderer> Sea;
  Handle<Camera> mainCamera;

  void OnStart() override;
};

}  // namespace ts
