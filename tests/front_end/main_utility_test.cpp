// The main menu's component: the screen set-up, the first-run defaults, the
// splash once per run, and its buttons with their click.

#include "front_end/main_utility.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/device/device_services.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "state/sound_manager.h"
#include "support/sound_support.h"

namespace ts {
namespace {

// Runs MainUtility inside a whole Engine and reads the results back from its stores, device, audio
// and scene. Load builds the Menu scene through Build and runs one frame; tests then press buttons
// through Utility() and look objects up by path with At(). Both search the active scene on each
// call, so they follow a reload, while a reference kept from before one does not. The splash flag
// is static and outlives each Engine, so it is reset on both sides of every test.
class MainUtilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    MainUtility::isSplashShowed = false;  // a fresh run of the game
    engine.Time().SetScale(1);
    engine.Scenes().Add("Menu", [this](Scene& s) { Build(s); });
    engine.Scenes().Add("Next", [](Scene&) {});
  }
  void TearDown() override { MainUtility::isSplashShowed = false; }

  // Runs on each load of Menu, so every load starts with new objects and a new component. It reads
  // width and height at that moment, which lets a test change them between two loads.
  void Build(Scene& s) {
    test::AddClickPlayer(s);

    SceneObject& camera = s.CreateObject("Camera");
    auto& cam = camera.AddComponent<Camera>();
    // Deliberately not the aspect the resolution test expects, so that a match there shows the
    // component wrote it.
    cam.aspect = 1.0f;
    SceneObject& splash = s.CreateObject("Splash");
    splash.SetActive(false);
    SceneObject& loading = s.CreateObject("Loading");
    loading.SetActive(false);
    SceneObject& dialog = s.CreateObject("ExitDialoge");
    dialog.SetActive(false);
    SceneObject& light = s.CreateObject("SpotLight");
    light.SetActive(false);
    s.CreateObject("Panel");

    auto& u = s.CreateObject("MainUtility").AddComponent<MainUtility>();
    u.splash = splash;
    u.Loading = loading;
    u.ExitDialoge = dialog;
    u.UpGradeSpotLight = light;
    u.mainCamera = cam;
    // With width left at 0 the component keeps its own xx and yy, which the resolution test sees
    // as a 1280 by 720 canvas.
    if (width > 0) {
      u.xx = width;
      u.yy = height;
    }
  }
  void Load() {
    ASSERT_TRUE(engine.LoadSceneNow("Menu"));
    engine.Frame();
  }
  // Dereferences the lookup unchecked, so it may be called only while a scene holding a
  // MainUtility is active, not after the change to Next.
  MainUtility& Utility() { return *engine.ActiveScene().FindComponent<MainUtility>(); }
  SceneObject& At(const char* name) { return *engine.ActiveScene().FindPath(name); }
  int Clicks() { return test::Played(engine.Audio(), "click"); }

  Engine engine;
  int width = 0, height = 0;
};

TEST_F(MainUtilityTest, FreshInstallGetsTheMenuDefaults) {
  Load();
  const std::pair<const char*, int> expected[] = {
      {"FirstRun", 3},     {"CarLevelNum", 1}, {"BusLevelNum", 1}, {"TruckLevelNum", 1},
      {"AmbientSound", 3}, {"Controll", 1},    {"Sea", 3},         {"Car0", 3},
      {"Bus0", 3},         {"Truck0", 3}};
  for (const auto& [key, value] : expected) EXPECT_EQ(engine.Prefs().GetInt(key), value) << key;
  // The size check closes the list: ten keys are expected and ten are stored, so a default added
  // to the component must be added here too.
  EXPECT_EQ(engine.Prefs().Size(), std::size(expected));
}

TEST_F(MainUtilityTest, StoreAfterTheFirstRunKeepsEveryValue) {
  // A stored 3 marks the first run as done. CarLevelNum at 0 would become 1 and the missing Sea
  // would become 3 if the defaults were written again.
  engine.Prefs().SetInt("FirstRun", 3);
  engine.Prefs().SetInt("CarLevelNum", 0);
  engine.Prefs().SetInt("Controll", 2);
  Load();
  EXPECT_EQ(engine.Prefs().GetInt("CarLevelNum"), 0);
  EXPECT_EQ(engine.Prefs().GetInt("Controll"), 2);
  EXPECT_FALSE(engine.Prefs().HasKey("Sea"));
  EXPECT_EQ(engine.Prefs().Size(), 3u);
}

TEST_F(MainUtilityTest, SplashShowsTwoSecondsOnceARun) {
  Load();
  EXPECT_TRUE(At("/Splash").ActiveSelf());
  // The two looks, at about 1.9 and 2.1 seconds, bracket the two-second end. The flag is still
  // false at the first, because it is set when the splash ends and not when it appears.
  engine.RunSeconds(1.9);
  EXPECT_TRUE(At("/Splash").ActiveSelf());
  EXPECT_FALSE(MainUtility::isSplashShowed);
  engine.RunSeconds(0.2);
  EXPECT_FALSE(At("/Splash").ActiveSelf());
  EXPECT_TRUE(MainUtility::isSplashShowed);

  // Back in the menu later in the same run: no splash.
  ASSERT_TRUE(engine.LoadSceneNow("Next"));
  Load();
  EXPECT_FALSE(At("/Splash").ActiveSelf());
  // Waiting past the splash's length also rules out one that appears late.
  engine.RunSeconds(3);
  EXPECT_FALSE(At("/Splash").ActiveSelf());
}

TEST_F(MainUtilityTest, SplashLeftBeforeItEndedShowsAgainNextTime) {
  Load();
  engine.RunSeconds(1);
  // Only one of the two seconds has passed, so the flag has not been set when the scene changes.
  Utility().LoadLevel("Next");  // the scene goes, and the splash's end with it
  engine.Frame();
  ASSERT_EQ(engine.ActiveScene().Name(), "Next");
  EXPECT_FALSE(MainUtility::isSplashShowed);
  Load();
  EXPECT_TRUE(At("/Splash").ActiveSelf());
}

TEST_F(MainUtilityTest, ResolutionStepSetsTheCanvasNotTheWindow) {
  engine.Device().SetResolution(1600, 1000);  // the window the player opened
  Load();
  EXPECT_EQ(engine.Device().CanvasWidth(), 1280);
  EXPECT_EQ(engine.Device().CanvasHeight(), 720);
  EXPECT_TRUE(engine.Device().CanvasFullScreen());
  EXPECT_EQ(engine.Device().ScreenWidth(), 1600);
  EXPECT_EQ(engine.Device().ScreenHeight(), 1000);
  // The float nearest to 16/9, which is 1280 divided by 720. The comparison is exact, so the
  // component has to produce this very value.
  EXPECT_EQ(engine.ActiveScene().FindComponent<Camera>()->aspect, 1.7777778f);

  // These take effect in the next Build, so the reload below passes them to the new component as
  // xx and yy.
  width = 1920;
  height = 1080;
  Load();
  EXPECT_EQ(engine.Device().CanvasWidth(), 1920);
  EXPECT_EQ(engine.Device().CanvasHeight(), 1080);
}

// Back from an upright screen (the truck menu, a portrait level), the menu's
// wide canvas turns the screen back to landscape; an upright canvas would not.
TEST_F(MainUtilityTest, AWideCanvasTurnsAPortraitScreenBackToLandscape) {
  engine.Device().SetOrientation(ScreenOrientation::Portrait);
  Load();
  EXPECT_EQ(engine.Device().Orientation(), ScreenOrientation::LandscapeLeft);

  // Portrait is set again because the first load turned the screen. This time the canvas is 720 by
  // 1280, taller than wide, and the orientation has to stay.
  engine.Device().SetOrientation(ScreenOrientation::Portrait);
  width = 720;
  height = 1280;
  Load();
  EXPECT_EQ(engine.Device().Orientation(), ScreenOrientation::Portrait);
}

TEST_F(MainUtilityTest, PanelButtonsShowHideAndToggleWithAClick) {
  Load();
  SceneObject& panel = At("/Panel");
  // Each row starts in the state the row before it left, beginning with the visible panel from
  // Build, so rows cannot be reordered freely. The fourth and sixth rows ask for the state the
  // panel already has.
  struct Step {
    void (MainUtility::*op)(SceneObject*);
    bool before, after;
  } steps[] = {{&MainUtility::ToggleObject, true, false}, {&MainUtility::ToggleObject, false, true},
               {&MainUtility::SetFalse, true, false},     {&MainUtility::SetFalse, false, false},
               {&MainUtility::SetTrue, false, true},      {&MainUtility::SetTrue, true, true}};
  for (const Step& s : steps) {
    // Stops the test if the chain of states is broken, since the later rows would then mean
    // nothing.
    ASSERT_EQ(panel.ActiveSelf(), s.before);
    const int clicks = Clicks();
    (Utility().*s.op)(&panel);
    EXPECT_EQ(panel.ActiveSelf(), s.after);
    // The click comes even when the panel's state does not change.
    EXPECT_EQ(Clicks(), clicks + 1);
  }
  // A panel whose parent is hidden still flips its own flag.
  SceneObject& parent = At("/Loading");
  // The Loading object is inactive, so the panel is now hidden although its own flag is still true
  // from the last row. A toggle that asked whether the panel is visible in the scene would set
  // true here instead of false.
  panel.SetParent(&parent);
  Utility().ToggleObject(&panel);
  EXPECT_FALSE(panel.ActiveSelf());
  Utility().ToggleObject(nullptr);  // a button left unwired does no harm
}

TEST_F(MainUtilityTest, SpotLightTurnsOnThenOffWithoutAClick) {
  Load();
  const int clicks = Clicks();
  Utility().SpotLightActive();
  EXPECT_TRUE(At("/SpotLight").ActiveSelf());
  EXPECT_TRUE(Utility().spotLightActive);
  Utility().SpotLightActive();
  EXPECT_FALSE(At("/SpotLight").ActiveSelf());
  EXPECT_EQ(Clicks(), clicks);
  // Every load of the menu starts with the light off.
  Utility().SpotLightActive();
  // The reload happens with the light on. The new component's flag and the new light object both
  // start off, so the next press must turn the light on again.
  Load();
  EXPECT_FALSE(Utility().spotLightActive);
  Utility().SpotLightActive();
  EXPECT_TRUE(At("/SpotLight").ActiveSelf());
}

TEST_F(MainUtilityTest, ExitDialogNoKeepsPlayingYesQuits) {
  Load();
  Utility().ExitDialogeShow();
  EXPECT_TRUE(At("/ExitDialoge").ActiveSelf());
  Utility().ExitNo();
  EXPECT_FALSE(At("/ExitDialoge").ActiveSelf());
  // Gives a quit that was merely delayed some frames to show up.
  engine.RunFrames(5);
  EXPECT_FALSE(engine.Device().QuitRequested());
  EXPECT_EQ(Clicks(), 2);
  Utility().ExitDialogeShow();
  Utility().ExitYes();
  EXPECT_TRUE(engine.Device().QuitRequested());
  // Showing the dialog twice, No once and Yes once make four clicks.
  EXPECT_EQ(Clicks(), 4);
}

TEST_F(MainUtilityTest, LoadLevelShowsLoadingThenLoads) {
  Load();
  Utility().LoadLevel("Next");
  EXPECT_TRUE(At("/Loading").ActiveSelf());
  EXPECT_EQ(Clicks(), 1);
  // LoadLevel only asks for the scene; the change happens in this frame, which is why the panel is
  // checked before it.
  engine.Frame();
  EXPECT_EQ(engine.ActiveScene().Name(), "Next");
}

TEST_F(MainUtilityTest, OpenUrlHandsOnlyWebLinksToTheDevice) {
  Load();
  Utility().OpenURL("https://example.org/tight-spot");
  Utility().OpenURL("file:///etc/passwd");
  Utility().OpenURL("https://example.org/a b; rm -rf ~");
  // Only the first link arrives: the second has a file scheme, and the third is https but contains
  // spaces and a semicolon.
  EXPECT_EQ(engine.Device().OpenedUrls(),
            std::vector<std::string>{"https://example.org/tight-spot"});
  // Refused links click as well, so the click does not depend on the link being opened.
  EXPECT_EQ(Clicks(), 3);
}

TEST_F(MainUtilityTest, RateAndMoreAppsOnlyClick) {
  Load();
  Utility().Rateus();
  Utility().MoreApps();
  Utility().ActiveCarPickerObj();
  Utility().AdCall();
  // Four calls give two clicks in all, and none of them opens a link or leaves the menu.
  EXPECT_EQ(Clicks(), 2);
  EXPECT_TRUE(engine.Device().OpenedUrls().empty());
  EXPECT_EQ(engine.ActiveScene().Name(), "Menu");
}

}  // namespace
}  // namespace ts
