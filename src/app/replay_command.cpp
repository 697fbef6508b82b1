/*
 * Plays replay files and saves new ones. Without a window, a file is read, compared with the
 * present content, run to its end in a new engine and summed up in one line and an exit code. In
 * the running game the same two checks come first, and then the replay is handed to that engine to
 * be watched. Both ways check before they touch an engine's scenes, so a refused file changes
 * nothing there. Saving is a separate path, a function object that writes the bytes into a folder.
 */
#include "app/replay_command.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>

#include "app/game_app.h"
#include "app/replay_file.h"
#include "content/game_content.h"
#include "platform/core/log.h"
#include "platform/runtime/engine.h"
#include "replay/replay_player.h"
#include "replay/replay_watch.h"
#include "scenes/replay_parts.h"
#include "vehicle/level_manager.h"

namespace ts {

bool PlayToEnd(Engine& engine, const ReplayFile& file, std::string* played) {
  // This level number is static, shared by the whole process and not owned by the engine. It is
  // put back at the end, and there is no early return in between, so a missing scene restores it
  // too.
  const int jeepLevel = LevelManager::lvl;
  // This comes before the scene loads, so that the scene starts with the clock and preferences
  // already prepared for the replay.
  PrepareReplay(engine.Time(), engine.Prefs(), file.list.id, file.replay);
  bool ok = false;
  std::string line;
  if (!engine.LoadSceneNow(file.replay.level.scene)) {
    line = "no scene " + file.replay.level.scene;
  } else {
    // The player gets its turn before each frame, and when it returns false the run ends without a
    // further frame. The loop has no limit of its own.
    ReplayPlayer& player = PlayReplay(engine.ActiveScene(), file.list.id, file.replay);
    while (player.BeforeFrame()) engine.Frame();
    ok = player.Reproduced();
    const RunResult* result = player.Result();
    line = result ? DescribeResult(*result) : "not decided when the replay ended";
    char off[96];
    // A long machine name is cut to fit the buffer. The offset is turned from metres to
    // millimetres, so 0.0023 prints as 2.3 mm.
    std::snprintf(
        off, sizeof off, " (recorded on %s; the path here within %.1f mm and %.2f degrees)",
        file.replay.machine.c_str(), player.MostMetresOff() * 1000, player.MostDegreesOff());
    if (ok) {
      line += ": as recorded";
      if (file.replay.machine != ThisMachine()) line += off;
    } else {
      line += ": not as recorded (" + DescribeResult(file.replay.result) + ")";
      // A step lasts 0.02 s and the text is cut to five characters: step 617 gives 12.340000,
      // shown as 12.34, and step 5000 shows as 100.0.
      if (!player.OnTrack())
        line += "; the vehicle strayed from the recorded path at " +
                std::to_string(static_cast<double>(player.DriftStep()) * 0.02).substr(0, 5) + " s";
      if (file.replay.machine != ThisMachine())
        line += "; it was recorded on " + file.replay.machine + ", whose floating point differs";
    }
  }
  LevelManager::lvl = jeepLevel;
  if (played) *played = line;
  return ok;
}

int PlayReplayHeadless(std::shared_ptr<const GameContent> content,
                       const std::filesystem::path& path, std::ostream& out, std::ostream& err) {
  std::string why;
  std::optional<ReplayFile> file = ReadReplayFile(path, *content, &why);
  // A file that cannot be used goes to err with code 2; later outcomes go to out with 0 or 1.
  if (!file) {
    err << "tightspot: " << path.string() << ": " << why << "\n";
    return 2;
  }
  const std::string name =
      ReplayLevelName(file->replay.level) + " (" + file->replay.level.scene + ")";
  if (!StillTheSameLevel(*file, *content, &why)) {
    out << name << ": refused: " << why << "\n";
    return 1;
  }
  Engine engine;
  RegisterAllScenes(engine, content);
  std::string played;
  const bool ok = PlayToEnd(engine, *file, &played);
  out << name << ": " << played << "\n";
  return ok ? 0 : 1;
}

bool WatchReplayFile(Engine& engine, const GameContent& content,
                     const std::filesystem::path& path) {
  std::string why;
  std::optional<ReplayFile> file = ReadReplayFile(path, content, &why);
  // Dropping the file here lets both kinds of refusal share the notice below, with the reason from
  // whichever check failed.
  if (file && !StillTheSameLevel(*file, content, &why)) file.reset();
  if (!file) {
    Log::Notice("Replay " + path.filename().string() + " not played: " + why);
    return false;
  }
  ReplayShow show{std::move(file->replay), file->list.id, {}};
  // The name is taken from show.replay because file->replay has been moved from by now.
  show.name = ReplayLevelName(show.replay.level) + ", from " + path.filename().string();
  WatchReplay(engine, std::move(show),
              [](Scene& s, ReplayPlayer& p) -> ReplayWatch& { return BuildReplayWatch(s, p); });
  return true;
}

DeviceServices::FileSaver SaveReplaysIn(const std::filesystem::path& dataDir) {
  // The function keeps its own copy of the folder path, so it can outlive dataDir. It returns the
  // path of the saved file, or an empty string with the reason in why.
  return [folder = dataDir / "replays"](const std::string& name, const std::string& bytes,
                                        std::string* why) -> std::string {
    std::error_code ec;
    // A failure here is not reported by itself: opening the file below then fails and gives the
    // reason.
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / name;
    // Written beside and then put in place: never half a file under its name.
    const std::filesystem::path part = folder / (name + ".part");
    {
      std::ofstream out(part, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      // Closing flushes the last bytes, so the stream is tested only afterwards; a full disk may
      // not show before that.
      out.close();
      if (!out) {
        std::filesystem::remove(part, ec);
        if (why) *why = "cannot write in " + folder.string();
        return {};
      }
    }
    // A file already under this name is replaced.
    std::filesystem::rename(part, file, ec);
    if (ec) {
      std::filesystem::remove(part, ec);
      if (why) *why = "cannot write " + file.string();
      return {};
    }
    return file.string();
  };
}

}  // namespace ts
