#include "front_end/level_select.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "state/pref_keys.h"
#include "state/sound_manager.h"

namespace ts {

namespace {

void Show(const Handle<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Whole numbers print without decimals; anything else in the shortest form
// that reads back as the same float.
std::string ShortestDecimal(float value) {
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e9f)
    return std::to_string(static_cast<long long>(value));
  for (int digits = 1; digits <= 9; ++digits) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value) return buffer;
  }
  return std::to_string(value);
}

}  // namespace

std::string LevelSelect::BestTimeText(float minutes, float seconds) {
  std::string m = ShortestDecimal(minutes);
  if (minutes < 10) m = "0" + m;
  // Rounded down; a stored value too large for a whole number shows as it is.
  const double down = std::floor(static_cast<double>(seconds));
  std::string s = std::fabs(down) < 1e9 ? std::to_string(static_cast<long long>(down))
                                        : ShortestDecimal(seconds);
  if (seconds < 10) s = "0" + s;
  return m + ":" + s;
}

void LevelSelect::OnEnable() { CheckLock(); }

void LevelSelect::OnStart() {
  CheckLock();
  if (nightMode) nightMode->SetIsOn(Prefs().GetInt(pref_keys::kNightMode) == 3, false);
  FillBestTimes();
}

void LevelSelect::CheckLock() {
  if (!IsFamily(vehicleType)) return;
  const int open = Prefs().GetInt(LevelNumKey(vehicleType));
  temp = open;
  for (int i = 0; i < open && i < static_cast<int>(Locks.size()); ++i) Show(Locks[i], false);
}

void LevelSelect::FillBestTimes() {
  if (!IsFamily(vehicleType)) return;
  const PrefStore& prefs = Prefs();
  for (size_t i = 0; i < bestTime.size(); ++i) {
    if (!bestTime[i]) continue;
    const int level = static_cast<int>(i);
    bestTime[i]->text = BestTimeText(prefs.GetFloat(BestMinutesKey(vehicleType, level)),
                                     prefs.GetFloat(BestSecondsKey(vehicleType, level)));
  }
}

void LevelSelect::LoadLevel(int id) {
  PlayButtonClick();
  if (id >= temp || !IsFamily(vehicleType)) return;
  // A negative index names no level of the list; the level scene would show
  // its first layout for it, so it is not stored.
  if (id < 0) return;
  Prefs().SetInt(LevelIdKey(vehicleType), id);
  Show(CarSelectMenu, true);
  Show(LevelSelectMenu, false);
}

void LevelSelect::SetNightMode() { StartRoutine(SaveNightMode()); }

Routine LevelSelect::SaveNightMode() {
  co_await WaitSeconds{0.3};
  const bool night = nightMode && nightMode->IsOn();
  Prefs().SetInt(pref_keys::kNightMode, night ? 3 : 0);
}

void LevelSelect::WatchVideoBtn(int levelNumber) {
  PlayButtonClick();
  Log::Write("watch video level num : " + std::to_string(levelNumber));
}

void LevelSelect::SetVideoBtns() {
  for (const Handle<SceneObject>& lock : Locks) {
    if (!lock) continue;
    lock->SetActive(false);
    if (!lock->Children().empty()) lock->Children().front()->SetActive(true);
  }
}

}  // namespace ts
