#pragma once
// The ads mediation service the game asks for adverts: a banner at a place of
// the screen, a full-screen interstitial, and a rewarded video. Every call is
// a request; the service decides what is shown. Replies (an interstitial's
// closed call, a rewarded video's completion) come on the main thread, once,
// after the advert has closed; a refused request gets no reply.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/vector_math.h"

namespace ts {

class Scene;

enum class AdKind { Banner, Interstitial, RewardedVideo };
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };
// Banner, 320 x 50; LargeBanner, 320 x 100; MediumRectangle, 300 x 250;
// SmartBanner, the screen's whole width x 50.
enum class BannerType { Banner, LargeBanner, MediumRectangle, SmartBanner };

std::string_view AdKindName(AdKind kind);  // "banner", "interstitial", "rewarded"
// The banner's size in reference pixels of a 1280 x 720 canvas; a smart
// banner's width is 0: it spans the screen.
Vec2 BannerSize(BannerType type);

// One of the game's own adverts, shown when no network serves one.
struct HouseAdvertContent {
  std::string title;
  std::string line;
  Color colour{0.2f, 0.45f, 0.8f, 1};
};

struct AdsSettings {
  std::vector<HouseAdvertContent> houseAdverts;
};

class AdsService {
 public:
  using Closed = std::function<void()>;
  using Completed = std::function<void(bool completed, const std::string& advertiser)>;

  virtual ~AdsService() = default;

  virtual void Initialize(const AdsSettings& settings) = 0;
  virtual bool Initialized() const = 0;
  virtual void ShowBanner(AdPosition position, BannerType type) = 0;
  virtual void HideBanner() = 0;
  // `closed` may be empty.
  virtual void ShowInterstitial(const std::string& advertiser, Closed closed = {}) = 0;
  // `completed` gets whether the video was watched to the end and who served it.
  virtual void ShowRewardedVideo(const std::string& advertiser, Completed completed) = 0;

  // The runtime tells the service which scene is on screen (nullptr while one
  // scene gives way to the next); a service that draws its own adverts puts
  // them there.
  virtual void SetScene(Scene* scene) = 0;
};

}  // namespace ts
