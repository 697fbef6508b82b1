#include "platform/render/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <fstream>
#include <map>
#include <memory>

#include "platform/core/log.h"

namespace ts {

namespace {

bool SizeHolds(int width, int height, size_t bytes) {
  // libpng takes no wider or taller picture than this.
  constexpr int kMostSide = 1000000;
  return width > 0 && height > 0 && width <= kMostSide && height <= kMostSide &&
         bytes >= static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

// How the picture is best stored, and its rows in that form.
struct Layout {
  int colourType = PNG_COLOR_TYPE_RGBA;
  size_t perPixel = 4;
  std::vector<png_color> palette;
  std::vector<uint8_t> pixels;  // width*height*perPixel, top row first
};

Layout Choose(size_t count, const std::vector<uint8_t>& rgba, bool mayUsePalette) {
  Layout out;
  bool opaque = true;
  for (size_t p = 0; p < count && opaque; ++p) opaque = rgba[p * 4 + 3] == 255;
  if (opaque) {
    // A palette, in the order colours first appear, while there are few.
    std::map<uint32_t, uint8_t> index;
    std::vector<uint8_t> indices;
    indices.reserve(count);
    bool few = mayUsePalette;
    for (size_t p = 0; p < count && few; ++p) {
      const uint8_t* c = &rgba[p * 4];
      const uint32_t key = (uint32_t{c[0]} << 16) | (uint32_t{c[1]} << 8) | c[2];
      auto [it, added] = index.try_emplace(key, static_cast<uint8_t>(index.size() & 0xFF));
      if (added && index.size() > 256) few = false;
      if (added && few) out.palette.push_back({c[0], c[1], c[2]});
      indices.push_back(it->second);
    }
    if (few) {
      out.colourType = PNG_COLOR_TYPE_PALETTE;
      out.perPixel = 1;
      out.pixels = std::move(indices);
      return out;
    }
    out.palette.clear();
    out.colourType = PNG_COLOR_TYPE_RGB;
    out.perPixel = 3;
    out.pixels.reserve(count * 3);
    for (size_t p = 0; p < count; ++p)
      out.pixels.insert(out.pixels.end(), &rgba[p * 4], &rgba[p * 4] + 3);
    return out;
  }
  out.pixels.assign(rgba.begin(), rgba.begin() + static_cast<long>(count * 4));
  return out;
}

// libpng's write state, freed with it.
struct PngWrite {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngWrite() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

void Append(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

void NoFlush(png_structp) {}

// libpng reports a fault by a long jump back to the setjmp in Encode; the
// message goes to the log rather than to standard error.
void Fault(png_structp png, png_const_charp message) {
  Log::Write(std::string("png: ") + message);
  png_longjmp(png, 1);
}
void Warning(png_structp, png_const_charp message) { Log::Write(std::string("png: ") + message); }

}  // namespace

std::vector<uint8_t> PngWriter::Encode(int width, int height, const std::vector<uint8_t>& rgba,
                                       Colours colours) {
  if (!SizeHolds(width, height, rgba.size())) return {};
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  const Layout layout = Choose(count, rgba, colours == Colours::AsFewAsHeld);
  std::vector<png_const_bytep> rows(static_cast<size_t>(height));
  const size_t stride = static_cast<size_t>(width) * layout.perPixel;
  for (size_t y = 0; y < rows.size(); ++y) rows[y] = layout.pixels.data() + y * stride;

  std::vector<uint8_t> out;
  PngWrite w;
  w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fault, Warning);
  if (!w.png) return {};
  w.info = png_create_info_struct(w.png);
  if (!w.info) return {};
  // Nothing with a destructor is made between here and the writing's end, so
  // a jump back from libpng skips no clean-up.
  if (setjmp(png_jmpbuf(w.png))) return {};
  png_set_write_fn(w.png, &out, Append, NoFlush);
  png_set_compression_level(w.png, 9);
  png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               layout.colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!layout.palette.empty())
    png_set_PLTE(w.png, w.info, layout.palette.data(), static_cast<int>(layout.palette.size()));
  // A palette image filters best not at all; a photograph-like one with
  // every filter tried row by row.
  png_set_filter(w.png, 0,
                 layout.colourType == PNG_COLOR_TYPE_PALETTE ? PNG_FILTER_NONE : PNG_ALL_FILTERS);
  png_set_rows(w.png, w.info, const_cast<png_bytepp>(rows.data()));
  png_write_png(w.png, w.info, PNG_TRANSFORM_IDENTITY, nullptr);
  return out;
}

bool PngWriter::Write(const std::string& path, int width, int height,
                      const std::vector<uint8_t>& rgba, Colours colours) {
  const std::vector<uint8_t> png = Encode(width, height, rgba, colours);
  if (png.empty()) {
    Log::Notice("png: no picture to write to " + path);
    return false;
  }
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  f.close();
  if (!f) {
    Log::Notice("png: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace ts
