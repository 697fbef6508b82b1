// The table of levels and the faults the content check finds in the lists as
// a whole: a list of the wrong length, a layout twice, and a level much
// easier than the one before it, each named by its list and level.

#include "app/level_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "content/game_content.h"
#include "support/source_assets.h"

namespace ts {
namespace {

bool Has(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// The shipped content with each list cut to its first `keep` levels.
GameContent Cut(size_t keep) {
  GameContent content = GameContent::Load(SourceAssetsDir());
  Catalogue& c = content.EditCatalog();
  for (auto* levels : {&c.car.levels, &c.bus.levels, &c.truck.levels, &c.jeep.levels,
                       &c.pack2.levels, &c.course.levels, &c.truckMenu.levels})
    levels->resize(std::min(levels->size(), keep));
  return content;
}

TEST(LevelReport, FaultsNameTheListAndTheLevel) {
  GameContent content = Cut(1);
  ASSERT_TRUE(content.Ok());
  // A hard level, then the first level twice: easier by far, and alike.
  content.EditCatalog().car.levels = {"car_05", "car_00", "car_00"};
  const LevelReport report = LevelReport::Make(std::make_shared<const GameContent>(content), false);
  const std::vector<std::string> faults = report.Faults(content);
  EXPECT_TRUE(Has(faults, "car: 3 levels where the game offers 55"));
  EXPECT_TRUE(Has(faults, "bus: 1 levels where the game offers 15"));
  EXPECT_TRUE(Has(faults, "car level 1 (car_00): difficulty "));
  EXPECT_TRUE(Has(faults, "falls back more than 3 from level 0's"));
  EXPECT_TRUE(Has(faults, "car level 2 (car_00) is alike level 1 (car_00)"));
  EXPECT_FALSE(Has(faults, "car level 2 (car_00): difficulty")) << "no drop from 1 to 2";
  EXPECT_FALSE(Has(faults, "not won")) << "nothing driven";
}

TEST(LevelReport, TheTableHasARowPerLevelWithTheBotsTimeAndSlack) {
  const auto content = std::make_shared<const GameContent>(Cut(2));
  ASSERT_TRUE(content->Ok());
  const LevelReport report = LevelReport::Make(content, true);
  ASSERT_EQ(report.Rows().size(), 14u);  // two of each of the seven lists
  for (const LevelRow& row : report.Rows()) {
    SCOPED_TRACE(row.list + " " + std::to_string(row.level));
    EXPECT_TRUE(row.planFault.empty()) << row.planFault;
    EXPECT_TRUE(row.lost.empty()) << row.lost.front();
    EXPECT_GT(row.worstSeconds, 1);
    EXPECT_GT(row.rating.Total(), 0);
    if (row.clockSeconds) {
      EXPECT_LT(row.worstSeconds, *row.clockSeconds);
    }
  }
  std::ostringstream md;
  report.WriteMarkdown(md);
  const std::string text = md.str();
  for (const char* heading :
       {"## car", "## bus", "## truck", "## jeep", "## pack2", "## course", "## truck_course"})
    EXPECT_NE(text.find(std::string(heading) + "\n"), std::string::npos) << heading;
  const std::string& title = report.Rows().front().title;
  EXPECT_NE(text.find("| 0 | " + title + " | "), std::string::npos) << text;
  EXPECT_EQ(text.find("not won"), std::string::npos) << text;
}

}  // namespace
}  // namespace ts
