#pragma once
// The vehicle's engine hum: louder and higher the faster the vehicle goes,
// silent while `soundOff` is set.

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace ts {

class EngineSound : public Component {
 public:
  TS_COMPONENT(EngineSound)

  bool soundOff = false;
  Handle<AudioSource> audioSource;  // plays the looping engine clip
  float idleVolume = 0.35f;         // standing still
  float topVolume = 1;              // at the vehicle's top speed
  float idlePitch = 0.8f;
  float topPitch = 1.6f;

  void OnFrame() override;
};

}  // namespace ts
