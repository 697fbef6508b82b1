/*
 * Pedal, gear and steering events only store driving values here; the frame step hands them to the
 * vehicle's controller. A start routine applies the stored control scheme first and looks for the
 * vehicle about 0.3 seconds later, and until it is found the frame step does nothing. The scheme
 * decides who owns the steering value: button events under 0, while the wheel under 1 and the tilt
 * under 2 overwrite it each frame.
 */
#include "vehicle/car_input.h"

#include <algorithm>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/decimal_text.h"
#include "platform/core/log.h"
#include "platform/device/device_services.h"
#include "platform/input/input_state.h"
#include "platform/prefs/pref_store.h"
#include "state/pref_keys.h"
#include "state/sound_manager.h"

namespace ts {

namespace {

void ShowIf(const Handle<SceneObject>& object, bool show) {
  if (object) object->SetActive(show);
}

void ClickSound() {
  // A scene without a sound player stays playable, just silent.
  if (SoundManager::instance) SoundManager::instance->ButtonClickSound();
}

}  // namespace

void CarInput::OnWake() { instance = this; }

void CarInput::OnStart() { StartRoutine(FindVehicle()); }

Routine CarInput::FindVehicle() {
  co_await WaitSeconds{0.03};
  // A stored scheme other than 0, 1 or 2 matches none of the checks below, so the controls stay as
  // the scene has them and steering is left to the button events.
  controllType = 0;
  // The menus of some levels pick a scheme when they start, just before this.
  if (Prefs().GetInt(pref_keys::kDrivingScheme) == 0) ApplyScheme(0);
  if (Prefs().GetInt(pref_keys::kDrivingScheme) == 1) ApplyScheme(1);
  if (Prefs().GetInt(pref_keys::kDrivingScheme) == 2) ApplyScheme(2);
  co_await WaitSeconds{0.3};
  SceneObject* player = FindWithTag("Player");
  VehicleController* controller = player ? player->GetComponent<VehicleController>() : nullptr;
  if (!controller) {
    Log::Write("CarInput: no vehicle tagged Player with a vehicle controller");
    co_return;
  }
  carController = controller;
  started = true;
  reverseAlarm = controller->reverseAlarm;
}

void CarInput::OnFrame() {
  if (!started || !carController) return;
  // The share of the gap to the new tilt closed this frame: with accelSmooth 0.5, a 0.02 second
  // frame closes 4 percent. The cap at 1 keeps a long frame from overshooting, and a smoothing
  // time of 0 follows the tilt at once.
  float t = accelSmooth > 0 ? std::min(Time().Delta() / accelSmooth, 1.0f) : 1.0f;
  curAc = Lerp(curAc, Device().Acceleration() - zeroAc, t);
  // With the default sensibility of 10, a smoothed tilt of 0.05 from the zero position steers by
  // half, and 0.1 or more gives full lock.
  GetAxisH = std::clamp(curAc.x * accelSensibility, -1.0f, 1.0f);
  if (controllType == 1 && SW) SteerInput = SW->Value();
  if (controllType == 2) SteerInput = GetAxisH;
  carController->Drive(SteerInput, ThrottleInput, BrakeInput, HandBrakeInput, isReverseTemp);
  if (Input().GetKey(Key::E)) {
    Log::Write("SteerInput: " + ShortestDecimal(SteerInput) + " ThrottleInput : " +
               ShortestDecimal(ThrottleInput) + "BrakeInput: " + ShortestDecimal(BrakeInput) +
               " HandBrakeInput : " + ShortestDecimal(HandBrakeInput) +
               " isReverseTemp : " + (isReverseTemp ? "True" : "False"));
  }
}

void CarInput::SetRearLights(float lightIntensity, float materialIntensity) {
  // Pedals pressed before the vehicle is found, or a vehicle without lamps,
  // only change the driving values.
  if (!carController) return;
  auto& lights = carController->rearLights;
  for (size_t i = 0; i < 2 && i < lights.size(); ++i)
    if (lights[i]) lights[i]->intensity = lightIntensity;
  if (carController->rearLightMaterial)
    carController->rearLightMaterial->SetFloat("_Intensity", materialIntensity);
}

// In reverse gear the drive goes out as a brake value of -1 with the reverse flag set, not as
// throttle. Both directions let go of the hand brake, which releasing the pedal had set.
void CarInput::Throttle() {
  if (ReverseGear) {
    BrakeInput = -1;
    isReverseTemp = true;
    // The alarm is started only when silent, so a repeated press does not restart the sound.
    if (reverseAlarm && !reverseAlarm->IsPlaying()) reverseAlarm->Play();
  } else {
    ThrottleInput = 1;
    BrakeInput = 0;
  }
  HandBrakeInput = 0;
  SetRearLights(0, 0.1f);
}

void CarInput::ThrottleRalease() {
  ThrottleInput = 0;
  BrakeInput = 0;
  if (reverseAlarm && reverseAlarm->IsPlaying()) reverseAlarm->Stop();
  // A released accelerator holds the vehicle where it stands.
  HandBrakeInput = 1;
  SetRearLights(1, 0.4343f);
  // Only the drive flag is cleared; ReverseGear keeps its state, so the next press of the
  // accelerator reverses again.
  isReverseTemp = false;
}

// The pedal acts through the hand brake value and leaves BrakeInput alone, since that one carries
// the reverse drive.
void CarInput::Brake(bool press) {
  if (press) {
    HandBrakeInput = 1;
    SetRearLights(1, 0.4343f);
  } else {
    HandBrakeInput = 0;
    SetRearLights(0, 0.1f);
  }
}

void CarInput::HandBrake(bool press) { HandBrakeInput = press ? 1.0f : 0.0f; }

void CarInput::ToggleReverse() {
  ClickSound();
  ReverseGear = !ReverseGear;
  if (ReverseTarget) ReverseTarget->sprite = ReverseGear ? ReverseSprite_R : ReverseSprite_D;
}

void CarInput::Steer(bool left) { SteerInput = left ? -1.0f : 1.0f; }

void CarInput::SteerRelease() { SteerInput = 0; }

void CarInput::ResetAxes() {
  // The way the phone is held now becomes the neutral position, and clearing the smoothed value
  // drops any steering left from the old one.
  zeroAc = Device().Acceleration();
  curAc = {};
}

// Tilt hides both the arrows and the wheel and swaps in its own brake. The choice is not stored
// here; the public setters do that before calling.
void CarInput::ApplyScheme(int scheme) {
  ShowIf(arrowControlls, scheme == 0);
  ShowIf(steeringWheelControll, scheme == 1);
  ShowIf(NormalBreak, scheme != 2);
  ShowIf(TiltBreak, scheme == 2);
  controllType = scheme;
}

void CarInput::SetButtonControls() {
  Prefs().SetInt(pref_keys::kDrivingScheme, 0);
  ApplyScheme(0);
}

void CarInput::SetSteerControls() {
  Prefs().SetInt(pref_keys::kDrivingScheme, 1);
  ApplyScheme(1);
}

void CarInput::SetTiltControls() {
  Prefs().SetInt(pref_keys::kDrivingScheme, 2);
  ApplyScheme(2);
}

void CarInput::SteerControlerBtn() {
  steerToggle = !steerToggle;
  bool in = steerToggle;
  if (SteerControllerBar) {
    SteerControllerBar->SetBool("in", in);
    SteerControllerBar->SetBool("out", !in);
  }
  if (SteerControllerBtn) {
    SteerControllerBtn->SetBool("in", in);
    SteerControllerBtn->SetBool("out", !in);
  }
}

}  // namespace ts
