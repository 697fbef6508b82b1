/*
 * Looks up one integer in the prefs table through a short-lived read-only connection; a step that
 * fails leaves the result empty.
 */
#include "support/sqlite_peek.h"

#include <sqlite3.h>

namespace ts::test {

std::optional<int> CommittedInt(const std::filesystem::path& file, const char* key) {
  sqlite3* db = nullptr;
  std::optional<int> value;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &stmt, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, key, -1, SQLITE_TRANSIENT);
      if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
    }
    sqlite3_finalize(stmt);
  }
  // Even a failed open can leave a handle to release, and closing null does nothing.
  sqlite3_close(db);
  return value;
}

}  // namespace ts::test
