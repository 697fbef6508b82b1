#pragma once
// A copy of the test's own process that writes what a running game would and
// stops where it is told to: the test goes on once the copy is there, then
// ends it as a crash or the system would (killed), or lets it end.

#include <sys/types.h>

#include <functional>

namespace ts::test {

class HeldChild {
 public:
  // Forks a copy that runs `body`. In it, `hold()` tells the test the copy got
  // there and waits to be killed; a body that returns tells the test and ends
  // the copy (exit 0). Returns once the test has been told (or the copy died).
  explicit HeldChild(const std::function<void(const std::function<void()>& hold)>& body);
  ~HeldChild();
  HeldChild(const HeldChild&) = delete;
  HeldChild& operator=(const HeldChild&) = delete;

  // Whether the copy got where it tells the test.
  bool Told() const { return told_; }
  // Kills the copy; whether a signal ended it.
  bool Kill();
  // Waits for the copy to end; its exit code, -1 where a signal ended it.
  int Wait();

 private:
  pid_t pid_ = -1;
  bool told_ = false;
};

}  // namespace ts::test
