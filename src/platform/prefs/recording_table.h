#pragma once
// The store file's table of recordings (the game's replays): bytes under a
// key, kept in the same file as the preferences and written in the same
// transactions as they are. Each is read when asked for, never at open.

#include <string>
#include <string_view>

#include "platform/prefs/prefs_backend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ts {

class RecordingTable {
 public:
  static constexpr const char* kName = "recordings";
  // As CREATE TABLE has it, after "CREATE TABLE ".
  static constexpr const char* kDefinition =
      "recordings(key TEXT PRIMARY KEY NOT NULL, bytes BLOB NOT NULL)";

  // On an open store; false when its statements cannot be made.
  bool Prepare(sqlite3* db);
  ~RecordingTable();

  // The recording's bytes; empty when there is none (or it cannot be read).
  std::string Read(std::string_view key);
  // Writes one (or, with no bytes, drops it) inside the caller's
  // transaction: SQLITE_OK or the error.
  int Write(const RecordingEntry& entry);

 private:
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* drop_ = nullptr;
};

}  // namespace ts
