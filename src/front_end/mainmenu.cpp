#include "front_end/mainmenu.h"

#include "platform/device/device_services.h"

namespace ts {

void mainmenu::OnEnable() {
  if (splash) splash->SetActive(true);
  // Enabled again before the last splash ended: this one gets its full time.
  CancelInvokes();
  Invoke(&mainmenu::Splashoff, 1.9);
}

void mainmenu::Splashoff() {
  if (splash) splash->SetActive(false);
}

void mainmenu::Exit_Game() { Device().Quit(); }

}  // namespace ts
