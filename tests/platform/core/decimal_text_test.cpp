/*
 * Runs two tables of cases: one checks that ParseDecimal gives a double when the whole text is a
 * plain decimal and nullopt otherwise, the other that ShortestDecimal writes a float as brief text
 * that reads back to the same float.
 */
#include "platform/core/decimal_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ts {
namespace {

TEST(DecimalTextTest, ReadsWholeDecimalWordsOnly) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"0", 0.0},
      {"-0.5", -0.5},
      {"2", 2.0},
      {".25", 0.25},
      {"1e3", 1e3},
      {"86400", 86400.0},
      {"", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"+1", std::nullopt},
      {"0x10", std::nullopt},
      {"1e", std::nullopt},
      {"1.5.", std::nullopt},
      {"abc", std::nullopt},
      {"1e400", std::nullopt},
      {"nan(1)", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseDecimal(c.text), c.value);
  }
  // The word inf is accepted as a value, while 1e400 in the table above, which overflows a double,
  // gives nullopt.
  ASSERT_TRUE(ParseDecimal("inf"));
  EXPECT_TRUE(std::isinf(*ParseDecimal("inf")));
}

TEST(DecimalTextTest, WritesTheShortestTextThatReadsBackExactly) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {{0.0f, "0"},   {1.0f, "1"},     {-1.0f, "-1"},
                        {0.5f, "0.5"}, {100.0f, "100"}, {0.1f, "0.1"}};
  for (const Case& c : cases) EXPECT_EQ(ShortestDecimal(c.value), c.text);
  // Values with no short decimal form, plus the largest finite float and the smallest subnormal,
  // are checked by reading the text back instead of by its spelling.
  for (float v : {1.0f / 3.0f, 123456.789f, 1e-7f, std::numeric_limits<float>::max(),
                  std::numeric_limits<float>::denorm_min()}) {
    std::string text = ShortestDecimal(v);
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), v) << text;
  }
}

}  // namespace
}  // namespace ts
