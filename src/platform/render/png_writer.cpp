/*
 * Builds a PNG in memory and then saves it. Both encoders check their input, lay the pixels out as
 * scanlines and let Assemble wrap them in chunks; they differ in colour type and in the deflate
 * function they pass along. RGBA pixels are stored uncompressed, while palette indices go through
 * a run-length coder that writes valid deflate. An empty result stands for refused input, and
 * Write relies on that.
 */
#include "platform/render/png_writer.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "platform/core/log.h"

namespace ts {

namespace {

// Most significant byte first, as PNG and the zlib checksum need.
void Be32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// The length counts the body alone, while the checksum covers the type and the body, which is why
// start is taken after the length. The type must have four characters.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
  Be32(out, static_cast<uint32_t>(body.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  Be32(out, PngWriter::Crc32(out.data() + start, out.size() - start));
}

// The signs are tested first, because a negative size cast to size_t would become huge. Surplus
// bytes are accepted and ignored.
bool SizeHolds(int width, int height, size_t bytes, size_t perPixel) {
  return width > 0 && height > 0 &&
         bytes >= static_cast<size_t>(width) * static_cast<size_t>(height) * perPixel;
}

// The scanlines, each behind filter byte 0 (none).
std::vector<uint8_t> Scanlines(int width, int height, const std::vector<uint8_t>& pixels,
                               size_t perPixel) {
  // The caller must have checked the size with SizeHolds, as the rows are copied without a test. A
  // 2 by 2 RGBA picture gives 2 * (1 + 8) = 18 bytes.
  const size_t row = static_cast<size_t>(width) * perPixel;
  std::vector<uint8_t> raw;
  raw.reserve((row + 1) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    const uint8_t* src = pixels.data() + static_cast<size_t>(y) * row;
    raw.insert(raw.end(), src, src + row);
  }
  return raw;
}

// Deflate without compression: stored blocks of at most 65535 bytes.
void StoredBlocks(const std::vector<uint8_t>& data, std::vector<uint8_t>& out) {
  size_t pos = 0;
  // The body runs once even for empty data, because the stream needs a final block. 100000 bytes
  // become a block of 65535 and a last one of 34465.
  do {
    const size_t n = std::min<size_t>(65535, data.size() - pos);
    const bool last = pos + n == data.size();
    // Bit 0 marks the last block, and the zero bits above it mean stored.
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<uint8_t>(n & 0xFF));
    out.push_back(static_cast<uint8_t>(n >> 8));
    // The length is repeated with its bits inverted, which a reader compares.
    out.push_back(static_cast<uint8_t>(~n & 0xFF));
    out.push_back(static_cast<uint8_t>((~n >> 8) & 0xFF));
    out.insert(out.end(), data.begin() + static_cast<long>(pos),
               data.begin() + static_cast<long>(pos + n));
    pos += n;
  } while (pos < data.size());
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
  // Fills the rest of the byte with zero bits, so outside Bit it may be called only at the end of
  // the stream.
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
  // Symbol 65 becomes 0x71 in 8 bits, 200 becomes 0x1C8 in 9 and the end mark 256 becomes seven
  // zero bits.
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
void RunBlock(const std::vector<uint8_t>& data, std::vector<uint8_t>& out) {
  // The shortest run of each length symbol, counted from 257, and how many extra bits tell the
  // runs under that symbol apart.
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
    // The first byte has nothing before it to copy, so eight equal bytes at the start become one
    // literal and a run of 7. A copy can cover at most 258 bytes.
    if (i > 0)
      while (i + run < data.size() && run < 258 && data[i + run] == data[i - 1]) ++run;
    // Deflate has no copy shorter than 3 bytes.
    if (run < 3) {
      FixedSymbol(w, data[i]);
      ++i;
      continue;
    }
    // A run of 20 stops at base 19: symbol 269, then the remainder 1 in two extra bits. The search
    // ends by index 0, since the run is at least 3.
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

// Signature, header, palette (when there is one), the scanlines in a zlib
// stream, end.
std::vector<uint8_t> Assemble(int width, int height, uint8_t colourType,
                              const std::vector<uint8_t>& palette, const std::vector<uint8_t>& raw,
                              void (*deflate)(const std::vector<uint8_t>&, std::vector<uint8_t>&)) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  Be32(ihdr, static_cast<uint32_t>(width));
  Be32(ihdr, static_cast<uint32_t>(height));
  ihdr.insert(ihdr.end(), {8, colourType, 0, 0, 0});  // 8 bits a sample, no interlace
  Chunk(out, "IHDR", ihdr);
  // The palette has to stand before the pixel data.
  if (!palette.empty()) Chunk(out, "PLTE", palette);
  // The zlib header; read as one number, 0x7801 is a multiple of 31, as readers check.
  std::vector<uint8_t> z = {0x78, 0x01};
  deflate(raw, z);
  // Adler-32 over the scanlines before compression. The sums are reduced at each byte, so they
  // cannot overflow.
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

}  // namespace

uint32_t PngWriter::Crc32(const uint8_t* data, size_t size, uint32_t crc) {
  // Filled on the first call and kept for later ones.
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  // Inverting on entry and exit lets calls be chained: passing the result for one part as crc with
  // the next gives the checksum of both together.
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::vector<uint8_t> PngWriter::Encode(int width, int height, const std::vector<uint8_t>& rgba) {
  if (!SizeHolds(width, height, rgba.size(), 4)) return {};
  return Assemble(width, height, 6, {}, Scanlines(width, height, rgba, 4), StoredBlocks);
}

std::vector<uint8_t> PngWriter::EncodePalette(int width, int height,
                                              const std::vector<uint8_t>& indices,
                                              const std::vector<uint8_t>& palette) {
  if (!SizeHolds(width, height, indices.size(), 1) || palette.empty() || palette.size() % 3 != 0 ||
      palette.size() > 256 * 3)
    return {};
  const size_t colours = palette.size() / 3;
  const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
  // Looks only at the pixels that will be written. The size test above must come first, or the end
  // of this range could lie past the vector.
  if (std::any_of(indices.begin(), indices.begin() + static_cast<long>(pixels),
                  [colours](uint8_t i) { return i >= colours; }))
    return {};
  return Assemble(width, height, 3, palette, Scanlines(width, height, indices, 1), RunBlock);
}

bool PngWriter::Save(const std::string& path, const std::vector<uint8_t>& png) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Closing before the test writes out what is still buffered, so a failure there also counts.
  f.close();
  return static_cast<bool>(f);
}

bool PngWriter::Write(const std::string& path, int width, int height,
                      const std::vector<uint8_t>& rgba) {
  // Encoding comes before the file is opened, so refused input leaves an existing file untouched.
  const std::vector<uint8_t> png = Encode(width, height, rgba);
  if (png.empty()) {
    Log::Notice("screenshot: no picture to write to " + path);
    return false;
  }
  if (!Save(path, png)) {
    Log::Notice("screenshot: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace ts
