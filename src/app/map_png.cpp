#include "app/map_png.h"

#include <fstream>
#include <map>

#include "platform/render/png_writer.h"

namespace ts {

namespace {

void Be32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
  Be32(out, static_cast<uint32_t>(body.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  Be32(out, PngWriter::Crc32(out.data() + start, out.size() - start));
}

// Bits into bytes, least significant first, as deflate packs them.
class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
  void Bits(uint32_t value, int count) {
    for (int k = 0; k < count; ++k) Bit((value >> k) & 1);
  }
  // A Huffman code goes most significant bit first.
  void Code(uint32_t code, int length) {
    for (int k = length - 1; k >= 0; --k) Bit((code >> k) & 1);
  }
  void Flush() {
    if (count_ > 0) out_.push_back(static_cast<uint8_t>(acc_));
    acc_ = 0;
    count_ = 0;
  }

 private:
  void Bit(uint32_t b) {
    acc_ |= b << count_;
    if (++count_ == 8) Flush();
  }
  std::vector<uint8_t>& out_;
  uint32_t acc_ = 0;
  int count_ = 0;
};

// Deflate's fixed literal/length code for symbol `v` (0..287).
void FixedSymbol(BitWriter& w, int v) {
  if (v < 144)
    w.Code(0x30 + static_cast<uint32_t>(v), 8);
  else if (v < 256)
    w.Code(0x190 + static_cast<uint32_t>(v - 144), 9);
  else if (v < 280)
    w.Code(static_cast<uint32_t>(v - 256), 7);
  else
    w.Code(0xC0 + static_cast<uint32_t>(v - 280), 8);
}

// One block with the fixed codes: literals, and each run of a repeated byte
// as a copy of the byte before it (distance 1).
void Deflate(const std::vector<uint8_t>& data, std::vector<uint8_t>& out) {
  static const int kBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                              31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
  static const int kExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  BitWriter w(out);
  w.Bits(1, 1);  // the last block
  w.Bits(1, 2);  // fixed codes
  size_t i = 0;
  while (i < data.size()) {
    size_t run = 0;
    if (i > 0)
      while (i + run < data.size() && run < 258 && data[i + run] == data[i - 1]) ++run;
    if (run < 3) {
      FixedSymbol(w, data[i]);
      ++i;
      continue;
    }
    int code = 28;
    while (kBase[code] > static_cast<int>(run)) --code;
    FixedSymbol(w, 257 + code);
    w.Bits(static_cast<uint32_t>(static_cast<int>(run) - kBase[code]), kExtra[code]);
    w.Code(0, 5);  // distance code 0: one byte back
    i += run;
  }
  FixedSymbol(w, 256);  // end of block
  w.Flush();
}

}  // namespace

std::vector<uint8_t> MapPng::Encode(int width, int height, const std::vector<uint8_t>& rgba) {
  // The palette, in the order colours first appear.
  std::map<uint32_t, uint8_t> index;
  std::vector<uint8_t> palette;
  const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
  std::vector<uint8_t> raw;
  raw.reserve(pixels + static_cast<size_t>(height));
  for (size_t p = 0; p < pixels; ++p) {
    if (p % static_cast<size_t>(width) == 0) raw.push_back(0);  // filter: none
    const uint8_t* c = &rgba[p * 4];
    const uint32_t key = (uint32_t{c[0]} << 16) | (uint32_t{c[1]} << 8) | c[2];
    auto [it, added] = index.try_emplace(key, static_cast<uint8_t>(index.size() & 0xFF));
    if (added) {
      if (index.size() > 256) return PngWriter::Encode(width, height, rgba);
      palette.insert(palette.end(), {c[0], c[1], c[2]});
    }
    raw.push_back(it->second);
  }

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  Be32(ihdr, static_cast<uint32_t>(width));
  Be32(ihdr, static_cast<uint32_t>(height));
  ihdr.insert(ihdr.end(), {8, 3, 0, 0, 0});  // 8-bit palette indices, no interlace
  Chunk(out, "IHDR", ihdr);
  Chunk(out, "PLTE", palette);
  std::vector<uint8_t> z = {0x78, 0x01};
  Deflate(raw, z);
  uint32_t a = 1, b = 0;
  for (uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  Be32(z, (b << 16) | a);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", {});
  return out;
}

bool MapPng::Write(const std::string& path, int width, int height,
                   const std::vector<uint8_t>& rgba) {
  const std::vector<uint8_t> bytes = Encode(width, height, rgba);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace ts
