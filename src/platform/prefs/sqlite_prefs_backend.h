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
// Open never fails the game, and never takes a file for damaged that is not:
// - a damaged file (not a database, corrupt pages, a table of another shape)
//   is moved aside, with its -wal and -shm, to "<file>.damaged-YYYYmmdd-HHMMSS"
//   (a counter is added rather than overwriting an earlier one), the player is
//   told where it went, and a fresh store is made in its place;
// - a file that cannot be opened (another user's, after a run as root) is left
//   where it is and the run plays in memory, saying so: once its permissions
//   are mended the next run plays with it again;
// - a file that can only be read (read-only file, folder or file system) is
//   played with as it stands, saying that nothing of the run will be kept;
// - when no file can be used at all (the folder cannot be made, a folder
//   stands where the file should be, the damaged file cannot be moved), the
//   player is told and the store lives in memory for this run.
// A failed write (a full disk) checkpoints the log, which gives its space
// back, and tries again. What still fails is held and goes with the next
// write, in the same transaction, until one lands; the player is told once a
// run. The PrefStore above keeps every value in memory either way.
//
// Where files have no shared memory (a browser's file system), the store
// keeps a rollback journal instead of the log, synchronous=FULL, and a hook
// hears of every write that landed, to copy the file to lasting storage.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/prefs/prefs_backend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ts {

class SqlitePrefsBackend final : public PrefsBackend {
 public:
  struct Options {
    // A rollback journal, which needs no -shm file, instead of the log.
    bool rollbackJournal = false;
    // Called after every write (a Put, a PutAll, held changes) that landed.
    std::function<void()> committed;
  };
  static std::unique_ptr<SqlitePrefsBackend> Open(const std::filesystem::path& file);
  static std::unique_ptr<SqlitePrefsBackend> Open(const std::filesystem::path& file,
                                                  Options options);
  ~SqlitePrefsBackend() override;
  SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
  SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

  std::vector<PrefEntry> LoadAll() override;
  void Put(const PrefEntry& entry) override;
  void PutAll(const std::vector<PrefEntry>& entries) override;
  std::string Describe() const override;

  // False when nothing of this run is kept: the file could only be read, or
  // not be used at all and the values live only in memory.
  bool Durable() const { return mode_ == Mode::Durable; }
  // The file could only be read: its progress plays, nothing is written.
  bool ReadOnly() const { return mode_ == Mode::ReadOnly; }
  const std::filesystem::path& File() const { return file_; }

 private:
  enum class Mode { Durable, ReadOnly, Memory };
  SqlitePrefsBackend(std::filesystem::path file, sqlite3* db, Mode mode,
                     std::function<void()> committed);
  bool Prepare();
  // One statement of the put; SQLITE_OK or the error.
  int Step(const PrefEntry& entry);
  // The entries in one transaction, rolled back whole on failure.
  int Commit(const std::vector<PrefEntry>& entries);
  // Commit, and when the disk is full a checkpoint and one more try.
  int CommitMakingRoom(const std::vector<PrefEntry>& entries);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* all_ = nullptr;
  Mode mode_ = Mode::Durable;
  std::vector<PrefEntry> unsaved_;  // failed to land; they go with the next write
  bool told_ = false;               // the player heard of a failed write this run
  std::function<void()> committed_;
};

}  // namespace ts
