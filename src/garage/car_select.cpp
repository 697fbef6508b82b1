/*
 * ID is the index of the vehicle on show, and the price and the storage keys are derived from it,
 * so OnStart settles it before anything is drawn. Stepping stores the new index, replaces the
 * object tagged "Player" and then refreshes the rims, the lock and the price. Ownership is not
 * cached: ShownOwned reads the marker 3 from the preference store each time, so the lock follows
 * what BuyCar has just written.
 */
#include "garage/car_select.h"

#include <string>

#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/pref_transaction.h"
#include "platform/vehicle/rim_set.h"
#include "state/first_run.h"
#include "state/pref_keys.h"
#include "state/sound_manager.h"

namespace ts {

namespace {

constexpr int kOwned = 3;

void Show(const Handle<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void Write(const Handle<Label>& label, std::string text) {
  if (label) label->text = std::move(text);
}

}  // namespace

void CarSelect::OnStart() {
  PrefStore& prefs = Prefs();
  WriteFirstRunSetUp(prefs, {{OwnedVehicleKey(VehicleType::Car, 0), kOwned},
                             {OwnedVehicleKey(VehicleType::Bus, 0), kOwned},
                             {OwnedVehicleKey(VehicleType::Truck, 0), kOwned}});
  if (!IsFamily(vType)) return;
  ID = prefs.GetInt(ChosenVehicleKey(vType));
  if (ID < 0 || ID >= Count()) {
    // A vehicle this showroom lacks (another menu shares "CarID"): show the
    // first one and record it, so the rims, the paint and the level all work
    // on the vehicle the player sees.
    ID = 0;
    if (Count() > 0) prefs.SetInt(ChosenVehicleKey(vType), ID);
  }
  ShowVehicle();
  Write(TotalScore, std::to_string(prefs.GetInt(pref_keys::kCash)));
  ShowPrice();
  ApplyLock();
}

void CarSelect::NextCar() {
  PlayButtonClick();
  if (Count() == 0) return;
  // The last index steps to 0: with five vehicles, 4 goes to 0 and 3 goes to 4.
  Step(ID >= Count() - 1 ? 0 : ID + 1);
}

void CarSelect::PrevCar() {
  PlayButtonClick();
  if (Count() == 0) return;
  Step(ID <= 0 ? Count() - 1 : ID - 1);
}

void CarSelect::Step(int32_t index) {
  if (!IsFamily(vType)) return;
  ID = index;
  Prefs().SetInt(ChosenVehicleKey(vType), ID);
  // The old vehicle is looked up before the new one is spawned; afterwards the tag could just as
  // well find the new one.
  if (SceneObject* shown = FindWithTag("Player")) Destroy(*shown);
  ShowVehicle();
  // The chooser keeps its own car index and rim set. Both must be replaced before LoadRings, which
  // reads the choice stored for carID and puts it on carRings.
  if (vType == VehicleType::Car && ringSport && tempG) {
    ringSport->carID = ID;
    ringSport->carRings = tempG->GetComponent<RimSet>();
    ringSport->LoadRings();
    ringSport->CheakLocks();
  }
  ApplyLock();
  ShowPrice();
}

void CarSelect::ShowVehicle() {
  // With an empty `cars`, ID is 0 and Count() is 0, so nothing is spawned and tempG stays as it
  // was.
  if (ID < 0 || ID >= Count()) return;
  const Vec3 at = point ? point->WorldPosition() : Vec3{};
  const Quat facing = point ? point->WorldRotation() : Quat{};
  tempG = Spawn(cars[ID], at, facing);
  Write(carName, cars[ID].Name());
}

void CarSelect::SelectCar() {
  PlayButtonClick();
  if (!ShownOwned()) return;
  Prefs().SetInt(ChosenVehicleKey(vType), ID);
  Show(Loading, true);
  LoadScene(ModeSelectionSceneName);
}

void CarSelect::BuyCar() {
  PlayButtonClick();
  PrefStore& prefs = Prefs();
  const int32_t cash = prefs.GetInt(pref_keys::kCash);
  if (vType == VehicleType::Car) Log::Write("cash : " + std::to_string(cash));
  // The buy button hides for an owned vehicle; a stray press never charges twice.
  if (!IsFamily(vType) || ID < 0 || ID >= Count() || ShownOwned()) return;
  // A vehicle without a price is not for sale.
  if (ID >= static_cast<int32_t>(Values.size())) return;
  const int32_t price = Price();
  if (cash < price) {
    if (coinsShort) coinsShort->Show(CoinsShortText(cash, price));
    return;
  }
  const int32_t left = cash - price;
  {
    // The coins and the marker are written in one transaction, so the payment and the ownership
    // belong together. With 500 coins and a price of 300, the store gets 200 and the marker. The
    // braces end the transaction before ApplyLock reads the marker back.
    PrefTransaction buy(prefs);
    prefs.SetInt(pref_keys::kCash, left);
    prefs.SetInt(OwnedKey(), kOwned);
  }
  ApplyLock();
  Write(TotalScore, std::to_string(left));
  if (vType == VehicleType::Car) {
    Show(CongratsDialoge, true);
    Write(CongratsText, "You have Successfuly purchased this car!");
    Write(totalCash, std::to_string(left));
  }
}

// Pays nothing itself; it only draws the stored balance again.
void CarSelect::FreeCoinRewardedVideo() {
  PlayButtonClick();
  Write(TotalScore, std::to_string(Prefs().GetInt(pref_keys::kCash)));
}

bool CarSelect::ShownOwned() const {
  return IsFamily(vType) && Prefs().GetInt(OwnedKey()) == kOwned;
}

void CarSelect::ApplyLock() {
  const bool owned = ShownOwned();
  Show(Lock, !owned);
  Show(Buy, !owned);
}

// An owned vehicle has nothing to pay: it says so rather than show its price.
void CarSelect::ShowPrice() { Write(CarValue, ShownOwned() ? "Owned" : std::to_string(Price())); }

std::string CarSelect::OwnedKey() const { return OwnedVehicleKey(vType, ID); }

// An index without a price gives 0 here, which is why BuyCar checks the size of Values itself:
// otherwise such a vehicle would be sold for nothing.
int32_t CarSelect::Price() const {
  return ID >= 0 && ID < static_cast<int32_t>(Values.size()) ? Values[ID] : 0;
}

}  // namespace ts
