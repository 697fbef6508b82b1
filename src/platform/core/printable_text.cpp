/*
 * Walks the input once, asking CharacterAt at each position how many bytes belong together. A
 * nonzero answer lets them be copied whole, unless they are a control character; otherwise one
 * byte is escaped and the walk tries again at the next.
 */
#include "platform/core/printable_text.h"

namespace ts {
namespace {

// The length of the UTF-8 character that starts at text[at], or 0 when no
// well-formed one starts there.
size_t CharacterAt(std::string_view text, size_t at) {
  const auto byte = [&](size_t n) { return static_cast<unsigned char>(text[n]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  size_t length = lead >= 0xf0 && lead <= 0xf4 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
  if (lead >= 0xf8) length = 0;
  // Tested before any later byte is read, so a character cut off by the end of the text gives 0.
  if (length == 0 || at + length > text.size()) return 0;
  for (size_t n = 1; n < length; ++n)
    if ((byte(at + n) & 0xc0) != 0x80) return 0;
  // Overlong forms and the surrogates are no characters.
  const unsigned char second = byte(at + 1);
  if (lead == 0xe0 && second < 0xa0) return 0;
  if (lead == 0xed && second >= 0xa0) return 0;
  if (lead == 0xf0 && second < 0x90) return 0;
  if (lead == 0xf4 && second >= 0x90) return 0;
  return length;
}

}  // namespace

std::string PrintableText(std::string_view text, size_t most) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  size_t at = 0;
  // `most` counts output bytes and is tested before each piece, so the last piece may pass it: at
  // 159 of 160, a four-byte \x1b still goes in whole, making 163.
  while (at < text.size() && out.size() < most) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    const size_t length = CharacterAt(text, at);
    if (c == '\t') {
      out += "\\t";
    } else if (length == 0 || c < 0x20 || c == 0x7f) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out.append(text.substr(at, length));
      at += length;
      continue;
    }
    ++at;
  }
  if (at < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace ts
