// The settings panel's handler: what each button stores, shows and switches
// at once, where values stop, and the scheme choice outside a level.

#include "front_end/settings_menu.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/device/device_services.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "state/sound_manager.h"
#include "support/sound_support.h"

namespace ts {
namespace {

// Builds a menu scene with no level in it and works the SettingsMenu handler as its buttons would.
// After each press a test compares up to four things: the stored preference, the label text, the
// engine's own state and the number of clicks. Menu(), At() and Text() search the active scene
// each time, so they stay right after a reload. Preferences belong to the Engine and carry over
// from one Load to the next within a test.
class SettingsMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Scenes().Add("Menu", [this](Scene& s) { Build(s); });
  }
  void Build(Scene& s) {
    // The PlayerSettings component shares the click player's object; the handler gets it through
    // its settings field.
    auto& settings = test::AddClickPlayer(s).Object().AddComponent<PlayerSettings>();
    auto& ambient = s.CreateObject("Ambient").AddComponent<AudioSource>();
    // The clip's name is what the switch test asks the audio system about. With playOnWake off,
    // the source does not start by itself and blur that check.
    ambient.clip = AudioClip::Silent("ambient_day", 8);
    ambient.loop = true;
    ambient.playOnWake = false;

    auto& m = s.CreateObject("SettingsMenu").AddComponent<SettingsMenu>();
    m.settings = settings;
    m.ambientSound = ambient;
    m.sea = s.CreateObject("Sea");
    m.openedFrom = s.CreateObject("PauseMenu");
    SceneObject& panel = s.CreateObject("SettingsPanel");
    panel.SetActive(false);
    m.settingsPanel = panel;
    SceneObject& controls = s.CreateObject("ControlSelection");
    controls.SetActive(false);
    m.controlPanel = controls;
    auto label = [&](const char* name) {
      return Handle<Label>(panel.AddChild(name).AddComponent<Label>());
    };
    m.ambientText = label("Ambient");
    m.seaText = label("Sea");
    m.soundText = label("Sound");
    m.musicText = label("Music");
    m.vibrationText = label("Vibration");
    m.sensitivityText = label("Sensitivity");
    // The names end in the scheme's index because the scheme test builds its lookup paths from the
    // same pattern.
    for (int i = 0; i < SettingsMenu::kSchemes; ++i)
      m.schemeImages[i] = controls.AddChild("Scheme " + std::to_string(i)).AddComponent<Image>();
  }
  void Load() {
    ASSERT_TRUE(engine.LoadSceneNow("Menu"));
    engine.Frame();
  }
  SettingsMenu& Menu() { return *engine.ActiveScene().FindComponent<SettingsMenu>(); }
  SceneObject& At(const char* path) { return *engine.ActiveScene().FindPath(path); }
  std::string Text(const char* path) { return At(path).GetComponent<Label>()->text; }
  int Clicks() { return test::Played(engine.Audio(), "click"); }

  Engine engine;
};

TEST_F(SettingsMenuTest, SwitchesStoreShowAndSwitchAtOnce) {
  // Only a stored 3 counts as on and switches to 0; a missing value, 0, 9 and -1 all count as off
  // and switch to 3. The missing case must come first, because the first press stores both keys
  // and later loads keep them.
  const struct {
    std::optional<int> stored;
    int after;
  } cases[] = {{{}, 3}, {3, 0}, {0, 3}, {9, 3}, {-1, 3}};
  for (const auto& c : cases) {
    // The -100 only labels the case without a stored value in a failure message.
    SCOPED_TRACE(c.stored.value_or(-100));
    for (const char* key : {"AmbientSound", "Sea"})
      if (c.stored) engine.Prefs().SetInt(key, *c.stored);
    Load();
    // An empty optional never equals 3, so a fresh store expects the sea hidden and its label at
    // Off.
    EXPECT_EQ(At("/Sea").ActiveSelf(), c.stored == 3);
    EXPECT_EQ(Text("/SettingsPanel/Sea"), c.stored == 3 ? "On" : "Off");
    const int clicks = Clicks();

    Menu().SwitchAmbientSound();
    Menu().SwitchSea();
    const bool on = c.after == 3;
    EXPECT_EQ(engine.Prefs().GetInt("AmbientSound"), c.after);
    EXPECT_EQ(engine.Prefs().GetInt("Sea"), c.after);
    EXPECT_EQ(engine.Audio().IsClipPlaying("ambient_day"), on);
    EXPECT_EQ(At("/Sea").ActiveSelf(), on);
    EXPECT_EQ(Text("/SettingsPanel/Ambient"), on ? "On" : "Off");
    EXPECT_EQ(Text("/SettingsPanel/Sea"), on ? "On" : "Off");
    // One click for each of the two switches.
    EXPECT_EQ(Clicks(), clicks + 2);
  }
}

TEST_F(SettingsMenuTest, StepsStopAtTheEndsAndApplyAtOnce) {
  Load();
  // The sound volume already starts at its top of 100, so a step up has to leave it there.
  Menu().ChangeSoundVolume(1);
  EXPECT_EQ(engine.Prefs().GetInt("SoundVolume"), 100);
  // Music starts at 70, and three steps of 10 down give 40, which is 0.4 on the bus.
  for (int i = 0; i < 3; ++i) Menu().ChangeMusicVolume(-1);
  EXPECT_EQ(engine.Prefs().GetInt("MusicVolume"), 40);
  EXPECT_FLOAT_EQ(engine.Audio().BusVolume(AudioBus::Music), 0.4f);
  EXPECT_EQ(Text("/SettingsPanel/Music"), "40%");
  // Twelve steps down from 100 would reach -20 without the stop at 0.
  for (int i = 0; i < 12; ++i) Menu().ChangeSoundVolume(-1);
  EXPECT_EQ(engine.Prefs().GetInt("SoundVolume"), 0);
  EXPECT_FLOAT_EQ(engine.Audio().BusVolume(AudioBus::Sound), 0);
  // Twenty steps are more than enough to run into each end of the sensitivity range, 200 going up
  // and 50 coming down.
  for (int i = 0; i < 20; ++i) Menu().ChangeSensitivity(1);
  EXPECT_EQ(engine.Prefs().GetInt("SteerSensitivity"), 200);
  EXPECT_EQ(Text("/SettingsPanel/Sensitivity"), "200%");
  for (int i = 0; i < 20; ++i) Menu().ChangeSensitivity(-1);
  EXPECT_EQ(engine.Prefs().GetInt("SteerSensitivity"), 50);

  // Nothing is stored for vibration yet, and it shows On, unlike the sea and ambient switches,
  // which show Off without a stored value.
  EXPECT_EQ(Text("/SettingsPanel/Vibration"), "On");
  Menu().SwitchVibration();
  EXPECT_EQ(engine.Prefs().GetInt("Vibration"), 0);
  EXPECT_FALSE(engine.Device().VibrationEnabled());
  EXPECT_EQ(Text("/SettingsPanel/Vibration"), "Off");
  Menu().SwitchVibration();
  EXPECT_EQ(engine.Prefs().GetInt("Vibration"), 3);
  EXPECT_TRUE(engine.Device().VibrationEnabled());
}

TEST_F(SettingsMenuTest, SchemeOutsideALevelIsStoredForTheNext) {
  engine.Prefs().SetInt("Controll", 7);
  Load();
  // A scheme counts as lit when its image has the menu's chosen colour.
  auto lit = [&](int i) {
    return At(("/ControlSelection/Scheme " + std::to_string(i)).c_str())
               .GetComponent<Image>()
               ->color == Menu().chosenColour;
  };
  for (int i = 0; i < SettingsMenu::kSchemes; ++i) EXPECT_FALSE(lit(i));  // no such scheme lit
  // The order ends on 1, the value the refused presses below have to leave in the store.
  for (int scheme : {2, 0, 1}) {
    Menu().ChooseScheme(scheme);
    EXPECT_EQ(engine.Prefs().GetInt("Controll"), scheme);
    for (int i = 0; i < SettingsMenu::kSchemes; ++i) EXPECT_EQ(lit(i), i == scheme);
  }
  // 3 and -1 lie just outside the schemes 0 to 2, one past each end.
  Menu().ChooseScheme(3);
  Menu().ChooseScheme(-1);
  EXPECT_EQ(engine.Prefs().GetInt("Controll"), 1);
  Menu().Calibrate();  // no level: nothing to calibrate, nothing breaks
}

TEST_F(SettingsMenuTest, OpensInPlaceOfThePanelItCameFrom) {
  Load();
  Menu().OpenSettings();
  EXPECT_TRUE(At("/SettingsPanel").ActiveSelf());
  EXPECT_FALSE(At("/PauseMenu").ActiveSelf());
  Menu().OpenControls();
  EXPECT_TRUE(At("/ControlSelection").ActiveSelf());
  EXPECT_FALSE(At("/SettingsPanel").ActiveSelf());
  Menu().CloseControls();
  EXPECT_FALSE(At("/ControlSelection").ActiveSelf());
  EXPECT_TRUE(At("/SettingsPanel").ActiveSelf());
  // Leaves the controls open on purpose, so that CloseSettings has to hide them itself and still
  // bring the pause menu back.
  Menu().OpenControls();
  Menu().CloseSettings();  // leaving the settings closes the controls with them
  EXPECT_FALSE(At("/ControlSelection").ActiveSelf());
  EXPECT_FALSE(At("/SettingsPanel").ActiveSelf());
  EXPECT_TRUE(At("/PauseMenu").ActiveSelf());
  // Five of the presses opened or closed a panel, each with a single click, also the last one that
  // closed two at once.
  EXPECT_EQ(Clicks(), 5);
}

}  // namespace
}  // namespace ts
