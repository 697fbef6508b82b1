#pragma once
// Runs recorded for the replay tests: the bot drives a level of a list to
// its win in a game of its own, and the level's recorder notes it.

#include <optional>
#include <string>

#include "bot/level_drive.h"
#include "bot/level_plan.h"
#include "content/game_content.h"
#include "content/level_lists.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/runtime/engine.h"
#include "replay/level_print.h"
#include "replay/run_recorder.h"
#include "support/source_assets.h"

namespace ts::test {

inline const GameContent& Content() {
  Log::SetEcho(false);
  return *SourceContent();
}

inline const LevelList& ListNamed(std::string_view name) {
  static const std::vector<LevelList> lists = LevelLists(Content().Catalog());
  return *FindLevelList(lists, name);
}

// The bot's run of `level` of `list` with its first vehicle, as its
// recorder noted it; nothing when the bot did not win.
inline std::optional<Replay> RecordedWin(const LevelList& list, int level,
                                         unsigned long long seed = 1) {
  bot::LevelDrive drive(SourceContent(), list, level, 0, seed);
  if (drive.ShownLevel() < 0) return std::nullopt;
  const LevelLayout* layout = LayoutOfRoot(Content(), list, drive.ShownLevel());
  if (!layout) return std::nullopt;
  const bot::LevelPlan plan =
      bot::LevelPlan::Make(*layout, bot::VehicleEnvelope::Of(*list.vehicles));
  if (!drive.Drive(*layout, plan).won) return std::nullopt;
  const RunRecorder* recorder = drive.GameEngine().ActiveScene().FindComponent<RunRecorder>();
  if (!recorder || !recorder->Ended()) return std::nullopt;
  return recorder->Run();
}

}  // namespace ts::test
