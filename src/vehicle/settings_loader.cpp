/*
 * Starts the ambient sound only when its stored setting is 3, and otherwise stops it.
 */
#include "vehicle/settings_loader.h"

#include "platform/prefs/pref_store.h"
#include "state/pref_keys.h"

namespace ts {

void SettingsLoader::OnStart() {
  if (!AmbiantSound) return;
  if (Prefs().GetInt(pref_keys::kAmbientSound) == 3)
    AmbiantSound->Play();
  else
    AmbiantSound->Stop();
}

}  // namespace ts
