#pragma once
// The parking place of the jeep level: one trigger volume that the vehicle's
// six marker colliders must all be inside; then the place turns green, its bar
// fills, and a full bar wins the level and opens the next jeep level.

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"

namespace ts {

class ParkingM : public Component {
 public:
  TS_COMPONENT(ParkingM)

  bool t0 = false;
  bool t1 = false;
  bool t2 = false;
  bool t3 = false;
  bool tBack = false;
  bool tFront = false;
  Handle<Image> loadingImage;
  float targetAmount = 100;
  float speed = 25;

 private:
  float currentAmount = 0;

 public:
  Handle<SceneObject> canvas;
  Handle<SceneObject> Failed;
  Handle<SceneObject> Success;

  void bar();
  void TriggerEnd();
  bool AllFlagsSet() const { return t0 && t1 && t2 && t3 && tBack && tFront; }
  float Amount() const { return currentAmount; }
  bool Succeeded() const { return !playing_; }

  void OnStart() override;
  void OnFrame() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerLeave(Collider& other) override;

 private:
  void SetMarkers(const Collider& other, bool inside);
  void PaintPlace(Color color);
  void Complete();

  // True from the start until the level is won.
  bool playing_ = true;
};

}  // namespace ts
