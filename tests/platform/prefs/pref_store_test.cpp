#include "platform/prefs/pref_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/sqlite_prefs_backend.h"
#include "support/sqlite_peek.h"
#include "support/temp_dir.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

// The log's bytes: a write adds to it, or (after a checkpoint) writes over
// its start, and either way changes them.
std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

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
  const std::string walBytes = Bytes(wal);
  for (int step = 0; step < 200; ++step) {
    store.SetInt("2LevelPointer", 5);
    store.SetFloat("CarSeconds3", 12.5f);
  }
  EXPECT_EQ(Bytes(wal), walBytes);

  store.SetInt("2LevelPointer", 6);
  EXPECT_NE(Bytes(wal), walBytes);
  EXPECT_EQ(test::CommittedInt(file, "2LevelPointer"), 6);

  const std::string afterChange = Bytes(wal);
  store.SetFloat("2LevelPointer", 6.0f);  // same number, other type: a real change
  EXPECT_NE(Bytes(wal), afterChange);
  PrefStore reopened(SqlitePrefsBackend::Open(file));
  EXPECT_EQ(reopened.GetInt("2LevelPointer"), 0);
  EXPECT_FLOAT_EQ(reopened.GetFloat("2LevelPointer"), 6.0f);
}

}  // namespace
}  // namespace ts
