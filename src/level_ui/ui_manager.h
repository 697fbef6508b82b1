#pragma once
// The menus and counters of a course level of the car family: the pause
// panel, the level-complete panel with its coin rewards, the level-failed
// panel, the rate-us panel, the coin balance and the health stars. It handles
// their buttons; CollideEffect decides when a level is won or lost and shows
// the panels through `instance`.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/label.h"

namespace ts {

class UIManager : public Component {
 public:
  TS_COMPONENT(UIManager)

  static constexpr int kHealth = 3;
  static constexpr int kClaimCoins = 300;
  static constexpr int kVideoCoins = 900;
  static constexpr int kLastFixedLevel = 54;
  static constexpr int kRandomLevel = 55;

  Handle<Label> CollisionText;
  Handle<Label> score;
  int collisionvalue = kHealth;
  // The running level's menus; set when it starts, empty once it is destroyed.
  static inline Handle<UIManager> instance;
  Handle<SceneObject> levelcopannel;
  Handle<SceneObject> levelfailPannel;
  Handle<SceneObject> carControlls;
  Handle<SceneObject> pausePannel;
  Handle<SceneObject> coinsImg;
  Handle<SceneObject> rateus;
  Handle<SceneObject> coinsimg;
  // The reward line of the complete panel; once paid it says what was earned.
  Handle<Label> rewardLine;
  Handle<SceneObject> nextbt;
  Handle<SceneObject> rewardbtn;
  Handle<SceneObject> clambtn;
  std::vector<Handle<SceneObject>> helthstar;
  Handle<SceneObject> potCam;
  Handle<SceneObject> landCam;

  // Settings the scene fills from the catalogue: the names the advert
  // requests carry, and the game's store page for the rate button.
  std::string interstitialAdvertiser = "House";
  std::string rewardedAdvertiser = "House";
  std::string storePage;
  // Where the main-menu buttons lead.
  std::string menuScene = "Menu";

  // The car level after `level`: the next one up to the last fixed level 54,
  // then the random level mode 55, which stays.
  static int NextCarLevel(int level);

  void PauseButton();
  void ResumeButton();
  void Retry();
  void MainMenu();
  void NextButton();
  void WatchVideoCompleteLevel();
  void CompleteMethodOnWin(bool completed, const std::string& advertiser);
  void WatchVideoOnFail();
  void CompleteMethodFail(bool completed, const std::string& advertiser);
  void NextL3evel();
  void Rateus();
  void NotNow();

  void OnStart() override;

 private:
  void ShowBalance();
  // Advances "CarLevelID" from `level` and pays `coins`, all in one write.
  void AdvanceCarLevel(int level, int coins);
  void OfferNext();
  // The panel says what the win paid.
  void SayEarned(int coins);
  void ReloadLevel();
};

}  // namespace ts
