#include "platform/render/gl_pixel_layout.h"

#include <GLES3/gl3.h>

#include <cstring>

namespace ts {

namespace {

// GL_BGRA_EXT, both the internal format and the format of such pictures.
constexpr GLenum kBgra = 0x80E1;

}  // namespace

GlPixelLayout FastPixelLayout() {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const auto* name =
        reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (name && std::strcmp(name, "GL_EXT_texture_format_BGRA8888") == 0)
      return {static_cast<int>(kBgra), kBgra, true};
  }
  return {GL_RGBA8, GL_RGBA, false};
}

}  // namespace ts
