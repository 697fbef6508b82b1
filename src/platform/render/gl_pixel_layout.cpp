#include "platform/render/gl_pixel_layout.h"

#include <GLES3/gl3.h>

#include <string_view>

namespace ts {

namespace {

// GL_BGRA_EXT, both the internal format and the format of such pictures.
constexpr GLenum kBgra = 0x80E1;

}  // namespace

// The names of the extensions in one string, each followed by a space or its end.
GlPixelLayout FastPixelLayout() {
  const auto* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  const std::string_view names = all ? all : "";
  const std::string_view wanted = "GL_EXT_texture_format_BGRA8888";
  for (size_t at = names.find(wanted); at != std::string_view::npos;
       at = names.find(wanted, at + 1)) {
    const size_t end = at + wanted.size();
    if ((at == 0 || names[at - 1] == ' ') && (end == names.size() || names[end] == ' '))
      return {static_cast<int>(kBgra), kBgra, true};
  }
  return RgbaPixelLayout();
}

GlPixelLayout RgbaPixelLayout() { return {GL_RGBA8, GL_RGBA, false}; }

}  // namespace ts
