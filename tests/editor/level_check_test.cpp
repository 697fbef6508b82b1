// A player's level file is read as the game's content is and held to what
// the editor makes; each bad file gives one line naming the file, the place
// in it and the fault.

#include "editor/level_check.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace ts {
namespace {

// Feeds player level text to the reader and compares what comes back, a level or one line of
// error. The tests share a single good bus level held as text and make their variants by cutting
// or replacing a piece of it, so a bad file differs from the good one in one place. Text handed
// straight to ReadPlayerLevel covers what a good file gives, while LoadPlayerLevel is given files
// on disk, so that the message can be held to the file's path as well. Changing the wording or
// spacing of the shared text also means changing the pieces the tests search for.
const char* kGood = R"({
  "title": "Mine",
  "family": "bus",
  "start": {"position": [0, 0, -14], "yaw": 0},
  "place": {"position": [0, 0, 12], "yaw": 0, "width": 4, "length": 13},
  "obstacles": [{"kind": "cone", "position": [2, 0, 0]}]
})";

TEST(LevelCheck, AGoodFileReadsAndANamelessFamilyIsCars) {
  auto read = ReadPlayerLevel(kGood, "mine.json", "mine");
  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(read.value->family, VehicleType::Bus);
  std::string noFamily = kGood;
  // The 17 characters are the family field, its comma and the line break after it, so what is left
  // is still valid JSON.
  noFamily.erase(noFamily.find("\"family\""), 17);
  auto cars = ReadPlayerLevel(noFamily, "mine.json", "mine");
  ASSERT_TRUE(cars) << cars.error;
  EXPECT_EQ(cars.value->family, VehicleType::Car);
}

// Each error has to begin with the file's path, then the place in the document written as a slash
// path; "/" alone stands for the whole document.
TEST(LevelCheck, EachBadFileGivesOneLine) {
  const struct {
    const char* what;
    // Only the first match is replaced, so "{" hits the opening brace. An edit must leave valid
    // JSON, except where bad JSON is the point: the case without a place also takes the comma
    // away, while the bus course swaps place for finish and leaves the comma standing.
    std::string from, to;  // replaced in the good file
    std::string says;      // after "FILE: "
  } cases[] = {
      {"not JSON", "{", "[", "/: "},
      {"a value out of range", "\"width\": 4", "\"width\": 0.2", "/place/width: must be in"},
      {"an unknown field", "\"title\"", "\"name\": 1, \"title\"", "/name: unknown field"},
      {"neither place nor finish",
       R"("place": {"position": [0, 0, 12], "yaw": 0, "width": 4, "length": 13},)", "",
       "/place: missing"},
      {"a bus course", R"("place": {"position": [0, 0, 12], "yaw": 0, "width": 4, "length": 13})",
       R"("finish": {"position": [0, 0, 30], "size": [8, 3, 2]})", "/family: a course is driven"},
      {"a ticket machine", R"("obstacles")",
       R"("ticket": {"position": [0, 0, 5], "size": [4, 3, 2]}, "obstacles")",
       "/ticket: a player's level has no ticket"},
      {"beyond the editor's ground", "[2, 0, 0]", "[2, 0, 400]",
       "/obstacles/0/position: more than 150"},
      {"a start beyond it", "[0, 0, -14]", "[-151, 0, -14]", "/start/position: more than 150"},
      {"too large a ground", R"("title": "Mine",)", R"("title": "Mine", "ground": 1000,)",
       "/ground: larger than 340"},
      {"an unknown family", "\"bus\"", "\"tram\"", "/family: unknown family"},
      {"a control character", "Mine", "Mi\\u001bne", "/title: holds a control character"},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    std::string text = kGood;
    const size_t at = text.find(c.from);
    // Without this stop a piece no longer found in the good text would make replace throw instead
    // of naming the case.
    ASSERT_NE(at, std::string::npos) << c.what;
    text.replace(at, c.from.size(), c.to);
    const auto file = dir.Path() / "bad.json";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the load below reads it. Each case overwrites the last one's file.
    std::ofstream(file) << text;
    auto read = LoadPlayerLevel(file);
    EXPECT_FALSE(read) << c.what;
    const std::string start = file.string() + ": " + c.says;
    EXPECT_EQ(read.error.rfind(start, 0), 0u) << c.what << ": " << read.error;
    EXPECT_EQ(read.error.find('\n'), std::string::npos) << c.what;
  }
  auto missing = LoadPlayerLevel(dir.Path() / "none.json");
  EXPECT_EQ(missing.error.rfind((dir.Path() / "none.json").string() + ": /: cannot be read", 0), 0u)
      << missing.error;
}

}  // namespace
}  // namespace ts
