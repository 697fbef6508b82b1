/*
 * The forked copy reports over a pipe with a single byte, and the constructor blocks reading it,
 * so whatever the copy wrote before the report is there when the test goes on.
 */
#include "support/held_child.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace ts::test {

namespace {

void Tell(int pipeEnd) {
  const char ok = 'w';
  if (write(pipeEnd, &ok, 1) != 1) _exit(2);
}

}  // namespace

HeldChild::HeldChild(const std::function<void(const std::function<void()>& hold)>& body) {
  int told[2];
  if (pipe(told) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    close(told[0]);
    body([&] {
      Tell(told[1]);
      for (;;) pause();
    });
    Tell(told[1]);
    // Not exit(): the test harness' teardown belongs to the parent.
    _exit(0);
  }
  // With the parent's write end still open, the read below would never end if the copy died
  // without telling.
  close(told[1]);
  char got = 0;
  told_ = pid_ > 0 && read(told[0], &got, 1) == 1;
  close(told[0]);
}

HeldChild::~HeldChild() {
  if (pid_ > 0) Kill();
}

bool HeldChild::Kill() {
  if (pid_ <= 0) return false;
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  // Forgetting the reaped pid keeps later calls and the destructor off it.
  pid_ = -1;
  return WIFSIGNALED(status);
}

int HeldChild::Wait() {
  if (pid_ <= 0) return -1;
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace ts::test
