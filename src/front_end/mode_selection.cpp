/*
 * Keeps the day or night choice in the "NightMode" preference and picks the scene to load from it.
 * The choice buttons write the key and set the highlights to match, while Play reads the key
 * afresh, so the store and not the highlight decides the scene.
 */
#include "front_end/mode_selection.h"

#include "platform/prefs/pref_store.h"
#include "state/sound_manager.h"

namespace ts {

namespace {

constexpr int kNight = 3;

}  // namespace

void ModeSelection::OnStart() {
  // Night is this screen's default; the level list reads a missing key as day.
  if (!Prefs().HasKey("NightMode")) Prefs().SetInt("NightMode", kNight);
  // A stored value other than 3 counts as day, here and in Play alike.
  Highlight(Prefs().GetInt("NightMode") == kNight);
}

void ModeSelection::SetNightMode() {
  PlayButtonClick();
  Prefs().SetInt("NightMode", kNight);
  Highlight(true);
}

void ModeSelection::SetDayMode() {
  PlayButtonClick();
  Prefs().SetInt("NightMode", 0);
  Highlight(false);
}

void ModeSelection::Play() {
  PlayButtonClick();
  if (Loading) Loading->SetActive(true);
  LoadScene(Prefs().GetInt("NightMode") == kNight ? LevelNameNight : LevelNameDay);
}

void ModeSelection::Back() {
  PlayButtonClick();
  if (Loading) Loading->SetActive(true);
  LoadScene(MainSceneName);
}

void ModeSelection::Highlight(bool night) {
  if (DayHoverImage) DayHoverImage->SetActive(!night);
  if (nightHoverImager) nightHoverImager->SetActive(night);
}

}  // namespace ts
