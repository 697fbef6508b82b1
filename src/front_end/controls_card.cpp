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
  Prefs().SetInt(pref_keys::kControlsCardShown, kShown);
  Show();
  Time().SetScale(0);
  paused_ = true;
}

void ControlsCard::Show() {
  const ScreenOrientation o = Device().Orientation();
  const bool upright =
      o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
  SceneObject* shown = upright && uprightCard ? uprightCard.Get() : card.Get();
  if (shown) shown->SetActive(true);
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
