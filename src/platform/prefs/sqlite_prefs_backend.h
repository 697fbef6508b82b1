#pragma once
// Keeps the player's preferences in an SQLite file, so progress survives the
// game being closed, crashed or killed.
//
// The preferences are one table (key TEXT PRIMARY KEY, type INTEGER, value),
// the file is in WAL mode with synchronous=NORMAL, and every Put, and every
// PutAll as a whole, is its own committed transaction. Ints are stored as
// INTEGER and floats as REAL, so both come back exactly (a NaN, which SQLite
// keeps as NULL, comes back as a NaN). The tables the file may hold are
// listed in one place (kOwnTables in the .cpp).
//
// Open never fails the game, and never takes a file for damaged that is not:
// - a damaged file (not a database, corrupt pages, a table of another shape,
//   or anything in it that is not the game's own: another table, a view, a
//   trigger, an index of its own) is moved aside, with its -wal and -shm, to
//   "<file>.damaged-YYYYmmdd-HHMMSS" (a counter is added rather than
//   overwriting an earlier one), the player is told where it went, and a fresh
//   store is made in its place;
// - a file that cannot be opened (another user's, after a run as root) is left
//   where it is and the run plays in memory, saying so: once its permissions
//   are mended the next run plays with it again;
// - a file that can only be read (read-only file, folder or file system) is
//   played with as it stands, saying that nothing of the run will be kept;
// - a file that cannot be written for want of room (a full disk at start) is
//   played with as it stands, and the run's writes are held and saved as soon
//   as the disk has room again, as they are when the disk fills during a run;
// - when no file can be used at all (the folder cannot be made, a folder
//   stands where the file should be, the damaged file cannot be moved), the
//   player is told and the store lives in memory for this run.
// A failed write (a full disk) checkpoints the log, which gives its space
// back, and tries again. What still fails is held and goes with the next
// write, in the same transaction, until one lands; the player is told once a
// run. The PrefStore above keeps every value in memory either way.
//
// One copy of the game writes the store: the one that holds its lock
// (store_lock.h). Another copy, or another tab of the page, plays with what
// the store holds, tells the player that its progress will not be kept, and
// writes nothing to the store, ever: not at start, not when it ends, not even
// a damaged file moved aside.
//
// Where files have no shared memory (a browser's file system), the store
// keeps a rollback journal instead of the log, synchronous=FULL, and a hook
// hears of every write that landed, to copy the file to lasting storage.
//
// For tests that stop the program at an exact point of its saving: with
// TIGHTSPOT_KILL_BEFORE_COMMIT=N in the environment the process kills itself
// (SIGKILL, as a kill -9 or a power cut would) just before its Nth commit.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/prefs/prefs_backend.h"
#include "platform/prefs/recording_table.h"
#include "platform/prefs/store_lock.h"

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
    // Take the lock file beside the store; a copy that finds it held by a
    // running copy reads the store and never writes it. Off where every copy
    // has a file system of its own and another lock decides (a browser tab).
    bool lockBeside = true;
    // The store is not this copy's to write: set it to who owns it, in words
    // for the player ("another tab of the game"), when something outside the
    // store knows, as the page does when the browser's lock is held by
    // another tab. The store then reads what the file holds, says that this
    // run's progress will not be kept, and writes nothing to it, ever. This is
    // the same mode a second desktop copy gets from the lock file.
    std::string ownedBy;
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
  // Recordings are read and written while the store is this run's to write;
  // a store that is only read keeps them where they are and offers none.
  std::string LoadRecording(std::string_view key) override;
  void PutWithRecordings(const std::vector<PrefEntry>& entries,
                         const std::vector<RecordingEntry>& recordings) override;

  // Writes land in the file now: not while the run waits for room, reads
  // only, or plays in memory.
  bool Durable() const { return mode_ == Mode::Durable; }
  // The file could only be read: its progress plays, nothing is written.
  bool ReadOnly() const { return mode_ == Mode::ReadOnly; }
  // Another copy of the game owns the store: its progress plays, nothing is
  // written, ever.
  bool NotOurs() const { return mode_ == Mode::NotOurs; }
  // The file could not be written at start for want of room: its progress
  // plays, and the run's writes are held until it can be.
  bool Waiting() const { return mode_ == Mode::Waiting; }
  const std::filesystem::path& File() const { return file_; }

 private:
  enum class Mode { Durable, Waiting, ReadOnly, NotOurs, Memory };
  SqlitePrefsBackend(std::filesystem::path file, Mode mode, Options options);
  static std::unique_ptr<SqlitePrefsBackend> OpenAs(const std::filesystem::path& file,
                                                    Options options, bool mayWrite);
  bool Prepare();
  // Waiting: takes the lock and opens the file for writing, if it can now.
  bool Reopen();
  // One statement of the put; SQLITE_OK or the error.
  int Step(const PrefEntry& entry);
  // The entries in one transaction, rolled back whole on failure.
  int Commit(const std::vector<PrefEntry>& entries, const std::vector<RecordingEntry>& recordings);
  // Another copy took the store while this run waited: drop what was held.
  void GiveUp(const std::string& owner);
  // Commit, and when the disk is full a checkpoint and one more try.
  int CommitMakingRoom(const std::vector<PrefEntry>& entries,
                       const std::vector<RecordingEntry>& recordings);

  std::filesystem::path file_;
  Options options_;
  std::unique_ptr<StoreLock> lock_;
  sqlite3* db_ = nullptr;  // open only while writes land (Durable)
  sqlite3_stmt* put_ = nullptr;
  std::unique_ptr<RecordingTable> recordings_;
  Mode mode_ = Mode::Durable;
  std::vector<PrefEntry> loaded_;   // what the file held at open
  std::vector<PrefEntry> unsaved_;  // failed to land; they go with the next write
  std::string failure_;             // why the last commit failed
  bool told_ = false;               // the player heard of a failed write this run
};

}  // namespace ts
