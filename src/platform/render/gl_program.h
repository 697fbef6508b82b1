#pragma once
// A compiled and linked GLSL ES 3.00 shader pair. Needs a current GL context.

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
  unsigned Id() const { return id_; }
  int Uniform(const char* name) const;

 private:
  unsigned id_ = 0;
};

}  // namespace ts
