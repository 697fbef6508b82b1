#pragma once
// The garage carousel of one vehicle family: one vehicle at a time on the
// display spot, stepped through with wrap-around and recorded under the
// family's chosen-vehicle key. A car garage also has prices: a vehicle whose
// price is 0 is owned, one bought with coins keeps the owned marker 2772
// under "Jeep" and its index, and only an owned car can be selected. A bus
// or truck garage only browses.

#include <cstdint>
#include <string>
#include <vector>

#include "garage/timed_message.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/prefab.h"
#include "platform/core/scene_object.h"
#include "platform/ui/label.h"
#include "state/vehicle_type.h"

namespace ts {

class Garage : public Component {
 public:
  TS_COMPONENT(Garage)

  static constexpr int32_t kOwnedMarker = 2772;
  // The owned markers "Jeep0" to "Jeep4" cover five vehicles, so the carousel
  // holds the first five of `cars` at most.
  static constexpr int32_t kMostVehicles = 5;

  std::vector<Prefab> cars;     // index = vehicle index; each tagged "Player"
  Handle<SceneObject> point;    // the display spot
  std::vector<int32_t> Values;  // price of each vehicle; 0 = owned (changes as cars are bought)
  Handle<SceneObject> Lock;
  Handle<SceneObject> Buy;
  Handle<SceneObject> PriceContainer;

 private:
  int32_t ID = 0;

 public:
  Handle<Label> TotalScore;
  Handle<Label> CarValue;
  VehicleType vType = VehicleType::Car;
  Handle<SceneObject> CongratsDialoge;
  Handle<SceneObject> NotEnoughMoney;
  // The name of the vehicle on show, and a short line after a car is
  // selected; either may be empty.
  Handle<Label> carName;
  Handle<TimedMessage> selectedMessage;

  void NextCar();
  void PrevCar();
  void SelectCar();
  void BuyCar();
  void ok();
  void NotNow();

  int32_t Shown() const { return ID; }

  void OnStart() override;
  void OnFrame() override;

 private:
  int32_t Count() const;
  int32_t Price() const;
  // The price on show: "Owned" for a car already bought.
  std::string PriceText() const;
  void Step(int32_t index);
  void ShowVehicle();
  void ApplyLock();
};

}  // namespace ts
