#pragma once
// A replay handed to the program as a file (--replay, dropped on the window,
// the page's file chooser), checked before anything is done with it: its
// format, its size, that its level is one of this game's, played in a scene
// of that level's list with a vehicle of that list, and its values in range.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "content/game_content.h"
#include "content/level_lists.h"
#include "replay/replay.h"

namespace ts {

struct ReplayFile {
  Replay replay;
  LevelList list;
};

// The replay, or nothing with one line in `why`.
std::optional<ReplayFile> CheckReplay(std::string_view bytes, const GameContent& content,
                                      std::string* why);
// The same for a file; `why` then also covers a file that cannot be read.
std::optional<ReplayFile> ReadReplayFile(const std::filesystem::path& file,
                                         const GameContent& content, std::string* why);
// The scene a replay of `list` may have been played in, and the first of
// them for day.
bool IsSceneOfList(LevelListId list, std::string_view scene);
// Whether the content's level and vehicle are still those of the replay;
// else one line saying what changed.
bool StillTheSameLevel(const ReplayFile& file, const GameContent& content, std::string* why);

}  // namespace ts
