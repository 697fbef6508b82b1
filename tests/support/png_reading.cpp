/*
 * Decodes PNG bytes into RGBA with libpng's simplified interface, whatever pixel layout the file
 * has.
 */
#include "support/png_reading.h"

#include <png.h>

#include <fstream>
#include <iterator>

namespace ts::test {

ReadPng ReadPngBytes(const std::vector<uint8_t>& bytes) {
  ReadPng out;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return out;
  // Read before image.format is overwritten below: from then on it describes the output asked for,
  // not the file.
  out.palette = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
  out.alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  image.format = PNG_FORMAT_RGBA;
  // The size follows from the format just set: 2 by 3 pixels take 24 bytes.
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  out.ok = png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return out;
}

ReadPng ReadPngFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  // A missing file gives no bytes, which libpng refuses, so ok stays false.
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(f),
                                   std::istreambuf_iterator<char>()};
  return ReadPngBytes(bytes);
}

}  // namespace ts::test
