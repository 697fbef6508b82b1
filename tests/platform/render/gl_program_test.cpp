// Building programs in a real GL context under Xvfb: many started before any
// is asked about all finish linked (a GL that compiles in parallel works on
// them at once meanwhile), and a shader that does not compile fails with the
// compiler's own message naming its stage.

#include "platform/render/gl_program.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "support/gl_window_test.h"

namespace ts {
namespace {

const char* kVertex = "#version 300 es\nvoid main() { gl_Position = vec4(0.0, 0.0, 0.0, 1.0); }\n";

std::string Fragment(float red) {
  return "#version 300 es\nprecision mediump float;\nout vec4 o;\nvoid main() { o = vec4(" +
         std::to_string(red) + ", 0.0, 0.0, 1.0); }\n";
}

class GlProgramTest : public test::GlWindowTest {
 protected:
  void SetUp() override {
    OpenWindow(
        "Empty", [](Scene& s) { s.CreateObject("Camera").AddComponent<Camera>(); },
        Unpaced(64, 64));
  }
};

TEST_F(GlProgramTest, ProgramsStartedTogetherAllFinishLinked) {
  std::vector<std::unique_ptr<GlProgram>> programs;
  for (int i = 0; i < 6; ++i) {
    programs.push_back(std::make_unique<GlProgram>());
    programs.back()->Start(kVertex, Fragment(0.1f * static_cast<float>(i)).c_str());
    EXPECT_TRUE(programs.back()->Started());
    EXPECT_EQ(programs.back()->Id(), 0u);
  }
  for (auto& p : programs) {
    std::string error;
    ASSERT_TRUE(p->Finish(&error)) << error;
    EXPECT_FALSE(p->Started());
    EXPECT_TRUE(p->Done());
    GLint ok = 0;
    glGetProgramiv(p->Id(), GL_LINK_STATUS, &ok);
    EXPECT_EQ(ok, GL_TRUE);
    // Finished once, asked again it is still built.
    EXPECT_TRUE(p->Finish(&error));
  }
}

TEST_F(GlProgramTest, AShaderThatDoesNotCompileFailsWithTheCompilersMessage) {
  GlProgram p;
  std::string error;
  EXPECT_FALSE(p.Build(kVertex, "#version 300 es\nvoid main() { nonsense; }\n", &error));
  EXPECT_EQ(error.rfind("fragment shader: ", 0), 0u) << error;
  EXPECT_GT(error.size(), std::string("fragment shader: ").size());
  EXPECT_EQ(p.Id(), 0u);
  EXPECT_FALSE(p.Started());
}

}  // namespace
}  // namespace ts
