// A level map is a PNG any reader takes back pixel for pixel: its chunks,
// the palette, the zlib stream and the scanlines. The reader here follows
// the formats' own descriptions, not the writer's choices.

#include "app/map_png.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/render/png_writer.h"

namespace ts {
namespace {

// PNG numbers have their most significant byte first: 00 00 01 E0 gives 480. The widening comes
// before the shift, because a byte promoted to int could be shifted into the sign bit. Needs four
// bytes from `at`.
uint32_t Be32(const std::vector<uint8_t>& d, size_t at) {
  return (uint32_t{d[at]} << 24) | (uint32_t{d[at + 1]} << 16) | (uint32_t{d[at + 2]} << 8) |
         d[at + 3];
}

// Inflate (stored blocks and both Huffman code kinds), for the test only.
class Inflater {
 public:
  // Keeps a reference, so the input must outlive the Inflater.
  explicit Inflater(const std::vector<uint8_t>& in) : in_(in) {}

  // Appends the unpacked bytes block by block until one is marked as last. False means a malformed
  // or truncated stream, and `out` may then hold part of the data.
  bool Run(std::vector<uint8_t>& out) {
    bool last = false;
    while (!last) {
      last = Bits(1);
      const uint32_t type = Bits(2);
      if (type == 0) {
        // A stored block goes on at the next whole byte: bit 3 moves to 8, while bit 8 stays.
        pos_ = (pos_ + 7) / 8 * 8;
        const uint32_t n = Bits(16);
        // The length is followed by its complement: 5 comes with 0xFFFA, and flipping that gives 5
        // again.
        if ((Bits(16) ^ 0xFFFF) != n) return false;
        for (uint32_t i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(Bits(8)));
      } else if (type == 1 || type == 2) {
        // Both kinds end up as lists of code lengths, so one decoder serves them; the fixed kind
        // has its lengths set by the format instead of sent.
        std::vector<int> lit(288), dist(32);
        if (type == 1) {
          for (int i = 0; i < 288; ++i) lit[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
          for (int& d : dist) d = 5;
        } else if (!Dynamic(lit, dist)) {
          return false;
        }
        if (!Codes(lit, dist, out)) return false;
      } else {
        return false;
      }
      // Bits past the end read as zeros without an error, so running over is noticed here, after
      // the block.
      if (pos_ > in_.size() * 8) return false;
    }
    return true;
  }

 private:
  // Takes the lowest bit of a byte first and puts the k-th bit read at position k. From a byte
  // 0x05, Bits(1) gives 1 and then Bits(2) gives 2. Bits(0) gives 0 and moves nothing, which the
  // entries without extra bits rely on.
  uint32_t Bits(int n) {
    uint32_t v = 0;
    for (int k = 0; k < n; ++k, ++pos_)
      if (pos_ / 8 < in_.size()) v |= ((in_[pos_ / 8] >> (pos_ % 8)) & 1u) << k;
    return v;
  }
  // The symbol of a canonical Huffman code with these code lengths.
  int Decode(const std::vector<int>& lengths) {
    // Codes of one length are consecutive numbers, so a running first code and a count per length
    // are enough, without a tree. With lengths {1, 2, 2} and the bits 1, 1: at length 1 the code 1
    // is past the single code 0; at length 2 `first` is 2 and the code 3, so k = 1 picks the
    // second symbol of that length, symbol 2.
    int code = 0, first = 0;
    for (int len = 1; len <= 15; ++len) {
      code |= static_cast<int>(Bits(1));
      int count = 0;
      for (int l : lengths) count += l == len;
      if (code - count < first) {
        int k = code - first;  // the k-th symbol of this length
        for (size_t s = 0; s < lengths.size(); ++s)
          if (lengths[s] == len && k-- == 0) return static_cast<int>(s);
      }
      first += count;
      first <<= 1;
      code <<= 1;
    }
    // Fifteen bits are the longest code, so these match no symbol.
    return -1;
  }
  // Reads the code lengths of a dynamic block, which are themselves Huffman coded: first the small
  // code `cl`, then with it the lengths of both real codes.
  bool Dynamic(std::vector<int>& lit, std::vector<int>& dist) {
    const int hlit = static_cast<int>(Bits(5)) + 257, hdist = static_cast<int>(Bits(5)) + 1,
              hclen = static_cast<int>(Bits(4)) + 4;
    // The 3-bit lengths arrive in this order, and those not sent stay 0, meaning unused.
    static const int order[] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    std::vector<int> cl(19);
    for (int i = 0; i < hclen; ++i) cl[order[i]] = static_cast<int>(Bits(3));
    // Both sets form one sequence, since a repeat may run from the first into the second; they are
    // split only at the end.
    std::vector<int> all;
    while (static_cast<int>(all.size()) < hlit + hdist) {
      const int sym = Decode(cl);
      if (sym < 0) return false;
      if (sym < 16) {
        all.push_back(sym);
      } else {
        // 16 repeats the previous length 3 to 6 times, 17 writes 3 to 10 zeros and 18 writes 11 to
        // 138.
        const int repeat = sym == 16   ? 3 + static_cast<int>(Bits(2))
                           : sym == 17 ? 3 + static_cast<int>(Bits(3))
                                       : 11 + static_cast<int>(Bits(7));
        const int v = sym == 16 && !all.empty() ? all.back() : 0;
        all.insert(all.end(), static_cast<size_t>(repeat), v);
      }
    }
    lit.assign(all.begin(), all.begin() + hlit);
    dist.assign(all.begin() + hlit, all.end());
    return true;
  }
  bool Codes(const std::vector<int>& lit, const std::vector<int>& dist, std::vector<uint8_t>& out) {
    // A length is its base plus some extra bits. Symbol 266 is entry 9: base 13 and one extra bit,
    // so 13 or 14.
    static const int base[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int extra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static const int dbase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static const int dextra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    for (;;) {
      const int sym = Decode(lit);
      if (sym < 0 || sym > 285) return false;
      if (sym < 256) {
        out.push_back(static_cast<uint8_t>(sym));
        continue;
      }
      if (sym == 256) return true;
      const int len = base[sym - 257] + static_cast<int>(Bits(extra[sym - 257]));
      const int d = Decode(dist);
      // The fixed code has 32 distance symbols, but the tables end at 30.
      if (d < 0 || d >= 30) return false;
      const size_t back = static_cast<size_t>(dbase[d] + static_cast<int>(Bits(dextra[d])));
      // A copy cannot begin before the first byte written.
      if (back > out.size()) return false;
      // One byte at a time, because the source may overlap what is being written: back = 1 and len
      // = 5 repeat the last byte five times.
      for (int k = 0; k < len; ++k) out.push_back(out[out.size() - back]);
    }
  }
  const std::vector<uint8_t>& in_;
  // Counted in bits, not bytes.
  size_t pos_ = 0;
};

// The picture as stored: `rows` still has the filter byte at the head of each row, and colourType
// stays -1 if no header chunk came.
struct Decoded {
  int width = 0, height = 0, colourType = -1;
  std::vector<uint8_t> palette, rows;
};

// Walks the chunks, checking every checksum, and inflates the image data.
bool Decode(const std::vector<uint8_t>& png, Decoded& d) {
  // Image data may be split over several chunks but is one zlib stream, so it is joined before
  // inflating.
  std::vector<uint8_t> z;
  // Starts past the 8-byte signature. A chunk has 12 bytes around its body: length, type and
  // checksum.
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t n = Be32(png, at);
    const std::string type(png.begin() + static_cast<long>(at) + 4,
                           png.begin() + static_cast<long>(at) + 8);
    // The checksum covers type and body but not the length, hence n + 4 bytes from at + 4.
    if (PngWriter::Crc32(png.data() + at + 4, n + 4) != Be32(png, at + 8 + n)) return false;
    const auto body = png.begin() + static_cast<long>(at) + 8;
    if (type == "IHDR") {
      d.width = static_cast<int>(Be32(png, at + 8));
      d.height = static_cast<int>(Be32(png, at + 12));
      d.colourType = png[at + 17];
    } else if (type == "PLTE") {
      d.palette.assign(body, body + n);
    } else if (type == "IDAT") {
      z.insert(z.end(), body, body + n);
    }
    at += 12 + n;
  }
  if (z.size() < 6) return false;
  // Drops the two header bytes and the four checksum bytes of the zlib wrapper, leaving the bare
  // deflate data.
  std::vector<uint8_t> deflated(z.begin() + 2, z.end() - 4);
  return Inflater(deflated).Run(d.rows);
}

// A map-like picture: a grey ground, a white box and a red line, with long
// runs of one colour and short ones.
std::vector<uint8_t> Picture(int w, int h) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w * h) * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgba[static_cast<size_t>(y * w + x) * 4];
      // At 480 by 320 the box covers x 121 to 239 and y 107 to 159. Where the line crosses it, the
      // line wins.
      const bool box = x > w / 4 && x < w / 2 && y > h / 3 && y < h / 2;
      const bool line = x == y || x == y + 1;
      const uint8_t c[3] = {static_cast<uint8_t>(line  ? 220
                                                 : box ? 255
                                                       : 90),
                            static_cast<uint8_t>(line  ? 30
                                                 : box ? 255
                                                       : 94),
                            static_cast<uint8_t>(line  ? 30
                                                 : box ? 255
                                                       : 100)};
      p[0] = c[0], p[1] = c[1], p[2] = c[2], p[3] = 255;
    }
  return rgba;
}

TEST(MapPng, ReadsBackPixelForPixelAsAPaletteImage) {
  const struct { int width, height; } sizes[] = {{1, 1}, {3, 2}, {300, 7}, {480, 320}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    const std::vector<uint8_t> rgba = Picture(s.width, s.height);
    Decoded d;
    ASSERT_TRUE(Decode(MapPng::Encode(s.width, s.height, rgba), d));
    EXPECT_EQ(d.width, s.width);
    EXPECT_EQ(d.height, s.height);
    ASSERT_EQ(d.colourType, 3);
    // One index byte a pixel and one filter byte a row: 3 by 2 takes 4 * 2 = 8 bytes.
    ASSERT_EQ(d.rows.size(), static_cast<size_t>(s.width + 1) * static_cast<size_t>(s.height));
    for (int y = 0; y < s.height; ++y) {
      const uint8_t* row = &d.rows[static_cast<size_t>(y) * static_cast<size_t>(s.width + 1)];
      // Filter 0 leaves the bytes as they are, so the indices can be compared without undoing
      // anything.
      ASSERT_EQ(row[0], 0) << "row " << y << " filtered";
      for (int x = 0; x < s.width; ++x) {
        const size_t i = static_cast<size_t>(row[1 + x]) * 3;
        ASSERT_LT(i + 2, d.palette.size());
        const uint8_t* want = &rgba[static_cast<size_t>(y * s.width + x) * 4];
        ASSERT_EQ(d.palette[i], want[0]) << x << ", " << y;
        ASSERT_EQ(d.palette[i + 1], want[1]) << x << ", " << y;
        ASSERT_EQ(d.palette[i + 2], want[2]) << x << ", " << y;
      }
    }
  }
}

TEST(MapPng, AMapIsAFractionOfTheUncompressedScreenshot) {
  const std::vector<uint8_t> rgba = Picture(480, 480);
  EXPECT_LT(MapPng::Encode(480, 480, rgba).size() * 20, PngWriter::Encode(480, 480, rgba).size());
}

// More colours than a palette holds: written as full colour instead.
TEST(MapPng, ManyColoursGoOutInFullColour) {
  // The low byte of p goes to red and the high byte to green, so the 4096 pixels all differ,
  // against the 256 colours of a palette.
  std::vector<uint8_t> rgba(64 * 64 * 4, 255);
  for (size_t p = 0; p < 64 * 64; ++p)
    rgba[p * 4] = static_cast<uint8_t>(p), rgba[p * 4 + 1] = static_cast<uint8_t>(p >> 8);
  Decoded d;
  ASSERT_TRUE(Decode(MapPng::Encode(64, 64, rgba), d));
  // Type 6 is red, green, blue and alpha for each pixel.
  EXPECT_EQ(d.colourType, 6);
}

// No picture, or fewer bytes than its size needs: nothing to write, and no
// file left behind that readers would refuse.
TEST(MapPng, WritesNothingForAPictureShortOfItsSize) {
  // 4 by 4 needs 64 bytes, so 48 are just three rows. The second case has bytes but no rows to put
  // them in.
  const struct {
    const char* what;
    int width, height;
    size_t bytes;
  } cases[] = {{"no size", 0, 0, 0}, {"no height", 4, 0, 16}, {"a row short", 4, 4, 48}};
  const std::string path = testing::TempDir() + "map_png_short.png";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A file left by an earlier case or run would make the last check fail.
    std::remove(path.c_str());
    const std::vector<uint8_t> rgba(c.bytes, 200);
    EXPECT_TRUE(MapPng::Encode(c.width, c.height, rgba).empty());
    EXPECT_FALSE(MapPng::Write(path, c.width, c.height, rgba));
    EXPECT_FALSE(std::ifstream(path).good());
  }
}

}  // namespace
}  // namespace ts
