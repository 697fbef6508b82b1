/*
 * Rim ownership and the chosen set are stored per car under carID, which is read from the store at
 * the start and replaced by the showroom as it steps. A choice ends in LoadRings, which refreshes
 * the locks and puts the stored set on carRings.
 */
#include "garage/ring_sport.h"

#include <string>

#include "platform/prefs/pref_store.h"
#include "platform/prefs/pref_transaction.h"
#include "state/pref_keys.h"

namespace ts {

namespace {
constexpr int kOwned = 3;
}  // namespace

void RingSport::OnEnable() {
  if (ScoreText) ScoreText->text = std::to_string(Prefs().GetInt(pref_keys::kCash));
}

void RingSport::OnStart() { StartRoutine(StartSequence()); }

Routine RingSport::StartSequence() {
  PrefStore& prefs = Prefs();
  prefs.SetInt(RimOwnedKey(0, 0), kOwned);
  prefs.SetInt(RimOwnedKey(1, 0), kOwned);
  // Needed before CheakLocks, which builds its keys from carID.
  carID = prefs.GetInt(pref_keys::kCarId);
  CheakLocks();
  // The showroom spawns its first car in this same frame.
  co_await EndOfFrame{};
  SceneObject* car = FindWithTag("Player");
  carRings = car ? car->GetComponent<RimSet>() : nullptr;
  LoadRings();
}

void RingSport::CheakLocks() {
  const PrefStore& prefs = Prefs();
  for (size_t i = 0; i < ringLocks.size(); ++i)
    if (ringLocks[i])
      ringLocks[i]->SetActive(prefs.GetInt(RimOwnedKey(carID, static_cast<int>(i))) != kOwned);
}

void RingSport::LoadRings() {
  CheakLocks();
  // RimSet::Show leaves the rims as they are for a choice outside 0..3.
  if (carRings) carRings->Show(Prefs().GetInt(RimChoiceKey(carID)));
}

void RingSport::SelectRing(int id) {
  if (id < 0 || id >= RimSet::kSets) return;
  PrefStore& prefs = Prefs();
  const std::string owned = RimOwnedKey(carID, id);
  // An owned set skips the payment and is simply chosen. Otherwise, with 300 coins and a price of
  // 200, 100 coins and the marker are stored before the choice.
  if (prefs.GetInt(owned) != kOwned) {
    // A rim set without a price is not for sale.
    if (id >= static_cast<int>(ringPrice.size())) return;
    const int32_t cash = prefs.GetInt(pref_keys::kCash);
    const int32_t price = ringPrice[id];
    if (cash < price) {
      if (coinsShort) coinsShort->Show(CoinsShortText(cash, price));
      return;
    }
    {
      PrefTransaction buy(prefs);
      prefs.SetInt(pref_keys::kCash, cash - price);
      prefs.SetInt(owned, kOwned);
    }
    if (ScoreText) ScoreText->text = std::to_string(cash - price);
    if (id < static_cast<int>(ringLocks.size()) && ringLocks[id]) ringLocks[id]->SetActive(false);
  }
  // Stored first, because LoadRings reads the choice back from the store.
  prefs.SetInt(RimChoiceKey(carID), id);
  LoadRings();
}

}  // namespace ts
