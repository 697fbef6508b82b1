/*
 * Stores the window size as JSON and reads it back. Loading yields a size only if both sides are
 * whole numbers within the limits; saving reports failure through the log and its result. An empty
 * path turns both into no-ops.
 */
#include "platform/window/window_settings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace ts {

std::string WindowSettings::PathIn(const std::string& dataDir) {
  if (dataDir.empty()) return {};
  return (std::filesystem::path(dataDir) / kFileName).string();
}

std::optional<WindowSize> WindowSettings::Load(const std::string& path) {
  if (path.empty()) return std::nullopt;
  std::ifstream f(path);
  // A file that can't be opened is passed over without a log line, unlike one with bad contents.
  if (!f) return std::nullopt;
  // With exceptions turned off, malformed text gives a discarded value, which the check below
  // catches.
  nlohmann::json j = nlohmann::json::parse(f, nullptr, false);
  auto bad = [&](const std::string& why) {
    Log::Write("window settings " + path + " ignored: " + why);
    return std::nullopt;
  };
  if (j.is_discarded() || !j.is_object()) return bad("not a JSON object");
  auto w = j.find("width"), h = j.find("height");
  if (w == j.end() || h == j.end() || !w->is_number_integer() || !h->is_number_integer())
    return bad("width and height must be whole numbers");
  // Kept wide until the range check: 4294968096 cut to 32 bits would pass as 800.
  long long width = w->get<long long>(), height = h->get<long long>();
  if (width < kMinSide || height < kMinSide || width > kMaxSide || height > kMaxSide)
    return bad("size out of range");
  return WindowSize{static_cast<int>(width), static_cast<int>(height)};
}

bool WindowSettings::Save(const std::string& path, WindowSize size) {
  if (path.empty()) return false;
  std::error_code ec;
  // The result isn't checked here; a folder that couldn't be made shows up when the temporary file
  // fails to open.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  // Written beside and renamed over, so a crash never leaves half a file.
  std::string tmp = path + ".tmp";
  {
    std::ofstream f(tmp, std::ios::trunc);
    f << nlohmann::json{{"width", size.width}, {"height", size.height}}.dump() << "\n";
    if (!f) {
      Log::Write("window settings not saved: cannot write " + tmp);
      return false;
    }
  }
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    Log::Write("window settings not saved: " + ec.message());
    return false;
  }
  return true;
}

}  // namespace ts
