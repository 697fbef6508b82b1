#pragma once
// Everything a level scene reads from the assets folder: the catalogue and
// every layout it names, checked as a whole.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/catalogue.h"
#include "content/level_layout.h"

namespace ts {

class GameContent {
 public:
  // Reads catalogue.json and the layouts it names. Every fault found becomes
  // one line of Problems(); the content is usable only when there are none.
  static GameContent Load(const std::filesystem::path& assets);

  bool Ok() const { return problems_.empty(); }
  const std::vector<std::string>& Problems() const { return problems_; }
  const Catalogue& Catalog() const { return catalogue_; }
  // A layout the catalogue names; nullptr for any other id.
  const LevelLayout* Layout(std::string_view id) const;

 private:
  Catalogue catalogue_;
  std::map<std::string, LevelLayout, std::less<>> layouts_;
  std::vector<std::string> problems_;
};

}  // namespace ts
