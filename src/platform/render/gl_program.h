#pragma once
// A compiled and linked GLSL ES 3.00 shader pair. Needs a current GL context.
//
// Building comes in two halves so that a GL that compiles in parallel
// (KHR_parallel_shader_compile: browsers offer it) works on many programs at
// once: Start hands a program's sources over and asks nothing back, Finish
// waits for it if it must and says how it went. Build does both at once.

#include <string>

namespace ts {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // False with the compiler's message in `error`.
  bool Build(const char* vertexSource, const char* fragmentSource, std::string* error);
  void Start(const char* vertexSource, const char* fragmentSource);
  // Whether the GL is done with the started program (Finish will not wait).
  bool Done() const;
  // False with the compiler's message in `error`; true at once when built.
  bool Finish(std::string* error);
  bool Started() const { return pending_ != 0; }
  unsigned Id() const { return id_; }
  int Uniform(const char* name) const;

  // Whether the GL compiles programs in parallel and says when one is done.
  static bool CompilesInParallel();

 private:
  void Release();

  unsigned id_ = 0;
  // A started program and its two shaders, with the sources for the cache.
  unsigned pending_ = 0, vertex_ = 0, fragment_ = 0;
  std::string vertexSource_, fragmentSource_;
};

}  // namespace ts
