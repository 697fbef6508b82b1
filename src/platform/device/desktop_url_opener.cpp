#include "platform/device/desktop_url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <csignal>

#include "platform/core/log.h"

extern char** environ;

namespace ts {

bool OpenUrlOnDesktop(const std::string& url) {
  // Children are reaped by the system: the game never waits on a browser.
  static const bool ignoreChildren = [] {
    std::signal(SIGCHLD, SIG_IGN);
    return true;
  }();
  (void)ignoreChildren;
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Log::Notice("cannot open the link: xdg-open is not available");
    return false;
  }
  return true;
}

}  // namespace ts
