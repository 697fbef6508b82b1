#pragma once
// The ads service of a machine without an ads network: it shows the game's
// own house adverts, drawn by the UI layer on a canvas above everything else
// in the scene on screen.
//
//   banner        a strip at the requested place and size, for the scene that
//                 asked; it never covers a control (HouseBanner)
//   interstitial  a full-screen panel whose close button shows after 2 s
//   rewarded      a full-screen video of 5 s with a progress bar and a close
//                 button; closed early it reports "not completed", run to its
//                 end it closes itself and reports "completed"
//
// While a panel is up game time stands still (the clock is held, the game's
// time scale is kept). Its reply comes once, after the panel has closed; a
// panel that goes with its scene unanswered gives no reply.
//
// Refused, each with one log line: any request before Initialize, any request
// while a panel is up, and an interstitial sooner than `firstInterstitial`
// seconds of play after the start or than `interstitialGap` seconds after the
// last one shown. Play is game time: paused time and advert time do not count.
// Rewarded videos are the player's own choice and have no such limits.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ads_service.h"
#include "platform/core/handle.h"

namespace ts {

class Clock;
class HouseAdvert;
class HouseBanner;
class SceneObject;

struct AdRequest {
  AdKind kind = AdKind::Banner;
  std::string advertiser;  // empty for a banner
  bool shown = false;
  std::string refusal;  // why it was not shown
};

class LocalAdsService final : public AdsService {
 public:
  double firstInterstitial = 60;  // seconds of play before the first one
  double interstitialGap = 120;   // seconds of play between two
  float interstitialCloseAfter = 2;
  float rewardedSeconds = 5;

  // `screenSize` gives the screen's size in pixels (1280 x 720 when empty).
  explicit LocalAdsService(Clock& clock, std::function<Vec2()> screenSize = {});
  ~LocalAdsService() override;
  LocalAdsService(const LocalAdsService&) = delete;
  LocalAdsService& operator=(const LocalAdsService&) = delete;

  void Initialize(const AdsSettings& settings) override;
  bool Initialized() const override { return initialized_; }
  void ShowBanner(AdPosition position, BannerType type) override;
  void HideBanner() override;
  void ShowInterstitial(const std::string& advertiser, Closed closed = {}) override;
  void ShowRewardedVideo(const std::string& advertiser, Completed completed) override;
  void SetScene(Scene* scene) override { scene_ = scene; }

  // What was asked for, in order, and what came of it.
  const std::vector<AdRequest>& Requests() const { return requests_; }
  int Count(AdKind kind, bool shownOnly = false) const;
  // The full-screen advert up now, if any.
  HouseAdvert* OpenAdvert() const { return panel_.Get(); }
  HouseBanner* Banner() const { return banner_.Get(); }

 private:
  // Records a refusal with its one log line.
  void Refuse(AdKind kind, const std::string& advertiser, const std::string& why);
  bool Refused(AdKind kind, const std::string& advertiser);
  SceneObject& Layer();
  HouseAdvert& OpenPanel(AdKind kind, const HouseAdvertContent& content);
  const HouseAdvertContent& NextContent();
  void Release();

  Clock& clock_;
  std::function<Vec2()> screenSize_;
  Scene* scene_ = nullptr;
  bool initialized_ = false;
  AdsSettings settings_;
  size_t nextContent_ = 0;
  std::optional<double> lastInterstitial_;  // play time it was shown
  std::vector<AdRequest> requests_;
  Handle<HouseAdvert> panel_;
  Handle<HouseBanner> banner_;
};

}  // namespace ts
