// The truck menu as the game builds it: the start (splash, banner, the first
// truck chosen and owned, the privacy notice until accepted, portrait),
// stepping with wrap-around, buying with coins, the rewarded video, the
// layout choice and Select, the adverts of the panels, the exit dialog and
// the links.

#include "garage/truck_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/game_content.h"
#include "platform/ads/house_advert.h"
#include "platform/ads/house_banner.h"
#include "platform/ads/local_ads_service.h"
#include "platform/core/log.h"
#include "platform/device/device_services.h"
#include "platform/prefs/pref_store.h"
#include "scenes/scene_names.h"
#include "support/game_scene_test.h"
#include "support/source_assets.h"

namespace ts {
namespace {

using namespace scene_names;

// Plays the truck menu through its own buttons and reads the result from scene paths, preferences,
// the advert service and the device. Open loads the scene and looks up the menu again, because
// each load builds a new one; preferences live in the engine and survive from one Open to the next
// within a test. Names, prices, links and advertisers come from the loaded content, so most
// expectations follow the data instead of fixed numbers.
class TruckMenuTest : public test::GameSceneTest {
 protected:
  void Open() {
    ASSERT_TRUE(engine.LoadSceneNow(kTruckMenu));
    engine.Frame();
    menu = S().FindComponent<TruckSelection>();
    ASSERT_NE(menu, nullptr);
  }
  // The cast is unchecked and holds only while the test engine runs with the local advert service.
  LocalAdsService& Ads() { return static_cast<LocalAdsService&>(engine.Ads()); }
  ScreenOrientation Orientation() { return engine.Device().Orientation(); }
  // Which truck is shown, by the shown child of "Trucks"; -1 unless exactly one.
  int ShownTruck() {
    // Two visible trucks are as wrong as none, so both end as -1 and fail against any expected
    // index.
    int shown = -1, count = 0;
    const auto& trucks = At("/Yard/Trucks")->Children();
    for (size_t i = 0; i < trucks.size(); ++i)
      if (trucks[i]->ActiveSelf()) {
        shown = static_cast<int>(i);
        ++count;
      }
    return count == 1 ? shown : -1;
  }
  // Each call also checks the two buttons: Buy has to go with the lock and Play has to be its
  // opposite. Callers therefore test all three even when they use only the result.
  bool LockShown() {
    const bool lock = Shown("/Canvas/Lock");
    EXPECT_EQ(Shown("/Canvas/Buy"), lock);
    EXPECT_EQ(Shown("/Canvas/Play"), !lock);
    return lock;
  }
  const std::vector<VehicleTemplate>& Trucks() { return content.Catalog().truckMenu.vehicles; }
  int Price(int truck) { return Trucks()[static_cast<size_t>(truck)].price; }

  TruckSelection* menu = nullptr;
  GameContent content = GameContent::Load(SourceAssetsDir());
};

TEST_F(TruckMenuTest, AFreshStartShowsTheSplashThePrivacyNoticeAndTheFirstTruckInPortrait) {
  Open();
  EXPECT_EQ(Orientation(), ScreenOrientation::Portrait);
  EXPECT_EQ(P().GetInt("CarID"), 0);
  // In this menu 1 under "vehicle0lock" means owned, despite the word lock in the key; the
  // showroom keys use 3 for that.
  EXPECT_EQ(P().GetInt("vehicle0lock"), 1);
  EXPECT_EQ(ShownTruck(), 0);
  EXPECT_EQ(Text("/Canvas/TruckName"), Trucks()[0].name);
  EXPECT_FALSE(LockShown());
  EXPECT_TRUE(Shown("/TopCanvas/Privacy"));
  // A smart banner across the top, asked for at start.
  ASSERT_EQ(Ads().Count(AdKind::Banner), 1);
  EXPECT_TRUE(Ads().Requests()[0].shown);
  ASSERT_NE(Ads().Banner(), nullptr);
  EXPECT_TRUE(Ads().Banner()->Showing());

  EXPECT_TRUE(Shown("/TopCanvas/Splash"));
  // The two runs bracket the end of the splash: it is still up after 1.8 seconds and gone after
  // 1.95, so its length may only move within that window.
  engine.RunSeconds(1.8);
  EXPECT_TRUE(Shown("/TopCanvas/Splash"));
  engine.RunSeconds(0.15);
  EXPECT_FALSE(Shown("/TopCanvas/Splash"));

  // Accepted once, the notice never shows again.
  ClickShown("/TopCanvas/Privacy/Accept");
  EXPECT_EQ(P().GetInt("privacy"), 1);
  EXPECT_FALSE(Shown("/TopCanvas/Privacy"));
  // The second start uses the same store, where "privacy" is now 1, and that alone has to keep the
  // notice closed.
  Open();
  EXPECT_FALSE(Shown("/TopCanvas/Privacy"));
}

TEST_F(TruckMenuTest, SteppingShowsOneTruckAtATimeWithItsLockAndPriceAndWrapsBothWays) {
  Open();
  const int count = static_cast<int>(Trucks().size());
  // The purchase test goes up to truck 4, and the loop below needs locked trucks to step through.
  ASSERT_GE(count, 5);
  // Starts at 1 because truck 0 is on show already and is owned; every later one is expected to be
  // locked.
  for (int i = 1; i < count; ++i) {
    SCOPED_TRACE(i);
    ClickShown("/Canvas/Next");
    EXPECT_EQ(ShownTruck(), i);
    EXPECT_EQ(P().GetInt("CarID"), i);  // recorded although it is locked
    EXPECT_EQ(Text("/Canvas/TruckName"), Trucks()[static_cast<size_t>(i)].name);
    EXPECT_TRUE(LockShown());
    EXPECT_EQ(Text("/Canvas/Buy/Price"), std::to_string(Price(i)));
  }
  // The loop ended on count - 1, so this step checks the wrap forward, and the Prev below checks
  // the wrap from 0 back to count - 1.
  ClickShown("/Canvas/Next");
  EXPECT_EQ(ShownTruck(), 0);
  EXPECT_EQ(P().GetInt("CarID"), 0);
  EXPECT_FALSE(LockShown());
  ClickShown("/Canvas/Prev");
  EXPECT_EQ(ShownTruck(), count - 1);
  EXPECT_EQ(P().GetInt("CarID"), count - 1);
}

TEST_F(TruckMenuTest, BuyingPaysOnceWhenTheCoinsCoverThePrice) {
  const struct {
    int truck, cash;
    bool bought;
  } cases[] = {
      {4, Price(4), true},  // exactly the price: nothing left
      {2, Price(2) + 40, true},
      {1, Price(1) - 1, false},  // one coin short
      {3, -5, false},            // a balance edited below zero
  };
  // All cases share one store, so each uses a different truck; a repeated one could already be
  // owned from an earlier pass.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.truck);
    P().SetInt("Cash", c.cash);
    Open();
    // Every opening starts at truck 0, so c.truck steps forward lead to truck c.truck.
    for (int i = 0; i < c.truck; ++i) ClickShown("/Canvas/Next");
    const std::string key = "vehicle" + std::to_string(c.truck) + "lock";
    ClickShown("/Canvas/Buy");
    // Truck 2 with 40 coins more than its price ends at 40, and truck 4 with exactly its price
    // ends at 0.
    EXPECT_EQ(P().GetInt("Cash"), c.bought ? c.cash - Price(c.truck) : c.cash);
    EXPECT_EQ(P().GetInt(key), c.bought ? 1 : 0);
    // The coin line is read straight after the click, with no frame in between, so the purchase
    // itself has to refresh it.
    EXPECT_EQ(Text("/Canvas/Coins/Amount"), std::to_string(P().GetInt("Cash")));
    EXPECT_EQ(LockShown(), !c.bought);
    EXPECT_EQ(Shown("/Canvas/NotCash"), !c.bought);
    if (!c.bought) {
      ClickShown("/Canvas/NotCash/Panel/No");
      EXPECT_FALSE(Shown("/Canvas/NotCash"));
    }
    // A second press never charges: the truck is owned, or the coins still short.
    const int cash = P().GetInt("Cash");
    // Called directly, because the Buy button is hidden once the truck is owned and could not be
    // clicked.
    menu->BuyTruck();
    EXPECT_EQ(P().GetInt("Cash"), cash);
    P().SetInt("Cash", 0);
  }
}

TEST_F(TruckMenuTest, ReopeningShowsTheFirstTruckAndResetsTheChoiceButKeepsWhatWasBought) {
  P().SetInt("vehicle3lock", 1);
  // The stored 3 is there to be overwritten: the menu starts at truck 0 whatever was recorded,
  // while the ownership key has to survive both openings.
  P().SetInt("CarID", 3);
  Open();
  EXPECT_EQ(ShownTruck(), 0);
  EXPECT_EQ(P().GetInt("CarID"), 0);
  for (int i = 0; i < 3; ++i) ClickShown("/Canvas/Next");
  EXPECT_EQ(P().GetInt("CarID"), 3);
  EXPECT_FALSE(LockShown());
  Open();
  EXPECT_EQ(ShownTruck(), 0);
  EXPECT_EQ(P().GetInt("CarID"), 0);
  EXPECT_EQ(P().GetInt("vehicle3lock"), 1);
}

TEST_F(TruckMenuTest, AVideoWatchedToTheEndPaysExactly100AndOneClosedEarlyNothing) {
  const struct {
    const char* button;
    bool toTheEnd;
    int paid;
  } cases[] = {{"/Canvas/WatchVideo", true, 100},
               {"/Canvas/WatchVideo", false, 0},
               {"/Canvas/NotCash/Panel/WatchVideo", true, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button) + (c.toTheEnd ? " watched" : " closed"));
    // All passes write a nearly identical line, so an old one left in the log could satisfy the
    // check at the end.
    Log::Clear();
    P().SetInt("Cash", 250);
    Open();
    // The video button inside the dialog can be reached only after a refused purchase. Buying
    // truck 1 with 250 coins provides that, which needs its price to stay above 250.
    if (std::string(c.button).find("NotCash") != std::string::npos) {
      ClickShown("/Canvas/Next");
      ClickShown("/Canvas/Buy");
    }
    ClickShown(c.button);
    // Starting the video also closes the dialog it was started from; for the button outside it the
    // dialog was never open.
    EXPECT_FALSE(Shown("/Canvas/NotCash"));
    HouseAdvert* video = Ads().OpenAdvert();
    ASSERT_NE(video, nullptr);
    ASSERT_EQ(video->kind, AdKind::RewardedVideo);
    if (c.toTheEnd) {
      video->RunToEnd();
    } else {
      // Sixty frames let the video begin without reaching its end, so closing it now counts as not
      // completed.
      engine.RunFrames(60);
      video->Close();
    }
    engine.Frame();
    // Watched to the end, 250 becomes 350; closed early, it stays 250.
    EXPECT_EQ(P().GetInt("Cash"), 250 + c.paid);
    EXPECT_EQ(Text("/Canvas/Coins/Amount"), std::to_string(250 + c.paid));
    EXPECT_TRUE(
        Log::Contains("Closed rewarded from: " + content.Catalog().adverts.rewardedAdvertiser +
                      " -> Completed " + (c.toTheEnd ? "True" : "False")));
  }
}

TEST_F(TruckMenuTest, TheChosenLayoutIsStoredAndSelectStartsTheNextSceneASecondLater) {
  const struct {
    const char* option;
    int control;
    ScreenOrientation orientation;
    const char* panel;
  } cases[] = {{"Landscape", 0, ScreenOrientation::LandscapeLeft, "/TopCanvas/LoadingLandscape"},
               {"Portrait", 1, ScreenOrientation::Portrait, "/TopCanvas/Loading"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    Open();
    ClickShown("/Canvas/Play");
    ASSERT_TRUE(Shown("/Canvas/ControlPanel"));
    // Continue stays hidden until a layout is picked in this visit. The second pass shows that a
    // layout stored by the first is not enough.
    EXPECT_FALSE(Shown("/Canvas/ControlPanel/Panel/Continue"));
    ClickShown(std::string("/Canvas/ControlPanel/Panel/") + c.option);
    EXPECT_EQ(P().GetInt("control"), c.control);
    // Exactly one highlight may be on, so each pick must also clear the other one.
    EXPECT_EQ(Shown("/Canvas/ControlPanel/Panel/Landscape/Highlight"), c.control == 0);
    EXPECT_EQ(Shown("/Canvas/ControlPanel/Panel/Portrait/Highlight"), c.control == 1);
    ClickShown("/Canvas/ControlPanel/Panel/Continue");
    // The screen turns and the loading panel appears at once, ahead of the scene change.
    EXPECT_EQ(Orientation(), c.orientation);
    EXPECT_TRUE(Shown(c.panel));
    // The wait is bracketed: at 0.9 seconds the menu is still active, at 1.05 the course has taken
    // over.
    engine.RunSeconds(0.9);
    EXPECT_EQ(S().Name(), kTruckMenu);
    engine.RunSeconds(0.15);
    EXPECT_EQ(S().Name(), kTruckCourse);
  }
}

// Only the buttons set 0 or 1; a stored value can be anything.
TEST_F(TruckMenuTest, ALayoutOtherThanTheTwoStillStartsTheNextSceneWithoutTurningTheScreen) {
  for (int control : {2, -1, 77}) {
    SCOPED_TRACE(control);
    Open();
    // Neither layout uses this orientation, so any turn would be noticed. It is set after Open
    // because the menu's start turns the screen to portrait.
    engine.Device().SetOrientation(ScreenOrientation::PortraitUpsideDown);
    P().SetInt("control", control);
    // Called directly, since the panel's buttons would replace the odd value with 0 or 1.
    menu->Select();
    EXPECT_FALSE(Shown("/TopCanvas/Loading"));
    EXPECT_FALSE(Shown("/TopCanvas/LoadingLandscape"));
    engine.RunSeconds(1.05);
    EXPECT_EQ(S().Name(), kTruckCourse);
    EXPECT_EQ(Orientation(), ScreenOrientation::PortraitUpsideDown);
    // Another second in the course shows that it also copes with the odd value and has one player
    // vehicle.
    engine.RunSeconds(1);
    EXPECT_EQ(S().FindAllWithTag("Player").size(), 1u);
  }
}

TEST_F(TruckMenuTest, ThePanelsAskForAnInterstitialAndStayUsableWhateverComesOfIt) {
  engine.Ads().Initialize({});
  const struct {
    const char* button;
    const char* panel;
  } cases[] = {{"/Canvas/Play", "/Canvas/ControlPanel"}, {"/Canvas/Exit", "/Canvas/ExitPanel"}};
  // In the first minute of play they are refused; later the first is shown.
  for (double played : {0.0, 70.0}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.button) + " after " + std::to_string(played));
      Open();
      engine.RunSeconds(played);
      // Requests add up over all the passes, so the count before the click is the baseline for the
      // one new request.
      const int asked = Ads().Count(AdKind::Interstitial);
      ClickShown(c.button);
      EXPECT_TRUE(Shown(c.panel));
      ASSERT_EQ(Ads().Count(AdKind::Interstitial), asked + 1);
      EXPECT_EQ(Ads().Requests().back().advertiser,
                content.Catalog().adverts.interstitialAdvertiser);
      // A refused request leaves no advert open, so there is nothing to run or close, and the
      // panel check below applies either way.
      if (HouseAdvert* advert = Ads().OpenAdvert()) {
        advert->RunToEnd();
        advert->Close();
        engine.Frame();
      }
      EXPECT_TRUE(Shown(c.panel));
    }
  }
  // Four presses made four requests, but only one was shown: the two at zero seconds were refused,
  // and just one of the later two came through.
  EXPECT_EQ(Ads().Count(AdKind::Interstitial, true), 1);
  Open();
  ClickShown("/Canvas/Play");
  ClickShown("/Canvas/ControlPanel/Panel/Back");
  EXPECT_FALSE(Shown("/Canvas/ControlPanel"));
}

TEST_F(TruckMenuTest, TheExitDialogQuitsStaysOrGoesBackToTheMenuInLandscape) {
  Open();
  ClickShown("/Canvas/Exit");
  ClickShown("/Canvas/ExitPanel/Panel/Stay");
  EXPECT_FALSE(Shown("/Canvas/ExitPanel"));
  // The quit request is checked after Stay and after Menu, so the Quit button has to come last; by
  // then nothing else can have set it.
  EXPECT_FALSE(engine.Device().QuitRequested());
  ClickShown("/Canvas/Exit");
  ClickShown("/Canvas/ExitPanel/Panel/Menu");
  // The orientation changes with the click, while the menu scene becomes active only after the
  // next frame.
  EXPECT_EQ(Orientation(), ScreenOrientation::LandscapeLeft);
  engine.Frame();
  EXPECT_EQ(S().Name(), kMenu);
  EXPECT_FALSE(engine.Device().QuitRequested());
  Open();
  ClickShown("/Canvas/Exit");
  ClickShown("/Canvas/ExitPanel/Panel/Quit");
  EXPECT_TRUE(engine.Device().QuitRequested());
}

TEST_F(TruckMenuTest, TheLinksOpenTheirSettingsAndNothingButWebAddresses) {
  const LinkCatalogue& links = content.Catalog().links;
  Open();
  const struct {
    const char* button;
    std::string url;
  } cases[] = {{"/Canvas/Rate", links.storePage},
               {"/Canvas/More", links.moreGames},
               {"/Canvas/PrivacyPolicy", links.privacyPolicy},
               {"/TopCanvas/Privacy/Policy", links.privacyPolicy}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // Checks the setting itself first, so that a bad link in the content is reported as such and
    // not as a button that does nothing.
    ASSERT_TRUE(IsWebUrl(c.url)) << c.url;
    ClickShown(c.button);
    // back() on an empty list is undefined, so the test has to stop here if nothing was opened.
    ASSERT_FALSE(engine.Device().OpenedUrls().empty());
    EXPECT_EQ(engine.Device().OpenedUrls().back(), c.url);
  }
  // A setting that is no web address is refused, never handed on.
  const size_t opened = engine.Device().OpenedUrls().size();
  // The values fail in different ways: two have a scheme other than the web's, one is empty, and
  // the last has the right scheme but a space in its host.
  for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "", "https://a b"}) {
    // The page is replaced on the live menu, so the button has to check the value when pressed and
    // not only when the scene is built.
    menu->moreGamesPage = bad;
    menu->MoreBtn();
  }
  EXPECT_EQ(engine.Device().OpenedUrls().size(), opened);
}

TEST_F(TruckMenuTest, ResolutionChangeTurnsTheScreenToLandscapeAndSaysSo) {
  Open();
  // Open left the screen in portrait, so the landscape seen below can only come from this call.
  menu->ResolutionChange();
  EXPECT_EQ(Orientation(), ScreenOrientation::LandscapeLeft);
  EXPECT_TRUE(Log::Contains("orientation: landscape-left"));
}

}  // namespace
}  // namespace ts
