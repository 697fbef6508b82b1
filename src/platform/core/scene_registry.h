#pragma once
// The scenes the game can load: builders by name, in build order. The order is
// written down in one table (src/scenes), never by static initialisers.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ts {

class Scene;

class SceneRegistry {
 public:
  using Builder = std::function<void(Scene&)>;
  struct Entry {
    std::string name;
    Builder build;
  };

  // Appends a scene; its build index is its position. A second entry with the
  // same name replaces the builder and keeps the index.
  void Add(std::string name, Builder build);
  const Entry* Find(std::string_view name) const;
  const Entry* At(int buildIndex) const;
  int IndexOf(std::string_view name) const;
  int Count() const { return static_cast<int>(entries_.size()); }
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace ts
