/*
 * Turns a layout into a code and back. Of writes the layout as text, packs it, spells the bytes in
 * 64 letters and puts the version letter in front; Read undoes these steps in reverse, stopping at
 * the first that fails with a reason. The size limits are applied while letters are gathered and
 * while data unpacks, so oversized input is dropped early. ReadPlayerLevel has the last word on
 * the level itself.
 */
#include "editor/share_code.h"

#include <zlib.h>

#include <array>

#include "content/layout_writer.h"
#include "editor/level_check.h"

namespace ts {

namespace {

// The first letter of every code says how the rest is written.
constexpr char kVersion = '1';
constexpr std::string_view kAddressMark = "#level=";
constexpr const char* kName = "level code";
// A letter's index is its six-bit value: A is 0, a is 26, 0 is 52, - is 62 and _ is 63. Both
// directions use this table, so reordering it would make existing codes unreadable.
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

ContentResult<LevelLayout> Bad(const std::string& why) {
  return ContentResult<LevelLayout>::Fail(std::string(kName) + ": " + why);
}

// Writes no '=' padding; the last bits are filled up with zeros instead. The single byte 65 gives
// 16 from its top six bits and 01 filled to 010000, again 16, hence "QQ".
std::string Base64(const std::string& bytes) {
  std::string out;
  out.reserve((bytes.size() * 4 + 2) / 3);
  unsigned bits = 0;
  int held = 0;
  for (unsigned char c : bytes) {
    bits = (bits << 8) | c;
    held += 8;
    while (held >= 6) {
      held -= 6;
      out += kLetters[(bits >> held) & 63];
    }
  }
  if (held > 0) out += kLetters[(bits << (6 - held)) & 63];
  return out;
}

// Empty when a letter is not one of the 64.
std::optional<std::string> Unbase64(std::string_view text) {
  std::array<int, 256> value;
  value.fill(-1);
  for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(kLetters[i])] = i;
  std::string out;
  unsigned bits = 0;
  int held = 0;
  for (char c : text) {
    const int v = value[static_cast<unsigned char>(c)];
    if (v < 0) return std::nullopt;
    bits = (bits << 6) | static_cast<unsigned>(v);
    held += 6;
    if (held >= 8) {
      held -= 8;
      out += static_cast<char>((bits >> held) & 255);
    }
  }
  // Fewer than eight bits left over are dropped: for "QQ", the four zeros that filled the last
  // letter.
  return out;
}

std::string Deflate(const std::string& text) {
  // compressBound is the worst case, so the output always has room; compress2 then sets size to
  // the bytes really used.
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size,
            reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()),
            Z_BEST_COMPRESSION);
  out.resize(size);
  return out;
}

// Unpacks at most `limit` bytes; empty when the data is damaged or unpacks
// to more.
std::optional<std::string> Inflate(const std::string& packed, size_t limit, bool& tooLarge) {
  // Zeroed fields make zlib use its own allocator, and inflateInit needs them set beforehand.
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return std::nullopt;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = static_cast<uInt>(packed.size());
  std::string out;
  std::array<char, 16 * 1024> chunk;
  int result = Z_OK;
  while (result == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(chunk.data());
    z.avail_out = static_cast<uInt>(chunk.size());
    result = inflate(&z, Z_NO_FLUSH);
    if (result != Z_OK && result != Z_STREAM_END) break;
    out.append(chunk.data(), chunk.size() - z.avail_out);
    // Checked after each chunk, so memory passes the limit by at most 16 KB. Exactly `limit` bytes
    // are still accepted.
    if (out.size() > limit) {
      tooLarge = true;
      break;
    }
    // A full chunk may leave output waiting inside zlib even with the input used up, so only a
    // partly filled one ends the loop here.
    if (result == Z_OK && z.avail_in == 0 && z.avail_out != 0) break;  // cut short
  }
  inflateEnd(&z);
  // Anything after the packed level is not part of a code the game wrote.
  if (tooLarge || result != Z_STREAM_END || z.avail_in != 0) return std::nullopt;
  return out;
}

}  // namespace

std::string ShareCode::Of(const LevelLayout& layout) {
  return kVersion + Base64(Deflate(WriteLevelLayout(layout)));
}

ContentResult<LevelLayout> ShareCode::Read(std::string_view given) {
  if (const size_t mark = given.rfind(kAddressMark); mark != std::string_view::npos)
    given.remove_prefix(mark + kAddressMark.size());
  std::string code;
  for (char c : given) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    // Spaces are skipped before this count, so line breaks added on the way do not use up the
    // allowance.
    if (code.size() >= kLongestCode)
      return Bad("longer than " + std::to_string(kLongestCode) + " letters");
    code += c;
  }
  if (code.empty()) return Bad("empty");
  if (code[0] != kVersion) return Bad("not a level code of this game (it starts with a '1')");
  auto packed = Unbase64(std::string_view(code).substr(1));
  if (!packed) return Bad("holds a letter that no level code has (only A-Z, a-z, 0-9, - and _)");
  bool tooLarge = false;
  auto text = Inflate(*packed, kLargestLevel, tooLarge);
  // Has to come before the test of text, which is empty in this case too. A code of just "1" falls
  // through to "damaged".
  if (tooLarge) return Bad("unpacks to more than " + std::to_string(kLargestLevel) + " bytes");
  if (!text) return Bad("damaged (it does not unpack; was it copied whole?)");
  return ReadPlayerLevel(*text, kName, "shared");
}

}  // namespace ts
