/*
 * Turns button presses into stored preferences and redraws the texts from the store, so the panel
 * shows what a later read will give. Volumes, vibration, sensitivity and graphics go through
 * Changed, which applies them to the engine before the redraw; the other switches act on their own
 * objects, if they have one, and call Refresh alone. The settings, control and aids panels take
 * turns on the screen, and closing either of the last two brings the first one back.
 */
#include "front_end/settings_menu.h"

#include <algorithm>
#include <string>

#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/render_settings.h"
#include "state/pref_keys.h"
#include "state/sound_manager.h"
#include "vehicle/car_input.h"

namespace ts {

namespace {

void Show(const Handle<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void Write(const Handle<Label>& label, const std::string& text) {
  if (label) label->text = text;
}

std::string OnOff(bool on) { return on ? "On" : "Off"; }
std::string Percent(int value) { return std::to_string(value) + "%"; }

// The stored 3/0 switch flipped; anything but 3 counts as off.
void Flip(PrefStore& prefs, std::string_view key) {
  prefs.SetInt(key, prefs.GetInt(key) == 3 ? 0 : 3);
}

}  // namespace

void SettingsMenu::OnStart() {
  // The sea object follows the stored switch from the start, whatever state the scene gave it.
  Show(sea, Prefs().GetInt(pref_keys::kSea) == 3);
  Refresh();
}

void SettingsMenu::Refresh() {
  const PrefStore& prefs = Prefs();
  Write(ambientText, OnOff(prefs.GetInt(pref_keys::kAmbientSound) == 3));
  Write(seaText, OnOff(prefs.GetInt(pref_keys::kSea) == 3));
  Write(soundText, Percent(PlayerSettings::SoundVolume(prefs)));
  Write(musicText, Percent(PlayerSettings::MusicVolume(prefs)));
  Write(vibrationText, OnOff(PlayerSettings::Vibration(prefs)));
  Write(ghostText, OnOff(PlayerSettings::Ghost(prefs)));
  Write(graphicsText, PlayerSettings::GraphicsName(PlayerSettings::Graphics(prefs)));
  Write(sensitivityText, Percent(PlayerSettings::Sensitivity(prefs)));
  for (int i = 0; i < ParkingAidSettings::kAids; ++i)
    Write(aidTexts[i],
          ParkingAidSettings::Text(ParkingAidSettings::Mode(prefs, static_cast<ParkingAid>(i))));
  // A stored scheme outside the list matches no picture, so all of them get the unchosen colour.
  const int scheme = prefs.GetInt(pref_keys::kDrivingScheme);
  for (int i = 0; i < kSchemes; ++i)
    if (schemeImages[i]) schemeImages[i]->color = i == scheme ? chosenColour : otherColour;
}

void SettingsMenu::Changed() {
  // With no `settings` linked the value is still stored and shown, and a PlayerSettings picks it
  // up when it next wakes.
  if (settings) settings->Apply();
  Refresh();
}

void SettingsMenu::OpenSettings() {
  PlayButtonClick();
  // The texts are filled before the panel shows, which picks up values stored elsewhere since the
  // last redraw.
  Refresh();
  Show(openedFrom, false);
  Show(settingsPanel, true);
}

void SettingsMenu::CloseSettings() {
  PlayButtonClick();
  // Both sub-panels are hidden too, so closing works from whichever panel is up and leaves none of
  // them over the screen it returns to.
  Show(controlPanel, false);
  Show(aidsPanel, false);
  Show(settingsPanel, false);
  Show(openedFrom, true);
}

// The control selection takes the settings panel's place until it closes.
void SettingsMenu::OpenControls() {
  PlayButtonClick();
  Refresh();
  Show(settingsPanel, false);
  Show(controlPanel, true);
}

void SettingsMenu::CloseControls() {
  PlayButtonClick();
  Show(controlPanel, false);
  Show(settingsPanel, true);
}

// The parking aids take the settings panel's place too.
void SettingsMenu::OpenAids() {
  PlayButtonClick();
  Refresh();
  Show(settingsPanel, false);
  Show(aidsPanel, true);
}

void SettingsMenu::CloseAids() {
  PlayButtonClick();
  Show(aidsPanel, false);
  Show(settingsPanel, true);
}

void SettingsMenu::ChangeAid(int aid) {
  PlayButtonClick();
  // Checked before the cast, so a button wired with a wrong number clicks but changes nothing.
  if (aid < 0 || aid >= ParkingAidSettings::kAids) return;
  const ParkingAid which = static_cast<ParkingAid>(aid);
  Prefs().SetInt(ParkingAidSettings::Key(which),
                 ParkingAidSettings::Next(ParkingAidSettings::Mode(Prefs(), which)));
  Refresh();
}

void SettingsMenu::SwitchAmbientSound() {
  PlayButtonClick();
  Flip(Prefs(), pref_keys::kAmbientSound);
  if (ambientSound) {
    // Reads back the value just flipped, so the sound follows what was stored.
    if (Prefs().GetInt(pref_keys::kAmbientSound) == 3)
      ambientSound->Play();
    else
      ambientSound->Stop();
  }
  Refresh();
}

void SettingsMenu::SwitchSea() {
  PlayButtonClick();
  Flip(Prefs(), pref_keys::kSea);
  Show(sea, Prefs().GetInt(pref_keys::kSea) == 3);
  Refresh();
}

void SettingsMenu::SwitchVibration() {
  PlayButtonClick();
  // Asks PlayerSettings instead of using Flip, because a missing key counts as on here: the first
  // press with nothing stored has to write 0.
  Prefs().SetInt(pref_keys::kVibration, PlayerSettings::Vibration(Prefs()) ? 0 : 3);
  Changed();
}

void SettingsMenu::SwitchGhost() {
  PlayButtonClick();
  // The ghost also defaults to on, so it is switched the same way; it needs no Apply, which does
  // not deal with it.
  Prefs().SetInt(pref_keys::kGhost, PlayerSettings::Ghost(Prefs()) ? 0 : 3);
  Refresh();
}

void SettingsMenu::ChangeSoundVolume(int step) {
  PlayButtonClick();
  // `step` counts tens of per cent. The reader clamps before the sum, so a stored 130 counts as
  // 100 and a step of -1 stores 90; the clamp below stops a step up from 100 at 100.
  const int value = PlayerSettings::SoundVolume(Prefs()) + step * PlayerSettings::kStep;
  Prefs().SetInt(pref_keys::kSoundVolume, std::clamp(value, 0, 100));
  Changed();
}

void SettingsMenu::ChangeMusicVolume(int step) {
  PlayButtonClick();
  const int value = PlayerSettings::MusicVolume(Prefs()) + step * PlayerSettings::kStep;
  Prefs().SetInt(pref_keys::kMusicVolume, std::clamp(value, 0, 100));
  Changed();
}

void SettingsMenu::ChangeSensitivity(int step) {
  PlayButtonClick();
  // With nothing stored this starts from 100, so one step down stores 90; a step up from 200 gives
  // 210 and is held at 200.
  const int value = PlayerSettings::Sensitivity(Prefs()) + step * PlayerSettings::kStep;
  Prefs().SetInt(pref_keys::kSteerSensitivity, std::clamp(value, PlayerSettings::kMinSensitivity,
                                                          PlayerSettings::kMaxSensitivity));
  Changed();
}

// + one quality better, - one cheaper, stopping at the ends; from the
// automatic choice, a step from the quality it draws at now.
void SettingsMenu::ChangeGraphics(int step) {
  PlayButtonClick();
  const int chosen = PlayerSettings::Graphics(Prefs());
  // Choices count from 1 and levels from 0 with the best first, so a better quality is a lower
  // level: from choice 3, level 2, a step of +1 gives level 1, stored as choice 2.
  int level = chosen - 1;
  if (chosen == 0) {
    const RenderSettings* look = GetScene().FindComponent<RenderSettings>();
    // With no render settings in the scene the step starts from the best level, so +1 stays there
    // and stores choice 1.
    level = look ? look->qualityInUse : 0;
  }
  level = std::clamp(level - step, 0, kRenderQualityLevels - 1);
  // Never below 1, so a step always leaves the automatic choice; AutomaticGraphics is the way back
  // to it.
  Prefs().SetInt(pref_keys::kGraphicsQuality, level + 1);
  Changed();
}

void SettingsMenu::AutomaticGraphics() {
  PlayButtonClick();
  Prefs().SetInt(pref_keys::kGraphicsQuality, 0);
  Changed();
}

void SettingsMenu::ChooseScheme(int scheme) {
  PlayButtonClick();
  if (scheme < 0 || scheme >= kSchemes) return;
  CarInput* input = CarInput::instance.Get();
  // With no driving input in the scene the number goes straight to the store; otherwise the input
  // is told, so the change reaches the controls in use. Past the range check, the last branch can
  // only be scheme 2 or higher.
  if (!input)
    Prefs().SetInt(pref_keys::kDrivingScheme, scheme);
  else if (scheme == 0)
    input->SetButtonControls();
  else if (scheme == 1)
    input->SetSteerControls();
  else
    input->SetTiltControls();
  Refresh();
}

void SettingsMenu::Calibrate() {
  PlayButtonClick();
  // Without a driving input there are no axes to reset, and the button only clicks.
  if (CarInput* input = CarInput::instance.Get()) input->ResetAxes();
}

}  // namespace ts
