/*
 * Draws house adverts into the scene on screen and answers for them as an ads network would. A
 * request first passes Refused, is recorded in requests_, and then gets its objects under one
 * "Adverts" canvas. A banner is handed to HouseBanner, which decides when its strip shows; a
 * full-screen advert is built by OpenPanel, which sets panel_ and holds the clock. Its HouseAdvert
 * later calls onAnswered or onGone, and both run Release before they reply or log. As long as
 * panel_ is set, new requests are refused, so two full-screen adverts never overlap. The callbacks
 * capture the service itself, which therefore has to outlive an open panel.
 */
#include "platform/ads/local_ads_service.h"

#include <cmath>

#include "platform/ads/house_advert.h"
#include "platform/ads/house_banner.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"

namespace ts {

namespace {

constexpr int kAdvertLayer = 1000;  // above every canvas of the game
constexpr Color kCover{0.03f, 0.04f, 0.07f, 0.94f};
constexpr Color kBadge{1, 0.8f, 0.15f, 1};
constexpr Color kDark{0.08f, 0.08f, 0.1f, 1};

// The anchor is a point of the parent, from {0, 0} at the bottom left to {1, 1} at the top right.
// The centre is counted from that point with y upwards, so {60, -40} at anchor {0, 1} lies 60
// right of and 40 below the top left corner.
SceneObject& Widget(SceneObject& parent, const char* name, Vec2 anchor, Vec2 centre, Vec2 size) {
  SceneObject& o = parent.AddChild(name);
  o.AddComponent<UiRect>().Place(anchor, centre, size);
  return o;
}

Image& Picture(SceneObject& o, const char* shape, Color colour) {
  auto& image = o.AddComponent<Image>();
  image.sprite = MakeSprite(o.Name(), shape, colour);
  return image;
}

Label& Text(SceneObject& parent, const char* name, Vec2 anchor, Vec2 centre, Vec2 size,
            const std::string& text, float fontSize, Color colour = Color::White()) {
  auto& label = Widget(parent, name, anchor, centre, size).AddComponent<Label>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = colour;
  return label;
}

// Lighter and darker shades of an advert's colour for its card.
Color Shade(Color c, float k) {
  // Capped at full brightness: with k = 1.15 a channel of 0.8 becomes 0.92, and 0.95 becomes 1.
  auto f = [k](float v) { return std::fmin(1.0f, v * k); };
  return {f(c.r), f(c.g), f(c.b), 1};
}

// The card of a full-screen advert: the house advert's colour, its title and
// line, a call to action and the "AD" badge. `k` shrinks it to fit a narrow
// (upright) screen.
void Card(SceneObject& panel, const HouseAdvertContent& content, float y, float k) {
  SceneObject& card = Widget(panel, "Card", {0.5f, 0.5f}, {0, y}, Vec2{880, 430} * k);
  Picture(card, "rounded", content.colour);
  SceneObject& frame = Widget(card, "Inner", {0.5f, 0.5f}, {0, 0}, Vec2{840, 390} * k);
  Picture(frame, "rounded", Shade(content.colour, 1.15f)).raycastTarget = false;
  SceneObject& badge = Widget(card, "Badge", {0, 1}, Vec2{60, -40} * k, Vec2{76, 40} * k);
  Picture(badge, "rounded", kBadge);
  Text(badge, "Text", {0.5f, 0.5f}, {0, 0}, Vec2{76, 40} * k, "AD", 24 * k, kDark);
  Label& title =
      Text(card, "Title", {0.5f, 1}, Vec2{0, -130} * k, Vec2{800, 110} * k, content.title, 66 * k);
  title.align = TextAlign::Centre;
  Text(card, "Line", {0.5f, 1}, Vec2{0, -225} * k, Vec2{800, 70} * k, content.line, 32 * k,
       {1, 1, 1, 0.9f});
  SceneObject& call = Widget(card, "Call", {0.5f, 0}, Vec2{0, 70} * k, Vec2{300, 76} * k);
  Picture(call, "rounded", Color::White());
  Text(call, "Text", {0.5f, 0.5f}, {0, 0}, Vec2{300, 76} * k, "Play now", 34 * k, kDark);
}

// OpenPanel finds this object again by its name "Close", so the two names must stay the same. The
// button comes back without a handler; the caller binds it.
Button& CloseButton(SceneObject& panel, const char* text) {
  SceneObject& o = Widget(panel, "Close", {1, 1}, {-120, -60}, {200, 70});
  Picture(o, "rounded", {0.95f, 0.95f, 0.95f, 1});
  Text(o, "Text", {0.5f, 0.5f}, {0, 0}, {200, 70}, text, 30, kDark);
  return o.AddComponent<Button>();
}

}  // namespace

// The clock is kept by reference and has to outlive the service.
LocalAdsService::LocalAdsService(Clock& clock, std::function<Vec2()> screenSize)
    : clock_(clock), screenSize_(std::move(screenSize)) {}

LocalAdsService::~LocalAdsService() = default;

int LocalAdsService::Count(AdKind kind, bool shownOnly) const {
  int n = 0;
  for (const AdRequest& r : requests_)
    if (r.kind == kind && (r.shown || !shownOnly)) ++n;
  return n;
}

void LocalAdsService::Initialize(const AdsSettings& settings) {
  // A later call still replaces the adverts, though it logs nothing. nextContent_ runs on, which
  // the modulo in NextContent allows for a list of another length.
  settings_ = settings;
  if (initialized_) return;
  initialized_ = true;
  Log::Write("ads: initialised with " + std::to_string(settings_.houseAdverts.size()) +
             " house adverts");
}

void LocalAdsService::Refuse(AdKind kind, const std::string& advertiser, const std::string& why) {
  requests_.push_back({kind, advertiser, false, why});
  std::string what(AdKindName(kind));
  if (!advertiser.empty()) what += " from " + advertiser;
  Log::Write("ads: " + what + " refused: " + why);
}

// Records and logs the refusal itself, so a caller just returns on true. The interstitial's time
// limits are checked by its own method afterwards.
bool LocalAdsService::Refused(AdKind kind, const std::string& advertiser) {
  if (!initialized_) {
    Refuse(kind, advertiser, "the ads service is not initialised");
    return true;
  }
  if (panel_) {
    Refuse(kind, advertiser,
           "another advert (" + std::string(AdKindName(panel_->kind)) + ") is on screen");
    return true;
  }
  // Layer uses scene_ without a check and relies on this one.
  if (!scene_) {
    Refuse(kind, advertiser, "no scene is on screen");
    return true;
  }
  return false;
}

// Banners and full-screen adverts share one counter: with three adverts, successive requests get
// 0, 1, 2, 0. The reference points into settings_, so use it before the next Initialize replaces
// the list.
const HouseAdvertContent& LocalAdsService::NextContent() {
  static const HouseAdvertContent kPlain{
      "Your advert here", "A house advert", {0.3f, 0.35f, 0.45f, 1}};
  if (settings_.houseAdverts.empty()) return kPlain;
  const HouseAdvertContent& c =
      settings_.houseAdverts[nextContent_ % settings_.houseAdverts.size()];
  ++nextContent_;
  return c;
}

SceneObject& LocalAdsService::Layer() {
  // The canvas belongs to the scene, so a new scene gets its own on the first advert shown there,
  // and later adverts reuse it.
  if (SceneObject* layer = scene_->FindPath("/Adverts")) return *layer;
  SceneObject& layer = scene_->CreateObject("Adverts");
  layer.AddComponent<Canvas>().sortOrder = kAdvertLayer;
  layer.AddComponent<UiRect>().Stretch();
  return layer;
}

void LocalAdsService::ShowBanner(AdPosition position, BannerType type) {
  if (Refused(AdKind::Banner, "")) return;
  // Comes after the refusal check, so a refused request leaves the present banner up.
  HideBanner();
  requests_.push_back({AdKind::Banner, "", true, ""});
  const Vec2 size = BannerSize(type);
  const bool top = position == AdPosition::Top || position == AdPosition::TopLeft ||
                   position == AdPosition::TopRight;
  const float ax = position == AdPosition::TopLeft || position == AdPosition::BottomLeft     ? 0.0f
                   : position == AdPosition::TopRight || position == AdPosition::BottomRight ? 1.0f
                                                                                             : 0.5f;
  const float ay = top ? 1.0f : 0.0f;
  // Half the height inwards from the edge: a banner 50 high has its centre at -25 at the top and
  // at 25 at the bottom.
  const float cy = top ? -size.y * 0.5f : size.y * 0.5f;
  SceneObject& holder = Layer().AddChild("Banner");
  auto& rect = holder.AddComponent<UiRect>();
  if (size.x <= 0) {  // a smart banner spans the screen
    rect.anchorMin = {0, ay};
    rect.anchorMax = {1, ay};
    rect.offsetMin = {0, cy - size.y * 0.5f};
    rect.offsetMax = {0, cy + size.y * 0.5f};
  } else {
    // Shifts the centre inwards by half the width at a side anchor: for 320 wide that is 160 at
    // the left (ax 0), -160 at the right (ax 1) and 0 in the middle.
    rect.Place({ax, ay}, {(0.5f - ax) * size.x, cy}, size);
  }
  const HouseAdvertContent& content = NextContent();
  SceneObject& strip = holder.AddChild("Strip");
  strip.AddComponent<UiRect>().Stretch();
  Picture(strip, "rect", content.colour);
  // The badge's letters as large as a phone's smallest readable text.
  SceneObject& badge = Widget(strip, "Badge", {0, 0.5f}, {30, 0}, {50, 30});
  Picture(badge, "rounded", kBadge);
  Text(badge, "Text", {0.5f, 0.5f}, {0, 0}, {50, 30}, "AD", 22, kDark);
  Label& line = Text(strip, "Title", {0, 0.5f}, {0, 0}, {0, 0}, content.title, 22);
  // The zero size above is replaced here by a stretch across the strip. The badge covers 5 to 55
  // from the left edge, so the title starts at 62 and ends 6 short of the right edge.
  line.Object().GetComponent<UiRect>()->anchorMax = {1, 0.5f};
  line.Object().GetComponent<UiRect>()->offsetMin = {62, -size.y * 0.5f};
  line.Object().GetComponent<UiRect>()->offsetMax = {-6, size.y * 0.5f};
  line.align = TextAlign::Left;
  strip.SetActive(false);  // shown once it is sure to cover no control
  auto& banner = holder.AddComponent<HouseBanner>();
  banner.strip = strip;
  banner.screenSize = screenSize_;
  banner_ = banner;
}

// Does no more than reset the handle when the banner has already gone with its scene.
void LocalAdsService::HideBanner() {
  if (HouseBanner* b = banner_.Get()) {
    b->Object().SetActive(false);
    b->GetScene().Destroy(b->Object());
  }
  banner_.Reset();
}

HouseAdvert& LocalAdsService::OpenPanel(AdKind kind, const HouseAdvertContent& content) {
  const bool video = kind == AdKind::RewardedVideo;
  SceneObject& panel = Layer().AddChild(video ? "RewardedVideo" : "Interstitial");
  panel.AddComponent<UiRect>().Stretch();
  Picture(panel, "rect", kCover);  // catches every pointer: nothing beneath can be pressed
  // The layer's canvas is as wide as the screen in its reference pixels:
  // 1280 in landscape, less on an upright screen, where the card shrinks.
  const Vec2 screen = screenSize_ ? screenSize_() : Vec2{1280, 720};
  // The canvas scale is the geometric mean of the two screen ratios. A 1920 x 1080 screen gives
  // 1920 / 1.5 = 1280; an upright 720 x 1280 one gives 720 / 1 = 720.
  float width = 1280;
  if (screen.x > 0 && screen.y > 0)
    width = screen.x / std::sqrt(screen.x / 1280 * (screen.y / 720));
  // Keeps 20 units free on each side of the 880 wide card and never enlarges it: a width of 720
  // gives 680 / 880, about 0.77.
  const float k = std::fmin(1.0f, (width - 40) / 880);
  Card(panel, content, video ? 30.0f : 0.0f, k);
  auto& advert = panel.AddComponent<HouseAdvert>();
  advert.kind = kind;
  if (video) {
    Text(panel, "Header", {0.5f, 1}, {0, -60}, {500, 60}, "Reward video", 34);
    SceneObject& bar = Widget(panel, "Progress", {0.5f, 0}, {0, 90}, {880 * k, 26});
    Picture(bar, "rounded", {1, 1, 1, 0.25f});
    SceneObject& fill = Widget(bar, "Fill", {0.5f, 0.5f}, {0, 0}, {880 * k, 26});
    Image& fillImage = Picture(fill, "rect", kBadge);
    fillImage.fillMethod = FillMethod::Horizontal;
    fillImage.fillAmount = 0;
    advert.progressFill = fillImage;
    advert.countdown = Text(panel, "Countdown", {0.5f, 0}, {0, 140}, {600, 50}, "", 30);
    // With 0 the close button is up from the start, so a video can be closed early at any time.
    advert.closeAfter = 0;
    advert.runSeconds = rewardedSeconds;
    CloseButton(panel, "Close").onClick.Bind(advert, &HouseAdvert::Close);
  } else {
    // Sits in the same corner as the close button, which starts hidden while closeAfter is above
    // 0.
    advert.countdown = Text(panel, "Countdown", {1, 1}, {-120, -60}, {220, 60}, "", 30);
    advert.closeAfter = interstitialCloseAfter;
    CloseButton(panel, "Close  X").onClick.Bind(advert, &HouseAdvert::Close);
  }
  advert.closeButton = panel.FindChild("Close");
  advert.closeButton->SetActive(advert.closeAfter <= 0);
  panel_ = advert;
  // Release must undo this on each way out of the panel, or game time stays stopped.
  clock_.SetHeld(true);
  return advert;
}

// Runs before the caller's reply, so that a reply which asks for another advert is not refused
// because of this one, and finds the clock running again.
void LocalAdsService::Release() {
  panel_.Reset();
  clock_.SetHeld(false);
}

void LocalAdsService::ShowInterstitial(const std::string& advertiser, Closed closed) {
  if (Refused(AdKind::Interstitial, advertiser)) return;
  const double now = clock_.Now();
  if (now < firstInterstitial) {
    Refuse(
        AdKind::Interstitial, advertiser,
        "none in the first " + std::to_string(static_cast<int>(firstInterstitial)) + " s of play");
    return;
  }
  // Skipped until one has been shown. With a gap of 120 and the last one at 70 s, a request at 189
  // s is refused and one at 190 s goes through.
  if (lastInterstitial_ && now - *lastInterstitial_ < interstitialGap) {
    Refuse(AdKind::Interstitial, advertiser,
           "the last one was " + std::to_string(static_cast<int>(now - *lastInterstitial_)) +
               " s of play ago (at most one every " +
               std::to_string(static_cast<int>(interstitialGap)) + " s)");
    return;
  }
  requests_.push_back({AdKind::Interstitial, advertiser, true, ""});
  // Set for shown interstitials alone: neither a refused request nor a rewarded video puts the
  // next one off.
  lastInterstitial_ = now;
  HouseAdvert& advert = OpenPanel(AdKind::Interstitial, NextContent());
  advert.onAnswered = [this, closed](bool) {
    Release();
    if (closed) closed();
  };
  advert.onGone = [this, advertiser] {
    Release();
    Log::Write("ads: interstitial from " + advertiser + " went away unanswered");
  };
}

void LocalAdsService::ShowRewardedVideo(const std::string& advertiser, Completed completed) {
  if (Refused(AdKind::RewardedVideo, advertiser)) return;
  requests_.push_back({AdKind::RewardedVideo, advertiser, true, ""});
  HouseAdvert& advert = OpenPanel(AdKind::RewardedVideo, NextContent());
  // The callback and the name are captured by copy, since the reply comes long after this call has
  // returned. The name passed back is the one the caller asked for.
  advert.onAnswered = [this, completed, advertiser](bool watched) {
    Release();
    if (completed) completed(watched, advertiser);
  };
  // `completed` is not called here, so a video that goes with its scene earns no reward; the clock
  // is still let go.
  advert.onGone = [this, advertiser] {
    Release();
    Log::Write("ads: rewarded from " + advertiser + " went away unanswered");
  };
}

}  // namespace ts
