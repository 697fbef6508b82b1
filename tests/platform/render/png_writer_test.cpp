// Pictures go out as PNG files any reader takes back pixel for pixel (read
// here with libpng itself), stored the cheapest true way: a palette for few
// colours, no alpha for an opaque picture; a picture that is not there is
// refused and nothing is written.

#include "platform/render/png_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/png_reading.h"
#include "support/temp_dir.h"

namespace ts {
namespace {

// A picture `width` x `height`: `colour(x, y)` gives each pixel's RGBA.
template <class F>
std::vector<uint8_t> Picture(int width, int height, F colour) {
  // Row by row from y = 0, x running fastest, four bytes to a pixel: the layout that Encode takes
  // and the reader's answer is compared with.
  std::vector<uint8_t> rgba;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::vector<uint8_t> c = colour(x, y);
      rgba.insert(rgba.end(), c.begin(), c.end());
    }
  return rgba;
}

// Three colours in all: a band 30 pixels wide, and beside it light ground with every seventh row
// red.
std::vector<uint8_t> Flat(int x, int y) {
  if (x < 30) return {40, 120, 40, 255};
  return y % 7 ? std::vector<uint8_t>{250, 250, 250, 255} : std::vector<uint8_t>{235, 50, 50, 255};
}
// Over 16 x 16 pixels x * 16 + y takes each value from 0 to 255 once, which gives exactly as many
// colours as a PNG palette can hold.
std::vector<uint8_t> Steps(int x, int y) { return {static_cast<uint8_t>(x * 16 + y), 0, 7, 255}; }
// At 300 x 200 red wraps round past x = 255 and repeats the first columns, which still leaves 256
// * 200 colours, far too many for a palette.
std::vector<uint8_t> Smooth(int x, int y) {
  return {static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y), 255};
}
// Only the alpha changes, so there are few enough colours for a palette, yet the picture is
// expected with a full alpha channel. Where alpha is 0, as at the first pixel, the colour
// underneath must still come back.
std::vector<uint8_t> SeenThrough(int x, int y) {
  return {200, 10, 10, static_cast<uint8_t>(x * 6 + y)};
}

TEST(PngWriter, ReadsBackPixelForPixelStoredTheCheapestTrueWay) {
  // The first and last cases draw the same picture and differ only in the colours asked for, so it
  // is Full that keeps the palette away.
  const struct {
    const char* what;
    int width, height;
    std::vector<uint8_t> (*colour)(int, int);
    PngWriter::Colours colours;
    bool palette, alpha;
  } cases[] = {
      {"a map of a few flat colours", 97, 61, Flat, PngWriter::Colours::AsFewAsHeld, true, false},
      {"exactly 256 colours", 16, 16, Steps, PngWriter::Colours::AsFewAsHeld, true, false},
      {"an opaque picture of many colours", 300, 200, Smooth, PngWriter::Colours::AsFewAsHeld,
       false, false},
      {"a picture seen through", 40, 30, SeenThrough, PngWriter::Colours::AsFewAsHeld, false, true},
      {"a photograph of a few flat colours", 97, 61, Flat, PngWriter::Colours::Full, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> rgba = Picture(c.width, c.height, c.colour);
    const test::ReadPng back =
        test::ReadPngBytes(PngWriter::Encode(c.width, c.height, rgba, c.colours));
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.width, c.width);
    EXPECT_EQ(back.height, c.height);
    EXPECT_EQ(back.palette, c.palette);
    EXPECT_EQ(back.alpha, c.alpha);
    EXPECT_EQ(back.rgba, rgba);
  }
}

TEST(PngWriter, FewColoursCompressToAFractionOfThePixels) {
  // A level map's sort of picture: flat ground, a few outlines.
  const std::vector<uint8_t> map = Picture(480, 480, [](int x, int y) -> std::vector<uint8_t> {
    if ((x / 40 + y / 40) % 5 == 0) return {120, 120, 125, 255};
    return x % 97 == 0 || y % 89 == 0 ? std::vector<uint8_t>{255, 255, 255, 255}
                                      : std::vector<uint8_t>{70, 110, 60, 255};
  });
  // Under a hundredth of 921600 bytes, so at most 9215. A palette alone would not do it: even two
  // bits a pixel come to 57600, so the rows must compress well too.
  EXPECT_LT(PngWriter::Encode(480, 480, map).size() * 100, map.size());
}

TEST(PngWriter, RefusesAPictureThatIsNotThereAndWritesNothing) {
  // Sixteen bytes, just right for 2 x 2; a picture of 2 x 3 would need 24.
  const std::vector<uint8_t> four(2 * 2 * 4, 255);
  const struct {
    const char* what;
    int width, height;
    size_t bytes;
  } cases[] = {{"no width", 0, 2, 16},
               {"a negative height", 2, -2, 16},
               {"too few bytes", 2, 3, 16},
               {"wider than a PNG may be", 2000000, 1, 16}};
  test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> rgba(four.begin(), four.begin() + static_cast<long>(c.bytes));
    EXPECT_TRUE(PngWriter::Encode(c.width, c.height, rgba).empty());
    const std::filesystem::path file = dir.Path() / "refused.png";
    EXPECT_FALSE(PngWriter::Write(file.string(), c.width, c.height, rgba));
    // Checked after each refusal, as a writer that opened the file before checking the picture
    // would leave an empty one behind.
    EXPECT_FALSE(std::filesystem::exists(file));
  }
  // Here the picture itself is good, so the failure comes from the folder that does not exist.
  EXPECT_FALSE(PngWriter::Write((dir.Path() / "no" / "such" / "folder.png").string(), 2, 2, four));
}

}  // namespace
}  // namespace ts
