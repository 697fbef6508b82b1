#pragma once
// Writes the level maps as small PNG files: a map has few colours, so it goes
// out as an 8-bit palette image, which the PNG writer keeps small. A picture
// of more than 256 colours goes out as the screenshots do.

#include <cstdint>
#include <string>
#include <vector>

namespace ts {

class MapPng {
 public:
  // `rgba` is width*height*4 bytes, top row first; alpha is left out of the
  // palette (maps are opaque). Empty when the size is not positive or `rgba`
  // holds too few bytes; Write is then false and writes nothing.
  static std::vector<uint8_t> Encode(int width, int height, const std::vector<uint8_t>& rgba);
  static bool Write(const std::string& path, int width, int height,
                    const std::vector<uint8_t>& rgba);
};

}  // namespace ts
