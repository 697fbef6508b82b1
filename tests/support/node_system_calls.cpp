// The web build's test programs run under node, whose C library declares these
// Linux calls but has no body for them. The tests that lean on them (private
// mounts, a child that dies with its parent) are left out under node; these
// bodies only let the programs link, and say "not here" if one is ever called.

#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>

#include <cerrno>

extern "C" {

int mount(const char*, const char*, const char*, unsigned long, const void*) {
  errno = ENOSYS;
  return -1;
}

int unshare(int) {
  errno = ENOSYS;
  return -1;
}

int prctl(int, ...) {
  errno = ENOSYS;
  return -1;
}
}
