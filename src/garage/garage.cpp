/*
 * In a car garage a price of 0 stands for ownership, and the lock, the price text and the
 * selection all go by Price(). OnStart turns the stored markers into zero prices, and BuyCar
 * stores the marker and zeroes the price in memory as well. NextCar and PrevCar work out a wrapped
 * index and leave the rest to Step, which stores it and replaces the object tagged "Player".
 * Count() bounds every index, so it has to be asked rather than the size of `cars`.
 */
#include "garage/garage.h"

#include <algorithm>
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/pref_transaction.h"
#include "state/first_run.h"
#include "state/pref_keys.h"
#include "state/sound_manager.h"

namespace ts {

namespace {

void Show(const Handle<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void Write(const Handle<Label>& label, std::string text) {
  if (label) label->text = std::move(text);
}

}  // namespace

// Seven vehicles with four prices count as four in a car garage, and as five in a bus or truck
// garage, where prices do not matter.
int32_t Garage::Count() const {
  size_t count = std::min(cars.size(), static_cast<size_t>(kMostVehicles));
  // A car without a price could be neither bought nor told apart from an owned one.
  if (vType == VehicleType::Car) count = std::min(count, Values.size());
  return static_cast<int32_t>(count);
}

std::string Garage::PriceText() const {
  return vType == VehicleType::Car && Price() == 0 ? "Owned" : std::to_string(Price());
}

// The 0 for an index without a price would read as owned; Count() keeps a car garage from reaching
// such an index.
int32_t Garage::Price() const {
  return ID >= 0 && ID < static_cast<int32_t>(Values.size()) ? Values[static_cast<size_t>(ID)] : 0;
}

void Garage::OnStart() {
  Audio().SetListenerPaused(false);
  PrefStore& prefs = Prefs();
  WriteFirstRunSetUp(prefs, {{OwnedVehicleKey(VehicleType::Car, 0), 3}});
  if (static_cast<int32_t>(cars.size()) > Count())
    Log::Write("garage: " + std::to_string(cars.size()) + " vehicles given, showing the first " +
               std::to_string(Count()));
  // Only a car garage resumes at the stored vehicle; the other families start at index 0.
  if (vType == VehicleType::Car) {
    ID = prefs.GetInt(pref_keys::kCarId);
    // The showroom and the truck menu share "CarID" and may have left an
    // index this garage lacks: show the first car, and leave the key as it
    // is until the player steps.
    if (ID < 0 || ID >= Count()) {
      Log::Write("garage: CarID " + std::to_string(ID) + " is no vehicle here, showing vehicle 0");
      ID = 0;
    }
  }
  ShowVehicle();
  Write(TotalScore, std::to_string(prefs.GetInt(pref_keys::kCash)));
  Write(CarValue, PriceText());  // the scene's price, before the markers
  // This must run before ApplyLock, which takes any price other than 0 as locked. Only the list in
  // memory changes, so the markers are applied again at each start.
  for (int32_t i = 0; i < kMostVehicles && i < static_cast<int32_t>(Values.size()); ++i)
    if (prefs.GetInt(OwnedJeepKey(i)) == kOwnedMarker) Values[static_cast<size_t>(i)] = 0;
  if (vType == VehicleType::Car) ApplyLock();
}

// Reading the balance every frame shows coins that were changed elsewhere without this component
// being told.
void Garage::OnFrame() { Write(TotalScore, std::to_string(Prefs().GetInt(pref_keys::kCash))); }

void Garage::NextCar() {
  PlayButtonClick();
  if (Count() == 0) return;
  Step(ID >= Count() - 1 ? 0 : ID + 1);
}

void Garage::PrevCar() {
  PlayButtonClick();
  if (Count() == 0) return;
  Step(ID <= 0 ? Count() - 1 : ID - 1);
}

void Garage::Step(int32_t index) {
  ID = index;
  if (IsFamily(vType)) Prefs().SetInt(ChosenVehicleKey(vType), ID);
  // Found and destroyed before the spawn, since the new vehicle carries the same tag.
  if (SceneObject* shown = FindWithTag("Player")) Destroy(*shown);
  ShowVehicle();
  if (vType == VehicleType::Car) ApplyLock();
  Write(CarValue, PriceText());
}

void Garage::ShowVehicle() {
  if (ID < 0 || ID >= Count()) return;
  const Vec3 at = point ? point->WorldPosition() : Vec3{};
  const Quat facing = point ? point->WorldRotation() : Quat{};
  Spawn(cars[static_cast<size_t>(ID)], at, facing);
  Write(carName, cars[static_cast<size_t>(ID)].Name());
}

void Garage::ApplyLock() {
  const bool locked = Price() != 0;
  Show(Lock, locked);
  Show(Buy, locked);
  Show(PriceContainer, locked);
}

void Garage::SelectCar() {
  PlayButtonClick();
  // In an empty garage ID is 0 and Count() is 0, so this returns before `cars` is indexed below.
  if (vType != VehicleType::Car || ID >= Count() || Price() != 0) return;
  Prefs().SetInt(pref_keys::kCarId, ID);
  if (selectedMessage) selectedMessage->Show(cars[static_cast<size_t>(ID)].Name() + " selected");
}

void Garage::BuyCar() {
  PlayButtonClick();
  if (vType != VehicleType::Car || ID >= Count()) return;
  const int32_t price = Price();
  // An owned car has nothing left to pay for (its buy button is hidden).
  if (price == 0) return;
  PrefStore& prefs = Prefs();
  const int32_t cash = prefs.GetInt(pref_keys::kCash);
  // Coins equal to the price are enough. With 1000 coins and a price of 400, the store gets 600
  // and the owned marker for this index.
  if (cash < price) {
    Show(NotEnoughMoney, true);
    return;
  }
  {
    PrefTransaction buy(prefs);
    prefs.SetInt(pref_keys::kCash, cash - price);
    prefs.SetInt(OwnedJeepKey(ID), kOwnedMarker);
  }
  Show(Lock, false);
  Show(Buy, false);
  Show(PriceContainer, false);
  // Zeroed before the text is written, because PriceText says "Owned" only once Price() is 0.
  Values[static_cast<size_t>(ID)] = 0;
  Write(CarValue, PriceText());
  Write(TotalScore, std::to_string(cash - price));
  Show(CongratsDialoge, true);
}

void Garage::ok() { Show(CongratsDialoge, false); }

void Garage::NotNow() { Show(NotEnoughMoney, false); }

}  // namespace ts
