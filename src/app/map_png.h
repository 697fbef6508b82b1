#pragma once
// Writes the level maps as small PNG files: a map has few colours, so it goes
// out as an 8-bit palette image, each run of a colour along a row as a copy
// of the byte before it, with deflate's fixed codes. A picture of more than
// 256 colours goes out as the screenshots do.

#include <cstdint>
#include <string>
#include <vector>

namespace ts {

class MapPng {
 public:
  // `rgba` is width*height*4 bytes, top row first; alpha is left out of the
  // palette (maps are opaque).
  static std::vector<uint8_t> Encode(int width, int height, const std::vector<uint8_t>& rgba);
  static bool Write(const std::string& path, int width, int height,
                    const std::vector<uint8_t>& rgba);
};

}  // namespace ts
