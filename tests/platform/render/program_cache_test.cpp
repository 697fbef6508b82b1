// Compiled programs kept between runs, in a real GL context under Xvfb: a
// program stored by one start loads in the next; a damaged file, or one the
// driver refuses, is removed with one line in the log and the program compiled
// from its sources; a folder that cannot be made or written is one line and
// no more tries, and every program still builds.

#include "platform/render/program_cache.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/gl_program.h"
#include "support/gl_window_test.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

const char* kVertex = "#version 300 es\nvoid main() { gl_Position = vec4(0.0, 0.0, 0.0, 1.0); }\n";
const char* kRed =
    "#version 300 es\nprecision mediump float;\nout vec4 o;\nvoid main() { o = vec4(1, 0, 0, 1); "
    "}\n";
const char* kGreen =
    "#version 300 es\nprecision mediump float;\nout vec4 o;\nvoid main() { o = vec4(0, 1, 0, 1); "
    "}\n";

class ProgramCacheTest : public test::GlWindowTest {
 protected:
  void SetUp() override {
    OpenWindow(
        "Empty", [](Scene& s) { s.CreateObject("Camera").AddComponent<Camera>(); },
        Unpaced(64, 64));
    if (!Opened()) return;
    dir_ = fs::temp_directory_path() /
           ("tightspot-program-cache-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
  }
  void TearDown() override {
    ProgramCache::Close();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // A program built as the game builds it, linked and usable.
  static bool Builds(const char* fragment) {
    GlProgram p;
    std::string error;
    if (!p.Build(kVertex, fragment, &error)) return false;
    GLint ok = 0;
    glGetProgramiv(p.Id(), GL_LINK_STATUS, &ok);
    return ok != 0;
  }
  // The programs' files in the folder of this driver and version.
  std::vector<fs::path> Files() const {
    std::vector<fs::path> out;
    for (const auto& driver : fs::directory_iterator(dir_))
      for (const auto& f : fs::directory_iterator(driver.path()))
        if (f.path().extension() == ".bin") out.push_back(f.path());
    return out;
  }
  static size_t LinesSaying(const std::string& start) {
    size_t n = 0;
    for (const std::string& l : Log::Lines()) n += l.rfind(start, 0) == 0;
    return n;
  }
  static void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }

  fs::path dir_;
};

TEST_F(ProgramCacheTest, AProgramStoredByOneStartLoadsInTheNext) {
  ProgramCache::Open(dir_, "1.0");
  if (!ProgramCache::IsOpen()) GTEST_SKIP() << "this GL keeps no program binaries";
  ASSERT_TRUE(Builds(kRed));
  EXPECT_EQ(ProgramCache::Stored(), 1);
  EXPECT_EQ(Files().size(), 1u);
  ProgramCache::Open(dir_, "1.0");
  ASSERT_TRUE(Builds(kRed));
  EXPECT_EQ(ProgramCache::Loaded(), 1);
  EXPECT_EQ(ProgramCache::Stored(), 0);
  // Another version of the game starts afresh, the old programs cleared away.
  ProgramCache::Open(dir_, "1.1");
  ASSERT_TRUE(Builds(kRed));
  EXPECT_EQ(ProgramCache::Loaded(), 0);
  EXPECT_EQ(Files().size(), 1u);
}

TEST_F(ProgramCacheTest, ADamagedOrRefusedFileIsRemovedWithOneLineAndTheProgramCompiled) {
  ProgramCache::Open(dir_, "1.0");
  if (!ProgramCache::IsOpen()) GTEST_SKIP() << "this GL keeps no program binaries";
  ASSERT_TRUE(Builds(kRed));
  ASSERT_TRUE(Builds(kGreen));
  const std::vector<fs::path> files = Files();
  ASSERT_EQ(files.size(), 2u);
  // One cut short; the other whole in form but holding no binary a driver takes.
  Write(files[0], "TSPROG1\n");
  std::string refused("TSPROG1\n", 8);
  const uint32_t format = 1, length = 16;
  refused.append(reinterpret_cast<const char*>(&format), sizeof format);
  refused.append(reinterpret_cast<const char*>(&length), sizeof length);
  refused.append(std::string(length, 'x'));
  Write(files[1], refused);

  Log::Clear();
  ProgramCache::Open(dir_, "1.0");
  EXPECT_TRUE(Builds(kRed));
  EXPECT_TRUE(Builds(kGreen));
  EXPECT_EQ(ProgramCache::Loaded(), 0);
  EXPECT_EQ(LinesSaying("shader cache:"), 1u);
  // Compiled again and kept again, whole.
  EXPECT_EQ(ProgramCache::Stored(), 2);
  ProgramCache::Open(dir_, "1.0");
  EXPECT_TRUE(Builds(kRed));
  EXPECT_TRUE(Builds(kGreen));
  EXPECT_EQ(ProgramCache::Loaded(), 2);
}

TEST_F(ProgramCacheTest, AFolderThatCannotBeMadeOrWrittenIsOneLineAndNoMoreTries) {
  // Where the folder should be, a file.
  Write(dir_, "not a folder");
  Log::Clear();
  ProgramCache::Open(dir_, "1.0");
  EXPECT_FALSE(ProgramCache::IsOpen());
  EXPECT_TRUE(Builds(kRed));
  EXPECT_EQ(LinesSaying("shader cache:"), 1u);
  fs::remove(dir_);

  ProgramCache::Open(dir_, "1.0");
  if (!ProgramCache::IsOpen()) GTEST_SKIP() << "this GL keeps no program binaries";
  ASSERT_TRUE(Builds(kRed));
  ASSERT_EQ(Files().size(), 1u);
  // The folder can no longer be written (a folder where each file is first
  // written whole), however the user's rights are set.
  const fs::path file = Files()[0];
  fs::remove(file);
  fs::create_directory(fs::path(file.string() + ".part"));
  Log::Clear();
  ProgramCache::Open(dir_, "1.0");
  EXPECT_TRUE(Builds(kRed));
  EXPECT_TRUE(Builds(kGreen));
  EXPECT_EQ(ProgramCache::Stored(), 0);
  EXPECT_EQ(LinesSaying("shader cache:"), 1u);
}

}  // namespace
}  // namespace ts
