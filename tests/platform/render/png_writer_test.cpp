// A palette image the writer cannot describe truthfully is refused rather
// than written as a file no reader takes: a wrong size, too few pixels, a
// palette that is empty, too long or cut mid-colour, an index past its end.
// (That written images read back pixel for pixel is shown with the level
// maps, which go out through the same writer.)

#include "platform/render/png_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace ts {
namespace {

TEST(PngWriter, RefusesAPaletteImageItCannotWriteTruly) {
  const std::vector<uint8_t> twoColours = {255, 0, 0, 0, 0, 255};
  const std::vector<uint8_t> fourPixels = {0, 1, 1, 0};
  const struct Case {
    const char* what;
    int width, height;
    std::vector<uint8_t> indices, palette;
    bool written;
  } cases[] = {
      {"a good one", 2, 2, fourPixels, twoColours, true},
      {"the largest palette", 2, 2, {0, 255, 7, 0}, std::vector<uint8_t>(256 * 3, 9), true},
      {"no width", 0, 2, fourPixels, twoColours, false},
      {"a negative height", 2, -2, fourPixels, twoColours, false},
      {"too few pixels", 2, 3, fourPixels, twoColours, false},
      {"no palette", 2, 2, fourPixels, {}, false},
      {"a colour cut short", 2, 2, fourPixels, {255, 0, 0, 0, 0}, false},
      {"more than 256 colours", 2, 2, fourPixels, std::vector<uint8_t>(257 * 3, 9), false},
      {"an index past the palette", 2, 2, {0, 1, 2, 0}, twoColours, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> png =
        PngWriter::EncodePalette(c.width, c.height, c.indices, c.palette);
    EXPECT_EQ(!png.empty(), c.written);
  }
}

}  // namespace
}  // namespace ts
