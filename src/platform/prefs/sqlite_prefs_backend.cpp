#include "platform/prefs/sqlite_prefs_backend.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/core/log.h"

namespace ts {
namespace fs = std::filesystem;

namespace {

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
// The value column has no declared type on purpose: SQLite then keeps each
// value with the storage class it was bound with (INTEGER or REAL).
constexpr const char* kPut =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kAll = "SELECT key, type, value FROM prefs";

// Waits out another copy of the game that is writing at the same moment.
constexpr int kBusyMillis = 2000;

enum class Verdict {
  Ok,
  Damaged,     // not a store of ours: moved aside
  Unreadable,  // the file cannot be opened (permissions): left where it is
  // Opened for reading only, and even reading failed: in WAL mode a reader
  // needs the -shm file, which a read-only folder or file system cannot hold.
  NoSharedMemory,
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

Outcome Fail(sqlite3* db, int rc) {
  return {IsDamage(rc) ? Verdict::Damaged : Verdict::Unusable, sqlite3_errmsg(db)};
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

// The store's table must have exactly our three columns with the key as its
// primary key; a database holding other tables is not ours to write into.
Outcome CheckSchema(sqlite3* db, bool* hasTable) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(
      db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'", -1,
      &stmt, nullptr);
  if (rc != SQLITE_OK) return Fail(db, rc);
  bool hasPrefs = false;
  std::string other;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    std::string name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    if (name == "prefs")
      hasPrefs = true;
    else if (other.empty())
      other = name;
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return Fail(db, rc);
  if (!other.empty()) return {Verdict::Damaged, "unexpected table \"" + other + "\""};
  *hasTable = hasPrefs;
  if (!hasPrefs) return {};

  rc = sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid",
                          -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return Fail(db, rc);
  std::string shape;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    shape += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    shape += ':';
    shape += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    shape += ':' + std::to_string(sqlite3_column_int(stmt, 2)) + ';';
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return Fail(db, rc);
  if (shape != "key:TEXT:1;type:INTEGER:0;value::0;") {
    return {Verdict::Damaged, "the prefs table has other columns"};
  }
  return {};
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

// Opens the file and makes sure it is a sound store with our table in it.
// *readOnly tells whether it could only be opened for reading.
Outcome TryOpen(const fs::path& file, bool immutable, bool rollbackJournal, sqlite3** out,
                bool* readOnly) {
  *out = nullptr;
  std::error_code ec;
  bool existed = fs::exists(file, ec);
  sqlite3* db = nullptr;
  const std::string name = immutable ? ImmutableUri(file) : file.string();
  const int flags = immutable ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI
                              : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  int rc = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    Outcome result{Verdict::Unusable, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
    // SQLite falls back to reading only; refused even that, the file cannot
    // be read by this user. That says nothing about what it holds.
    int err = db ? sqlite3_system_errno(db) : 0;
    if ((rc & 0xff) == SQLITE_CANTOPEN && err != 0) {
      result = {
          existed && (err == EACCES || err == EPERM) ? Verdict::Unreadable : Verdict::Unusable,
          std::strerror(err)};
    }
    sqlite3_close_v2(db);
    return result;
  }
  *readOnly = sqlite3_db_readonly(db, "main") == 1;
  sqlite3_busy_timeout(db, kBusyMillis);

  Outcome result;
  std::string check;
  bool hasTable = false;
  rc = Run(db, "PRAGMA quick_check", &check);
  if (rc != SQLITE_OK) {
    result = Fail(db, rc);
    if (result.verdict == Verdict::Unusable && *readOnly && !immutable)
      result.verdict = Verdict::NoSharedMemory;
  } else if (check != "ok") {
    result = {Verdict::Damaged, "integrity check: " + check};
  } else {
    result = CheckSchema(db, &hasTable);
  }
  if (result.verdict == Verdict::Ok && *readOnly && !hasTable) {
    result = {Verdict::Unusable, "it is read-only and holds no saved progress"};
  }
  if (result.verdict == Verdict::Ok && !*readOnly) {
    if (rollbackJournal) {
      Run(db, "PRAGMA journal_mode=DELETE");
      Run(db, "PRAGMA synchronous=FULL");
    } else {
      Run(db, "PRAGMA journal_mode=WAL");
      Run(db, "PRAGMA synchronous=NORMAL");
    }
    rc = Run(db, kCreate);
    if (rc != SQLITE_OK) result = Fail(db, rc);
    // Copies what a killed run left in the -wal into the file now, while
    // there is room: a later checkpoint on a full disk then only overwrites
    // pages the file already has, and can give the log's space back.
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  }
  if (result.verdict != Verdict::Ok) {
    // Closing would otherwise copy the -wal into the file: what is moved
    // aside must be exactly what was found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db);
    return result;
  }
  *out = db;
  return result;
}

// Whether a killed run left changes in the -wal that only a reader with a
// -shm can see.
bool HasUnsavedLog(const fs::path& file) {
  std::error_code ec;
  auto size = fs::file_size(file.string() + "-wal", ec);
  return !ec && size > 0;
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
        new SqlitePrefsBackend(file, nullptr, Mode::Memory, nullptr));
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

  for (int attempt = 0;; ++attempt) {
    sqlite3* db = nullptr;
    bool readOnly = false;
    Outcome outcome = TryOpen(file, false, options.rollbackJournal, &db, &readOnly);
    if (outcome.verdict == Verdict::NoSharedMemory) {
      // With no -wal left behind the file holds everything, and it can be
      // read as it stands. A -wal would be ignored that way, and with it the
      // last run's latest progress.
      if (HasUnsavedLog(file)) {
        return inMemory(outcome.reason + "; its latest changes wait in " + file.string() +
                        "-wal, which cannot be read here");
      }
      outcome = TryOpen(file, true, options.rollbackJournal, &db, &readOnly);
      // Read that way, a file another program is writing may look torn; that
      // is no reason to move it.
      if (outcome.verdict == Verdict::Damaged) outcome.verdict = Verdict::Unusable;
    }
    if (outcome.verdict == Verdict::Ok) {
      Mode mode = readOnly ? Mode::ReadOnly : Mode::Durable;
      std::unique_ptr<SqlitePrefsBackend> backend(
          new SqlitePrefsBackend(file, db, mode, std::move(options.committed)));
      if (!backend->Prepare()) return inMemory(sqlite3_errmsg(db));
      if (readOnly) {
        Tell(where +
             " is read-only; playing with the progress it holds, but nothing of this run "
             "will be kept");
      }
      return backend;
    }
    if (outcome.verdict == Verdict::Unreadable) {
      // Most often the file belongs to another user after one run as root.
      // It is not damaged: once its permissions are mended it plays again.
      Tell(where + " cannot be read (" + outcome.reason +
           "); the file is left as it is, and this run plays without it and keeps nothing");
      return std::unique_ptr<SqlitePrefsBackend>(
          new SqlitePrefsBackend(file, nullptr, Mode::Memory, nullptr));
    }
    if (outcome.verdict != Verdict::Damaged || attempt > 0) return inMemory(outcome.reason);
    fs::path moved = MoveAside(file, ec);
    if (moved.empty()) {
      return inMemory("damaged: " + outcome.reason + "; could not move it aside: " + ec.message());
    }
    Tell(where + " was damaged (" + outcome.reason + "); moved it to " + moved.string() +
         " and started a fresh store");
  }
}

SqlitePrefsBackend::SqlitePrefsBackend(fs::path file, sqlite3* db, Mode mode,
                                       std::function<void()> committed)
    : file_(std::move(file)), db_(db), mode_(mode), committed_(std::move(committed)) {}

SqlitePrefsBackend::~SqlitePrefsBackend() {
  if (mode_ == Mode::Durable && !unsaved_.empty()) {
    // A last try: the disk may have room again by now.
    if (CommitMakingRoom(unsaved_) == SQLITE_OK) {
      if (committed_) committed_();
      Log::Write("Preference store " + file_.string() + " saved this run's progress at last");
    } else {
      Tell("Preference store " + file_.string() + " could not save " +
           std::to_string(unsaved_.size()) + " of this run's changes (" + sqlite3_errmsg(db_) +
           ")");
    }
  }
  sqlite3_finalize(put_);
  sqlite3_finalize(all_);
  sqlite3_close_v2(db_);
}

bool SqlitePrefsBackend::Prepare() {
  if (mode_ == Mode::Durable &&
      sqlite3_prepare_v3(db_, kPut, -1, SQLITE_PREPARE_PERSISTENT, &put_, nullptr) != SQLITE_OK) {
    return false;
  }
  return sqlite3_prepare_v3(db_, kAll, -1, SQLITE_PREPARE_PERSISTENT, &all_, nullptr) == SQLITE_OK;
}

std::vector<PrefEntry> SqlitePrefsBackend::LoadAll() {
  std::vector<PrefEntry> out;
  if (!all_) return out;
  int skipped = 0;
  int rc;
  while ((rc = sqlite3_step(all_)) == SQLITE_ROW) {
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(all_, 0));
    PrefEntry entry{std::string(text ? text : "", sqlite3_column_bytes(all_, 0)), {}};
    int storage = sqlite3_column_type(all_, 2);
    sqlite3_int64 type = sqlite3_column_int64(all_, 1);
    if (type == static_cast<int>(PrefValue::Type::Int) && storage == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(all_, 2);
      if (v < INT32_MIN || v > INT32_MAX) {
        ++skipped;
        continue;
      }
      entry.value = PrefValue::Int(static_cast<int32_t>(v));
    } else if (type == static_cast<int>(PrefValue::Type::Float) &&
               (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
      entry.value = PrefValue::Float(static_cast<float>(sqlite3_column_double(all_, 2)));
    } else if (type == static_cast<int>(PrefValue::Type::Float) && storage == SQLITE_NULL) {
      entry.value = PrefValue::Float(std::numeric_limits<float>::quiet_NaN());
    } else {
      ++skipped;
      continue;
    }
    out.push_back(std::move(entry));
  }
  if (rc != SQLITE_DONE) {
    Tell("Preference store " + file_.string() + " could not be read to the end (" +
         sqlite3_errmsg(db_) + ")");
  }
  sqlite3_reset(all_);
  if (skipped > 0) {
    Log::Write("Preference store " + file_.string() + ": skipped " + std::to_string(skipped) +
               " entries with unreadable values");
  }
  return out;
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

int SqlitePrefsBackend::Commit(const std::vector<PrefEntry>& entries) {
  if (entries.size() == 1) return Step(entries.front());
  int rc = Run(db_, "BEGIN IMMEDIATE");
  for (size_t n = 0; rc == SQLITE_OK && n < entries.size(); ++n) rc = Step(entries[n]);
  if (rc == SQLITE_OK) rc = Run(db_, "COMMIT");
  // A failed statement may leave the transaction open; none of it may land
  // with a later write.
  if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_)) Run(db_, "ROLLBACK");
  return rc;
}

int SqlitePrefsBackend::CommitMakingRoom(const std::vector<PrefEntry>& entries) {
  int rc = Commit(entries);
  if (!IsOutOfRoom(rc)) return rc;
  // Copying the log into the file lets it start over from its beginning, and
  // truncating it gives its space back to the disk.
  sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  return Commit(entries);
}

void SqlitePrefsBackend::Put(const PrefEntry& entry) { PutAll({entry}); }

void SqlitePrefsBackend::PutAll(const std::vector<PrefEntry>& entries) {
  if (mode_ != Mode::Durable || entries.empty()) return;
  // What failed before goes with the new entries, in the same transaction:
  // a purchase that could not be saved lands whole or not at all.
  std::vector<PrefEntry> batch = unsaved_;
  for (const PrefEntry& e : entries) SetEntry(batch, e.key, e.value);
  if (CommitMakingRoom(batch) == SQLITE_OK) {
    if (committed_) committed_();
    if (!unsaved_.empty()) {
      Log::Write("Preference store " + file_.string() + " saves again; " +
                 std::to_string(unsaved_.size()) + " held changes are saved");
    }
    unsaved_.clear();
    return;
  }
  // One line per spell of failures, and the player is told only once a run:
  // a full disk would otherwise fill the log and the screen.
  if (unsaved_.empty()) {
    std::string line = "Preference store " + file_.string() + " could not save \"" +
                       entries.front().key + "\" (" + sqlite3_errmsg(db_) +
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
    case Mode::ReadOnly:
      return file_.string() + " (read-only)";
    case Mode::Memory:
      break;
  }
  return "memory";
}

}  // namespace ts
