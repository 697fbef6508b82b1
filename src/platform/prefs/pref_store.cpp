/*
 * Answers value reads from memory, a living sandbox's held writes first and the lasting values
 * after them; recordings come from the sandbox, then the held list, then the backend. A write
 * stops in the sandbox unless `keep` lets its key through. Otherwise it goes to the backend at
 * once or waits in the held lists until the outermost EndTransaction passes them on through
 * EndHeld. Depth counters let nested scopes join the outer one.
 */
#include "platform/prefs/pref_store.h"

#include <cstring>

namespace ts {

PrefStore::PrefStore(std::unique_ptr<PrefsBackend> backend) : backend_(std::move(backend)) {
  for (auto& e : backend_->LoadAll()) values_[e.key] = e.value;
}

// The pointer leads into a map and is good only while its entry lives: ending the sandbox frees
// the held ones.
const PrefValue* PrefStore::Lookup(std::string_view key) const {
  if (sandbox_) {
    auto held = sandbox_->values.find(key);
    if (held != sandbox_->values.end()) return &held->second;
  }
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int32_t PrefStore::GetInt(std::string_view key, int32_t fallback) const {
  if (watcher_) watcher_(key, PrefValue::Type::Int);
  const PrefValue* v = Lookup(key);
  return v && v->type == PrefValue::Type::Int ? v->i : fallback;
}

float PrefStore::GetFloat(std::string_view key, float fallback) const {
  if (watcher_) watcher_(key, PrefValue::Type::Float);
  const PrefValue* v = Lookup(key);
  return v && v->type == PrefValue::Type::Float ? v->f : fallback;
}

void PrefStore::SetInt(std::string_view key, int32_t value) { Put(key, PrefValue::Int(value)); }

void PrefStore::SetFloat(std::string_view key, float value) { Put(key, PrefValue::Float(value)); }

bool PrefStore::HasKey(std::string_view key) const {
  if (watcher_) watcher_(key, PrefValue::Type::Int);
  return Lookup(key) != nullptr;
}

std::vector<PrefEntry> PrefStore::Entries() const {
  std::vector<PrefEntry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_) entries.push_back({key, value});
  return entries;
}

namespace {
bool Same(const PrefValue& a, const PrefValue& b) {
  if (a.type != b.type) return false;
  // Floats are compared bit by bit: a NaN equals the same NaN and is not written again, while 0.0
  // and -0.0 differ, so a change of sign is stored.
  return a.type == PrefValue::Type::Int ? a.i == b.i : std::memcmp(&a.f, &b.f, sizeof a.f) == 0;
}
}  // namespace

void PrefStore::Put(std::string_view key, PrefValue value) {
  // A value the store already holds is not written again: some rules repeat
  // their write every physics step while a window is up.
  if (const PrefValue* old = Lookup(key); old && Same(*old, value)) return;
  // Without a `keep` function every changed value is held; calling an empty std::function would
  // throw.
  if (sandbox_ && !(sandbox_->keep && sandbox_->keep(key))) {
    sandbox_->values[std::string(key)] = value;
    return;
  }
  // The backend reports its own write failures (a full disk) and keeps
  // trying; the run goes on with the new value either way, as the game expects.
  values_[std::string(key)] = value;
  if (depth_ == 0) {
    backend_->Put({std::string(key), value});
    return;
  }
  SetEntry(held_, key, value);
}

std::string PrefStore::GetRecording(std::string_view key) {
  // A held drop has empty bytes and is returned as such, which hides the backend's old recording
  // until the drop lands.
  if (sandbox_)
    for (const RecordingEntry& r : sandbox_->recordings)
      if (r.key == key) return r.bytes;
  for (const RecordingEntry& r : heldRecordings_)
    if (r.key == key) return r.bytes;
  return backend_->LoadRecording(key);
}

void PrefStore::SetRecording(std::string_view key, std::string bytes) {
  // Play that keeps nothing keeps no recording either.
  if (sandbox_) {
    for (RecordingEntry& r : sandbox_->recordings)
      if (r.key == key) {
        r.bytes = std::move(bytes);
        return;
      }
    sandbox_->recordings.push_back({std::string(key), std::move(bytes)});
    return;
  }
  for (RecordingEntry& r : heldRecordings_)
    if (r.key == key) {
      r.bytes = std::move(bytes);
      return;
    }
  heldRecordings_.push_back({std::string(key), std::move(bytes)});
  if (depth_ == 0) EndHeld();
}

void PrefStore::BeginTransaction() { ++depth_; }

void PrefStore::EndTransaction() {
  // Only depth 1 goes on to commit: an inner end takes 2 to 1 and returns, and at 0 there is
  // nothing to end.
  if (depth_ == 0 || depth_ > 1) {
    if (depth_ > 0) --depth_;
    return;
  }
  // Still inside: what the hook writes is held with the rest.
  if (commitHook_) {
    // Runs a copy, so a hook that replaces or clears the commit hook does not destroy the function
    // being run. A transaction opened inside it goes from 1 to 2 and back, committing nothing
    // early.
    std::function<void()> hook = commitHook_;
    hook();
  }
  --depth_;
  EndHeld();
}

void PrefStore::EndHeld() {
  std::vector<PrefEntry> entries = std::move(held_);
  std::vector<RecordingEntry> recordings = std::move(heldRecordings_);
  held_.clear();
  heldRecordings_.clear();
  if (recordings.empty()) {
    if (!entries.empty()) backend_->PutAll(entries);
  } else {
    backend_->PutWithRecordings(entries, recordings);
  }
}

void PrefStore::BeginSandbox(std::function<bool(std::string_view)> keep) {
  if (sandbox_) {
    ++sandbox_->depth;
    return;
  }
  sandbox_ = std::make_unique<Sandbox>();
  sandbox_->keep = std::move(keep);
}

void PrefStore::EndSandbox() {
  if (sandbox_ && --sandbox_->depth == 0) sandbox_.reset();
}

}  // namespace ts
