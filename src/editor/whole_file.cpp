/*
 * Runs open, write, fsync, close and rename in that order. A failure in any of them goes through
 * the local `fail`, which fills `error`, removes the part file and returns false.
 */
#include "editor/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ts {

namespace fs = std::filesystem;

bool WriteWholeFile(const fs::path& file, std::string_view text, std::string& error) {
  // The part file lies in the target's own folder, and the process id keeps two processes from
  // writing to the same one.
  const fs::path part = file.string() + ".part-" + std::to_string(::getpid());
  auto fail = [&](const char* what, int code) {
    error = "cannot " + std::string(what) + " " + file.string() + " (" + std::strerror(code) + ")";
    std::error_code ignored;
    fs::remove(part, ignored);
    return false;
  };
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("write", errno);
  // A write may take fewer bytes than asked: if 6 of 10 go out, the next call starts at byte 6.
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // errno is saved before close can change it; a write of 0 bytes sets none, so it is reported
      // as a full disk.
      const int code = n < 0 ? errno : ENOSPC;
      ::close(fd);
      return fail("write", code);
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    const int code = errno;
    ::close(fd);
    return fail("write", code);
  }
  if (::close(fd) != 0) return fail("write", errno);
  if (::rename(part.c_str(), file.c_str()) != 0) return fail("replace", errno);
  // The rename itself onto the disk too; where the folder cannot be synced
  // (some file systems), the file is still whole.
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace ts
