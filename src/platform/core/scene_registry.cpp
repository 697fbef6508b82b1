/*
 * Keeps scene builders in a vector whose positions are the build indexes, found by linear search.
 */
#include "platform/core/scene_registry.h"

namespace ts {

void SceneRegistry::Add(std::string name, Builder build) {
  for (auto& e : entries_)
    if (e.name == name) {
      e.build = std::move(build);
      return;
    }
  entries_.push_back({std::move(name), std::move(build)});
}

// The pointer leads into entries_, so an Add that grows the vector invalidates it.
const SceneRegistry::Entry* SceneRegistry::Find(std::string_view name) const {
  for (auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

const SceneRegistry::Entry* SceneRegistry::At(int buildIndex) const {
  // IndexOf's -1 for an unknown name ends here as null.
  if (buildIndex < 0 || buildIndex >= Count()) return nullptr;
  return &entries_[static_cast<size_t>(buildIndex)];
}

int SceneRegistry::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace ts
