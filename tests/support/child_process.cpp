#include "support/child_process.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace ts::test {

// Runs `body` in a forked child, so it may drop privileges or mount what it
// needs without touching this process. The body returns what went wrong
// (empty when all held; "skip: ..." when this machine cannot run it).
std::string InChild(const std::function<std::string()>& body) {
  int report[2];
  if (pipe(report) != 0) return "no pipe";
  pid_t pid = fork();
  if (pid < 0) {
    close(report[0]);
    close(report[1]);
    return "no child process (fork failed)";
  }
  if (pid == 0) {
    close(report[0]);
    std::string result = body();
    ssize_t written = write(report[1], result.data(), result.size());
    _exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
  }
  close(report[1]);
  std::string result;
  char buffer[512];
  for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) result.append(buffer, n);
  close(report[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) return "the child died of signal " + std::to_string(WTERMSIG(status));
  return result;
}

// Gives the calling (forked) process a view of the mounts of its own, so what
// it mounts goes away with it and no one else sees it. Root can; other users
// where the system lets them make a user namespace.
bool PrivateMounts() {
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  if (uid == 0) {
    if (unshare(CLONE_NEWNS) != 0) return false;
  } else {
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    auto put = [](const char* file, const std::string& text) {
      std::ofstream out(file);
      out << text;
      out.close();
      return !out.fail();
    };
    if (!put("/proc/self/setgroups", "deny") ||
        !put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
      return false;
    }
  }
  return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

}  // namespace ts::test
