#pragma once
// Where the preference store keeps its entries between runs.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ts {

struct PrefValue {
  enum class Type : int { Int = 0, Float = 1 };
  Type type = Type::Int;
  int32_t i = 0;
  float f = 0;

  static PrefValue Int(int32_t v) { return {Type::Int, v, 0}; }
  static PrefValue Float(float v) { return {Type::Float, 0, v}; }
  friend bool operator==(const PrefValue&, const PrefValue&) = default;
};

struct PrefEntry {
  std::string key;
  PrefValue value;
};

// Sets `key` in a list that holds each key once, keeping the first place of
// a key written again.
inline void SetEntry(std::vector<PrefEntry>& entries, std::string_view key, PrefValue value) {
  for (PrefEntry& e : entries) {
    if (e.key == key) {
      e.value = value;
      return;
    }
  }
  entries.push_back({std::string(key), value});
}

// A recording kept beside the entries (a replay of a level): bytes under a
// key. Written with no bytes, it is dropped.
struct RecordingEntry {
  std::string key;
  std::string bytes;
};

class PrefsBackend {
 public:
  virtual ~PrefsBackend() = default;
  // Every stored entry, read once when the store opens.
  virtual std::vector<PrefEntry> LoadAll() = 0;
  // Stores one entry durably before returning.
  virtual void Put(const PrefEntry& entry) = 0;
  // Stores the entries as one before returning: after a crash either all of
  // them are there or none.
  virtual void PutAll(const std::vector<PrefEntry>& entries) = 0;
  // For messages: "memory" or the file's path.
  virtual std::string Describe() const = 0;

  // Recordings are large and read seldom: each is read when asked for, not
  // at open. Empty when there is none; a backend without room for them keeps
  // none.
  virtual std::string LoadRecording(std::string_view /*key*/) { return {}; }
  // The entries and the recordings land as one, as PutAll. A recording that
  // cannot be written never keeps the entries from landing: it is left out.
  virtual void PutWithRecordings(const std::vector<PrefEntry>& entries,
                                 const std::vector<RecordingEntry>& /*recordings*/) {
    if (!entries.empty()) PutAll(entries);
  }
};

}  // namespace ts
