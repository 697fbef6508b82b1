#pragma once
// A private X server for the window tests: one Xvfb per test program, stopped
// when it exits. Many test programs start at once (ctest -j, a sanitizer build
// beside a normal one), so the server picks its own free display and tells us
// the number through a pipe once it accepts clients: no guessed display, no
// fixed sleep that a loaded machine can outlast. An X server resets itself
// when its last client leaves, and while it does so it refuses whoever
// connects; a test that closes a window and opens the next would meet that
// on a loaded machine, so the server is told never to reset.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace ts::test {

class XvfbDisplay {
 public:
  static constexpr const char* kScreen = "1600x1000x24";

  // The display name (":93"), or empty when Xvfb is not installed or fails.
  // A server of that screen size (WxHxDEPTH) is started once and made the
  // display that windows open on from now on.
  static const std::string& Start(const std::string& screen = kScreen) {
    static std::map<std::string, std::unique_ptr<XvfbDisplay>> servers;
    std::unique_ptr<XvfbDisplay>& server = servers[screen];
    if (!server) server.reset(new XvfbDisplay(screen));
    if (!server->name_.empty()) setenv("DISPLAY", server->name_.c_str(), 1);
    return server->name_;
  }
  ~XvfbDisplay() { Stop(); }
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

 private:
  // A server busy with other tests can take long to come up; a minute is
  // far more than it ever needs and still ends a test that would hang.
  static constexpr int kReadyTimeoutMs = 60000;

  explicit XvfbDisplay(const std::string& screen) {
    const char* xvfb = "/usr/bin/Xvfb";
    if (!std::filesystem::exists(xvfb)) return;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    const pid_t parent = getpid();
    pid_t pid = fork();
    if (pid == 0) {
      // The server goes with the test program, even when it crashes.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (getppid() != parent) _exit(127);
      close(fds[0]);
      int out = fcntl(fds[1], F_DUPFD, 3);  // a copy without close-on-exec
      if (out < 0) _exit(127);
      std::string fd = std::to_string(out);
      execl(xvfb, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
            "tcp", "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
      close(fds[0]);
      return;
    }
    pid_ = pid;
    std::string number = ReadDisplayNumber(fds[0]);
    close(fds[0]);
    if (number.empty()) {
      Stop();
      return;
    }
    name_ = ":" + number;
    setenv("DISPLAY", name_.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
  }

  // The server writes "N\n" when it is ready; end of file means it gave up.
  static std::string ReadDisplayNumber(int fd) {
    std::string text;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReadyTimeoutMs);
    while (text.find('\n') == std::string::npos) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return {};
      pollfd p{fd, POLLIN, 0};
      int ready = poll(&p, 1, static_cast<int>(left.count()));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return {};
      char buf[16];
      ssize_t n = read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return {};
      text.append(buf, static_cast<size_t>(n));
    }
    text.erase(text.find('\n'));
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return {};
    return text;
  }

  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
  }

  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace ts::test
