#include "platform/prefs/pref_store.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/log.h"
#include "platform/prefs/sqlite_prefs_backend.h"
#include "support/sqlite_peek.h"
#include "support/temp_dir.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

// A rule that writes the same value every physics step adds nothing to the
// file; a new value, or the same number as the other type, is written.
TEST(PrefStore, AValueItAlreadyHoldsIsNotWrittenAgain) {
  Log::Clear();
  test::TempDir dir;
  const fs::path file = dir.Path() / "prefs.sqlite";
  const fs::path wal = file.string() + "-wal";
  PrefStore store(SqlitePrefsBackend::Open(file));
  store.SetInt("2LevelPointer", 5);
  store.SetFloat("CarSeconds3", 12.5f);
  const auto walSize = fs::file_size(wal);
  for (int step = 0; step < 200; ++step) {
    store.SetInt("2LevelPointer", 5);
    store.SetFloat("CarSeconds3", 12.5f);
  }
  EXPECT_EQ(fs::file_size(wal), walSize);

  store.SetInt("2LevelPointer", 6);
  EXPECT_GT(fs::file_size(wal), walSize);
  EXPECT_EQ(test::CommittedInt(file, "2LevelPointer"), 6);

  const auto afterChange = fs::file_size(wal);
  store.SetFloat("2LevelPointer", 6.0f);  // same number, other type: a real change
  EXPECT_GT(fs::file_size(wal), afterChange);
  PrefStore reopened(SqlitePrefsBackend::Open(file));
  EXPECT_EQ(reopened.GetInt("2LevelPointer"), 0);
  EXPECT_FLOAT_EQ(reopened.GetFloat("2LevelPointer"), 6.0f);
}

}  // namespace
}  // namespace ts
