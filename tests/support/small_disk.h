#pragma once
// A disk of a few hundred kilobytes for the store, in a forked child: a tmpfs
// where one can be mounted, otherwise a limit on the size of every file the
// child writes (RLIMIT_FSIZE), which SQLite meets just as it meets a full disk.

#include <cstddef>
#include <filesystem>

namespace ts::test {

class SmallDisk {
 public:
  // Makes `folder` a disk of `bytes`; false when neither way works here.
  bool Make(const std::filesystem::path& folder, size_t bytes);
  // Takes all the room that is left.
  void Fill();
  // Gives the room back.
  void Free();

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
};

}  // namespace ts::test
