#include "platform/render/gl_program.h"

#include <GLES3/gl3.h>

#include <vector>

#include "platform/render/program_cache.h"

namespace ts {

namespace {

GLuint Compile(GLenum kind, const char* source, std::string* error) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    if (error)
      *error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
               log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const char* vs, const char* fs, std::string* error) {
  if (GLuint cached = ProgramCache::Load(vs, fs)) {
    if (id_) glDeleteProgram(id_);
    id_ = cached;
    return true;
  }
  GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return false;
  GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
  if (!f) {
    glDeleteShader(v);
    return false;
  }
  GLuint p = glCreateProgram();
#ifndef __EMSCRIPTEN__
  if (ProgramCache::IsOpen()) glProgramParameteri(p, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
#endif
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    if (error) *error = std::string("shader link: ") + log;
    glDeleteProgram(p);
    return false;
  }
  ProgramCache::Store(p, vs, fs);
  if (id_) glDeleteProgram(id_);
  id_ = p;
  return true;
}

int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

}  // namespace ts
