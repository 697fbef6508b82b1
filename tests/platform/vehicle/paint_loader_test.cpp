// A vehicle repaints its body with the chosen palette entry when it starts.

#include "platform/vehicle/paint_loader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/runtime/engine.h"

namespace ts {
namespace {

// Its blue of 0.3 differs from the 0.5 in each generated palette entry, so an untouched material
// cannot pass for a painted one.
const Color kFactory{0.1f, 0.2f, 0.3f, 1};

struct PaintCase {
  const char* name;
  int chosen;
  int paletteSize;
  std::optional<int> painted;  // palette entry, or the factory paint
};

class PaintLoaderTest : public ::testing::TestWithParam<PaintCase> {};

TEST_P(PaintLoaderTest, PaintsTheChosenEntryWhenTheVehicleStarts) {
  const PaintCase& c = GetParam();
  Engine engine;
  // The loader is given this same reference, so the test sees the repaint by reading the colour
  // through paint.
  MaterialRef paint = MakeMaterial("body", kFactory);
  std::vector<Color> palette;
  // Red rises and green falls with the index, so no two entries match: entry 5 is {0.5, 0.5, 0.5,
  // 1}.
  for (int i = 0; i < c.paletteSize; ++i) palette.push_back({i / 10.0f, 1 - i / 10.0f, 0.5f, 1});
  engine.Scenes().Add("Level", [&](Scene& s) {
    auto& loader = s.CreateObject("Vehicle").AddChild("Body").AddComponent<PaintLoader>();
    loader.paintMaterial = paint;
    loader.palette = palette;
    loader.chosenColour = c.chosen;
  });
  ASSERT_TRUE(engine.LoadSceneNow("Level"));
  EXPECT_EQ(paint->color, kFactory);  // woken, not yet started
  engine.Frame();
  EXPECT_EQ(paint->color, c.painted ? palette[*c.painted] : kFactory);
}

// Choice 8 is refused although its palette has ten entries, so the limit of eight holds apart from
// the palette's length; choice 5 of three entries is refused for the length alone.
INSTANTIATE_TEST_SUITE_P(Choices, PaintLoaderTest,
                         ::testing::Values(PaintCase{"Fifth", 5, 8, 5}, PaintCase{"First", 0, 8, 0},
                                           PaintCase{"Last", 7, 8, 7},
                                           PaintCase{"BeyondEight", 8, 10, std::nullopt},
                                           PaintCase{"Negative", -1, 8, std::nullopt},
                                           PaintCase{"ShortPalette", 5, 3, std::nullopt}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace ts
