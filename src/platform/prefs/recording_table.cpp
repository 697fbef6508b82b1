/*
 * Reads, writes and drops recordings through three prepared statements that are kept and reused,
 * each bound, stepped and then reset by Done. Prepare has to come first: without its statement
 * Read gives empty bytes and Write returns SQLITE_MISUSE.
 */
#include "platform/prefs/recording_table.h"

#include <sqlite3.h>

namespace ts {

namespace {

// The reset ends the statement's hold on the database, and clearing the bindings drops its
// pointers to the caller's bytes, which SQLITE_STATIC bound without a copy.
int Done(sqlite3_stmt* stmt, int rc) {
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

bool RecordingTable::Prepare(sqlite3* db) {
  auto prepare = [db](const char* sql, sqlite3_stmt** stmt) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) == SQLITE_OK;
  };
  return prepare("SELECT bytes FROM recordings WHERE key = ?1", &get_) &&
         prepare(
             "INSERT INTO recordings(key, bytes) VALUES(?1, ?2) "
             "ON CONFLICT(key) DO UPDATE SET bytes = excluded.bytes",
             &put_) &&
         prepare("DELETE FROM recordings WHERE key = ?1", &drop_);
}

RecordingTable::~RecordingTable() {
  // Finalizing null does nothing, so a table whose Prepare stopped part way is freed the same way.
  sqlite3_finalize(get_);
  sqlite3_finalize(put_);
  sqlite3_finalize(drop_);
}

std::string RecordingTable::Read(std::string_view key) {
  if (!get_) return {};
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  std::string bytes;
  if (sqlite3_step(get_) == SQLITE_ROW) {
    // SQLite owns this memory only until the statement is reset, so the bytes are copied before
    // Done.
    const void* data = sqlite3_column_blob(get_, 0);
    const int size = sqlite3_column_bytes(get_, 0);
    if (data && size > 0) bytes.assign(static_cast<const char*>(data), static_cast<size_t>(size));
  }
  Done(get_, SQLITE_DONE);
  return bytes;
}

int RecordingTable::Write(const RecordingEntry& entry) {
  if (!put_) return SQLITE_MISUSE;
  const int keySize = static_cast<int>(entry.key.size());
  if (entry.bytes.empty()) {
    sqlite3_bind_text(drop_, 1, entry.key.data(), keySize, SQLITE_STATIC);
    return Done(drop_, sqlite3_step(drop_));
  }
  sqlite3_bind_text(put_, 1, entry.key.data(), keySize, SQLITE_STATIC);
  sqlite3_bind_blob(put_, 2, entry.bytes.data(), static_cast<int>(entry.bytes.size()),
                    SQLITE_STATIC);
  return Done(put_, sqlite3_step(put_));
}

}  // namespace ts
