#pragma once
// Keeps the player's preferences in an SQLite file, so progress survives the
// game being closed, crashed or killed.
//
// One table (key TEXT PRIMARY KEY, type INTEGER, value) in WAL mode with
// synchronous=NORMAL; every Put, and every PutAll as a whole, is its own
// committed transaction. Ints are
// stored as INTEGER and floats as REAL, so both come back exactly (a NaN,
// which SQLite keeps as NULL, comes back as a NaN).
//
// Open never fails the game:
// - a damaged or unreadable file (not a database, corrupt pages, a table of
//   another shape) is moved aside, with its -wal and -shm, to
//   "<file>.damaged-YYYYmmdd-HHMMSS" (a counter is added rather than
//   overwriting an earlier one), one log line says so, and a fresh store is
//   made in its place;
// - when no file can be used at all (the folder cannot be made, a folder
//   stands where the file should be, the damaged file cannot be moved), one
//   log line says so and the store lives in memory for this run.
// A failed write (disk full, read-only file) is logged once per run of
// failures; the PrefStore above keeps the value in memory either way.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs/prefs_backend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ts {

class SqlitePrefsBackend final : public PrefsBackend {
 public:
  static std::unique_ptr<SqlitePrefsBackend> Open(const std::filesystem::path& file);
  ~SqlitePrefsBackend() override;
  SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
  SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

  std::vector<PrefEntry> LoadAll() override;
  void Put(const PrefEntry& entry) override;
  void PutAll(const std::vector<PrefEntry>& entries) override;
  std::string Describe() const override;

  // False when the file could not be used and this run's values live only in memory.
  bool Durable() const { return durable_; }
  const std::filesystem::path& File() const { return file_; }

 private:
  SqlitePrefsBackend(std::filesystem::path file, sqlite3* db, bool durable);
  bool Prepare();
  // One statement of the put; SQLITE_OK or the error.
  int Step(const PrefEntry& entry);
  // The entries in one transaction, rolled back whole on failure.
  int Commit(const std::vector<PrefEntry>& entries);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* all_ = nullptr;
  bool durable_ = true;
  bool writeFailing_ = false;
};

}  // namespace ts
