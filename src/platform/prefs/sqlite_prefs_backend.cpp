#include "platform/prefs/sqlite_prefs_backend.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/printable_text.h"

namespace ts {
namespace fs = std::filesystem;

namespace {

// Every table the game keeps in its store, as its CREATE TABLE statement has
// it after "CREATE TABLE ". Each is made when the store opens; a file holding
// anything else beside them and SQLite's own objects (names beginning
// "sqlite_") is no store of ours.
struct OwnTable {
  const char* name;
  const char* definition;
};
// The value column has no declared type on purpose: SQLite then keeps each
// value with the storage class it was bound with (INTEGER or REAL).
constexpr OwnTable kOwnTables[] = {
    {"prefs", "prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"},
    {RecordingTable::kName, RecordingTable::kDefinition},
};
constexpr const char* kPut =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kAll = "SELECT key, type, value FROM prefs";

// Waits out a reader of another copy of the game at the same moment.
constexpr int kBusyMillis = 2000;

enum class Verdict {
  Ok,
  Damaged,     // not a store of ours: moved aside
  Unreadable,  // the file cannot be opened (permissions): left where it is
  // Opened for reading only, and even reading failed: in WAL mode a reader
  // needs the -shm file, which a read-only folder or file system cannot hold.
  NoSharedMemory,
  NoRoom,    // the disk is full: what the file holds is sound
  Unusable,  // anything else that says nothing about the file
};

struct Outcome {
  Verdict verdict = Verdict::Ok;
  std::string reason;
};

// Only these say the file itself is bad; a busy lock, a full disk or a
// read-only folder say nothing about the data, so they never move it aside.
bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A write refused for want of room: SQLite says so, or the system did
// (a full disk, a quota, a limit on the size of files).
bool IsNoRoom(sqlite3* db, int rc) {
  int primary = rc & 0xff;
  if (primary == SQLITE_FULL) return true;
  if (primary != SQLITE_IOERR && primary != SQLITE_CANTOPEN) return false;
  int err = db ? sqlite3_system_errno(db) : 0;
  return err == ENOSPC || err == EDQUOT || err == EFBIG;
}

Outcome Fail(sqlite3* db, int rc) {
  Verdict verdict = IsDamage(rc)       ? Verdict::Damaged
                    : IsNoRoom(db, rc) ? Verdict::NoRoom
                                       : Verdict::Unusable;
  return {verdict, sqlite3_errmsg(db)};
}

// Runs one statement to the end; the first column of the first row goes to
// *first when asked for.
int Run(sqlite3* db, const char* sql, std::string* first = nullptr) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  bool gotFirst = false;
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW && first && !gotFirst) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      *first = text ? reinterpret_cast<const char*>(text) : "";
      gotFirst = true;
    }
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Closes without copying the -wal into the file: what is moved aside, or
// left alone, must be exactly what was found.
void CloseAsFound(sqlite3* db) {
  if (!db) return;
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close_v2(db);
}

std::string Text(const unsigned char* text) {
  return text ? reinterpret_cast<const char*>(text) : "";
}

bool IsSqlitesOwn(const std::string& name) {
  constexpr std::string_view kPrefix = "sqlite_";
  if (name.size() < kPrefix.size()) return false;
  for (size_t n = 0; n < kPrefix.size(); ++n)
    if (std::tolower(static_cast<unsigned char>(name[n])) != kPrefix[n]) return false;
  return true;
}

// The file must hold the game's own tables, each of exactly its shape, and
// nothing else of anyone's but SQLite's: another table, a view, a trigger
// (which could refuse or change the game's writes) or an index of its own
// make it no store of ours.
Outcome CheckSchema(sqlite3* db, bool* hasPrefs) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_schema", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return Fail(db, rc);
  Outcome result;
  *hasPrefs = false;
  while (result.verdict == Verdict::Ok && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const std::string type = Text(sqlite3_column_text(stmt, 0));
    const std::string name = Text(sqlite3_column_text(stmt, 1));
    const std::string sql = Text(sqlite3_column_text(stmt, 2));
    if (IsSqlitesOwn(name)) continue;
    const OwnTable* own = nullptr;
    for (const OwnTable& t : kOwnTables)
      if (type == "table" && name == t.name) own = &t;
    if (!own) {
      result = {Verdict::Damaged,
                "unexpected " + PrintableText(type, 20) + " \"" + PrintableText(name, 60) + "\""};
    } else if (sql != std::string("CREATE TABLE ") + own->definition) {
      result = {Verdict::Damaged, "the " + name + " table has another shape"};
    } else if (name == "prefs") {
      *hasPrefs = true;
    }
  }
  sqlite3_finalize(stmt);
  if (result.verdict == Verdict::Ok && rc != SQLITE_DONE) return Fail(db, rc);
  return result;
}

// The file as a URI that opens it for reading only and tells SQLite that
// nothing else changes it, so no -shm is needed. Every byte of the path
// outside the plain ones is percent-encoded: a "?" or "#" in a folder name
// stays part of the name.
std::string ImmutableUri(const fs::path& file) {
  std::error_code ec;
  fs::path absolute = fs::absolute(file, ec);
  const std::string path = (ec ? file : absolute).string();
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?mode=ro&immutable=1";
}

enum class Access {
  Write,      // read and write, making the file when it is missing
  Read,       // read only, through the -wal and -shm as SQLite reads
  Immutable,  // read only, the file as it stands with no -shm needed
};

struct Opened {
  sqlite3* db = nullptr;
  bool readOnly = false;  // it could only be opened for reading
  bool hasPrefs = false;  // it holds the preferences' table
};

// Opens the file and makes sure it is a sound store of ours; with write
// access, also that it is ready to be written. Only an Ok outcome leaves the
// connection open in *out.
Outcome TryOpen(const fs::path& file, Access access, bool rollbackJournal, Opened* out) {
  *out = {};
  std::error_code ec;
  bool existed = fs::exists(file, ec);
  sqlite3* db = nullptr;
  const bool immutable = access == Access::Immutable;
  const std::string name = immutable ? ImmutableUri(file) : file.string();
  const int flags = access == Access::Write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                    : immutable             ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI
                                            : SQLITE_OPEN_READONLY;
  int rc = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    Outcome result{Verdict::Unusable, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
    // SQLite falls back to reading only; refused even that, the file cannot
    // be read by this user. That says nothing about what it holds.
    int err = db ? sqlite3_system_errno(db) : 0;
    if ((rc & 0xff) == SQLITE_CANTOPEN && err != 0) {
      result = {existed && (err == EACCES || err == EPERM) ? Verdict::Unreadable
                : err == ENOSPC || err == EDQUOT           ? Verdict::NoRoom
                                                           : Verdict::Unusable,
                std::strerror(err)};
    }
    sqlite3_close_v2(db);
    return result;
  }
  const bool readOnly = sqlite3_db_readonly(db, "main") == 1;
  sqlite3_busy_timeout(db, kBusyMillis);

  Outcome result;
  std::string check;
  bool hasPrefs = false;
  rc = Run(db, "PRAGMA quick_check", &check);
  if (rc != SQLITE_OK) {
    result = Fail(db, rc);
    // A reader without a -shm it may make (a read-only folder, a full disk)
    // can still read the file as it stands.
    if (readOnly && !immutable &&
        (result.verdict == Verdict::Unusable || result.verdict == Verdict::NoRoom))
      result.verdict = Verdict::NoSharedMemory;
  } else if (check != "ok") {
    result = {Verdict::Damaged, "integrity check: " + check};
  } else {
    result = CheckSchema(db, &hasPrefs);
  }
  if (result.verdict == Verdict::Ok && !readOnly) {
    if (rollbackJournal) {
      Run(db, "PRAGMA journal_mode=DELETE");
      Run(db, "PRAGMA synchronous=FULL");
    } else {
      Run(db, "PRAGMA journal_mode=WAL");
      Run(db, "PRAGMA synchronous=NORMAL");
    }
    for (const OwnTable& t : kOwnTables) {
      rc = Run(db, (std::string("CREATE TABLE IF NOT EXISTS ") + t.definition).c_str());
      if (rc != SQLITE_OK) {
        result = Fail(db, rc);
        break;
      }
    }
    hasPrefs = hasPrefs || result.verdict == Verdict::Ok;
    // Copies what a killed run left in the -wal into the file now, while
    // there is room: a later checkpoint on a full disk then only overwrites
    // pages the file already has, and can give the log's space back.
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  }
  if (result.verdict != Verdict::Ok) {
    CloseAsFound(db);
    return result;
  }
  *out = {db, readOnly, hasPrefs};
  return result;
}

// Every entry of the preferences' table; a value the game cannot read is
// skipped and logged.
std::vector<PrefEntry> ReadEntries(sqlite3* db, const fs::path& file) {
  std::vector<PrefEntry> out;
  sqlite3_stmt* all = nullptr;
  int rc = sqlite3_prepare_v2(db, kAll, -1, &all, nullptr);
  int skipped = 0;
  while (all && (rc = sqlite3_step(all)) == SQLITE_ROW) {
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
    PrefEntry entry{std::string(text ? text : "", sqlite3_column_bytes(all, 0)), {}};
    int storage = sqlite3_column_type(all, 2);
    sqlite3_int64 type = sqlite3_column_int64(all, 1);
    if (type == static_cast<int>(PrefValue::Type::Int) && storage == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(all, 2);
      if (v < INT32_MIN || v > INT32_MAX) {
        ++skipped;
        continue;
      }
      entry.value = PrefValue::Int(static_cast<int32_t>(v));
    } else if (type == static_cast<int>(PrefValue::Type::Float) &&
               (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
      entry.value = PrefValue::Float(static_cast<float>(sqlite3_column_double(all, 2)));
    } else if (type == static_cast<int>(PrefValue::Type::Float) && storage == SQLITE_NULL) {
      entry.value = PrefValue::Float(std::numeric_limits<float>::quiet_NaN());
    } else {
      ++skipped;
      continue;
    }
    out.push_back(std::move(entry));
  }
  if (rc != SQLITE_DONE) {
    Log::Notice("Preference store " + file.string() + " could not be read to the end (" +
                sqlite3_errmsg(db) + ")");
  }
  sqlite3_finalize(all);
  if (skipped > 0) {
    Log::Write("Preference store " + file.string() + ": skipped " + std::to_string(skipped) +
               " entries with unreadable values");
  }
  return out;
}

// Whether a killed run left changes in the -wal that only a reader with a
// -shm can see.
bool HasUnsavedLog(const fs::path& file) {
  std::error_code ec;
  auto size = fs::file_size(file.string() + "-wal", ec);
  return !ec && size > 0;
}

// What the file holds, read without writing anything to it or beside it:
// through its -wal where SQLite can, else the file as it stands when no -wal
// is there. False, with the reason, when it cannot be read, or its -wal holds
// changes that cannot be read here. No file is nothing stored yet.
bool ReadWithoutWriting(const fs::path& file, std::vector<PrefEntry>* entries,
                        std::string* reason) {
  entries->clear();
  std::error_code ec;
  if (!fs::exists(file, ec)) return true;
  Opened opened;
  Outcome outcome = TryOpen(file, Access::Read, false, &opened);
  if (outcome.verdict == Verdict::NoSharedMemory) {
    if (HasUnsavedLog(file)) {
      *reason = outcome.reason + "; its latest changes wait in " + file.string() +
                "-wal, which cannot be read here";
      return false;
    }
    outcome = TryOpen(file, Access::Immutable, false, &opened);
  }
  if (outcome.verdict != Verdict::Ok) {
    *reason = outcome.reason;
    return false;
  }
  if (opened.hasPrefs) *entries = ReadEntries(opened.db, file);
  CloseAsFound(opened.db);
  return true;
}

// The kinds of failure a checkpoint may cure: the -wal grows until the next
// checkpoint, so on a nearly full disk it is often the log itself that fills it.
bool IsOutOfRoom(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_FULL || primary == SQLITE_IOERR;
}

// What the player must see: the window shows it, and it goes to standard error.
void Tell(const std::string& text) { Log::Notice(text); }

bool RenameNoReplace(const fs::path& from, const fs::path& to, std::error_code& ec) {
  ec.clear();
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) {
    ec.assign(errno, std::generic_category());
    return false;
  }
#endif
  // Without kernel support the check and the rename are two steps; good
  // enough for a folder only this game writes to.
  if (fs::exists(to, ec) || ec) {
    if (!ec) ec = std::make_error_code(std::errc::file_exists);
    return false;
  }
  fs::rename(from, to, ec);
  return !ec;
}

std::string Stamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
  return fs::path(file.string() + suffix);
}

// Moves the file and its companions to the first free damaged-name; an
// earlier moved file is never overwritten.
fs::path MoveAside(const fs::path& file, std::error_code& ec) {
  const std::string base = file.string() + ".damaged-" + Stamp();
  const char* companions[] = {"-wal", "-shm", "-journal"};
  for (int n = 1; n <= 1000; ++n) {
    fs::path target = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
    bool taken = false;
    for (const char* c : companions) taken = taken || fs::exists(WithSuffix(target, c), ec);
    if (taken) continue;
    if (!RenameNoReplace(file, target, ec)) {
      if (ec == std::errc::file_exists) continue;
      return {};
    }
    // The old -wal must not stay behind: SQLite would replay it into the
    // fresh file.
    for (const char* c : companions) {
      fs::path from = WithSuffix(file, c);
      if (!fs::exists(from, ec)) continue;
      if (!RenameNoReplace(from, WithSuffix(target, c), ec)) return {};
    }
    return target;
  }
  ec = std::make_error_code(std::errc::file_exists);
  return {};
}

// With TIGHTSPOT_KILL_BEFORE_COMMIT=N the process dies just before its Nth
// commit, for tests that must stop the real program at every write.
void DieBeforeCommitIfAsked() {
  static const long target = [] {
    const char* value = std::getenv("TIGHTSPOT_KILL_BEFORE_COMMIT");
    return value ? std::strtol(value, nullptr, 10) : 0L;
  }();
  static long commits = 0;
  if (target > 0 && ++commits == target) raise(SIGKILL);
}

}  // namespace

std::unique_ptr<SqlitePrefsBackend> SqlitePrefsBackend::Open(const fs::path& file) {
  return Open(file, Options{});
}

std::unique_ptr<SqlitePrefsBackend> SqlitePrefsBackend::Open(const fs::path& file,
                                                             Options options) {
  const std::string where = "Preference store " + file.string();
  auto inMemory = [&](const std::string& reason) {
    Tell(where + " cannot be used (" + reason + "); settings of this run will not be kept");
    return std::unique_ptr<SqlitePrefsBackend>(
        new SqlitePrefsBackend(file, Mode::Memory, Options{}));
  };

  std::error_code ec;
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), ec);
    if (ec)
      return inMemory("cannot create folder " + file.parent_path().string() + ": " + ec.message());
  }
  fs::file_status status = fs::status(file, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    // Not a file this game made; leave it where it is.
    return inMemory("it is not a regular file");
  }

  auto lock = std::make_unique<StoreLock>();
  StoreLock::State state = options.lockBeside ? lock->Take(file) : StoreLock::State::Ours;
  if (state == StoreLock::State::Theirs && options.ownedBy.empty())
    options.ownedBy = "another copy of the game";
  if (!options.ownedBy.empty()) {
    // Not ours: read, say so, never write.
    std::unique_ptr<SqlitePrefsBackend> backend(
        new SqlitePrefsBackend(file, Mode::NotOurs, Options{}));
    std::string why;
    bool read = ReadWithoutWriting(file, &backend->loaded_, &why);
    Tell(where + " is in use by " + options.ownedBy + "; " +
         (read ? "playing with the progress it holds"
               : "it cannot be read (" + why + "), so this run plays without it") +
         ", but this run's progress will not be kept");
    return backend;
  }
  if (!options.lockBeside) lock.reset();

  auto waiting = [&](const std::string& reason) {
    // The file cannot be written now; what it holds plays, and the run's
    // writes wait for room.
    std::unique_ptr<SqlitePrefsBackend> backend(
        new SqlitePrefsBackend(file, Mode::Waiting, std::move(options)));
    std::string why;
    if (!ReadWithoutWriting(file, &backend->loaded_, &why)) return inMemory(reason + "; " + why);
    backend->lock_ = std::move(lock);
    backend->failure_ = reason;
    backend->told_ = true;
    Tell(where + " cannot be written now (" + reason +
         "); playing with the progress it holds, and this run's progress is kept in memory and "
         "saved as soon as the store can be written again");
    return backend;
  };
  if (state == StoreLock::State::NoRoom) return waiting(lock->Reason());
  // No lock can be had here (a read-only folder): the store is read, not
  // written, as no other copy could be kept from writing it too.
  const Access access = state == StoreLock::State::None ? Access::Read : Access::Write;

  for (int attempt = 0;; ++attempt) {
    Opened opened;
    Outcome outcome = TryOpen(file, access, options.rollbackJournal, &opened);
    if (outcome.verdict == Verdict::NoSharedMemory) {
      // With no -wal left behind the file holds everything, and it can be
      // read as it stands. A -wal would be ignored that way, and with it the
      // last run's latest progress.
      if (HasUnsavedLog(file)) {
        return inMemory(outcome.reason + "; its latest changes wait in " + file.string() +
                        "-wal, which cannot be read here");
      }
      outcome = TryOpen(file, Access::Immutable, options.rollbackJournal, &opened);
      // Read that way, a file another program is writing may look torn; that
      // is no reason to move it.
      if (outcome.verdict == Verdict::Damaged) outcome.verdict = Verdict::Unusable;
    }
    if (outcome.verdict == Verdict::NoRoom && access == Access::Write) {
      return waiting(outcome.reason);
    }
    if (outcome.verdict == Verdict::Ok && opened.readOnly) {
      if (!opened.hasPrefs) {
        CloseAsFound(opened.db);
        return inMemory("it is read-only and holds no saved progress");
      }
      std::unique_ptr<SqlitePrefsBackend> backend(
          new SqlitePrefsBackend(file, Mode::ReadOnly, Options{}));
      backend->loaded_ = ReadEntries(opened.db, file);
      CloseAsFound(opened.db);
      Tell(where +
           " is read-only; playing with the progress it holds, but nothing of this run "
           "will be kept");
      return backend;
    }
    if (outcome.verdict == Verdict::Ok) {
      std::unique_ptr<SqlitePrefsBackend> backend(
          new SqlitePrefsBackend(file, Mode::Durable, std::move(options)));
      backend->db_ = opened.db;
      backend->lock_ = std::move(lock);
      if (!backend->Prepare()) return inMemory(sqlite3_errmsg(opened.db));
      if (backend->lock_ && !backend->lock_->Reason().empty())
        Log::Write(where + ": " + backend->lock_->Reason());
      return backend;
    }
    if (outcome.verdict == Verdict::Unreadable) {
      // Most often the file belongs to another user after one run as root.
      // It is not damaged: once its permissions are mended it plays again.
      Tell(where + " cannot be read (" + outcome.reason +
           "); the file is left as it is, and this run plays without it and keeps nothing");
      return std::unique_ptr<SqlitePrefsBackend>(
          new SqlitePrefsBackend(file, Mode::Memory, Options{}));
    }
    if (outcome.verdict != Verdict::Damaged || attempt > 0 || access != Access::Write)
      return inMemory(outcome.reason);
    fs::path moved = MoveAside(file, ec);
    if (moved.empty()) {
      return inMemory("damaged: " + outcome.reason + "; could not move it aside: " + ec.message());
    }
    Tell(where + " was damaged (" + outcome.reason + "); moved it to " + moved.string() +
         " and started a fresh store");
  }
}

SqlitePrefsBackend::SqlitePrefsBackend(fs::path file, Mode mode, Options options)
    : file_(std::move(file)), options_(std::move(options)), mode_(mode) {}

SqlitePrefsBackend::~SqlitePrefsBackend() {
  // A last try: the disk may have room again by now.
  if (mode_ == Mode::Waiting && !unsaved_.empty()) Reopen();
  if (mode_ == Mode::Durable && !unsaved_.empty()) {
    if (CommitMakingRoom(unsaved_, {}) == SQLITE_OK) {
      if (options_.committed) options_.committed();
      Log::Write("Preference store " + file_.string() + " saved this run's progress at last");
      unsaved_.clear();
    }
  }
  if ((mode_ == Mode::Durable || mode_ == Mode::Waiting) && !unsaved_.empty()) {
    Tell("Preference store " + file_.string() + " could not save " +
         std::to_string(unsaved_.size()) + " of this run's changes (" + failure_ + ")");
  }
  sqlite3_finalize(put_);
  recordings_.reset();
  sqlite3_close_v2(db_);
}

bool SqlitePrefsBackend::Prepare() {
  recordings_ = std::make_unique<RecordingTable>();
  return sqlite3_prepare_v3(db_, kPut, -1, SQLITE_PREPARE_PERSISTENT, &put_, nullptr) ==
             SQLITE_OK &&
         recordings_->Prepare(db_);
}

bool SqlitePrefsBackend::Reopen() {
  if (lock_) {
    StoreLock::State state = lock_->Take(file_);
    if (state == StoreLock::State::Theirs) {
      GiveUp("another copy of the game");
      return false;
    }
    if (state != StoreLock::State::Ours) return false;
  }
  Opened opened;
  Outcome outcome = TryOpen(file_, Access::Write, options_.rollbackJournal, &opened);
  if (outcome.verdict != Verdict::Ok || opened.readOnly) {
    CloseAsFound(opened.db);
    failure_ = outcome.verdict == Verdict::Ok ? "it can only be read now" : outcome.reason;
    return false;
  }
  db_ = opened.db;
  if (!Prepare()) {
    failure_ = sqlite3_errmsg(db_);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return false;
  }
  mode_ = Mode::Durable;
  return true;
}

void SqlitePrefsBackend::GiveUp(const std::string& owner) {
  mode_ = Mode::NotOurs;
  unsaved_.clear();
  Tell("Preference store " + file_.string() + " was taken by " + owner +
       " while this run waited to save; this run's progress will not be kept");
}

std::vector<PrefEntry> SqlitePrefsBackend::LoadAll() {
  return db_ ? ReadEntries(db_, file_) : loaded_;
}

int SqlitePrefsBackend::Step(const PrefEntry& entry) {
  sqlite3_bind_text(put_, 1, entry.key.data(), static_cast<int>(entry.key.size()), SQLITE_STATIC);
  sqlite3_bind_int(put_, 2, static_cast<int>(entry.value.type));
  if (entry.value.type == PrefValue::Type::Int) {
    sqlite3_bind_int(put_, 3, entry.value.i);
  } else if (std::isnan(entry.value.f)) {
    sqlite3_bind_null(put_, 3);
  } else {
    sqlite3_bind_double(put_, 3, entry.value.f);
  }
  int rc = sqlite3_step(put_);
  sqlite3_reset(put_);
  sqlite3_clear_bindings(put_);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int SqlitePrefsBackend::Commit(const std::vector<PrefEntry>& entries,
                               const std::vector<RecordingEntry>& recordings) {
  DieBeforeCommitIfAsked();
  const bool one = entries.size() == 1 && recordings.empty();
  int rc = one ? Step(entries.front()) : Run(db_, "BEGIN IMMEDIATE");
  for (size_t n = 0; !one && rc == SQLITE_OK && n < entries.size(); ++n) rc = Step(entries[n]);
  if (!one && rc == SQLITE_OK && !recordings.empty()) {
    // A recording that cannot be written is left out; the entries still land.
    Run(db_, "SAVEPOINT recordings");
    int written = SQLITE_OK;
    for (size_t n = 0; written == SQLITE_OK && n < recordings.size(); ++n)
      written = recordings_ ? recordings_->Write(recordings[n]) : SQLITE_MISUSE;
    if (written != SQLITE_OK) {
      Log::Write("Preference store " + file_.string() + " could not keep a recording (" +
                 sqlite3_errmsg(db_) + ")");
      Run(db_, "ROLLBACK TO recordings");
    }
    Run(db_, "RELEASE recordings");
  }
  if (!one && rc == SQLITE_OK) rc = Run(db_, "COMMIT");
  if (rc != SQLITE_OK) {
    // Before the rollback, which would leave "not an error" as the message.
    failure_ = sqlite3_errmsg(db_);
    // A failed statement may leave the transaction open; none of it may land
    // with a later write.
    if (!sqlite3_get_autocommit(db_)) Run(db_, "ROLLBACK");
  }
  return rc;
}

int SqlitePrefsBackend::CommitMakingRoom(const std::vector<PrefEntry>& entries,
                                         const std::vector<RecordingEntry>& recordings) {
  int rc = Commit(entries, recordings);
  if (!IsOutOfRoom(rc)) return rc;
  // Copying the log into the file lets it start over from its beginning, and
  // truncating it gives its space back to the disk.
  sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  rc = Commit(entries, recordings);
  // Recordings never stand in the way of the progress: without them, once more.
  if (IsOutOfRoom(rc) && !recordings.empty()) rc = Commit(entries, {});
  return rc;
}

void SqlitePrefsBackend::Put(const PrefEntry& entry) { PutAll({entry}); }

std::string SqlitePrefsBackend::LoadRecording(std::string_view key) {
  return db_ && recordings_ ? recordings_->Read(key) : std::string();
}

void SqlitePrefsBackend::PutAll(const std::vector<PrefEntry>& entries) {
  PutWithRecordings(entries, {});
}

void SqlitePrefsBackend::PutWithRecordings(const std::vector<PrefEntry>& entries,
                                           const std::vector<RecordingEntry>& recordings) {
  if (entries.empty() && recordings.empty()) return;
  if (mode_ == Mode::Waiting) {
    for (const PrefEntry& e : entries) SetEntry(unsaved_, e.key, e.value);
    if (!Reopen()) return;
  } else if (mode_ != Mode::Durable) {
    return;
  }
  // What failed before goes with the new entries, in the same transaction:
  // a purchase that could not be saved lands whole or not at all.
  std::vector<PrefEntry> batch = unsaved_;
  for (const PrefEntry& e : entries) SetEntry(batch, e.key, e.value);
  if (CommitMakingRoom(batch, recordings) == SQLITE_OK) {
    if (options_.committed) options_.committed();
    if (!unsaved_.empty()) {
      Log::Write("Preference store " + file_.string() + " saves again; " +
                 std::to_string(unsaved_.size()) + " held changes are saved");
    }
    unsaved_.clear();
    return;
  }
  // One line per spell of failures, and the player is told only once a run:
  // a full disk would otherwise fill the log and the screen.
  // A recording is not held: only the progress waits for room.
  if (entries.empty()) return;
  if (unsaved_.empty()) {
    std::string line = "Preference store " + file_.string() + " could not save \"" +
                       entries.front().key + "\" (" + failure_ +
                       "); this run's progress is kept in memory and saved as soon as the store "
                       "can be written again";
    if (told_) {
      Log::Write(line);
    } else {
      Tell(line);
    }
    told_ = true;
  }
  unsaved_ = std::move(batch);
}

std::string SqlitePrefsBackend::Describe() const {
  switch (mode_) {
    case Mode::Durable:
      return file_.string();
    case Mode::Waiting:
      return file_.string() + " (waiting for room)";
    case Mode::ReadOnly:
      return file_.string() + " (read-only)";
    case Mode::NotOurs:
      return file_.string() + " (another copy's)";
    case Mode::Memory:
      break;
  }
  return "memory";
}

}  // namespace ts
