#pragma once
// Reads a PNG back with libpng, for tests of what the game writes.

#include <cstdint>
#include <string>
#include <vector>

namespace ts::test {

struct ReadPng {
  bool ok = false;
  int width = 0, height = 0;
  bool palette = false, alpha = false;  // how the file stores its pixels
  std::vector<uint8_t> rgba;            // width*height*4, top row first
};

ReadPng ReadPngBytes(const std::vector<uint8_t>& bytes);
ReadPng ReadPngFile(const std::string& path);

}  // namespace ts::test
