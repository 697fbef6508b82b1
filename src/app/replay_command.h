#pragma once
// `tightspot --replay FILE --headless`: plays a replay without a window and
// prints one line, the level, won or lost, the time left or taken and the
// hits. Exit code 0 when it gives the recorded result, 1 when it does not
// (or its level has changed since), 2 with one line for a bad file.

#include <filesystem>
#include <memory>
#include <ostream>

#include "platform/device/device_services.h"

namespace ts {

class Engine;
class GameContent;
struct ReplayFile;

int PlayReplayHeadless(std::shared_ptr<const GameContent> content,
                       const std::filesystem::path& file, std::ostream& out, std::ostream& err);

// A replay file handed to the running game (--replay with the window, a file
// dropped on it, the page's file chooser): checked, then watched aside of
// the scene on screen, and back there afterwards. A file that does not pass
// gives one line (a notice on screen) and changes nothing. True when it plays.
bool WatchReplayFile(Engine& engine, const GameContent& content, const std::filesystem::path& file);
// Replays the player saves, kept on the desktop in DIR/replays, each file
// named after its level and time.
DeviceServices::FileSaver SaveReplaysIn(const std::filesystem::path& dataDir);

// Plays `file`'s replay to its end in `engine` (a fresh one, its scenes
// registered): true when it gave the recorded result. `played` gets the line.
bool PlayToEnd(Engine& engine, const ReplayFile& file, std::string* played);

}  // namespace ts
