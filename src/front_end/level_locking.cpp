#include "front_end/level_locking.h"

#include <string>

#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "state/pref_keys.h"

namespace ts {

namespace {

constexpr int kLastPackTwoLevel = 19;

// Hides locks 0 to `last`, never past the end of the list. Level 0 of a pack
// is open whatever the pointer says: a pointer below 0 (only a damaged store
// holds one) would otherwise lock the whole pack for good.
void Open(const std::vector<Handle<SceneObject>>& locks, int last) {
  for (int i = 0; i <= last || i == 0; ++i) {
    if (static_cast<size_t>(i) >= locks.size()) return;
    if (SceneObject* lock = locks[static_cast<size_t>(i)].Get()) lock->SetActive(false);
  }
}

}  // namespace

void LevelLocking::CheckLock() {
  const PrefStore& prefs = Prefs();
  const int mode = prefs.GetInt(pref_keys::kPackMode);
  if (mode == 1) {
    temp = prefs.GetInt(pref_keys::kPack1Pointer);
    Open(Locks1, temp);
  } else if (mode == 2) {
    const int pointer = prefs.GetInt(pref_keys::kPack2Pointer);
    temp = pointer > kLastPackTwoLevel ? kLastPackTwoLevel : pointer;
    Open(Locks2, temp);
  }
  Log::Write(std::to_string(prefs.GetInt(pref_keys::kPack1Pointer)) + "unlockNumber");
}

}  // namespace ts
