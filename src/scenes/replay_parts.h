#pragma once
// What every level scene has for replays: the recorder of the run, told
// which list of levels the scene plays and how to tell its layouts and
// vehicles apart; the "Replay" button on the result windows; and, on a
// level scene a replay plays in, the watching's controls.

#include "content/game_content.h"
#include "content/level_lists.h"
#include "platform/core/scene.h"

namespace ts {

class ReplayPlayer;
class ReplayWatch;
class RunRecorder;

// Call last in a level scene's builder: the result windows are known then.
RunRecorder& AddReplayParts(Scene& scene, const GameContent& content, LevelListId list);
// The watching's controls over a level scene a replay plays in: the driving
// controls give way to the camera, pause, speed, save and back buttons.
ReplayWatch& BuildReplayWatch(Scene& scene, ReplayPlayer& player);

}  // namespace ts
