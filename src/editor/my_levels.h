#pragma once
// The player's own levels, kept in the data folder as layout files like the
// game's own (assets/levels): the finished ones, each proven winnable by the
// bot, in levels/; the drafts in levels/drafts/, each with a line beside it
// that says why it is not finished. Every file is written whole or not at
// all. A run without a data folder keeps them in memory.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/level_layout.h"

namespace ts {

class MyLevels {
 public:
  struct Entry {
    std::string id;  // the file's stem, a layout id
    LevelLayout layout;
    bool draft = false;
    std::string why;  // a draft's: why it is not finished
  };

  // `dataDir` empty: kept in memory only.
  explicit MyLevels(std::filesystem::path dataDir);

  // Every level kept that reads as a player's level: the finished ones
  // first, each group in the order of their titles. A file that does not
  // read adds one line to `problems` and is left where it is.
  std::vector<Entry> List(std::vector<std::string>* problems = nullptr) const;
  std::optional<Entry> Find(std::string_view id, bool draft) const;
  // Keeps `layout` under `id`, or under a fresh id made from its title when
  // `id` is empty. A finished level takes the place of its draft; a draft
  // of a finished level stands beside it until it is finished too. Returns
  // the id, or empty with one line in `error` (then nothing has changed).
  std::string Save(const LevelLayout& layout, std::string id, bool draft, const std::string& why,
                   std::string& error);
  bool Remove(std::string_view id, bool draft, std::string& error);

  // Called after files were written, so that a web page copies the folder
  // to the browser's lasting storage.
  std::function<void()> written;

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::string FreshId(const std::string& title) const;
  bool Taken(std::string_view id) const;

  std::filesystem::path folder_;                          // empty: in memory
  std::map<std::pair<std::string, bool>, Entry> memory_;  // by id and draft
};

}  // namespace ts
