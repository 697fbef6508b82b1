#include "editor/my_levels.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "content/content_loader.h"
#include "content/layout_writer.h"
#include "editor/level_check.h"
#include "editor/whole_file.h"

namespace ts {

namespace fs = std::filesystem;

namespace {

constexpr size_t kLongestId = 32;
constexpr size_t kLongestWhy = 300;  // a line

fs::path DraftsIn(const fs::path& folder) { return folder / "drafts"; }

std::string ReadWhy(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  if (line.size() > kLongestWhy) line.resize(kLongestWhy);
  return line;
}

// "Round the back!" -> "round_the_back".
std::string IdFrom(const std::string& title) {
  std::string id;
  for (char c : title) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    const bool capital = c >= 'A' && c <= 'Z';
    if (letter || capital)
      id += capital ? static_cast<char>(c - 'A' + 'a') : c;
    else if (!id.empty() && id.back() != '_')
      id += '_';
    if (id.size() >= kLongestId) break;
  }
  while (!id.empty() && id.back() == '_') id.pop_back();
  return id.empty() ? "level" : id;
}

}  // namespace

MyLevels::MyLevels(fs::path dataDir) : folder_(dataDir.empty() ? fs::path() : dataDir / "levels") {}

std::vector<MyLevels::Entry> MyLevels::List(std::vector<std::string>* problems) const {
  std::vector<Entry> entries;
  if (folder_.empty()) {
    for (const auto& [id, e] : memory_) entries.push_back(e);
  } else {
    for (bool draft : {false, true}) {
      const fs::path dir = draft ? DraftsIn(folder_) : folder_;
      std::error_code ec;
      for (const fs::directory_entry& f : fs::directory_iterator(dir, ec)) {
        const fs::path& file = f.path();
        if (file.extension() != ".json" || !IsLayoutId(file.stem().string())) continue;
        if (!f.is_regular_file(ec)) continue;
        auto read = LoadPlayerLevel(file);
        if (!read) {
          if (problems) problems->push_back(read.error);
          continue;
        }
        Entry e{file.stem().string(), std::move(*read.value), draft, ""};
        if (draft) e.why = ReadWhy(fs::path(file).replace_extension(".why"));
        entries.push_back(std::move(e));
      }
    }
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.draft != b.draft) return !a.draft;
    if (a.layout.title != b.layout.title) return a.layout.title < b.layout.title;
    return a.id < b.id;
  });
  return entries;
}

std::optional<MyLevels::Entry> MyLevels::Find(std::string_view id, bool draft) const {
  for (Entry& e : List())
    if (e.id == id && e.draft == draft) return std::move(e);
  return std::nullopt;
}

bool MyLevels::Taken(std::string_view id) const {
  if (folder_.empty())
    return memory_.count({std::string(id), false}) + memory_.count({std::string(id), true}) > 0;
  std::error_code ec;
  const std::string file = std::string(id) + ".json";
  return fs::exists(folder_ / file, ec) || fs::exists(DraftsIn(folder_) / file, ec);
}

std::string MyLevels::FreshId(const std::string& title) const {
  const std::string base = IdFrom(title);
  if (!Taken(base)) return base;
  for (int n = 2;; ++n) {
    std::string id = base + "_" + std::to_string(n);
    if (!Taken(id)) return id;
  }
}

std::string MyLevels::Save(const LevelLayout& layout, std::string id, bool draft,
                           const std::string& why, std::string& error) {
  if (id.empty()) id = FreshId(layout.title);
  if (!IsLayoutId(id)) {
    error = "'" + id + "' is no name for a level file";
    return "";
  }
  LevelLayout kept = layout;
  kept.id = id;
  std::string line = why.substr(0, kLongestWhy);
  std::replace(line.begin(), line.end(), '\n', ' ');
  if (folder_.empty()) {
    if (!draft) memory_.erase({id, true});
    memory_[{id, draft}] = {id, std::move(kept), draft, draft ? line : ""};
    return id;
  }
  const fs::path drafts = DraftsIn(folder_);
  std::error_code ec;
  fs::create_directories(draft ? drafts : folder_, ec);
  if (ec) {
    error =
        "cannot make the folder " + (draft ? drafts : folder_).string() + " (" + ec.message() + ")";
    return "";
  }
  const std::string name = id + ".json";
  const fs::path file = (draft ? drafts : folder_) / name;
  if (!WriteWholeFile(file, WriteLevelLayout(kept), error)) return "";
  if (draft) {
    // The reason goes second: a draft without one still reads, as unproven.
    std::string ignored;
    WriteWholeFile(fs::path(file).replace_extension(".why"), line + "\n", ignored);
  } else {
    fs::remove(drafts / name, ec);
    fs::remove(drafts / (id + ".why"), ec);
  }
  if (written) written();
  return id;
}

bool MyLevels::Remove(std::string_view id, bool draft, std::string& error) {
  const std::string stem(id);
  // Only a level's own name: nothing else in or beside the folder is thrown away.
  if (!IsLayoutId(stem)) {
    error = "'" + stem + "' is no name for a level file";
    return false;
  }
  if (folder_.empty()) {
    memory_.erase({stem, draft});
    return true;
  }
  std::vector<fs::path> files{(draft ? DraftsIn(folder_) : folder_) / (stem + ".json")};
  if (draft) files.push_back(DraftsIn(folder_) / (stem + ".why"));
  std::error_code ec;
  for (const fs::path& file : files) {
    fs::remove(file, ec);
    if (ec) {
      error = "cannot remove " + file.string() + " (" + ec.message() + ")";
      return false;
    }
  }
  if (written) written();
  return true;
}

}  // namespace ts
