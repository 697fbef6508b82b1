/*
 * Builds a GL program in two steps and keeps the last good one in id_ until a new one has linked.
 * Start takes a ready program from ProgramCache, or compiles and links one into pending_, and
 * reads no status. Finish reads the link status, then either moves pending_ to id_ or hands back
 * the log and drops it. Done may be polled in between.
 */
#include "platform/render/gl_program.h"

#include <GLES3/gl3.h>

#include <cstring>
#include <utility>
#include <vector>

#include "platform/render/program_cache.h"

namespace ts {

namespace {

// KHR_parallel_shader_compile's query of a shader or program.
constexpr GLenum kCompletionStatus = 0x91B1;

std::string ShaderLog(GLuint s, GLenum kind) {
  GLint len = 0;
  glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
  // The reported length counts the closing zero; at least one byte is kept so that an empty log
  // still reads as a string.
  std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
  glGetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
  return std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
         log.data();
}

// The compile status is left unread here, since asking could make the GL wait; Finish asks only
// after a failed link.
GLuint Compile(GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  return s;
}

}  // namespace

bool GlProgram::CompilesInParallel() {
  // Looked up once, on the first call, so a GL context must be current by then.
  static const bool offered = [] {
    GLint n = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &n);
    for (GLint i = 0; i < n; ++i) {
      const auto* e =
          reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
      if (e && std::strcmp(e, "GL_KHR_parallel_shader_compile") == 0) return true;
    }
    return false;
  }();
  return offered;
}

GlProgram::~GlProgram() {
  Release();
  if (id_) glDeleteProgram(id_);
}

void GlProgram::Release() {
  if (vertex_) glDeleteShader(vertex_);
  if (fragment_) glDeleteShader(fragment_);
  if (pending_) glDeleteProgram(pending_);
  pending_ = vertex_ = fragment_ = 0;
}

bool GlProgram::Build(const char* vs, const char* fs, std::string* error) {
  Start(vs, fs);
  return Finish(error);
}

void GlProgram::Start(const char* vs, const char* fs) {
  Release();
  vertexSource_ = vs;
  fragmentSource_ = fs;
  if (GLuint cached = ProgramCache::Load(vertexSource_, fragmentSource_)) {
    // vertex_ stays 0, which is how Done and Finish tell a cached program from a compiled one.
    pending_ = cached;
    return;
  }
  vertex_ = Compile(GL_VERTEX_SHADER, vs);
  fragment_ = Compile(GL_FRAGMENT_SHADER, fs);
  pending_ = glCreateProgram();
#ifndef __EMSCRIPTEN__
  // The hint only affects a later link, so it is set before glLinkProgram.
  if (ProgramCache::IsOpen())
    glProgramParameteri(pending_, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
#endif
  glAttachShader(pending_, vertex_);
  glAttachShader(pending_, fragment_);
  glLinkProgram(pending_);
}

bool GlProgram::Done() const {
  if (!pending_ || !vertex_ || !CompilesInParallel()) return true;
  GLint done = GL_TRUE;
  glGetProgramiv(pending_, kCompletionStatus, &done);
  return done != GL_FALSE;
}

bool GlProgram::Finish(std::string* error) {
  if (!pending_) return id_ != 0;
  const bool compiled = vertex_ != 0;  // not loaded from the cache
  GLint ok = 0;
  glGetProgramiv(pending_, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::string why;
    GLint shaderOk = 0;
    for (auto [s, kind] :
         {std::pair{vertex_, GL_VERTEX_SHADER}, std::pair{fragment_, GL_FRAGMENT_SHADER}}) {
      // The first shader that failed gives the message; the link log is read only when neither
      // did.
      if (!s || !why.empty()) continue;
      glGetShaderiv(s, GL_COMPILE_STATUS, &shaderOk);
      if (!shaderOk) why = ShaderLog(s, kind);
    }
    if (why.empty()) {
      char log[1024] = {};
      glGetProgramInfoLog(pending_, sizeof log, nullptr, log);
      why = std::string("shader link: ") + log;
    }
    if (error) *error = why;
    // id_ is left alone, so a program built earlier stays usable.
    Release();
    return false;
  }
  if (compiled) ProgramCache::Store(pending_, vertexSource_, fragmentSource_);
  if (id_) glDeleteProgram(id_);
  id_ = pending_;
  // Cleared first so that Release deletes only the shaders, not the program now in id_.
  pending_ = 0;
  Release();
  vertexSource_.clear();
  fragmentSource_.clear();
  return true;
}

int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

}  // namespace ts
