#include "state/first_run.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"

namespace ts {
namespace {

// Keeps every write as it reaches the backend: each commit, and the order of
// its entries.
class CommitLog final : public PrefsBackend {
 public:
  explicit CommitLog(std::vector<std::vector<PrefEntry>>& commits) : commits_(commits) {}
  std::vector<PrefEntry> LoadAll() override { return {}; }
  void Put(const PrefEntry& entry) override { commits_.push_back({entry}); }
  void PutAll(const std::vector<PrefEntry>& entries) override { commits_.push_back(entries); }
  std::string Describe() const override { return "commit log"; }

 private:
  std::vector<std::vector<PrefEntry>>& commits_;
};

const std::map<std::string, int> kMainMenu = {
    {"FirstRun", 3},     {"CarLevelNum", 1}, {"BusLevelNum", 1}, {"TruckLevelNum", 1},
    {"AmbientSound", 3}, {"Controll", 1},    {"Sea", 3},         {"Car0", 3},
    {"Bus0", 3},         {"Truck0", 3}};

// The set-up is one commit, whichever of the three runs it, with "FirstRun"
// last; a store that has had its set-up gets nothing.
TEST(FirstRun, EachSetUpIsOneCommitWithFirstRunLast) {
  std::vector<std::vector<PrefEntry>> commits;
  PrefStore prefs(std::make_unique<CommitLog>(commits));
  ASSERT_TRUE(WriteFirstRunSetUp(prefs, MainMenuDefaults()));
  ASSERT_EQ(commits.size(), 1u);
  std::map<std::string, int> written;
  for (const PrefEntry& e : commits[0]) written[e.key] = e.value.i;
  EXPECT_EQ(written, kMainMenu);
  EXPECT_EQ(commits[0].back().key, "FirstRun");

  EXPECT_FALSE(WriteFirstRunSetUp(prefs, {{"Car0", 3}}));
  EXPECT_FALSE(MendCutMainMenuSetUp(prefs));
  EXPECT_EQ(commits.size(), 1u);
}

// A store an earlier version left with "FirstRun" 3 alone (killed right after
// that write) gets the missing defaults, and only those; every other store
// with "FirstRun" 3 is kept as it is.
TEST(FirstRun, OnlyAStoreCutAfterItsFirstWriteIsMended) {
  struct Case {
    const char* name;
    std::map<std::string, int> stored;
    std::map<std::string, int> after;  // empty: as stored
  } cases[] = {
      {"cut after FirstRun", {{"FirstRun", 3}}, kMainMenu},
      {"cut, then the player's choices and play",
       {{"FirstRun", 3}, {"Controll", 0}, {"AmbientSound", 0}, {"Cash", 300}},
       [] {
         auto m = kMainMenu;
         m["Controll"] = 0;
         m["AmbientSound"] = 0;
         m["Cash"] = 300;
         return m;
       }()},
      {"the garage first", {{"FirstRun", 3}, {"Car0", 3}}, {}},
      {"the showroom first", {{"FirstRun", 3}, {"Car0", 3}, {"Bus0", 3}, {"Truck0", 3}}, {}},
      {"a level count of 0 kept", {{"FirstRun", 3}, {"CarLevelNum", 0}, {"Controll", 2}}, {}},
      {"no first run yet", {{"Controll", 2}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::vector<PrefEntry>> commits;
    PrefStore prefs(std::make_unique<CommitLog>(commits));
    for (const auto& [key, value] : c.stored) prefs.SetInt(key, value);
    commits.clear();
    EXPECT_EQ(MendCutMainMenuSetUp(prefs), !c.after.empty());
    const auto& want = c.after.empty() ? c.stored : c.after;
    EXPECT_EQ(prefs.Size(), want.size());
    for (const auto& [key, value] : want) EXPECT_EQ(prefs.GetInt(key), value) << key;
    EXPECT_EQ(commits.size(), c.after.empty() ? 0u : 1u);
  }
}

}  // namespace
}  // namespace ts
