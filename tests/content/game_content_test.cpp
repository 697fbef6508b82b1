// Where the game finds its content: the folder given, the environment's, then
// beside the program, then the prefix's share folder.

#include "content/game_content.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

// Gives each test its own set of folders: four that count as content because they hold a
// catalogue, and "empty", which exists without one. The name "missing" is deliberately not
// created.
class AssetsLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* dir : {"given", "env", "first", "second", "empty"})
      fs::create_directories(root_ / dir);
    // An empty JSON object will do, as the choice of a folder does not depend on what its
    // catalogue says.
    for (const char* dir : {"given", "env", "first", "second"})
      std::ofstream(root_ / dir / "catalogue.json") << "{}";
  }
  fs::path At(const char* dir) const { return root_ / dir; }
  // Must stay above root_: members are initialised in the order of declaration, and root_ reads
  // its path from this one.
  test::TempDir temp_;
  const fs::path root_ = temp_.Path();
};

TEST_F(AssetsLookup, TheFirstNamedOrFoundFolderWins) {
  struct Case {
    const char* name;
    const char* given;
    const char* env;
    // Folder names in the order of the search, turned into full paths in the loop.
    std::vector<const char*> search;
    const char* chosen;  // nullptr: an error
    // A part of the error to look for, left empty in the rows that succeed.
    const char* says;
  } cases[] = {
      {"given beats all", "given", "env", {"first"}, "given", ""},
      {"then the environment", nullptr, "env", {"first"}, "env", ""},
      {"then the search path in order",
       nullptr,
       nullptr,
       {"empty", "first", "second"},
       "first",
       ""},
      {"a given folder without content is an error",
       "empty",
       "env",
       {"first"},
       nullptr,
       "--assets names"},
      {"so is the environment's", nullptr, "empty", {"first"}, nullptr, "TIGHTSPOT_ASSETS names"},
      {"nothing found names where it looked",
       nullptr,
       nullptr,
       {"empty", "missing"},
       nullptr,
       "cannot find the game's content"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<fs::path> search;
    for (const char* dir : c.search) search.push_back(At(dir));
    // An empty path stands for "not given", so a null in the table becomes fs::path().
    AssetsChoice choice =
        ChooseAssetsDir(c.given ? At(c.given) : fs::path(), c.env ? At(c.env) : fs::path(), search);
    if (c.chosen) {
      EXPECT_EQ(choice.dir, At(c.chosen));
      EXPECT_TRUE(choice.error.empty()) << choice.error;
      continue;
    }
    // A named folder without a catalogue ends the choice: the fourth row gets an error although
    // both "env" and "first" would serve.
    EXPECT_TRUE(choice.dir.empty());
    EXPECT_NE(choice.error.find(c.says), std::string::npos) << choice.error;
    EXPECT_EQ(choice.error.find('\n'), std::string::npos);
  }
  AssetsChoice none = ChooseAssetsDir({}, {}, {At("empty"), At("missing")});
  EXPECT_NE(none.error.find(At("missing").string()), std::string::npos) << none.error;
}

TEST(AssetsSearchPath, LooksBesideTheProgramThenInTheShareFolder) {
  // The share folder is found from the program's place, by going from /opt/game/bin up to
  // /opt/game and down into share.
  std::vector<fs::path> path = AssetsSearchPath("/opt/game/bin/tightspot");
  ASSERT_EQ(path.size(), 3u);
  EXPECT_EQ(path[0], fs::path("/opt/game/share/tightspot")) << "as installed";
  EXPECT_EQ(path[1], fs::path("/opt/game/bin/assets")) << "as in a build folder";
  // The last entry does not hang on the program's path, so just its name and its being absolute
  // are checked.
  EXPECT_EQ(path[2].filename(), "tightspot");
  EXPECT_TRUE(path[2].is_absolute());
  EXPECT_EQ(AssetsSearchPath({}).size(), 1u) << "no program file: only the share folder";
  EXPECT_FALSE(ProgramFile().empty());
}

}  // namespace
}  // namespace ts
