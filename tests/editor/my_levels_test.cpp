// The player's levels in the data folder: finished and drafts apart, a
// finished level taking its draft's place, fresh names that take nothing
// over, and a damaged file named and passed over.

#include "editor/my_levels.h"

#include <gtest/gtest.h>

#include <fstream>

#include "content/layout_writer.h"
#include "editor/level_draft.h"
#include "support/temp_dir.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

// Saves small car drafts that differ in title through MyLevels, then checks what List, Find and
// Remove report and which files lie in the folder. Save returns the id that later calls go by, or
// an empty string when it fails. The first test runs with a temporary folder and again with an
// empty path; the others plant files of their own and so need a real folder.
LevelLayout Level(const std::string& title) {
  LevelDraft d = LevelDraft::New(false, VehicleType::Car, 1.8f, 4.2f);
  d.SetTitle(title);
  return d.Layout();
}

TEST(MyLevels, KeepsFinishedLevelsAndDraftsApart) {
  test::TempDir dir;
  // The empty path repeats the same steps with no data folder; only the checks on files and on the
  // callback count are left out then.
  for (const fs::path& data : {dir.Path(), fs::path()}) {
    MyLevels levels(data);
    int written = 0;
    levels.written = [&] { ++written; };
    std::string error;
    const std::string round =
        levels.Save(Level("Round the back!"), "", true, "lost\nafter 9 s", error);
    EXPECT_EQ(round, "round_the_back") << error;
    EXPECT_EQ(levels.Save(Level("Alpha"), "", false, "", error), "alpha");
    // Titles that differ only in case lead to the same id, so with no id passed in the second gets
    // a number: "alpha", then "alpha_2".
    EXPECT_EQ(levels.Save(Level("alpha"), "", false, "", error), "alpha_2") << "never over another";
    std::vector<MyLevels::Entry> all = levels.List();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].layout.title, "Alpha");
    EXPECT_EQ(all[2].id, "round_the_back");
    EXPECT_TRUE(all[2].draft);
    EXPECT_EQ(all[2].why, "lost after 9 s");

    // Proven at last: the draft becomes a finished level.
    EXPECT_EQ(levels.Save(all[2].layout, round, false, "", error), round);
    all = levels.List();
    ASSERT_EQ(all.size(), 3u);
    for (const auto& e : all) EXPECT_FALSE(e.draft) << e.id;
    ASSERT_TRUE(levels.Find(round, false));
    EXPECT_EQ(WriteLevelLayout(levels.Find(round, false)->layout),
              WriteLevelLayout(Level("Round the back!")));
    EXPECT_TRUE(levels.Remove("alpha", false, error));
    EXPECT_EQ(levels.List().size(), 2u);
    if (!data.empty()) {
      // Four saves and one removal make five calls; turning the draft into a finished level counts
      // once.
      EXPECT_EQ(written, 5);
      EXPECT_TRUE(fs::exists(data / "levels" / "round_the_back.json"));
      EXPECT_FALSE(fs::exists(data / "levels" / "drafts" / "round_the_back.json"));
    }
  }
}

TEST(MyLevels, NamesADamagedFileAndPassesOverIt) {
  test::TempDir dir;
  MyLevels levels(dir.Path());
  std::string error;
  // Saved first because the streams below create no folder of their own.
  levels.Save(Level("Good"), "", false, "", error);
  std::ofstream(dir.Path() / "levels" / "broken.json") << "{\"start\": ";
  std::ofstream(dir.Path() / "levels" / "notes.txt") << "not a level";
  std::vector<std::string> problems;
  const std::vector<MyLevels::Entry> all = levels.List(&problems);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].id, "good");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("broken.json: /: not valid JSON"), std::string::npos) << problems[0];
  EXPECT_TRUE(fs::exists(dir.Path() / "levels" / "broken.json")) << "left where it is";
}

TEST(MyLevels, RemovesNothingButALevelsOwnFile) {
  test::TempDir dir;
  MyLevels levels(dir.Path());
  std::string error;
  levels.Save(Level("Good"), "", false, "", error);
  std::ofstream(dir.Path() / "keep.json") << "{}";
  // "../levels/good" leads back to a level that exists, and "Good" differs from its id in case
  // alone: an id is refused for its spelling, not for want of a file.
  for (const char* id : {"../keep", "../levels/good", "", "Good"}) {
    SCOPED_TRACE(id);
    error.clear();
    EXPECT_FALSE(levels.Remove(id, false, error));
    EXPECT_NE(error.find("no name for a level file"), std::string::npos) << error;
  }
  EXPECT_TRUE(fs::exists(dir.Path() / "keep.json"));
  EXPECT_EQ(levels.List().size(), 1u);
}

TEST(MyLevels, AFolderThatCannotBeWrittenChangesNothing) {
  test::TempDir dir;
  std::ofstream(dir.Path() / "levels") << "a file where the folder should be";
  MyLevels levels(dir.Path());
  std::string error;
  EXPECT_EQ(levels.Save(Level("Mine"), "", false, "", error), "");
  EXPECT_NE(error.find("levels"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
  EXPECT_TRUE(levels.List().empty());
}

}  // namespace
}  // namespace ts
