// The local ads service on the real frame loop: what it refuses and why, the
// interstitial's close button after 2 s, the rewarded video's 5 s, replies
// once and after the panel has gone, game time held meanwhile, the fairness
// limits on interstitials, and banners that never cover a control.

#include "platform/ads/local_ads_service.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/house_advert.h"
#include "platform/ads/house_banner.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/device/device_services.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_rect.h"

namespace ts {
namespace {

// Puts requests to the local ads service on a one-canvas stage, lets the engine's frames run and
// then checks the request records, the log, the reply callbacks and the game clock. Fresh starts a
// run with a new engine, Ready then initialises the ads and plays some seconds, and the Show calls
// follow; the order matters because requests are refused before initialisation and interstitials
// also depend on the play time gone by. Tests with a table call Fresh again for every row so that
// no advert or play time carries over.
class LocalAds : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }

  // A new run of the game on a small stage: one button at the top-left, hidden.
  void Fresh() {
    // The log is shared by all engines, so it is emptied here; otherwise Refusals() would count
    // lines of an earlier run.
    Log::Clear();
    engine = std::make_unique<Engine>();
    engine->Scenes().Add("Stage", [](Scene& s) {
      SceneObject& canvas = s.CreateObject("Canvas");
      canvas.AddComponent<Canvas>();
      canvas.AddComponent<UiRect>().Stretch();
      SceneObject& button = canvas.AddChild("TopLeftButton");
      button.AddComponent<UiRect>().Place({0, 1}, {60, -30}, {80, 40});
      button.AddComponent<Image>();
      button.AddComponent<Button>();
      // The button lies where a top-left banner goes. Hidden, it leaves the corner free; the
      // banner test turns it on to make them collide.
      button.SetActive(false);
    });
    ASSERT_TRUE(engine->LoadSceneNow("Stage"));
    engine->RunFrames(1);
  }

  LocalAdsService& Ads() { return static_cast<LocalAdsService&>(engine->Ads()); }
  void Ready(double playSeconds) {
    Ads().Initialize({{{"Truck Course", "Haul it through the gates", {0.8f, 0.3f, 0.1f, 1}}}});
    engine->RunSeconds(playSeconds);
  }
  SceneObject* At(const std::string& path) { return engine->ActiveScene().FindPath(path); }
  size_t Refusals() {
    size_t n = 0;
    for (const std::string& line : Log::Lines())
      if (line.rfind("ads: ", 0) == 0 && line.find(" refused: ") != std::string::npos) ++n;
    return n;
  }

  std::unique_ptr<Engine> engine;
};

TEST_F(LocalAds, RefusesWithOneLogLineAndNoReply) {
  int replies = 0;
  auto closed = [&replies] { ++replies; };
  auto done = [&replies](bool, const std::string&) { ++replies; };
  const struct {
    const char* what;
    std::function<void()> before;
    std::function<void()> ask;
    const char* why;
  } cases[] = {
      {"interstitial before it is initialised", [] {},
       [&] { Ads().ShowInterstitial("House", closed); }, "not initialised"},
      {"rewarded before it is initialised", [] {}, [&] { Ads().ShowRewardedVideo("House", done); },
       "not initialised"},
      {"banner before it is initialised", [] {},
       [&] { Ads().ShowBanner(AdPosition::TopLeft, BannerType::Banner); }, "not initialised"},
      {"interstitial in the first minute of play", [&] { Ready(59); },
       [&] { Ads().ShowInterstitial("House", closed); }, "first 60 s of play"},
      {"rewarded while a rewarded is up",
       [&] {
         Ready(1);
         Ads().ShowRewardedVideo("House", done);
       },
       [&] { Ads().ShowRewardedVideo("House", done); }, "(rewarded) is on screen"},
      {"interstitial while a rewarded is up",
       [&] {
         // 61 s rather than 1, so that the open advert, and not the first-minute limit, is the
         // reason to refuse.
         Ready(61);
         Ads().ShowRewardedVideo("House", done);
       },
       [&] { Ads().ShowInterstitial("House", closed); }, "(rewarded) is on screen"},
      {"banner while an interstitial is up",
       [&] {
         Ready(61);
         Ads().ShowInterstitial("House");
       },
       [&] { Ads().ShowBanner(AdPosition::Top, BannerType::Banner); },
       "(interstitial) is on screen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    replies = 0;
    c.before();
    const int shownBefore = static_cast<int>(Ads().Requests().size());
    c.ask();
    ASSERT_EQ(Ads().Requests().size(), static_cast<size_t>(shownBefore) + 1);
    const AdRequest& r = Ads().Requests().back();
    EXPECT_FALSE(r.shown);
    EXPECT_NE(r.refusal.find(c.why), std::string::npos) << r.refusal;
    // One refusal in the whole run also proves that the request made in the preparing step, where
    // there was one, was accepted.
    EXPECT_EQ(Refusals(), 1u);
    // Whatever was up before runs its course; the refused request never answers.
    if (HouseAdvert* open = Ads().OpenAdvert()) {
      // A rewarded video leaves by itself at its end, while an interstitial stays until it is
      // closed. The service is asked again instead of using the pointer at hand, whose advert may
      // be gone after the frame.
      open->RunToEnd();
      engine->RunFrames(1);
      if (Ads().OpenAdvert()) Ads().OpenAdvert()->Close();
    }
    engine->RunSeconds(6);
    EXPECT_LE(replies, 1);  // at most the reply of the advert that was up
  }
}

TEST_F(LocalAds, InterstitialClosesAfterTwoSecondsAndRepliesOnceWhenGone) {
  Ready(61);
  int closedCalls = 0;
  bool panelUpAtReply = true;
  Ads().ShowInterstitial("House", [&] {
    ++closedCalls;
    panelUpAtReply = At("/Adverts/Interstitial")->ActiveInHierarchy();
  });
  ASSERT_TRUE(Ads().Requests().back().shown);
  SceneObject* panel = At("/Adverts/Interstitial");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(At("/Adverts/Interstitial/Card/Title")->GetComponent<Label>()->text, "Truck Course");

  // Game time stands still while it is up; the scale the game sets is kept.
  const double before = engine->Time().Now();
  // The advert holds the clock separately from the scale, so the 0 set here survives the close:
  // time moves again only once the game itself sets 1.
  engine->Time().SetScale(0);
  engine->RunSeconds(1.9);
  EXPECT_EQ(engine->Time().Now(), before);
  EXPECT_FALSE(At("/Adverts/Interstitial/Close")->ActiveSelf());
  At("/Adverts/Interstitial/Close")->GetComponent<Button>()->Click();  // not up yet: nothing
  EXPECT_EQ(closedCalls, 0);
  // 1.9 + 0.2 = 2.1 s on screen, just past the two seconds. The advert counts time that goes on
  // while the game clock stands still.
  engine->RunSeconds(0.2);
  ASSERT_TRUE(At("/Adverts/Interstitial/Close")->ActiveSelf());

  At("/Adverts/Interstitial/Close")->GetComponent<Button>()->Click();
  EXPECT_EQ(closedCalls, 1);
  EXPECT_FALSE(panelUpAtReply);
  EXPECT_EQ(Ads().OpenAdvert(), nullptr);
  engine->RunSeconds(1);
  EXPECT_EQ(closedCalls, 1);
  EXPECT_EQ(engine->Time().Now(), before);  // the game's own 0 still holds
  engine->Time().SetScale(1);
  engine->RunSeconds(1);
  EXPECT_GT(engine->Time().Now(), before + 0.9);
  EXPECT_EQ(At("/Adverts/Interstitial"), nullptr);
}

TEST_F(LocalAds, RewardedVideoReportsWhetherItRanToItsEnd) {
  const struct {
    const char* what;
    double watch;  // seconds watched before the player closes; < 0: never closed
    bool completed;
  } cases[] = {{"watched to the end", -1, true},
               {"closed early", 2.5, false},
               {"closed right away", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Ready(1);
    int replies = 0;
    // Preset to the opposite of what is expected, so a callback that never wrote it could not
    // pass.
    bool got = !c.completed;
    std::string from;
    double nowAtReply = -1;
    Ads().ShowRewardedVideo("House", [&](bool completed, const std::string& advertiser) {
      ++replies;
      got = completed;
      from = advertiser;
      nowAtReply = engine->Time().Now();
    });
    ASSERT_NE(Ads().OpenAdvert(), nullptr);
    EXPECT_TRUE(At("/Adverts/RewardedVideo/Close")->ActiveSelf());
    const double before = engine->Time().Now();
    if (c.watch < 0) {
      // 4.9 of 5 s is a fill of 0.98, with no reply yet; the 0.2 s after it carry the video past
      // its end, which closes it without a click.
      engine->RunSeconds(4.9);
      EXPECT_EQ(replies, 0);
      EXPECT_NEAR(At("/Adverts/RewardedVideo/Progress/Fill")->GetComponent<Image>()->fillAmount,
                  0.98, 0.01);
      engine->RunSeconds(0.2);
    } else {
      engine->RunSeconds(c.watch);
      At("/Adverts/RewardedVideo/Close")->GetComponent<Button>()->Click();
    }
    EXPECT_EQ(replies, 1);
    EXPECT_EQ(got, c.completed);
    EXPECT_EQ(from, "House");
    EXPECT_EQ(nowAtReply, before);  // no game time passed while it ran
    EXPECT_EQ(Ads().OpenAdvert(), nullptr);
    engine->RunSeconds(6);
    EXPECT_EQ(replies, 1);
    // Six seconds of play with 0.1 s to spare for frame rounding: the clock runs again after the
    // reply.
    EXPECT_GT(engine->Time().Now(), before + 5.9);
  }
}

TEST_F(LocalAds, AnAdvertThatGoesWithItsSceneNeverAnswersAndFreesTheClock) {
  Ready(1);
  int replies = 0;
  Ads().ShowRewardedVideo("House", [&](bool, const std::string&) { ++replies; });
  ASSERT_TRUE(engine->Time().Held());
  // Loading the stage again takes the advert away with the old scene. Its hold on the clock has to
  // go with it, or game time in the new scene would stand still.
  ASSERT_TRUE(engine->LoadSceneNow("Stage"));
  EXPECT_FALSE(engine->Time().Held());
  EXPECT_EQ(Ads().OpenAdvert(), nullptr);
  engine->RunSeconds(6);
  EXPECT_EQ(replies, 0);
  Ads().ShowRewardedVideo("House", {});  // the new scene may have its own
  EXPECT_TRUE(Ads().Requests().back().shown);
}

TEST_F(LocalAds, InterstitialsKeepTwoMinutesOfPlayApart) {
  Ready(61);
  auto ask = [&] {
    Ads().ShowInterstitial("House");
    bool shown = Ads().Requests().back().shown;
    if (HouseAdvert* open = Ads().OpenAdvert()) {
      engine->RunSeconds(2.1);
      open->Close();
    }
    return shown;
  };
  EXPECT_TRUE(ask());
  // Play time since the first interstitial: 100 s is refused, the 60 s at scale 0 add nothing, and
  // 21 s more make 121, past the 120 needed. The 2.1 s an advert is up do not count either, since
  // it holds the clock.
  engine->RunSeconds(100);
  EXPECT_FALSE(ask());
  // Paused play does not count towards the gap.
  engine->Time().SetScale(0);
  engine->RunSeconds(60);
  engine->Time().SetScale(1);
  EXPECT_FALSE(ask());
  engine->RunSeconds(21);
  EXPECT_TRUE(ask());
  EXPECT_EQ(Ads().Count(AdKind::Interstitial), 4);
  EXPECT_EQ(Ads().Count(AdKind::Interstitial, true), 2);
}

TEST_F(LocalAds, BannerStandsWhereAskedAndNeverCoversAControl) {
  Ready(1);
  Ads().ShowBanner(AdPosition::TopLeft, BannerType::Banner);
  engine->RunFrames(1);
  HouseBanner* banner = Ads().Banner();
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->Showing());
  UiLayout layout;
  layout.Build(engine->ActiveScene(), 1280, 720);
  const Rect r = layout.Elements()[static_cast<size_t>(layout.Find(&banner->Object()))].rect;
  EXPECT_FLOAT_EQ(r.x, 0);
  // Element rectangles measure y from the bottom, so y + h = 720 puts the banner's top edge at the
  // top of a 720-high screen.
  EXPECT_FLOAT_EQ(r.y + r.h, 720);
  EXPECT_FLOAT_EQ(r.w, 320);
  EXPECT_FLOAT_EQ(r.h, 50);

  // A button shows up under it: the banner steps aside until it goes.
  At("/Canvas/TopLeftButton")->SetActive(true);
  // The overlap is looked at again on the frame, and the same banner returns by itself once the
  // button goes; no new request is needed.
  engine->RunFrames(1);
  EXPECT_FALSE(banner->Showing());
  EXPECT_TRUE(Log::Contains("ads: banner held back: it would cover a control"));
  At("/Canvas/TopLeftButton")->SetActive(false);
  engine->RunFrames(1);
  EXPECT_TRUE(banner->Showing());

  // A banner belongs to the scene that asked for it.
  ASSERT_TRUE(engine->LoadSceneNow("Stage"));
  EXPECT_EQ(Ads().Banner(), nullptr);
  EXPECT_EQ(At("/Adverts"), nullptr);
}

// Upright, the screen is narrower than the card of a wide one.
TEST_F(LocalAds, AFullScreenAdvertFitsTheWidthOfTheScreenItOpensOn) {
  // A cardWidth of 0 means that no exact width is expected and only the fit on the screen is
  // checked.
  const struct {
    int width, height;
    float cardWidth;
  } screens[] = {{1280, 720, 880}, {1920, 1080, 880}, {720, 1280, 680}, {1080, 2340, 0}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    Fresh();
    engine->Device().SetResolution(screen.width, screen.height);
    Ready(61);
    for (bool video : {false, true}) {
      if (video)
        Ads().ShowRewardedVideo("Net", [](bool, const std::string&) {});
      else
        Ads().ShowInterstitial("Net");
      engine->RunFrames(1);
      ASSERT_NE(Ads().OpenAdvert(), nullptr);
      UiLayout layout;
      layout.Build(engine->ActiveScene(), screen.width, screen.height);
      SceneObject* card = Ads().OpenAdvert()->Object().FindChild("Card");
      const UiElement& e = layout.Elements()[static_cast<size_t>(layout.Find(card))];
      EXPECT_GE(e.rect.x, 0);
      EXPECT_LE(e.rect.x + e.rect.w, static_cast<float>(screen.width));
      if (screen.cardWidth > 0) {
        // The rectangle is in screen pixels; dividing by the element's scale gives layout units,
        // in which the 1280 and the 1920 wide screens both show a card of 880.
        EXPECT_NEAR(e.rect.w / e.scale, screen.cardWidth, 0.5f);
      }
      // Clears the interstitial so that the video of the next pass is not refused for an advert on
      // screen.
      Ads().OpenAdvert()->Abandon();
      engine->RunFrames(1);
    }
  }
}

}  // namespace
}  // namespace ts
