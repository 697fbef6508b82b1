#pragma once
// How the run of a level stands, as the level's own rules show it: still
// being driven, won or lost, and what its result is so far. One reading for
// every list of levels, so the bot, the recorder and the replays agree.

#include "content/level_lists.h"
#include "platform/core/scene.h"
#include "replay/replay.h"

namespace ts {

enum class RunState { Playing, Won, Lost };

struct RunJudgement {
  RunState state = RunState::Playing;
  // What the level shows now: its hits, its clock, stars or health. The
  // seconds are left to whoever times the run.
  RunResult result;
};

// A run is won once the level has kept its win: a family level when its
// manager has finished (4 s fully inside), a pack level when its win window
// opens, a course once the vehicle is in the finish volume.
RunJudgement JudgeRun(Scene& scene, LevelListId list);

}  // namespace ts
