/*
 * Rates the levels of each list, lets the bot drive them if asked, and turns the results into
 * fault lines or a markdown table. Make does the planning and driving and fills rows_; Faults and
 * WriteMarkdown only read those rows. Both rely on a list's rows standing together in level order,
 * as Make adds them. Faults also goes back to the content, because list lengths and likenesses
 * between layouts cannot be seen in the rows.
 */
#include "app/level_report.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "bot/level_drive.h"
#include "content/layout_likeness.h"
#include "content/level_lists.h"

namespace ts {

namespace {

std::string Fixed(double v, int digits = 1) {
  // snprintf cuts a result longer than 31 characters instead of overrunning the buffer.
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", digits, v);
  return text;
}

std::string Where(const LevelRow& row) {
  return row.list + " level " + std::to_string(row.level) + " (" + row.layout + ")";
}

}  // namespace

LevelReport LevelReport::Make(const std::shared_ptr<const GameContent>& shared, bool drive) {
  const GameContent& content = *shared;
  LevelReport report;
  for (const LevelList& list : LevelLists(content.Catalog())) {
    // The envelope stands for the list's vehicles together, so a level is planned once and each
    // vehicle drives that same plan.
    const bot::VehicleEnvelope envelope = bot::VehicleEnvelope::Of(*list.vehicles);
    for (size_t k = 0; k < list.layouts->size(); ++k) {
      const LevelLayout* layout = content.Layout((*list.layouts)[k]);
      if (!layout) continue;  // the content's own problem, reported with it
      LevelRow row;
      row.list = std::string(list.name);
      // The index in the list, not a count of rows, so it stays right after a layout that was
      // skipped.
      row.level = static_cast<int>(k);
      row.layout = layout->id;
      row.course = list.course;
      row.title = layout->title;
      row.clockSeconds = list.ClockSeconds(row.level, *layout);
      const bot::LevelPlan plan = bot::LevelPlan::Make(*layout, envelope);
      // The row is kept with its fault, unrated and not driven; both readers test planFault before
      // they use the rating.
      if (!plan.Ok()) {
        row.planFault = plan.Error();
        report.rows_.push_back(row);
        continue;
      }
      row.rating = bot::RateLevel(*layout, plan, envelope, row.clockSeconds);
      row.manoeuvres = row.rating.Manoeuvres(*layout, plan);
      if (drive) {
        row.driven = true;
        for (size_t v = 0; v < list.vehicles->size(); ++v) {
          const bot::DriveResult r =
              bot::LevelDrive::Run(shared, list, row.level, static_cast<int>(v), *layout, plan);
          // Time and hits are the worst over the vehicles, lost runs included: wins in 41.2 and
          // 47.9 seconds give 47.9. The table shows the time only when `lost` is empty.
          row.worstSeconds = std::max(row.worstSeconds, r.seconds);
          row.mostHits = std::max(row.mostHits, r.hits);
          if (!r.won) row.lost.push_back("with the " + (*list.vehicles)[v].name + ": " + r.reason);
        }
      }
      report.rows_.push_back(row);
    }
  }
  return report;
}

std::vector<std::string> LevelReport::Faults(const GameContent& content) const {
  std::vector<std::string> faults;
  const std::vector<LevelList> lists = LevelLists(content.Catalog());
  for (const LevelList& list : lists) {
    const int have = static_cast<int>(list.layouts->size());
    if (have != list.count)
      faults.push_back(std::string(list.name) + ": " + std::to_string(have) +
                       " levels where the game offers " + std::to_string(list.count));
    // Starting b after a visits each pair once and reports the later level: 4 levels make 6 pairs.
    // la == lb catches one layout listed twice without comparing it.
    for (int a = 0; a < have; ++a)
      for (int b = a + 1; b < have; ++b) {
        const LevelLayout* la = content.Layout((*list.layouts)[static_cast<size_t>(a)]);
        const LevelLayout* lb = content.Layout((*list.layouts)[static_cast<size_t>(b)]);
        if (la && lb && (la == lb || LayoutsAlike(*la, *lb)))
          faults.push_back(std::string(list.name) + " level " + std::to_string(b) + " (" + lb->id +
                           ") is alike level " + std::to_string(a) + " (" + la->id + ")");
      }
  }
  const LevelRow* previous = nullptr;
  for (const LevelRow& row : rows_) {
    if (!row.planFault.empty())
      faults.push_back(Where(row) + ": the bot finds no way: " + row.planFault);
    for (const std::string& lost : row.lost)
      faults.push_back(Where(row) + ": not won by the bot " + lost);
    // Only neighbours in one list that both have a plan are compared. The test is strict: if the
    // allowed drop were 10, then after a 50 a 40 would pass and a 39.9 would be a fault.
    if (previous && previous->list == row.list && row.planFault.empty() &&
        previous->planFault.empty() &&
        row.rating.Total() < previous->rating.Total() - bot::kAllowedDrop)
      faults.push_back(Where(row) + ": difficulty " + Fixed(row.rating.Total()) +
                       " falls back more than " + Fixed(bot::kAllowedDrop, 0) + " from level " +
                       std::to_string(previous->level) + "'s " + Fixed(previous->rating.Total()));
    // Moves on to a row without a plan too, so the level after it is not compared.
    previous = &row;
  }
  return faults;
}

void LevelReport::WriteMarkdown(std::ostream& out) const {
  out << "# Levels\n\n"
         "Every level of every list, as `tightspot --check-content --report docs/levels.md` "
         "writes it. Difficulty is the rating of `src/bot/level_rating.h` (0 to 100); margins "
         "are the place's width and length over the family's largest vehicle; obstacles are "
         "those beside the bot's route; the bot's time is its slowest vehicle's, from the first "
         "frame to the win, and the slack what the clock had left then; hits are the most any "
         "vehicle took.\n";
  std::string list;
  for (const LevelRow& row : rows_) {
    // A change of name opens a section, so a list whose rows were not adjacent would get its
    // heading twice.
    if (row.list != list) {
      list = row.list;
      out << "\n## " << list << "\n\n"
          << "| level | title | difficulty | margins (m) | obstacles | manoeuvres | clock (s) | "
             "bot (s) | slack (s) | hits |\n"
          << "|---|---|---|---|---|---|---|---|---|---|\n";
    }
    out << "| " << row.level << " | " << row.title << " | ";
    if (!row.planFault.empty()) {
      // The message takes the difficulty's cell and seven empty cells follow, which fills the ten
      // columns.
      out << "no way: " << row.planFault << " | | | | | | | |\n";
      continue;
    }
    out << Fixed(row.rating.Total()) << " | ";
    if (row.course)
      out << "- | ";
    else
      out << Fixed(row.rating.widthMargin, 2) << " x " << Fixed(row.rating.lengthMargin, 2)
          << " | ";
    out << row.rating.obstaclesOnWay << " | " << row.manoeuvres << " | "
        << (row.clockSeconds ? Fixed(*row.clockSeconds, 0) : "-") << " | ";
    if (!row.driven) {
      out << " | | |\n";
      continue;
    }
    // One lost vehicle hides the time and the slack, but the hits still show. A clock of 90 and a
    // slowest time of 61.4 leave a slack of 28.6.
    out << (row.lost.empty() ? Fixed(row.worstSeconds) : "not won") << " | "
        << (row.clockSeconds && row.lost.empty() ? Fixed(*row.clockSeconds - row.worstSeconds)
                                                 : "-")
        << " | " << row.mostHits << " |\n";
  }
}

}  // namespace ts
