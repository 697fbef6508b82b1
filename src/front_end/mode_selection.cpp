/*
 * Keeps the day or night choice in the preference store and not in a field. The two choice buttons
 * write it and move the highlight, and Play reads it back to pick the scene, so the choice
 * outlives this screen.
 */
#include "front_end/mode_selection.h"

#include "platform/prefs/pref_store.h"
#include "state/pref_keys.h"
#include "state/sound_manager.h"

namespace ts {

namespace {

constexpr int kNight = 3;

}  // namespace

void ModeSelection::OnStart() {
  // Night is this screen's default; the level list reads a missing key as day.
  if (!Prefs().HasKey(pref_keys::kNightMode)) Prefs().SetInt(pref_keys::kNightMode, kNight);
  // A stored value other than 3 counts as day, here and in Play.
  Highlight(Prefs().GetInt(pref_keys::kNightMode) == kNight);
}

void ModeSelection::SetNightMode() {
  PlayButtonClick();
  Prefs().SetInt(pref_keys::kNightMode, kNight);
  Highlight(true);
}

void ModeSelection::SetDayMode() {
  PlayButtonClick();
  Prefs().SetInt(pref_keys::kNightMode, 0);
  Highlight(false);
}

void ModeSelection::Play() {
  PlayButtonClick();
  if (Loading) Loading->SetActive(true);
  LoadScene(Prefs().GetInt(pref_keys::kNightMode) == kNight ? LevelNameNight : LevelNameDay);
}

void ModeSelection::Back() {
  PlayButtonClick();
  if (Loading) Loading->SetActive(true);
  LoadScene(MainSceneName);
}

void ModeSelection::Highlight(bool night) {
  // The two pictures get opposite states, so one call moves the highlight.
  if (DayHoverImage) DayHoverImage->SetActive(!night);
  if (nightHoverImager) nightHoverImager->SetActive(night);
}

}  // namespace ts
