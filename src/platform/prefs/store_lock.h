#pragma once
// Which copy of the game may write the preference store: the one holding the
// lock on a small file beside it ("<store>.lock"). The lock is the system's
// (flock), so it goes with the process however that ends, a kill -9 or a
// power cut included, and a store is never left locked by a copy that is gone.
// The lock file itself holds nothing and is never removed.

#include <filesystem>
#include <string>

namespace ts {

class StoreLock {
 public:
  enum class State {
    Ours,    // this copy holds the lock until it ends
    Theirs,  // another running copy holds it
    NoRoom,  // the lock file cannot be made for want of room; try again later
    None,    // no lock file can be opened here (a read-only folder or file system)
  };

  StoreLock() = default;
  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  static std::filesystem::path FileFor(const std::filesystem::path& store);

  // Tries to take the lock of `store` without waiting; once Ours it stays so.
  State Take(const std::filesystem::path& store);
  State Current() const { return state_; }
  // Why the lock is not Ours, for messages.
  const std::string& Reason() const { return reason_; }

 private:
  int fd_ = -1;
  State state_ = State::None;
  std::string reason_;
};

}  // namespace ts
