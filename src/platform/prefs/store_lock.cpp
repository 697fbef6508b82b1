#include "platform/prefs/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ts {

StoreLock::~StoreLock() {
  if (fd_ >= 0) close(fd_);
}

std::filesystem::path StoreLock::FileFor(const std::filesystem::path& store) {
  return std::filesystem::path(store.string() + ".lock");
}

StoreLock::State StoreLock::Take(const std::filesystem::path& store) {
  if (state_ == State::Ours) return state_;
  const std::string file = FileFor(store).string();
  // Close-on-exec: a browser or a link opener started by the game must not
  // keep the store locked after the game is gone.
  int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A lock file the player may only read still takes a lock.
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
    fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    state_ = errno == ENOSPC || errno == EDQUOT ? State::NoRoom : State::None;
    reason_ = std::strerror(errno);
    return state_;
  }
  int taken;
  do {
    taken = flock(fd, LOCK_EX | LOCK_NB);
  } while (taken != 0 && errno == EINTR);
  if (taken == 0) {
    fd_ = fd;
    reason_.clear();
    return state_ = State::Ours;
  }
  const int error = errno;
  if (error == EWOULDBLOCK) {
    close(fd);
    reason_ = "another copy of the game has it open";
    return state_ = State::Theirs;
  }
  // A file system that keeps no locks at all (some network shares): the
  // store is written as it would be without one.
  fd_ = fd;
  reason_ = std::string("the file system keeps no locks: ") + std::strerror(error);
  return state_ = State::Ours;
}

}  // namespace ts
