/*
 * Handles the buttons of a car level's menus and moves the player's coins and level through the
 * pref store. Claiming, or watching a rewarded video to its end after a win or a loss, leads to
 * AdvanceCarLevel, which stores the new values; the balance label is then read back from the
 * store. Advert replies come after the handler has returned, so they reach the menus through a
 * handle. Pausing sets the time scale to 0, and the handlers that lead out of a pause set it back
 * to 1.
 */
#include "level_ui/ui_manager.h"

#include "level/level_objects.h"
#include "platform/ads/ads_service.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/saturating.h"
#include "platform/core/scene.h"
#include "platform/core/services.h"
#include "platform/device/device_services.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/pref_transaction.h"
#include "state/pref_keys.h"
#include "state/sound_manager.h"
#include "vehicle/car_input.h"
#include "vehicle/level_loader.h"

namespace ts {

namespace {

void Click() {
  if (SoundManager* sound = SoundManager::instance.Get()) sound->ButtonClickSound();
}

std::string RewardLine(bool completed, const std::string& advertiser) {
  return "Closed rewarded from: " + advertiser + " -> Completed " + (completed ? "True" : "False");
}

}  // namespace

// Level 53 gives 54; 54 fails the test (54 <= 53) and gives 55, and so does 55 itself.
int UIManager::NextCarLevel(int level) {
  return level <= kLastFixedLevel - 1 ? level + 1 : kRandomLevel;
}

void UIManager::OnStart() {
  GetServices().ads.ShowBanner(AdPosition::TopLeft, BannerType::Banner);
  instance = this;
  collisionvalue = kHealth;
  if (CarInput* input = CarInput::instance.Get()) input->SetSteerControls();
  ShowBalance();
}

void UIManager::ShowBalance() {
  if (score) score->text = std::to_string(Prefs().GetInt(pref_keys::kCash));
}

void UIManager::AdvanceCarLevel(int level, int coins) {
  const int next = NextCarLevel(level);
  // Lives until the function returns, so the coins and the level id fall into one transaction; it
  // has to stay ahead of both SetInt calls.
  PrefTransaction reward(Prefs());
  if (coins > 0)
    Prefs().SetInt(pref_keys::kCash, SaturatingAdd(Prefs().GetInt(pref_keys::kCash), coins));
  Prefs().SetInt(pref_keys::kCarLevelId, next);
  LevelLoader::levelno = next;
}

// Either reward button pays and advances the level, so both go together once one of them has paid.
void UIManager::OfferNext() {
  SetShown(clambtn, false);
  SetShown(rewardbtn, false);
  SetShown(nextbt, true);
}

void UIManager::SayEarned(int coins) {
  if (rewardLine) rewardLine->text = "Earned " + std::to_string(coins) + " coins";
}

void UIManager::ReloadLevel() { LoadScene(GetScene().Name()); }

void UIManager::PauseButton() {
  GetServices().ads.ShowInterstitial(interstitialAdvertiser);
  Time().SetScale(0);
  Click();
  SetShown(pausePannel, true);
  SetShown(carControlls, false);
}

void UIManager::ResumeButton() {
  Time().SetScale(1);
  Click();
  SetShown(pausePannel, false);
  SetShown(carControlls, true);
}

void UIManager::Retry() {
  Click();
  Time().SetScale(1);
  ReloadLevel();
}

void UIManager::MainMenu() {
  Click();
  Time().SetScale(1);
  LoadScene(menuScene);
}

void UIManager::NextButton() {
  Click();
  AdvanceCarLevel(Prefs().GetInt(pref_keys::kCarLevelId), kClaimCoins);
  OfferNext();
  ShowBalance();
  Time().SetScale(1);
  SetShown(coinsimg, true);
  SayEarned(kClaimCoins);
}

void UIManager::WatchVideoCompleteLevel() {
  // The level may be gone when the reply comes; the handle is then empty and the reply is dropped.
  Handle<UIManager> self(this);
  GetServices().ads.ShowRewardedVideo(rewardedAdvertiser,
                                      [self](bool completed, const std::string& advertiser) {
                                        if (self) self->CompleteMethodOnWin(completed, advertiser);
                                      });
}

void UIManager::CompleteMethodOnWin(bool completed, const std::string& advertiser) {
  Log::Write(RewardLine(completed, advertiser));
  const int level = Prefs().GetInt(pref_keys::kCarLevelId);
  if (!completed) return;
  AdvanceCarLevel(level, kVideoCoins);
  ShowBalance();
  Time().SetScale(1);
  OfferNext();
  SayEarned(kVideoCoins);
}

void UIManager::WatchVideoOnFail() {
  Handle<UIManager> self(this);
  GetServices().ads.ShowRewardedVideo(rewardedAdvertiser,
                                      [self](bool completed, const std::string& advertiser) {
                                        if (self) self->CompleteMethodFail(completed, advertiser);
                                      });
}

void UIManager::CompleteMethodFail(bool completed, const std::string& advertiser) {
  const int level = Prefs().GetInt(pref_keys::kCarLevelId);
  Log::Write(RewardLine(completed, advertiser));
  if (!completed) return;
  AdvanceCarLevel(level, 0);  // the failed level is skipped; nothing is paid
  ShowBalance();
  // Comes after AdvanceCarLevel, so the store and LevelLoader::levelno already hold the next level
  // when the scene loads again.
  ReloadLevel();
  Time().SetScale(1);
}

// Leaves the level id alone: without an earlier AdvanceCarLevel the scene comes back with the same
// level stored.
void UIManager::NextL3evel() {
  ReloadLevel();
  Time().SetScale(1);
}

void UIManager::Rateus() {
  Device().OpenUrl(storePage);
  // Set by the press itself, whatever the player does on the store page; NotNow leaves it unset.
  Prefs().SetInt(pref_keys::kRateUs, 1);
  SetShown(rateus, false);
}

void UIManager::NotNow() { SetShown(rateus, false); }

}  // namespace ts
