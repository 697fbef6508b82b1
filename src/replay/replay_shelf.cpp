/*
 * Files encoded replays under text keys in the preference store and decides which win stays as a
 * level's best. Keep writes the last run first, then reads the old best through the same Read that
 * empties undecodable entries, so a damaged best gives way to the next win.
 */
#include "replay/replay_shelf.h"

#include "platform/core/log.h"
#include "replay/replay_codec.h"

namespace ts {

namespace {

std::string LevelKey(const ReplayLevel& level) {
  return level.list + "/" + std::to_string(level.level);
}

}  // namespace

// Level 4 of list "car" gives "best/car/4"; drawn with layout 2 it gives "best/car/4/2".
std::string ReplayShelf::BestKey(const ReplayLevel& level) {
  std::string key = "best/" + LevelKey(level);
  if (level.layout != level.level) key += "/" + std::to_string(level.layout);
  return key;
}

std::string ReplayShelf::LastKey(const ReplayLevel& level) { return "last/" + LevelKey(level); }

std::optional<Replay> ReplayShelf::Read(const std::string& key) {
  const std::string bytes = prefs_.GetRecording(key);
  if (bytes.empty()) return std::nullopt;
  std::string why;
  std::optional<Replay> replay = ReplayCodec::Decode(bytes, &why);
  if (!replay) {
    Log::Write("replay " + key + " dropped: " + why);
    prefs_.SetRecording(key, {});
  }
  return replay;
}

bool ReplayShelf::Keep(LevelListId list, const Replay& run) {
  const std::string bytes = ReplayCodec::Encode(run);
  // Written before the win is looked at, so a lost run is kept as the last one too.
  prefs_.SetRecording(LastKey(run.level), bytes);
  if (!run.result.won) return false;
  std::optional<Replay> best = Best(run.level);
  // A best run of a layout that has changed since is no measure.
  const bool stale = best && best->level.levelPrint != run.level.levelPrint;
  if (best && !stale && !BetterRun(list, run.result, best->result)) return false;
  prefs_.SetRecording(BestKey(run.level), bytes);
  return true;
}

}  // namespace ts
