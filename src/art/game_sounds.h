#pragma once
// Every sound of the game, made in code from the synth toolkit so the game
// ships no sound files: clicks, the level results, the hit alarm, the finish
// fanfare, the reverse beep, the parking sensor's beep, the parked chime, a
// knock, the engine's stall, the engine hum, the day and night ambience and
// the menu's tune.

#include <span>

#include "platform/audio/clip_library.h"

namespace ts {

std::span<const ClipRecipe> GameSounds();
// Teaches `library` every game sound by name ("click", "engine", ...).
void AddGameSounds(ClipLibrary& library);

}  // namespace ts
