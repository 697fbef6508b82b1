#pragma once
// A fresh folder under the system's temp folder, removed with everything in
// it when the object goes.

#include <filesystem>

namespace ts::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace ts::test
