#pragma once
// Writes pictures as PNG files through libpng (and zlib): the screenshots, the
// game's icon and the level maps. A drawing of 256 colours or fewer goes out
// as a palette image, an opaque picture without its alpha, the rest as 8-bit
// RGBA; all of them compressed as far as zlib goes. A photograph of the
// window is never given a palette, so that anything reading it meets the
// same kind of file whatever the scene showed.

#include <cstdint>
#include <string>
#include <vector>

namespace ts {

class PngWriter {
 public:
  enum class Colours { AsFewAsHeld, Full };
  // `rgba` is width*height*4 bytes, top row first. False (with a notice
  // naming `path`) when there is no picture or the file cannot be written.
  static bool Write(const std::string& path, int width, int height,
                    const std::vector<uint8_t>& rgba, Colours colours = Colours::AsFewAsHeld);
  // The file's bytes; empty when the size is not positive or `rgba` holds too
  // few bytes.
  static std::vector<uint8_t> Encode(int width, int height, const std::vector<uint8_t>& rgba,
                                     Colours colours = Colours::AsFewAsHeld);
};

}  // namespace ts
