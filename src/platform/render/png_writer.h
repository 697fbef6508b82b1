#pragma once
// Writes screenshots as PNG files: 8-bit RGBA, uncompressed deflate blocks, so
// no compression library is needed and any viewer reads them.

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
  static std::vector<uint8_t> Encode(int width, int height, const std::vector<uint8_t>& rgba);
  static uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
};

}  // namespace ts
