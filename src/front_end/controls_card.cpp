/*
 * Picks one of two layouts of the card and, when the card came up by itself, holds the game's time
 * scale at 0 until Close. The flag `paused_` ties this together: OnStart sets it, OnFrame picks
 * the layout again while it is set, and Close restores the scale only then, so a card opened by
 * hand leaves time alone.
 */
#include "front_end/controls_card.h"

#include "platform/core/clock.h"
#include "platform/device/device_services.h"
#include "platform/prefs/pref_store.h"
#include "state/pref_keys.h"
#include "state/sound_manager.h"

namespace ts {
namespace {

constexpr int kShown = 3;

}  // namespace

void ControlsCard::OnStart() {
  if (!firstLevel || !Device().Desktop()) return;
  if (Prefs().GetInt(pref_keys::kControlsCardShown) == kShown) return;
  // Stored before the card appears, so it counts as shown even if Close never runs.
  Prefs().SetInt(pref_keys::kControlsCardShown, kShown);
  Show();
  Time().SetScale(0);
  paused_ = true;
}

void ControlsCard::Show() {
  const ScreenOrientation o = Device().Orientation();
  const bool upright =
      o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
  // An upright screen with no upright layout falls back to the wide card.
  SceneObject* shown = upright && uprightCard ? uprightCard.Get() : card.Get();
  SceneObject* other = shown == card.Get() ? uprightCard.Get() : card.Get();
  if (other && other->ActiveSelf()) other->SetActive(false);
  if (shown && !shown->ActiveSelf()) shown->SetActive(true);
}

void ControlsCard::OnFrame() {
  // The level says how the screen is held as it starts, perhaps after this
  // card started: the card it showed by itself follows.
  if (paused_) Show();
}

void ControlsCard::Open() {
  PlayButtonClick();
  Show();
}

void ControlsCard::Close() {
  PlayButtonClick();
  if (card) card->SetActive(false);
  if (uprightCard) uprightCard->SetActive(false);
  if (paused_) Time().SetScale(1);
  paused_ = false;
}

}  // namespace ts
