#pragma once
// A private X server for the window tests: Xvfb on the first free display
// from :90, started once per test program and stopped when it exits.

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace ts::test {

class XvfbDisplay {
 public:
  // The display name (":90"), or empty when Xvfb is not installed or fails.
  static const std::string& Start() {
    static XvfbDisplay instance;
    return instance.name_;
  }
  ~XvfbDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }

 private:
  XvfbDisplay() {
    const char* xvfb = "/usr/bin/Xvfb";
    if (!std::filesystem::exists(xvfb)) return;
    for (int n = 90; n <= 120; ++n) {
      std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
      std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
      if (std::filesystem::exists(lock) || std::filesystem::exists(socket)) continue;
      std::string display = ":" + std::to_string(n);
      pid_t pid = fork();
      if (pid == 0) {
        execl(xvfb, "Xvfb", display.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
      }
      if (pid < 0) return;
      for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) break;  // it gave up (display taken)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      if (std::filesystem::exists(socket)) {
        pid_ = pid;
        name_ = display;
        setenv("DISPLAY", display.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        return;
      }
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace ts::test
