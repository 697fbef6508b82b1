#pragma once
// Writes PNG files with no compression library. Screenshots go out as 8-bit
// RGBA in stored deflate blocks, which any viewer reads; palette images (few
// colours, long runs of one) go out with deflate's fixed codes, each run of a
// repeated byte as a copy of the byte before it, so they stay small.

#include <cstdint>
#include <string>
#include <vector>

namespace ts {

class PngWriter {
 public:
  // `rgba` is width*height*4 bytes, top row first. False (with a log line)
  // when the file cannot be written.
  static bool Write(const std::string& path, int width, int height,
                    const std::vector<uint8_t>& rgba);
  // Empty when the size is not positive or `rgba` holds too few bytes.
  static std::vector<uint8_t> Encode(int width, int height, const std::vector<uint8_t>& rgba);
  // `indices` is width*height palette indices, top row first; `palette` is
  // 1 to 256 RGB triples. Empty when the size is not positive, `indices`
  // holds too few, the palette is empty, too long or not whole triples, or an
  // index is past its end.
  static std::vector<uint8_t> EncodePalette(int width, int height,
                                            const std::vector<uint8_t>& indices,
                                            const std::vector<uint8_t>& palette);
  // Writes encoded bytes as they are; false when the file cannot be written.
  static bool Save(const std::string& path, const std::vector<uint8_t>& png);
  static uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
};

}  // namespace ts
