#pragma once
// The game's icon for the desktop's menus and launchers, drawn in code: a
// white parking "P" on a blue rounded square with a yellow bay line below it.
// The build writes it as a PNG (`tightspot --write-icon FILE`) for the
// installed .desktop entry, and at a phone's sizes for the web page's
// home-screen icons, where a phone may also cut it to a circle or another
// shape of its own (the maskable shape).

#include <cstdint>
#include <string>
#include <vector>

namespace ts {

class AppIcon {
 public:
  static constexpr int kSize = 256;

  enum class Shape {
    Rounded,   // the rounded square, its corners transparent
    Maskable,  // blue to every edge, the letter and bay inside the middle circle
  };

  // size x size RGBA pixels, top row first.
  static std::vector<uint8_t> Pixels(int size = kSize, Shape shape = Shape::Rounded);
  // False (with a log notice) when the file cannot be written.
  static bool Write(const std::string& path, int size = kSize, Shape shape = Shape::Rounded);
};

}  // namespace ts
