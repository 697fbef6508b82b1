#pragma once
// The player's driving input: turns the on-screen pedals, gear button, arrows,
// steering wheel or the phone's tilt into the five values that drive the
// vehicle, and hands them to its controller every frame.

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"
#include "platform/core/vector_math.h"
#include "platform/render/animator.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/steering_wheel.h"
#include "platform/vehicle/vehicle_controller.h"

namespace ts {

class CarInput : public Component {
 public:
  TS_COMPONENT(CarInput)

  Handle<VehicleController> carController;
  Handle<SteeringWheel> SW;
  float SteerInput = 0;
  float ThrottleInput = 0;
  float BrakeInput = 0;
  float HandBrakeInput = 0;
  bool started = false;
  SpriteRef ReverseSprite_D;
  SpriteRef ReverseSprite_R;
  Handle<Image> ReverseTarget;
  Handle<AudioSource> reverseAlarm;
  bool isReverseTemp = false;
  Handle<SceneObject> arrowControlls;
  Handle<SceneObject> steeringWheelControll;
  int controllType = 0;
  Vec3 zeroAc{};
  Vec3 curAc{};
  float accelSensibility = 10;
  float accelSmooth = 0.5f;
  float GetAxisH = 0;
  Handle<SceneObject> Controls;
  bool standaloneMode = false;
  Handle<SceneObject> NormalBreak;
  Handle<SceneObject> TiltBreak;
  Handle<Label> collisionValue;
  Handle<Animator> SteerControllerBtn;
  Handle<Animator> SteerControllerBar;
  // The running level's input; set when it wakes, empty once it is destroyed.
  static inline Handle<CarInput> instance;
  bool steerToggle = false;
  bool ReverseGear = false;
  float velocityRef = 0;

  void Throttle();
  void ThrottleRalease();
  void Brake(bool press);
  void HandBrake(bool press);
  void ToggleReverse();
  void Steer(bool left);
  void SteerRelease();
  void ResetAxes();
  void SetButtonControls();
  void SetSteerControls();
  void SetTiltControls();
  void SteerControlerBtn();

  void OnWake() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  Routine FindVehicle();
  void ApplyScheme(int scheme);
  void SetRearLights(float lightIntensity, float materialIntensity);
};

}  // namespace ts
