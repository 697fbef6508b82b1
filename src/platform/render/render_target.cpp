#include "platform/render/render_target.h"

#include <GLES3/gl3.h>

namespace ts {

namespace {

// A rectangle over exactly the screen, its corners reading the picture's
// corners, drawn as a fan of four corners: a software renderer copies such a
// rectangle far faster than it shades triangles (a strip of four is two
// triangles to it).
const char* kVertex = R"(#version 300 es
out vec2 vUv;
void main() {
  vec2 c = vec2(float((gl_VertexID ^ (gl_VertexID >> 1)) & 1), float(gl_VertexID >> 1));
  vUv = c;
  gl_Position = vec4(c * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Full precision, the picture's too: a software renderer copies and stretches
// on its fast path only what it reads at full precision.
const char* kFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform highp sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = texture(uPicture, vUv); }
)";

}  // namespace

RenderTarget::~RenderTarget() {
  Release();
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool RenderTarget::Init(std::string* error) {
  if (!stretch_.Build(kVertex, kFragment, error)) return false;
  glUseProgram(stretch_.Id());
  glUniform1i(stretch_.Uniform("uPicture"), 0);
  glGenVertexArrays(1, &vao_);
  layout_ = FastPixelLayout();
  return true;
}

void RenderTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteTextures(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = colour_ = depth_ = 0;
  width_ = height_ = 0;
}

bool RenderTarget::Bind(int width, int height) {
  if (!stretch_.Id()) return false;
  if (!framebuffer_ || width != width_ || height != height_) {
    Release();
    if (!Make(layout_, width, height)) {
      // A GL may offer pictures in blue-green-red order without drawing into them.
      Release();
      layout_ = RgbaPixelLayout();
      if (!Make(layout_, width, height)) {
        Release();
        return false;
      }
    }
    width_ = width;
    height_ = height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return true;
}

bool RenderTarget::Make(const GlPixelLayout& layout, int width, int height) {
  glGenTextures(1, &colour_);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glTexImage2D(GL_TEXTURE_2D, 0, layout.internalFormat, width, height, 0, layout.format,
               GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!complete) glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

void RenderTarget::Present(int width, int height, bool smooth, int x, int y) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(x, y, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(stretch_.Id());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colour_);
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
  glBindVertexArray(0);
}

}  // namespace ts
