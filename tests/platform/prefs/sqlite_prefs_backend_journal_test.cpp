// The store as a browser keeps it: a rollback journal (no -wal, no -shm) and
// a hook told of every write that landed, to copy the file to lasting storage.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "platform/prefs/pref_store.h"
#include "platform/prefs/pref_transaction.h"
#include "platform/prefs/sqlite_prefs_backend.h"
#include "support/temp_dir.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

// The journal mode the file itself records ("wal" for a log, else "delete").
std::string JournalMode(const fs::path& file) {
  // A failed open or query leaves mode empty, which matches no journal mode.
  sqlite3* db = nullptr;
  std::string mode;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      mode = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // The statement must go first: sqlite3_close refuses a connection that still has one.
    // Finalizing a null statement does nothing.
    sqlite3_finalize(stmt);
  }
  // Called after a failed open too, because SQLite usually hands out a handle even then.
  sqlite3_close(db);
  return mode;
}

// Opens stores in rollback mode and counts their commits. The hook holds a pointer to the fixture,
// so no store may outlive it.
class RollbackJournalStore : public ::testing::Test {
 protected:
  std::unique_ptr<SqlitePrefsBackend> Open() {
    SqlitePrefsBackend::Options options;
    options.rollbackJournal = true;
    options.committed = [this] { ++commits_; };
    return SqlitePrefsBackend::Open(file_, std::move(options));
  }
  bool Beside(const char* suffix) const { return fs::exists(file_.string() + suffix); }

  test::TempDir dir_;
  fs::path file_ = dir_.Path() / "prefs.sqlite";
  int commits_ = 0;
};

TEST_F(RollbackJournalStore, KeepsNoSharedMemoryFilesAndReopensWithEveryWrite) {
  {
    PrefStore store(Open());
    store.SetInt("Coins", 300);
    store.SetFloat("Volume", 0.5f);
    EXPECT_FALSE(Beside("-wal"));
    EXPECT_FALSE(Beside("-shm"));
    EXPECT_FALSE(Beside("-journal")) << "the journal goes once a write has landed";
  }
  // Asked with the store closed. Write-ahead mode is recorded in the file and would still show
  // here, as "wal".
  EXPECT_EQ(JournalMode(file_), "delete");
  PrefStore reopened(Open());
  EXPECT_EQ(reopened.GetInt("Coins"), 300);
  EXPECT_EQ(reopened.GetFloat("Volume"), 0.5f);
}

TEST_F(RollbackJournalStore, TellsOfEachWriteThatLandedOnceAndOfNothingElse) {
  PrefStore store(Open());
  EXPECT_EQ(commits_, 0) << "opening writes nothing of the player's";
  store.SetInt("Coins", 300);
  EXPECT_EQ(commits_, 1);
  {
    PrefTransaction buy(store);
    // Two writes in one transaction raise the count by one, from 1 to 2.
    store.SetInt("Coins", 0);
    store.SetInt("Car1", 3);
    EXPECT_EQ(commits_, 1) << "nothing lands before the purchase ends";
  }
  EXPECT_EQ(commits_, 2) << "the purchase lands as one write";
  // The purchase above already stored 3 under this key, so this write changes nothing and the hook
  // stays quiet.
  store.SetInt("Car1", 3);
  EXPECT_EQ(commits_, 2) << "a value the store holds is not written again";
}

}  // namespace
}  // namespace ts
