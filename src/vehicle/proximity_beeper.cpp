/*
 * Turns the gap at the leading bumper into sound and a small display, once a frame. OnFrame
 * settles first whether the aid applies and which way the vehicle is heading, then casts seven
 * rays, keeps the shortest hit and feeds it to BeepInterval. That result picks between silence,
 * spaced beeps and the unbroken tone. Quiet is the shared way back to silence, and sinceBeep_
 * carries the wait between beeps from frame to frame.
 */
#include "vehicle/proximity_beeper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"
#include "platform/vehicle/vehicle_controller.h"
#include "vehicle/car_input.h"
#include "vehicle/parking_aid_settings.h"

namespace ts {

namespace {

constexpr float kOutside = 0.05f;  // the feelers start just clear of the bumper

std::string Metres(float m) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f m", static_cast<double>(m));
  return buffer;
}

}  // namespace

float ProximityBeeper::BeepInterval(float metres, float range) {
  if (metres <= kSolidMetres) return 0;
  // The second test also keeps the division below from meeting a zero or negative span.
  if (metres >= range || range <= kSolidMetres) return kSilent;
  // With a range of 1.8 m, something at 1.05 m gives t = 0.75 / 1.5 = 0.5 and 0.45 s between
  // beeps.
  const float t = (metres - kSolidMetres) / (range - kSolidMetres);
  return kQuickest + (kSlowest - kQuickest) * t;
}

void ProximityBeeper::Tone(bool on) {
  AudioSource* source = tone.Get();
  if (!source || !source->clip) return;
  // OnFrame calls this again and again, so a tone already playing is left alone rather than
  // restarted.
  if (on && !source->IsPlaying()) source->Play();
  if (!on && source->IsPlaying()) source->Stop();
}

void ProximityBeeper::Quiet() {
  Tone(false);
  nearest_ = 1e9f;
  // Far above any interval, so the next thing to come in range beeps at once.
  sinceBeep_ = 1e9f;
  if (bar && bar->ActiveSelf()) bar->SetActive(false);
}

void ProximityBeeper::OnDisable() { Quiet(); }

void ProximityBeeper::OnFrame() {
  VehicleController* car =
      ParkingAidSettings::Helped(*this, vehicle, ParkingAid::ProximityBeeps, firstLevel);
  if (!car) {
    Quiet();
    return;
  }
  SceneObject* v = vehicle.Get();
  const VehicleTuning& t = car->tuning;
  range_ = range > 0 ? range : 1.2f + t.length / 7;
  const float speed = car->SpeedKmh();
  behind_ = (CarInput::instance && CarInput::instance->ReverseGear) || speed < -0.5f;

  // Feelers across the bumper at the height of a cone, straight out, and one
  // from each corner angled outwards.
  const Vec3 out = v->Forward() * (behind_ ? -1.0f : 1.0f);
  const Vec3 right = v->Right();
  const Vec3 bumper = v->WorldPosition() + out * (t.length * 0.5f + kOutside) +
                      v->Up() * std::min(0.45f, t.height * 0.35f);
  PhysicsWorld& physics = GetScene().System<PhysicsWorld>();
  nearest_ = 1e9f;
  const float half = t.width * 0.5f - 0.1f;
  for (int i = 0; i < 7; ++i) {
    Vec3 from = bumper, along = out;
    if (i < 5) {
      // Offsets run from -half to half in steps of half / 2: for half = 0.8 they are -0.8, -0.4,
      // 0, 0.4 and 0.8.
      from = bumper + right * (half * (static_cast<float>(i) - 2) * 0.5f);
    } else {
      const float side = i == 5 ? -1.0f : 1.0f;
      from = bumper + right * (side * half);
      along = Normalized(out * 0.82f + right * (side * 0.57f));  // about 35 degrees out
    }
    // The gap before the ray's start is added back, so a hit at the far end can reach range_ and
    // count as silent.
    RaycastHit hit;
    if (physics.Raycast(from, along, range_, hit))
      nearest_ = std::min(nearest_, hit.distance + kOutside);
  }

  const float interval = BeepInterval(nearest_, range_);
  if (interval == kSilent) {
    Quiet();
    return;
  }
  if (bar && !bar->ActiveSelf()) bar->SetActive(true);
  if (barFill) barFill->fillAmount = std::clamp(1 - nearest_ / range_, 0.0f, 1.0f);
  if (distanceText)
    distanceText->text = std::string(behind_ ? "Behind " : "Ahead ") + Metres(nearest_);

  // It sounds while the vehicle moves or the player drives it; standing
  // held, the bar alone shows how close it is.
  const bool driving = std::fabs(speed) > 0.5f || car->Throttle() > 0 || car->FootBrake() < 0;
  Tone(driving && interval == 0);
  AudioSource* source = beep.Get();
  if (!driving || interval == 0 || !source || !source->clip) {
    sinceBeep_ = 1e9f;
    return;
  }
  sinceBeep_ += Time().Delta();
  if (sinceBeep_ >= interval) {
    source->PlayOneShot(source->clip);
    sinceBeep_ = 0;
  }
}

}  // namespace ts
