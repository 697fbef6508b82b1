// The settings as the game builds them: chosen in the menu, they decide how
// the next level drives; in a level they open from the pause panel, and the
// steering bar switches the scheme and calibrates the tilt.

#include "scenes/settings_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front_end/main_utility.h"
#include "front_end/settings_menu.h"
#include "platform/audio/audio_system.h"
#include "platform/device/device_services.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/render_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_slide.h"
#include "scenes/scene_names.h"
#include "support/game_scene_test.h"
#include "vehicle/car_input.h"
#include "vehicle/parking_aid_settings.h"

namespace ts {
namespace {

class SettingsScenes : public test::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    MainUtility::isSplashShowed = false;
    engine.Time().SetScale(1);
  }
  void TearDown() override { MainUtility::isSplashShowed = false; }

  void Load(std::string_view name, double seconds = 0.5) {
    ASSERT_TRUE(engine.LoadSceneNow(name));
    engine.RunSeconds(seconds);
  }
  // A tap the player can make, and the frame after it.
  void Tap(const std::string& path) {
    ClickShown(path);
    engine.Frame();
  }
  bool Lit(const std::string& scheme) {
    const SettingsMenu& menu = *S().FindComponent<SettingsMenu>();
    return At("/Canvas/ControlSelection/Panel/" + scheme)->GetComponent<Image>()->color ==
           menu.chosenColour;
  }
  // Which on-screen driving groups show: arrows, wheel, brake, tilt brake.
  std::string Groups() {
    std::string s;
    for (const char* g : {"Arrows", "SteeringWheel", "Brake", "TiltBrake"})
      s += Shown(std::string("/Canvas/Controls/") + g) ? '1' : '0';
    return s;
  }
  CarInput& Input() { return *CarInput::instance; }
};

TEST_F(SettingsScenes, TiltChosenInTheMenuDrivesTheNextLevelAndTheBarSwitchesBack) {
  Load(scene_names::kMenu, 2.2);
  Tap("/Canvas/Settings");
  ASSERT_TRUE(Shown("/Canvas/SettingsPanel"));
  Tap("/Canvas/SettingsPanel/Panel/Controls");
  ASSERT_TRUE(Shown("/Canvas/ControlSelection"));
  EXPECT_TRUE(Lit("Wheel"));  // the first run's wheel
  Tap("/Canvas/ControlSelection/Panel/Tilt");
  EXPECT_EQ(engine.Prefs().GetInt("Controll"), 2);
  EXPECT_TRUE(Lit("Tilt"));
  EXPECT_FALSE(Lit("Wheel"));
  Tap("/Canvas/ControlSelection/Panel/Back");
  Tap("/Canvas/SettingsPanel/Panel/Back");
  EXPECT_FALSE(Shown("/Canvas/SettingsPanel"));

  // The next level starts in tilt with the tilt brake.
  Load(scene_names::kCarDay);
  EXPECT_EQ(Input().controllType, 2);
  EXPECT_EQ(Groups(), "0001");
  engine.Device().SetAcceleration({0.05f, 0, -1});  // the phone held tipped right
  engine.RunSeconds(2);
  EXPECT_NEAR(Input().SteerInput, 0.5f, 0.02f);

  // The bar slides in; calibrating takes the way the phone is held as straight.
  EXPECT_EQ(At("/Canvas/Controls/SteerSlide")->GetComponent<UiSlide>()->Progress(), 0);
  EXPECT_FALSE(Shown("/Canvas/Controls/SteerBar"));  // tucked away: nothing to press
  Tap("/Canvas/Controls/SteerSlide");
  engine.RunSeconds(0.3);
  EXPECT_EQ(At("/Canvas/Controls/SteerSlide")->GetComponent<UiSlide>()->Progress(), 1);
  Tap("/Canvas/Controls/SteerBar/Calibrate");
  engine.RunSeconds(1);
  EXPECT_NEAR(Input().SteerInput, 0, 1e-4f);
  engine.Device().SetAcceleration({0.07f, 0, -1});
  engine.RunSeconds(2);
  EXPECT_NEAR(Input().SteerInput, 0.2f, 0.02f);

  // Switching to the wheel from the bar, stored for the next level too.
  Tap("/Canvas/Controls/SteerBar/Wheel");
  EXPECT_EQ(engine.Prefs().GetInt("Controll"), 1);
  EXPECT_EQ(Input().controllType, 1);
  EXPECT_EQ(Groups(), "0110");
  Tap("/Canvas/Controls/SteerBar/Arrows");
  EXPECT_EQ(engine.Prefs().GetInt("Controll"), 0);
  EXPECT_EQ(Groups(), "1010");
  Tap("/Canvas/Controls/SteerBar/Tilt");
  EXPECT_EQ(engine.Prefs().GetInt("Controll"), 2);
  EXPECT_EQ(Groups(), "0001");
  Tap("/Canvas/Controls/SteerSlide");
  engine.RunSeconds(0.3);
  EXPECT_EQ(At("/Canvas/Controls/SteerSlide")->GetComponent<UiSlide>()->Progress(), 0);
  EXPECT_FALSE(Shown("/Canvas/Controls/SteerBar"));
}

TEST_F(SettingsScenes, PausedLevelSettingsSwitchTheSchemeAndSteering) {
  engine.Prefs().SetInt("Controll", 1);
  Load(scene_names::kBusNight);
  Tap("/Canvas/Controls/Pause");
  Tap("/Canvas/PauseMenu/Settings");
  EXPECT_FALSE(Shown("/Canvas/PauseMenu"));
  EXPECT_TRUE(Shown("/Canvas/SettingsPanel"));
  Tap("/Canvas/SettingsPanel/Panel/Controls");
  EXPECT_TRUE(Lit("Wheel"));
  Tap("/Canvas/ControlSelection/Panel/Arrows");
  EXPECT_EQ(engine.Prefs().GetInt("Controll"), 0);
  EXPECT_EQ(Input().controllType, 0);
  for (int i = 0; i < 10; ++i) Tap("/Canvas/ControlSelection/Panel/SensitivityUp");
  EXPECT_FLOAT_EQ(Input().accelSensibility, 20);
  EXPECT_FLOAT_EQ(Input().SW->maximumSteeringAngle, 225);
  Tap("/Canvas/ControlSelection/Panel/Calibrate");
  Tap("/Canvas/ControlSelection/Panel/Back");
  EXPECT_FALSE(Shown("/Canvas/ControlSelection"));
  EXPECT_TRUE(Shown("/Canvas/SettingsPanel"));
  Tap("/Canvas/SettingsPanel/Panel/Back");
  EXPECT_TRUE(Shown("/Canvas/PauseMenu"));
  EXPECT_EQ(engine.Time().Scale(), 0);  // still paused until Resume

  Tap("/Canvas/PauseMenu/Buttons/Resume");
  EXPECT_EQ(Groups(), "1010");
  // The next level keeps the stored scheme and sensitivity.
  Load(scene_names::kTruckDay);
  EXPECT_EQ(Groups(), "1010");
  EXPECT_FLOAT_EQ(Input().accelSensibility, 20);
}

// Each parking aid steps through first levels, always and off, stored at
// once; the menu's panel has the same sheet.
TEST_F(SettingsScenes, TheParkingAidsSwitchEachOnItsOwn) {
  Load(scene_names::kCarDay);
  Tap("/Canvas/Controls/Pause");
  Tap("/Canvas/PauseMenu/Settings");
  Tap("/Canvas/SettingsPanel/Panel/Aids");
  EXPECT_FALSE(Shown("/Canvas/SettingsPanel"));
  EXPECT_TRUE(Shown("/Canvas/ParkingAids"));
  const std::string panel = "/Canvas/ParkingAids/Panel/";
  for (const char* row : {"GuideLines", "Beeps", "ParkedCue"})
    EXPECT_EQ(Text(panel + row + "Switch/Text"), "First levels") << row;
  const std::string_view key = ParkingAidSettings::Key(ParkingAid::ProximityBeeps);
  const struct {
    const char* text;
    int stored;
  } steps[] = {{"Always", 3}, {"Off", 0}, {"First levels", 1}, {"Always", 3}};
  for (const auto& step : steps) {
    Tap(panel + "BeepsSwitch");
    EXPECT_EQ(Text(panel + "BeepsSwitch/Text"), step.text);
    EXPECT_EQ(engine.Prefs().GetInt(key), step.stored);
  }
  EXPECT_FALSE(engine.Prefs().HasKey(ParkingAidSettings::Key(ParkingAid::GuideLines)));
  EXPECT_EQ(Text(panel + "GuideLinesSwitch/Text"), "First levels");
  Tap(panel + "Back");
  EXPECT_TRUE(Shown("/Canvas/SettingsPanel"));

  Load(scene_names::kMenu, 2.2);
  Tap("/Canvas/Settings");
  Tap("/Canvas/SettingsPanel/Panel/Aids");
  EXPECT_EQ(Text(panel + "BeepsSwitch/Text"), "Always");
}

TEST_F(SettingsScenes, EveryFamilyLevelOpensItsSettingsAndSwitchesItsAmbience) {
  engine.Prefs().SetInt("AmbientSound", 3);
  for (std::string_view name :
       {scene_names::kCarDay, scene_names::kCarNight, scene_names::kBusDay, scene_names::kBusNight,
        scene_names::kTruckDay, scene_names::kTruckNight}) {
    SCOPED_TRACE(std::string(name));
    Load(name);
    const char* ambient =
        name.find("Night") != std::string_view::npos ? "ambient_night" : "ambient_day";
    ASSERT_TRUE(engine.Audio().IsClipPlaying(ambient));
    Tap("/Canvas/Controls/Pause");
    Tap("/Canvas/PauseMenu/Settings");
    Tap("/Canvas/SettingsPanel/Panel/AmbientSwitch");
    EXPECT_EQ(engine.Prefs().GetInt("AmbientSound"), 0);
    EXPECT_FALSE(engine.Audio().IsClipPlaying(ambient));
    Tap("/Canvas/SettingsPanel/Panel/AmbientSwitch");
    EXPECT_TRUE(engine.Audio().IsClipPlaying(ambient));
    Tap("/Canvas/SettingsPanel/Panel/Back");
    EXPECT_TRUE(Shown("/Canvas/PauseMenu"));
  }
}

TEST_F(SettingsScenes, LevelWithAStoredSchemeOutOfRangeStillSwitches) {
  engine.Prefs().SetInt("Controll", 7);
  Load(scene_names::kCarDay);
  EXPECT_EQ(Input().controllType, 0);
  EXPECT_EQ(Groups(), "1010");  // as the scene made them
  Tap("/Canvas/Controls/Pause");
  Tap("/Canvas/PauseMenu/Settings");
  Tap("/Canvas/SettingsPanel/Panel/Controls");
  for (const char* s : {"Arrows", "Wheel", "Tilt"}) EXPECT_FALSE(Lit(s)) << s;
  Tap("/Canvas/ControlSelection/Panel/Tilt");
  EXPECT_EQ(engine.Prefs().GetInt("Controll"), 2);
  EXPECT_EQ(Input().controllType, 2);
}

// The graphics row steps + to a better quality and - to a cheaper one, over
// the five, stopping at the ends; from automatic it steps from the quality
// drawn now (headless, the best). The level's world draws at once at what it
// shows, the next level starts at it too, and Auto gives the choice back.
TEST_F(SettingsScenes, TheGraphicsRowFixesTheDrawingQualityOrLeavesItAutomatic) {
  Load(scene_names::kCarNight);
  const auto quality = [&] { return S().FindComponent<RenderSettings>()->quality; };
  EXPECT_EQ(quality(), kAutoQuality);
  Tap("/Canvas/Controls/Pause");
  Tap("/Canvas/PauseMenu/Settings");
  const std::string value = "/Canvas/SettingsPanel/Panel/GraphicsValue";
  EXPECT_EQ(At(value)->GetComponent<Label>()->text, "Auto");
  struct Step {
    const char* button;
    const char* shown;
    int stored, quality;
  } steps[] = {
      {"GraphicsDown", "Medium", 2, 1}, {"GraphicsUp", "High", 1, 0},
      {"GraphicsUp", "High", 1, 0},     {"GraphicsDown", "Medium", 2, 1},
      {"GraphicsDown", "Low", 3, 2},    {"GraphicsDown", "Lower", 4, 3},
      {"GraphicsDown", "Lowest", 5, 4}, {"GraphicsDown", "Lowest", 5, 4},
      {"GraphicsUp", "Lower", 4, 3},    {"GraphicsAuto", "Auto", 0, kAutoQuality},
      {"GraphicsUp", "High", 1, 0},     {"GraphicsAuto", "Auto", 0, kAutoQuality},
  };
  for (const Step& step : steps) {
    Tap("/Canvas/SettingsPanel/Panel/" + std::string(step.button));
    EXPECT_EQ(At(value)->GetComponent<Label>()->text, step.shown);
    EXPECT_EQ(engine.Prefs().GetInt("GraphicsQuality"), step.stored);
    EXPECT_EQ(quality(), step.quality);
  }
  Tap("/Canvas/SettingsPanel/Panel/GraphicsDown");
  Load(scene_names::kBusDay);
  EXPECT_EQ(quality(), 1);
  // From automatic, a step from what the window draws at now.
  engine.Prefs().SetInt("GraphicsQuality", 0);
  Load(scene_names::kCarDay);
  S().FindComponent<RenderSettings>()->qualityInUse = 2;  // as the window would, on Low
  Tap("/Canvas/Controls/Pause");
  Tap("/Canvas/PauseMenu/Settings");
  Tap("/Canvas/SettingsPanel/Panel/GraphicsUp");
  EXPECT_EQ(At(value)->GetComponent<Label>()->text, "Medium");
  engine.Prefs().SetInt("GraphicsQuality", 9);  // out of range: the nearest end
  Load(scene_names::kCourse);
  EXPECT_EQ(quality(), kRenderQualityLevels - 1);
}

TEST_F(SettingsScenes, MenuSeaSettingSwitchesTheWater) {
  Load(scene_names::kMenu, 2.2);
  ASSERT_TRUE(Shown("/Backdrop/Sea"));
  Tap("/Canvas/Settings");
  Tap("/Canvas/SettingsPanel/Panel/SeaSwitch");
  EXPECT_EQ(engine.Prefs().GetInt("Sea"), 0);
  EXPECT_FALSE(Shown("/Backdrop/Sea"));
  Load(scene_names::kMenu);
  EXPECT_FALSE(Shown("/Backdrop/Sea"));  // kept off the next time
}

struct Screen {
  int width, height;
};

// The sheet lies wholly on each screen, its buttons apart.
void ExpectOnScreen(Scene& scene, const SceneObject* sheet, const std::vector<Screen>& screens) {
  ASSERT_TRUE(sheet && sheet->ActiveInHierarchy());
  const SceneObject* panel = sheet->FindChild("Panel");
  for (const Screen& screen : screens) {
    SCOPED_TRACE(sheet->Name() + " at " + std::to_string(screen.width) + "x" +
                 std::to_string(screen.height));
    UiLayout layout;
    layout.Build(scene, screen.width, screen.height);
    std::vector<Rect> buttons;
    for (const UiElement& e : layout.Elements()) {
      bool inSheet = false;
      for (const SceneObject* o = e.object; o; o = o->Parent()) inSheet = inSheet || o == panel;
      if (!inSheet) continue;
      const Rect& r = e.rect;
      EXPECT_GE(r.x, -0.5f) << e.object->Name();
      EXPECT_GE(r.y, -0.5f) << e.object->Name();
      EXPECT_LE(r.x + r.w, screen.width + 0.5f) << e.object->Name();
      EXPECT_LE(r.y + r.h, screen.height + 0.5f) << e.object->Name();
      if (!e.object->GetComponent<Button>()) continue;
      for (const Rect& b : buttons)
        EXPECT_TRUE(r.x + r.w <= b.x || b.x + b.w <= r.x || r.y + r.h <= b.y || b.y + b.h <= r.y)
            << e.object->Name() << " overlaps another button";
      buttons.push_back(r);
    }
  }
}

// Every sheet of the settings, from the menu and from a paused level, lies
// wholly on a wide phone held sideways (the canvas shows about 650 reference
// pixels top to bottom there) and on a desktop window, its buttons apart.
TEST_F(SettingsScenes, EverySheetFitsAWidePhoneHeldSideways) {
  const std::vector<Screen> screens = {{844, 390}, {1280, 720}};
  auto check = [&](const std::string& sheet) {
    ExpectOnScreen(S(), At("/Canvas/" + sheet), screens);
  };
  for (std::string_view scene : {scene_names::kMenu, scene_names::kCarDay}) {
    SCOPED_TRACE(std::string(scene));
    if (scene == scene_names::kMenu) {
      Load(scene, 2.2);
      Tap("/Canvas/Settings");
    } else {
      Load(scene);
      Tap("/Canvas/Controls/Pause");
      Tap("/Canvas/PauseMenu/Settings");
    }
    check("SettingsPanel");
    Tap("/Canvas/SettingsPanel/Panel/Controls");
    check("ControlSelection");
    Tap("/Canvas/ControlSelection/Panel/HowToDrive");
    check("ControlsCard");
    Tap("/Canvas/ControlsCard/Panel/Close");
    Tap("/Canvas/ControlSelection/Panel/Back");
    Tap("/Canvas/SettingsPanel/Panel/Aids");
    check("ParkingAids");
  }
}

// A level played upright opens the card laid out one column under the other,
// whole on a desktop's upright window and on a phone held upright; held
// sideways, the wide card. Got it closes either.
TEST_F(SettingsScenes, TheControlsCardFitsTheScreenEitherWayItIsHeld) {
  const struct {
    int control;
    const char* shown;
    const char* hidden;
    std::vector<Screen> screens;
  } cases[] = {{1, "ControlsCardUpright", "ControlsCard", {{720, 1280}, {390, 844}}},
               {0, "ControlsCard", "ControlsCardUpright", {{1280, 720}, {844, 390}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    engine.Prefs().SetInt("control", c.control);
    Load(scene_names::kCarDay);
    Tap("/Canvas/Controls/Pause");
    Tap("/Canvas/PauseMenu/Settings");
    Tap("/Canvas/SettingsPanel/Panel/Controls");
    Tap("/Canvas/ControlSelection/Panel/HowToDrive");
    EXPECT_FALSE(Shown(std::string("/Canvas/") + c.hidden));
    ExpectOnScreen(S(), At(std::string("/Canvas/") + c.shown), c.screens);
    Tap(std::string("/Canvas/") + c.shown + "/Panel/Close");
    EXPECT_FALSE(Shown(std::string("/Canvas/") + c.shown));
    EXPECT_TRUE(Shown("/Canvas/ControlSelection"));
  }
}

// The card that shows by itself on a desktop's first level fits the way the
// level holds the screen, though the level says so only as it starts.
TEST_F(SettingsScenes, TheFirstLevelsOwnControlsCardFitsALevelPlayedUpright) {
  engine.Device().SetDesktop(true);
  for (int control : {1, 0}) {
    SCOPED_TRACE(control);
    engine.Prefs().SetInt("control", control);
    engine.Prefs().SetInt("ControlsCardShown", 0);
    Load(scene_names::kCarDay);
    const bool upright = control == 1;
    EXPECT_EQ(Shown("/Canvas/ControlsCardUpright"), upright);
    EXPECT_EQ(Shown("/Canvas/ControlsCard"), !upright);
    Tap(upright ? "/Canvas/ControlsCardUpright/Panel/Close" : "/Canvas/ControlsCard/Panel/Close");
    EXPECT_FALSE(Shown("/Canvas/ControlsCardUpright"));
    EXPECT_FALSE(Shown("/Canvas/ControlsCard"));
  }
}

// A level played upright narrows every sheet of its settings to a phone held
// upright and to the desktop's upright window: whole on either, buttons apart.
TEST_F(SettingsScenes, EverySheetFitsAnUprightLevel) {
  const std::vector<Screen> screens = {{390, 844}, {720, 1280}};
  for (std::string_view scene :
       {scene_names::kCarDay, scene_names::kBusNight, scene_names::kDayCar}) {
    SCOPED_TRACE(std::string(scene));
    engine.Prefs().SetInt("control", 1);
    Load(scene);
    Tap("/Canvas/Controls/Pause");
    Tap("/Canvas/PauseMenu/Settings");
    ExpectOnScreen(S(), At("/Canvas/SettingsPanel"), screens);
    Tap("/Canvas/SettingsPanel/Panel/Controls");
    ExpectOnScreen(S(), At("/Canvas/ControlSelection"), screens);
    Tap("/Canvas/ControlSelection/Panel/Back");
    Tap("/Canvas/SettingsPanel/Panel/Aids");
    ExpectOnScreen(S(), At("/Canvas/ParkingAids"), screens);
  }
}

}  // namespace
}  // namespace ts
