#pragma once
// The showroom of one vehicle family: one vehicle on show at a time, stepped
// through with wrap-around, bought with coins, and selected to go on to the
// day-or-night screen. A car showroom hands each new car to the rim chooser.

#include <cstdint>
#include <string>
#include <vector>

#include "garage/ring_sport.h"
#include "garage/timed_message.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/prefab.h"
#include "platform/core/scene_object.h"
#include "platform/ui/label.h"
#include "state/vehicle_type.h"

namespace ts {

class CarSelect : public Component {
 public:
  TS_COMPONENT(CarSelect)

  std::vector<Prefab> cars;     // index = vehicle index
  Handle<SceneObject> point;    // the display spot
  std::vector<int32_t> Values;  // price of each vehicle
  Handle<SceneObject> Lock;
  Handle<SceneObject> Buy;

 private:
  int32_t ID = 0;

 public:
  Handle<Label> TotalScore;
  Handle<Label> CarValue;
  Handle<SceneObject> Loading;
  VehicleType vType = VehicleType::Car;
  Handle<RingSport> ringSport;
  std::string ModeSelectionSceneName;
  Handle<SceneObject> CongratsDialoge;
  Handle<Label> CongratsText;
  Handle<Label> totalCash;

 private:
  Handle<SceneObject> tempG;

 public:
  // Says so when the coins do not cover a price; may be empty.
  Handle<TimedMessage> coinsShort;
  Handle<Label> carName;  // the name of the vehicle on show; may be empty

  void NextCar();
  void PrevCar();
  void SelectCar();
  void BuyCar();
  void FreeCoinRewardedVideo();

  int32_t Shown() const { return ID; }
  bool ShownOwned() const;

  void OnStart() override;

 private:
  void Step(int32_t index);
  void ShowVehicle();
  void ApplyLock();
  void ShowPrice();
  std::string OwnedKey() const;
  int32_t Price() const;
  int32_t Count() const { return static_cast<int32_t>(cars.size()); }
};

}  // namespace ts
