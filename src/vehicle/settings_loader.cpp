/*
 * Starts or stops the ambient source at level start; only stored value 3 plays.
 */
#include "vehicle/settings_loader.h"

#include "platform/prefs/pref_store.h"

namespace ts {

void SettingsLoader::OnStart() {
  if (!AmbiantSound) return;
  if (Prefs().GetInt("AmbientSound") == 3)
    AmbiantSound->Play();
  else
    AmbiantSound->Stop();
}

}  // namespace ts
