#pragma once
// Compiled shader programs kept between runs, so a later start need not
// compile them again: the driver's own binary of each program, in a folder of
// the user's cache (a folder of its own for each driver and game version, the
// others cleared away). A damaged file or a folder that cannot be written is
// passed over with one line in the log, and the program compiled from its
// sources as if there were no cache. Where the GL offers no program binaries
// (WebGL 2), there is nothing to keep: the browser keeps its own.

#include <filesystem>
#include <string>

namespace ts {

class ProgramCache {
 public:
  // $XDG_CACHE_HOME/tightspot/programs when XDG_CACHE_HOME is set and
  // absolute, else $HOME/.cache/tightspot/programs.
  static std::filesystem::path DefaultFolder();
  static std::filesystem::path FolderFrom(const char* xdgCacheHome, const char* home);

  // Opens the cache for the current GL context's driver and `gameVersion`;
  // an empty folder opens none. Needs a current GL context.
  static void Open(const std::filesystem::path& folder, const std::string& gameVersion);
  static void Close();
  static bool IsOpen();

  // A linked program with exactly these sources from an earlier run, or 0.
  static unsigned Load(const std::string& vertexSource, const std::string& fragmentSource);
  // Keeps a linked program (made retrievable before its link).
  static void Store(unsigned program, const std::string& vertexSource,
                    const std::string& fragmentSource);
  // Programs loaded and stored since it was opened.
  static int Loaded();
  static int Stored();
};

}  // namespace ts
