// A file is written whole or not at all: the old one stays until the new one
// is complete, and nothing half-written is left beside it.

#include "editor/whole_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(WholeFile, ReplacesTheOldFileWholeAndLeavesNothingBeside) {
  test::TempDir dir;
  const fs::path file = dir.Path() / "level.json";
  std::string error;
  ASSERT_TRUE(WriteWholeFile(file, "old", error)) << error;
  ASSERT_TRUE(WriteWholeFile(file, std::string(100000, 'n'), error)) << error;
  EXPECT_EQ(Read(file), std::string(100000, 'n'));
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir.Path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST(WholeFile, AFileThatCannotBeWrittenLeavesTheOldOne) {
  test::TempDir dir;
  const fs::path file = dir.Path() / "level.json";
  std::string error;
  ASSERT_TRUE(WriteWholeFile(file, "old", error));
  // A folder standing where the new file would go.
  fs::create_directory(dir.Path() / "taken");
  EXPECT_FALSE(WriteWholeFile(dir.Path() / "taken", "new", error));
  EXPECT_NE(error.find("taken"), std::string::npos) << error;
  EXPECT_FALSE(WriteWholeFile(dir.Path() / "no" / "such.json", "new", error));
  EXPECT_EQ(Read(file), "old");
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir.Path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1) << "no part file left";
}

}  // namespace
}  // namespace ts
