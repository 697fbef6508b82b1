/*
 * The trucks are the children of one object, and exactly the child at vehiclecount is active.
 * OnStart sets that up, Step moves it on, and SetLocks finds the active child to decide between
 * the select and buy buttons. Coins, ownership and the screen layout live in the preference store,
 * so the labels are drawn again after each change. Select turns the screen to the stored layout
 * and loads the next scene after a delay.
 */
#include "garage/truck_selection.h"

#include <string>

#include "platform/ads/ads_service.h"
#include "platform/core/log.h"
#include "platform/core/saturating.h"
#include "platform/core/scene.h"
#include "platform/core/services.h"
#include "platform/device/device_services.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/pref_transaction.h"
#include "state/pref_keys.h"

namespace ts {

namespace {

void Show(const Handle<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// The order of the children is the truck index used for the prices and the ownership keys. Without
// a Trucks object the count is 0, and the step buttons do nothing.
int32_t TruckSelection::Count() const {
  return Trucks ? static_cast<int32_t>(Trucks->Children().size()) : 0;
}

// The marker for an owned truck is 1, not the 3 that the showroom of CarSelect uses.
bool TruckSelection::Owned(int32_t truck) const {
  return Prefs().GetInt(OwnedTruckKey(truck)) == 1;
}

void TruckSelection::OnStart() {
  Show(splash, true);
  Invoke(&TruckSelection::SplashOff, kSplashSeconds);
  GetServices().ads.ShowBanner(AdPosition::Top, BannerType::SmartBanner);
  PrefStore& prefs = Prefs();
  {
    // Every visit starts with the first truck, which is always owned.
    PrefTransaction visit(prefs);
    prefs.SetInt(pref_keys::kCarId, 0);
    prefs.SetInt(OwnedTruckKey(0), 1);
  }
  // The first truck is the one on show.
  vehiclecount = 0;
  // Leaves one child active, which SetLocks below depends on.
  for (int32_t i = 0; i < Count(); ++i)
    Trucks->Children()[static_cast<size_t>(i)]->SetActive(i == 0);
  setcash();
  SetLocks();
  // Privacy() stores the 1 when the player accepts, so the panel stays closed on later visits.
  if (prefs.GetInt(pref_keys::kPrivacy) != 1) Show(privacy, true);
  Device().SetOrientation(ScreenOrientation::Portrait);
}

void TruckSelection::setcash() {
  if (totalcashtext) totalcashtext->text = std::to_string(Prefs().GetInt(pref_keys::kCash));
}

// Only draws the balance again; the coins are paid in the reply that WatchVideo registers.
void TruckSelection::Rewardedvideo() { setcash(); }

void TruckSelection::SetLocks() {
  for (int32_t i = 0; i < Count(); ++i) {
    const SceneObject& truck = *Trucks->Children()[static_cast<size_t>(i)];
    // Only the truck on show passes, so in the lines below i and vehiclecount are the same index.
    if (!truck.ActiveSelf()) continue;
    if (truckName) truckName->text = truck.Name();
    if (Owned(i)) {
      Show(Selectbtn, true);
      Show(trucklock, false);
      Show(buybutton, false);
    } else {
      Show(trucklock, true);
      Show(buybutton, true);
      Show(Selectbtn, false);
      if (truckprice && vehiclecount < static_cast<int32_t>(vehicleprices.size()))
        truckprice->text = std::to_string(vehicleprices[static_cast<size_t>(vehiclecount)]);
    }
  }
}

void TruckSelection::NextTruck() {
  if (Count() == 0) return;
  // With three trucks, index 2 gives 3 > 2 and wraps to 0.
  Step(vehiclecount + 1 > Count() - 1 ? 0 : vehiclecount + 1);
}

void TruckSelection::PreTruck() {
  if (Count() == 0) return;
  // With three trucks, index 0 gives -1 and wraps to 2.
  Step(vehiclecount - 1 < 0 ? Count() - 1 : vehiclecount - 1);
}

void TruckSelection::Step(int32_t index) {
  // The old truck is hidden while vehiclecount still names it. SetLocks comes last because it
  // looks for the child that is active by then.
  Trucks->Children()[static_cast<size_t>(vehiclecount)]->SetActive(false);
  vehiclecount = index;
  Trucks->Children()[static_cast<size_t>(vehiclecount)]->SetActive(true);
  Prefs().SetInt(pref_keys::kCarId, vehiclecount);
  SetLocks();
}

void TruckSelection::BuyTruck() {
  // An owned truck shows Select instead of the buy button, and a truck
  // without a price is not for sale: neither is ever charged.
  if (!Owned(vehiclecount) && vehiclecount < static_cast<int32_t>(vehicleprices.size())) {
    PrefStore& prefs = Prefs();
    const int32_t price = vehicleprices[static_cast<size_t>(vehiclecount)];
    const int32_t cash = prefs.GetInt(pref_keys::kCash);
    if (cash < price) {
      Show(NotCash, true);
    } else {
      // The transaction covers both writes and ends with this branch, before setcash and SetLocks
      // read the store. With 900 coins and a price of 600, 300 coins are left and the truck is
      // marked 1.
      PrefTransaction buy(prefs);
      prefs.SetInt(pref_keys::kCash, cash - price);
      prefs.SetInt(OwnedTruckKey(vehiclecount), 1);
    }
  }
  setcash();
  SetLocks();
}

void TruckSelection::No() { Show(NotCash, false); }

void TruckSelection::ControlSelection(int32_t index) {
  // The first child of each option is its mark. The marks of the first two options are cleared
  // before the chosen one is lit, so choosing the same option again leaves it lit.
  for (size_t option = 0; option < 2 && option < scape.size(); ++option)
    if (SceneObject* o = scape[option].Get(); o && !o->Children().empty())
      o->Children()[0]->SetActive(false);
  Prefs().SetInt(pref_keys::kScreenLayout, index);
  if (index >= 0 && index < static_cast<int32_t>(scape.size()))
    if (SceneObject* o = scape[static_cast<size_t>(index)].Get(); o && !o->Children().empty())
      o->Children()[0]->SetActive(true);
  Show(nxtBtn, true);
}

// Layout 0 is landscape and 1 is portrait, as ControlSelection stored it; each has its own loading
// panel, which is on show until LoadNext runs.
void TruckSelection::Select() {
  const int32_t control = Prefs().GetInt(pref_keys::kScreenLayout);
  if (control == 0) {
    Device().SetOrientation(ScreenOrientation::LandscapeLeft);
    Show(loadinglndScape, true);
  }
  if (control == 1) {
    Device().SetOrientation(ScreenOrientation::Portrait);
    Show(loading, true);
  }
  // Any other layout still goes on, in whatever shape the screen has.
  Invoke(&TruckSelection::LoadNext, kLoadSeconds);
}

// Goes by build order: the scene to load has to come directly after this menu in the build list.
void TruckSelection::LoadNext() { LoadScene(GetScene().BuildIndex() + 1); }

void TruckSelection::controlOpen() {
  Show(controlPanel, true);
  GetServices().ads.ShowInterstitial(interstitialAdvertiser);
}

void TruckSelection::controlBack() { Show(controlPanel, false); }

void TruckSelection::backtoMainMenu() {
  Show(exitPannel, true);
  GetServices().ads.ShowInterstitial(interstitialAdvertiser);
}

void TruckSelection::ExitNow() { Device().Quit(); }

void TruckSelection::SplashOff() { Show(splash, false); }

void TruckSelection::Privacy() {
  Prefs().SetInt(pref_keys::kPrivacy, 1);
  Show(privacy, false);
}

void TruckSelection::PrivacyPolicy() { Device().OpenUrl(privacyPolicyPage); }

void TruckSelection::RateBtn() { Device().OpenUrl(storePage); }

void TruckSelection::MoreBtn() { Device().OpenUrl(moreGamesPage); }

void TruckSelection::ResolutionChange() {
  Device().SetOrientation(ScreenOrientation::LandscapeLeft);
  Log::Write("orientation: " + std::string(OrientationName(Device().Orientation())));
}

void TruckSelection::WatchVideo() {
  // The store outlives the menu: a video watched to its end pays even if the
  // menu has gone by the time the reply comes.
  PrefStore* prefs = &Prefs();
  // The reply captures this handle instead of the bare pointer, so it can test whether the menu
  // still exists before it touches the label.
  Handle<TruckSelection> self(this);
  GetServices().ads.ShowRewardedVideo(
      rewardedAdvertiser, [prefs, self](bool completed, const std::string& advertiser) {
        Log::Write("Closed rewarded from: " + advertiser + " -> Completed " +
                   (completed ? "True" : "False"));
        if (!completed) return;
        // The balance is read when the reply comes, not when the video starts, so coins spent or
        // earned in between are kept.
        const int32_t cash = prefs->GetInt(pref_keys::kCash);
        // A balance edited up to the largest int stays there instead of
        // wrapping round to a debt.
        prefs->SetInt(pref_keys::kCash, SaturatingAdd(cash, kVideoCoins));
        if (self) self->setcash();
      });
}

}  // namespace ts
