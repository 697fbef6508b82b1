#pragma once
// Tests that need a process of their own: to give up root, to mount a disk
// only they see, or to be killed.

#include <functional>
#include <string>

namespace ts::test {

// Runs `body` in a forked child, so it may drop privileges or mount what it
// needs without touching this process. The body returns what went wrong
// (empty when all held; "skip: ..." when this machine cannot run it).
std::string InChild(const std::function<std::string()>& body);

// Gives the calling (forked) process a view of the mounts of its own, so what
// it mounts goes away with it and no one else sees it. Root can; other users
// where the system lets them make a user namespace.
bool PrivateMounts();

}  // namespace ts::test

// In a body run by InChild: stop with the failed condition as the report.
#define CHILD_CHECK(cond) \
  if (!(cond)) return std::string("failed: " #cond)
