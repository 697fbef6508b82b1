/*
 * mounted_, set by Make, decides whether Fill and Free work on a file in the tmpfs or on the
 * process's file size limit.
 */
#include "support/small_disk.h"

#include <sys/mount.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <string>

#include "support/child_process.h"

namespace ts::test {
namespace {

bool Limit(rlim_t bytes) {
  rlimit limit{};
  if (getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
  // Only the soft limit moves, so it can be raised again later; it is capped because one above the
  // hard limit is refused.
  limit.rlim_cur = std::min(bytes, limit.rlim_max);
  return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

}  // namespace

bool SmallDisk::Make(const std::filesystem::path& folder, size_t bytes) {
  folder_ = folder;
  std::filesystem::create_directories(folder);
  std::string size = "size=" + std::to_string(bytes);
  mounted_ = PrivateMounts() && mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) == 0;
  if (mounted_) return true;
  // Writing past the limit raises SIGXFSZ, which by default ends the process; ignored, the write
  // fails with an error instead.
  signal(SIGXFSZ, SIG_IGN);
  return Limit(bytes);
}

void SmallDisk::Fill() {
  if (!mounted_) {
    Limit(1);
    return;
  }
  std::ofstream filler(folder_ / "filler", std::ios::binary);
  const std::string block(4096, 'f');
  while (filler.write(block.data(), block.size())) {
  }
  std::string small(1, 'f');
  while (filler.write(small.data(), 1)) {
  }
}

void SmallDisk::Free() {
  if (!mounted_) {
    Limit(RLIM_INFINITY);
    return;
  }
  std::error_code ec;
  std::filesystem::remove(folder_ / "filler", ec);
}

}  // namespace ts::test
