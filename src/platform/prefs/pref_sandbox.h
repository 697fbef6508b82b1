#pragma once
// Play that keeps nothing: while a PrefSandbox lives, the store's writes
// (values and recordings) are held in memory, and reads see them, but nothing
// reaches the backend; when it ends they are forgotten and the store reads as
// it did before. Value keys the caller lets through (`keep`) are written as
// always.
//
//   {
//     PrefSandbox trial(Prefs(), [](std::string_view key) { return IsSetting(key); });
//     Prefs().SetInt(levelKey, 0);   // seen while the sandbox lives, then gone
//   }
//
// A sandbox begun while another lives joins it; the outermost one decides
// which keys go through and forgets the held writes when it ends.

#include <functional>
#include <string_view>

namespace ts {

class PrefStore;

class PrefSandbox {
 public:
  using Keep = std::function<bool(std::string_view key)>;

  PrefSandbox(PrefStore& store, Keep keep);
  ~PrefSandbox();
  PrefSandbox(const PrefSandbox&) = delete;
  PrefSandbox& operator=(const PrefSandbox&) = delete;

 private:
  PrefStore& store_;
};

}  // namespace ts
