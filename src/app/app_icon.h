#pragma once
// The game's icon for the desktop's menus and launchers, drawn in code: a
// white parking "P" on a blue rounded square with a yellow bay line below it.
// The build writes it as a PNG (`tightspot --write-icon FILE`) for the
// installed .desktop entry.

#include <cstdint>
#include <string>
#include <vector>

namespace ts {

class AppIcon {
 public:
  static constexpr int kSize = 256;

  // size x size RGBA pixels, top row first; corners outside the square are
  // transparent.
  static std::vector<uint8_t> Pixels(int size = kSize);
  // False (with a log notice) when the file cannot be written.
  static bool Write(const std::string& path, int size = kSize);
};

}  // namespace ts
