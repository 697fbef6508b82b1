#include "platform/prefs/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace ts {
namespace {

constexpr const char* kAppFolder = "tightspot";

bool IsAbsolute(const char* value) {
  return value && *value && std::filesystem::path(value).is_absolute();
}

std::filesystem::path AccountHome() {
  // HOME can be missing under service managers and some launchers; the
  // password database still knows the account's home.
  if (const passwd* pw = getpwuid(getuid()); pw && IsAbsolute(pw->pw_dir)) return pw->pw_dir;
  std::error_code ec;
  return std::filesystem::current_path(ec);  // empty, so relative, if even that is gone
}

}  // namespace

std::filesystem::path DataDirFrom(const char* xdgDataHome, const char* home) {
  // A relative XDG_DATA_HOME is to be ignored, as the base-directory rules say.
  if (IsAbsolute(xdgDataHome)) return std::filesystem::path(xdgDataHome) / kAppFolder;
  std::filesystem::path base = IsAbsolute(home) ? std::filesystem::path(home) : AccountHome();
  return base / ".local" / "share" / kAppFolder;
}

std::filesystem::path DefaultDataDir() {
  return DataDirFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::filesystem::path PrefsFileIn(const std::filesystem::path& dataDir) {
  return dataDir / "prefs.sqlite";
}

}  // namespace ts
