/*
 * Serves the store from two maps, one for values and one for recordings, so the same key can be in
 * both without a clash. Each write call, single or batch, adds one to a shared counter.
 */
#include "platform/prefs/memory_prefs_backend.h"

namespace ts {

std::vector<PrefEntry> MemoryPrefsBackend::LoadAll() {
  std::vector<PrefEntry> out;
  for (auto& [k, v] : entries_) out.push_back({k, v});
  return out;
}

void MemoryPrefsBackend::Put(const PrefEntry& entry) {
  entries_[entry.key] = entry.value;
  ++writes_;
}

void MemoryPrefsBackend::PutAll(const std::vector<PrefEntry>& entries) {
  for (const PrefEntry& e : entries) entries_[e.key] = e.value;
  ++writes_;
}

std::string MemoryPrefsBackend::LoadRecording(std::string_view key) {
  auto it = recordings_.find(key);
  return it == recordings_.end() ? std::string() : it->second;
}

void MemoryPrefsBackend::PutWithRecordings(const std::vector<PrefEntry>& entries,
                                           const std::vector<RecordingEntry>& recordings) {
  for (const PrefEntry& e : entries) entries_[e.key] = e.value;
  for (const RecordingEntry& r : recordings) {
    if (r.bytes.empty())
      recordings_.erase(r.key);
    else
      recordings_[r.key] = r.bytes;
  }
  // Counts even when both lists are empty, where the SQLite backend returns without a commit.
  ++writes_;
}

}  // namespace ts
