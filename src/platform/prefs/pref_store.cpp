#include "platform/prefs/pref_store.h"

#include <cstring>

namespace ts {

PrefStore::PrefStore(std::unique_ptr<PrefsBackend> backend) : backend_(std::move(backend)) {
  for (auto& e : backend_->LoadAll()) values_[e.key] = e.value;
}

const PrefValue* PrefStore::Lookup(std::string_view key) const {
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

namespace {
bool Same(const PrefValue& a, const PrefValue& b) {
  if (a.type != b.type) return false;
  return a.type == PrefValue::Type::Int ? a.i == b.i : std::memcmp(&a.f, &b.f, sizeof a.f) == 0;
}
}  // namespace

void PrefStore::Put(std::string_view key, PrefValue value) {
  // A value the store already holds is not written again: some rules repeat
  // their write every physics step while a window is up.
  if (const PrefValue* old = Lookup(key); old && Same(*old, value)) return;
  // The backend reports its own write failures (a full disk) and keeps
  // trying; the run goes on with the new value either way, as the game expects.
  values_[std::string(key)] = value;
  if (depth_ == 0) {
    backend_->Put({std::string(key), value});
    return;
  }
  SetEntry(held_, key, value);
}

void PrefStore::BeginTransaction() { ++depth_; }

void PrefStore::EndTransaction() {
  if (depth_ == 0 || --depth_ > 0) return;
  std::vector<PrefEntry> entries = std::move(held_);
  held_.clear();
  if (!entries.empty()) backend_->PutAll(entries);
}

}  // namespace ts
