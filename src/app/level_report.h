#pragma once
// Every level of every list, rated and, when asked, driven by the bot with
// every vehicle of its family: the table of docs/levels.md, and the faults
// the content check reports about the lists as a whole (a list of the wrong
// length, two layouts of a list alike, a level much easier than the one
// before it, a level the bot finds no way through).

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bot/level_rating.h"
#include "content/game_content.h"

namespace ts {

struct LevelRow {
  std::string list, layout, title, manoeuvres;
  int level = 0;
  bool course = false;  // driven to a finish line: no place, no margins
  bot::LevelRating rating;
  std::string planFault;  // empty when the bot found its way
  std::optional<float> clockSeconds;
  // Driven: the slowest vehicle's time, the most hits, and what went wrong.
  bool driven = false;
  double worstSeconds = 0;
  int mostHits = 0;
  std::vector<std::string> lost;  // "with the Coach: lost after ..."
};

class LevelReport {
 public:
  // Rates every level of every list of `content`; with `drive`, the bot
  // also plays each with every vehicle of its family.
  static LevelReport Make(const std::shared_ptr<const GameContent>& shared, bool drive);

  const std::vector<LevelRow>& Rows() const { return rows_; }
  // One line per fault, each naming the list and the level.
  std::vector<std::string> Faults(const GameContent& content) const;
  // The markdown table, one section per list.
  void WriteMarkdown(std::ostream& out) const;

 private:
  std::vector<LevelRow> rows_;
};

}  // namespace ts
