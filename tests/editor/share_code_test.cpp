// A level passed on as a code: it comes back as the same level, the same
// code comes out of it again, and a bad code gives one line and nothing else.

#include "editor/share_code.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "content/content_loader.h"
#include "content/game_content.h"
#include "content/layout_writer.h"
#include "editor/level_draft.h"
#include "support/source_assets.h"

namespace ts {
namespace {

// Sends levels through ShareCode::Of and ShareCode::Read and compares them as the text
// WriteLevelLayout gives, so whatever the writer puts out has to survive. Two helpers build codes
// by hand, zlib packing first and six-bit letters behind a leading "1" after it, so that a bad
// case can carry contents of its own choosing. Bad cases spoil either the letters of a good code
// or the bytes that go into one.
std::string Packed(const std::string& text) {
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::string out(size, '\0');
  // Takes the buffer's room in size and writes the packed length back into it; without the resize
  // below, zero bytes would trail the packed data.
  compress2(reinterpret_cast<Bytef*>(out.data()), &size,
            reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()), 9);
  out.resize(size);
  return out;
}

// The game's own spelling of bytes as a code, to make codes the game never
// would: the letters of a code for the same bytes the game makes.
std::string CodeOfBytes(const std::string& bytes) {
  const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out = "1";
  unsigned bits = 0;
  int held = 0;
  for (unsigned char c : bytes) {
    bits = (bits << 8) | c;
    // Letters go out as soon as six bits are held, highest first, so at most four bits wait for
    // the next byte. The single byte "M" is 01001101: 010011 is 19, "T", and the last 01 is filled
    // up with zeros below to 010000, 16, "Q", giving "1TQ" with no padding sign.
    for (held += 8; held >= 6; held -= 6) out += letters[(bits >> (held - 6)) & 63];
  }
  if (held > 0) out += letters[(bits << (6 - held)) & 63];
  return out;
}

std::vector<LevelLayout> SomeLevels() {
  const GameContent& content = *SourceContent();
  std::vector<LevelLayout> levels;
  for (const char* id :
       {"car_00", "bus_07", "truck_12", "course_20", "truck_course_03", "car_40"}) {
    LevelLayout l = *content.Layout(id);
    // The family follows from the start of the id: "truck_course_03" is a truck level, while
    // "course_20" falls through to car, which the bus course case below relies on.
    l.family = std::string(id).rfind("bus", 0) == 0     ? VehicleType::Bus
               : std::string(id).rfind("truck", 0) == 0 ? VehicleType::Truck
                                                        : VehicleType::Car;
    levels.push_back(l);
  }
  LevelDraft draft = LevelDraft::New(false, VehicleType::Car, 1.8f, 4.2f);
  draft.AddObstacle(ObstacleKind::Barrier, true, {2, 0, 3}, 30);
  draft.SetTitle("Ünïcode «title»");
  levels.push_back(draft.Layout());
  return levels;
}

TEST(ShareCode, ALevelComesBackTheSameAndGivesTheSameCode) {
  for (const LevelLayout& level : SomeLevels()) {
    const std::string code = ShareCode::Of(level);
    EXPECT_LT(code.size(), 3000u) << level.id << ": a code to paste, not a file";
    for (char c : code) EXPECT_TRUE(isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_');
    auto back = ShareCode::Read(code);
    ASSERT_TRUE(back) << level.id << ": " << back.error;
    EXPECT_EQ(WriteLevelLayout(*back.value), WriteLevelLayout(level)) << level.id;
    EXPECT_EQ(ShareCode::Of(*back.value), code) << level.id;
    // Pasted with the page's address round it, or broken over lines.
    std::string wrapped = code;
    wrapped.insert(wrapped.size() / 2, "\n  ");
    EXPECT_TRUE(ShareCode::Read("https://example.org/play/#level=" + code)) << level.id;
    EXPECT_TRUE(ShareCode::Read(wrapped)) << level.id;
  }
}

TEST(ShareCode, ABadCodeGivesOneLine) {
  const std::string good = ShareCode::Of(SomeLevels().front());
  const std::string goodText = WriteLevelLayout(SomeLevels().front());
  std::string wide = goodText;
  // Should the first level's width ever change, find gives npos and replace throws, so the case
  // cannot pass on an unspoiled text. The family swap below works the same way.
  wide.replace(wide.find("\"width\": 3.4"), 12, "\"width\": 99");
  std::string busCourse = WriteLevelLayout(SomeLevels()[3]);
  busCourse.replace(busCourse.find("\"family\": \"car\""), 15, "\"family\": \"bus\"");
  // The field says holds only the start of the expected error, so limits can change without
  // touching the table. A changed letter may be noticed at more than one stage, so just the common
  // opening is asked for. The flood is 2 << 20 = 2,097,152 spaces, which pack small enough to pass
  // the length limit and are stopped while unpacking.
  const struct {
    const char* what;
    std::string code;
    std::string says;
  } cases[] = {
      {"nothing", "  \n", "level code: empty"},
      {"another version", "2" + good.substr(1), "level code: not a level code of this game"},
      {"a stray letter", good.substr(0, 20) + "$" + good.substr(20),
       "level code: holds a letter that no level code has"},
      {"far too long", std::string(ShareCode::kLongestCode + 1, 'A'), "level code: longer than"},
      {"cut short", good.substr(0, good.size() - 12), "level code: damaged"},
      {"a letter changed", good.substr(0, 30) + (good[30] == 'A' ? "B" : "A") + good.substr(31),
       "level code: "},
      {"not packed", CodeOfBytes(goodText), "level code: damaged"},
      {"more after the level", CodeOfBytes(Packed(goodText) + "tail"), "level code: damaged"},
      {"a packed flood", CodeOfBytes(Packed(std::string(2 << 20, ' '))),
       "level code: unpacks to more than"},
      {"no level inside", CodeOfBytes(Packed("hello")), "level code: /: not valid JSON"},
      {"a place too wide", CodeOfBytes(Packed(wide)), "level code: /place/width: must be in"},
      {"a bus course", CodeOfBytes(Packed(busCourse)),
       "level code: /family: a course is driven by cars or trucks"},
  };
  for (const auto& c : cases) {
    auto read = ShareCode::Read(c.code);
    EXPECT_FALSE(read) << c.what;
    EXPECT_EQ(read.error.rfind(c.says, 0), 0u) << c.what << ": " << read.error;
    EXPECT_EQ(read.error.find('\n'), std::string::npos) << c.what;
  }
}

}  // namespace
}  // namespace ts
