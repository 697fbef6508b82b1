/*
 * Each frame turns the parent vehicle's speed into a share from 0 to 1 that sets the hum's volume
 * and pitch.
 */
#include "platform/vehicle/engine_sound.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/vehicle/vehicle_controller.h"

namespace ts {

void EngineSound::OnFrame() {
  AudioSource* source = audioSource.Get();
  if (!source) return;
  if (soundOff) {
    if (source->IsPlaying()) source->Stop();
    return;
  }
  float share = 0;
  if (auto* vehicle = Object().GetComponentInParent<VehicleController>()) {
    // The floor of 1 km/h keeps the division defined for a zero top speed; 20 of 40 km/h gives
    // 0.5, so pitch 1.2.
    const float top = std::max(vehicle->tuning.maxSpeedKmh, 1.0f);
    share = std::clamp(std::fabs(vehicle->SpeedKmh()) / top, 0.0f, 1.0f);
  }
  source->SetVolume(idleVolume + (topVolume - idleVolume) * share);
  source->SetPitch(idlePitch + (topPitch - idlePitch) * share);
  if (!source->IsPlaying()) {
    source->loop = true;
    source->Play();
  }
}

}  // namespace ts
