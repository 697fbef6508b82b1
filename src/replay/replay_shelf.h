#pragma once
// Where a level's replays are kept: its best run and its last, in the
// store's own table of recordings beside the player's progress. A replay
// that cannot be read back (a damaged one, a format this game does not know)
// is dropped with one log line; the progress beside it is never touched.

#include <optional>
#include <string>

#include "platform/prefs/pref_store.h"
#include "replay/replay.h"

namespace ts {

class ReplayShelf {
 public:
  explicit ReplayShelf(PrefStore& prefs) : prefs_(prefs) {}

  // The random car level keeps a best run for each layout it draws; every
  // other level one.
  static std::string BestKey(const ReplayLevel& level);
  static std::string LastKey(const ReplayLevel& level);

  std::optional<Replay> Best(const ReplayLevel& level) { return Read(BestKey(level)); }
  std::optional<Replay> Last(const ReplayLevel& level) { return Read(LastKey(level)); }

  // Keeps `run` as the level's last run, and as its best when it beats the
  // best kept (or none is). True when it became the best.
  bool Keep(LevelListId list, const Replay& run);

 private:
  std::optional<Replay> Read(const std::string& key);

  PrefStore& prefs_;
};

}  // namespace ts
