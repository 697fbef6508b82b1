#pragma once
// Keeps preference entries in memory only: for rule tests and throwaway runs.

#include <map>

#include "platform/prefs/prefs_backend.h"

namespace ts {

class MemoryPrefsBackend final : public PrefsBackend {
 public:
  std::vector<PrefEntry> LoadAll() override;
  void Put(const PrefEntry& entry) override;
  void PutAll(const std::vector<PrefEntry>& entries) override;
  std::string Describe() const override { return "memory"; }
  std::string LoadRecording(std::string_view key) override;
  void PutWithRecordings(const std::vector<PrefEntry>& entries,
                         const std::vector<RecordingEntry>& recordings) override;
  // Committed writes: a Put or a whole PutAll counts one.
  size_t Writes() const { return writes_; }

 private:
  std::map<std::string, PrefValue> entries_;
  std::map<std::string, std::string, std::less<>> recordings_;
  size_t writes_ = 0;
};

}  // namespace ts
