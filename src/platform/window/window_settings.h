#pragma once
// The desktop window's remembered size, kept in a small JSON file in the data
// folder so the game opens as the player left it. A damaged file is ignored
// with a log line.

#include <optional>
#include <string>

namespace ts {

struct WindowSize {
  int width = 0;
  int height = 0;
};

class WindowSettings {
 public:
  static constexpr const char* kFileName = "window.json";
  static constexpr int kMinSide = 200;
  static constexpr int kMaxSide = 16384;

  static std::string PathIn(const std::string& dataDir);
  // Empty when there is no file or it does not hold a sensible size.
  static std::optional<WindowSize> Load(const std::string& path);
  static bool Save(const std::string& path, WindowSize size);
};

}  // namespace ts
