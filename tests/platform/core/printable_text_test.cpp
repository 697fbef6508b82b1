#include "platform/core/printable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace ts {
namespace {

TEST(PrintableText, EscapesWhatATerminalWouldActOnAndKeepsTheRest) {
  struct Case {
    std::string text;
    const char* shown;
  } cases[] = {
      {"place /Hatch 0 0 -12", "place /Hatch 0 0 -12"},
      {"a\tb", "a\\tb"},
      {"bell\a\x1b[31mred\r\n", "bell\\x07\\x1b[31mred\\x0d\\x0a"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},  // UTF-8 stays as it is
      {"\xff\xc3(\xed\xa0\x80", "\\xff\\xc3(\\xed\\xa0\\x80"},   // not UTF-8: bytes
      {"\x7f", "\\x7f"},
  };
  for (const Case& c : cases) EXPECT_EQ(PrintableText(c.text), c.shown) << c.shown;
}

TEST(PrintableText, ALongTextIsCutAtACharacterAndSaysHowLongItWas) {
  const std::string line(10'000'000, 'w');
  EXPECT_EQ(PrintableText(line, 8), "wwwwwwww... (10000000 bytes)");
  // A cut never splits a character: the euro sign (3 bytes) comes whole or not at all.
  EXPECT_EQ(PrintableText("ab\xe2\x82\xac"
                          "cd",
                          3),
            "ab\xe2\x82\xac... (7 bytes)");
  EXPECT_EQ(PrintableText("abcdef", 6), "abcdef");
}

}  // namespace
}  // namespace ts
