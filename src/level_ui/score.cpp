#include "level_ui/score.h"

#include <string>

#include "level_ui/collide_effect.h"
#include "platform/core/log.h"
#include "platform/core/saturating.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/pref_transaction.h"
#include "state/pref_keys.h"

namespace ts {

namespace {

constexpr int kPackOneLevels = 15;
constexpr int kPackTwoLevels = 20;

int CoinsFor(int stars) {
  switch (stars) {
    case 1:
      return 200;
    case 2:
      return 300;
    case 3:
      return 500;
    default:
      return 0;
  }
}

}  // namespace

void Score::OnWake() {
  instance = this;
  showStar(CollideEffect::TotalCollision);
}

void Score::showStar(int x) {
  if (x < 1 || x > 3) return;
  for (int i = 0; i < x && static_cast<size_t>(i) < stars.size(); ++i)
    if (SceneObject* star = stars[static_cast<size_t>(i)].Get()) star->SetActive(true);
}

int Score::CoinCal(int x) {
  const int coins = CoinsFor(x);
  if (coins == 0) return 0;
  PrefTransaction reward(Prefs());
  addcoins(coins);
  saveScore(x);
  return coins;
}

void Score::addcoins(int c) {
  PrefStore& prefs = Prefs();
  // A balance at the top of the range stays there instead of wrapping round
  // to a debt.
  prefs.SetInt(pref_keys::kCash, SaturatingAdd(prefs.GetInt(pref_keys::kCash), c));
}

void Score::saveScore(int x) {
  PrefStore& prefs = Prefs();
  Log::Write(std::to_string(prefs.GetInt(pref_keys::kPack2Level)) + "LoadingBar");
  std::string key;
  const int mode = prefs.GetInt(pref_keys::kPackMode);
  if (mode == 1) {
    const int level = prefs.GetInt(pref_keys::kPack1Level);
    if (level < 0 || level >= kPackOneLevels) return;
    key = StarsKey(1, level);
    if (level == 1) Log::Write("Working SaveScore");
  } else if (mode == 2) {
    const int level = prefs.GetInt(pref_keys::kPack2Level);
    if (level < 0 || level >= kPackTwoLevels) return;
    key = StarsKey(2, level);
    if (level == 3) Log::Write(std::to_string(prefs.GetInt(key)) + "star");
  } else {
    return;
  }
  // A record outside 0 to 3 (a damaged store) shows no stars on the board;
  // it counts as no record, so a win puts real stars there.
  int kept = prefs.GetInt(key);
  if (kept < 0 || kept > 3) kept = 0;
  if (kept < x) prefs.SetInt(key, x);
}

}  // namespace ts
