#pragma once
// The preference store: 32-bit ints and floats under case-sensitive text keys.
// It never fails as the game uses it: a missing key reads 0 (or the fallback).
// Reads are served from memory; every write goes to the backend at once,
// except while a PrefTransaction lives: its writes are held and go to the
// backend together when it ends (pref_transaction.h); and while a
// PrefSandbox lives, writes are held and then forgotten (pref_sandbox.h).
//
// Each key holds one value of one type. Writing replaces value and type.
// Reading a key with the other type than it was last written with gives the
// fallback (0), as if it were missing, though HasKey still sees it: an int is
// never reinterpreted as a float or the other way round.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/prefs/prefs_backend.h"

namespace ts {

class PrefStore {
 public:
  explicit PrefStore(std::unique_ptr<PrefsBackend> backend);

  int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  bool HasKey(std::string_view key) const;

  // Recordings (replays) under keys of their own, beside the values: read
  // from the backend when asked for, empty when there is none. Writing one
  // with no bytes drops it. Like every write, held while a transaction lives.
  std::string GetRecording(std::string_view key);
  void SetRecording(std::string_view key, std::string bytes);
  // Called as the outermost transaction ends, before its writes land: what
  // the hook writes lands with them (a replay kept with the win that made it
  // the best). One hook at a time; an empty one clears it.
  void SetCommitHook(std::function<void()> hook) { commitHook_ = std::move(hook); }

  size_t Size() const { return values_.size(); }
  // For tools and tests that must know which keys a run reads: `watcher`
  // hears of every read (GetInt and HasKey as Int, GetFloat as Float) until
  // it is replaced; an empty one stops it.
  using ReadWatcher = std::function<void(std::string_view key, PrefValue::Type type)>;
  void WatchReads(ReadWatcher watcher) { watcher_ = std::move(watcher); }
  // Every value held, in no particular order (a copy of the store to play with).
  std::vector<PrefEntry> Entries() const;
  // Whether a PrefTransaction lives, so writes are being held.
  bool InTransaction() const { return depth_ > 0; }
  // Whether a PrefSandbox lives, so writes are kept from the backend.
  bool InSandbox() const { return sandbox_ != nullptr; }
  const PrefsBackend& Backend() const { return *backend_; }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  friend class PrefTransaction;
  friend class PrefSandbox;
  const PrefValue* Lookup(std::string_view key) const;
  void Put(std::string_view key, PrefValue value);
  void BeginTransaction();
  void EndTransaction();
  // Hands what is held to the backend, as one.
  void EndHeld();
  void BeginSandbox(std::function<bool(std::string_view)> keep);
  void EndSandbox();

  std::unique_ptr<PrefsBackend> backend_;
  std::unordered_map<std::string, PrefValue, Hash, std::equal_to<>> values_;
  int depth_ = 0;
  std::vector<PrefEntry> held_;  // one entry per key, the latest value
  ReadWatcher watcher_;
  std::vector<RecordingEntry> heldRecordings_;
  std::function<void()> commitHook_;
  // While a sandbox lives: the writes it holds back, over the values above.
  struct Sandbox {
    std::unordered_map<std::string, PrefValue, Hash, std::equal_to<>> values;
    std::vector<RecordingEntry> recordings;
    std::function<bool(std::string_view)> keep;
    int depth = 1;
  };
  std::unique_ptr<Sandbox> sandbox_;
};

}  // namespace ts
