// The game's icon: the rounded square for the desktop, and the maskable one a
// phone may cut to its own shape.

#include "app/app_icon.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ts {
namespace {

struct Pixel {
  uint8_t r, g, b, a;
};

Pixel At(const std::vector<uint8_t>& px, int size, int x, int y) {
  // Pixels lie row by row, four bytes each: at size 96, x 2 and y 1 give (96 + 2) * 4 = 392.
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
  return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

TEST(AppIcon, RoundedCornersAreClearAndTheMaskableFillsItsSquare) {
  constexpr int kSize = 96;
  auto rounded = AppIcon::Pixels(kSize, AppIcon::Shape::Rounded);
  auto maskable = AppIcon::Pixels(kSize, AppIcon::Shape::Maskable);
  // Checked before the pixel reads, which have no bounds check of their own.
  ASSERT_EQ(maskable.size(), static_cast<size_t>(kSize * kSize * 4));
  EXPECT_EQ(At(rounded, kSize, 0, 0).a, 0);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) ASSERT_EQ(At(maskable, kSize, x, y).a, 255) << x << "," << y;
  Pixel corner = At(maskable, kSize, 0, kSize - 1);
  EXPECT_GT(corner.b, 150) << "the corners are the icon's blue";
}

TEST(AppIcon, TheMaskablePictureStaysInsideTheCircleAPhoneKeeps) {
  constexpr int kSize = 128;
  auto px = AppIcon::Pixels(kSize, AppIcon::Shape::Maskable);
  int letter = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      Pixel p = At(px, kSize, x, y);
      bool white = p.r > 200 && p.g > 200 && p.b > 200;
      bool yellow = p.r > 200 && p.g > 150 && p.b < 100;
      // Only the white and yellow parts of the picture are measured; the background may run to the
      // edges.
      if (!white && !yellow) continue;
      ++letter;
      // Distance of the pixel's centre from the middle, as a fraction of the side: column 127
      // gives 127.5 / 128 - 0.5, about 0.496, well beyond the 0.4 limit.
      float dx = (static_cast<float>(x) + 0.5f) / kSize - 0.5f;
      float dy = (static_cast<float>(y) + 0.5f) / kSize - 0.5f;
      EXPECT_LT(std::hypot(dx, dy), 0.4f) << "the picture reaches " << x << "," << y;
    }
  // Without this, an icon with no picture would pass the loop above; at least 820 of the 16384
  // pixels must count.
  EXPECT_GT(letter, kSize * kSize / 20) << "the letter and the bay are drawn";
}

}  // namespace
}  // namespace ts
