/*
 * Entries sit in a sorted map, so loading returns them in key order and a repeated key keeps its
 * last value.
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
  // An empty batch counts too.
  ++writes_;
}

}  // namespace ts
