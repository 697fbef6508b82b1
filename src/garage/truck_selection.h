#pragma once
// The truck menu: a splash, the privacy notice until it is accepted, the
// trucks to step through (each a child of `Trucks`, one shown at a time),
// bought with coins and kept under "vehicle" + index + "lock", a rewarded
// video that pays 100 coins, the choice of screen layout for play, and the
// start of the game: the next scene in build order, one second after Select.
// The truck on show is written to "CarID", the layout to "control".

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/label.h"

namespace ts {

class TruckSelection : public Component {
 public:
  TS_COMPONENT(TruckSelection)

  static constexpr int32_t kVideoCoins = 100;
  static constexpr double kSplashSeconds = 1.9;
  static constexpr double kLoadSeconds = 1;

  Handle<SceneObject> Trucks;  // child index = truck index
  Handle<SceneObject> buybutton;
  Handle<SceneObject> trucklock;
  Handle<SceneObject> NotCash;
  Handle<SceneObject> Selectbtn;
  Handle<SceneObject> loading;          // portrait play
  Handle<SceneObject> loadinglndScape;  // landscape play
  Handle<SceneObject> exitPannel;
  Handle<SceneObject> splash;
  Handle<SceneObject> privacy;
  Handle<SceneObject> controlPanel;
  Handle<SceneObject> nxtBtn;
  Handle<Label> totalcashtext;
  Handle<Label> truckprice;
  std::vector<int32_t> vehicleprices;  // same order as the children of Trucks
  // Layout 0 landscape, 1 portrait; child 0 of each is its highlight.
  std::vector<Handle<SceneObject>> scape;

 private:
  int32_t vehiclecount = 0;

 public:
  // Settings the scene fills from the catalogue: the names the advert
  // requests carry, and the three links (http or https only).
  std::string interstitialAdvertiser;
  std::string rewardedAdvertiser;
  std::string privacyPolicyPage;
  std::string storePage;
  std::string moreGamesPage;
  // Shows the name of the truck on show (its object's name); may be empty.
  Handle<Label> truckName;

  void NextTruck();
  void PreTruck();
  void BuyTruck();
  void No();
  void Select();
  void ControlSelection(int32_t index);
  void controlOpen();
  void controlBack();
  void backtoMainMenu();
  void ExitNow();
  void SplashOff();
  void Privacy();
  void PrivacyPolicy();
  void RateBtn();
  void MoreBtn();
  void ResolutionChange();
  void WatchVideo();
  void Rewardedvideo();
  void setcash();
  void SetLocks();

  int32_t Shown() const { return vehiclecount; }

  void OnStart() override;

 private:
  int32_t Count() const;
  bool Owned(int32_t truck) const;
  void Step(int32_t index);
  void LoadNext();
};

}  // namespace ts
