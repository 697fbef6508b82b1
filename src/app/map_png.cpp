/*
 * Makes one pass over the pixels, giving each new colour the next palette index, then hands
 * indices and palette to PngWriter; a 257th colour abandons that pass and the full RGBA picture is
 * encoded instead.
 */
#include "app/map_png.h"

#include <map>

#include "platform/render/png_writer.h"

namespace ts {

std::vector<uint8_t> MapPng::Encode(int width, int height, const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 ||
      rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    return {};
  // The palette, in the order colours first appear.
  std::map<uint32_t, uint8_t> index;
  std::vector<uint8_t> palette;
  const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
  std::vector<uint8_t> indices;
  indices.reserve(pixels);
  for (size_t p = 0; p < pixels; ++p) {
    const uint8_t* c = &rgba[p * 4];
    const uint32_t key = (uint32_t{c[0]} << 16) | (uint32_t{c[1]} << 8) | c[2];
    // The size is read before the insertion, so the first colour gets 0 and the 256th gets 255. A
    // 257th would wrap to 0, but the check below returns before that index is used.
    auto [it, added] = index.try_emplace(key, static_cast<uint8_t>(index.size() & 0xFF));
    if (added) {
      if (index.size() > 256) return PngWriter::Encode(width, height, rgba);
      palette.insert(palette.end(), {c[0], c[1], c[2]});
    }
    indices.push_back(it->second);
  }
  return PngWriter::EncodePalette(width, height, indices, palette);
}

bool MapPng::Write(const std::string& path, int width, int height,
                   const std::vector<uint8_t>& rgba) {
  const std::vector<uint8_t> bytes = Encode(width, height, rgba);
  return !bytes.empty() && PngWriter::Save(path, bytes);
}

}  // namespace ts
