// Runs a piece of a test in a forked child, for what must not happen to the test
// process itself: being killed mid-write, or running under a file-size limit.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

namespace tallimer::test {

// The child's exit code, or minus the number of the signal that ended it; -1000
// when no child could be started. The child ends with _exit: no test machinery
// of the parent runs twice.
inline int RunInChild(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid < 0) return -1000;
  if (pid == 0) _exit(body());
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1000;
  }
  if (WIFSIGNALED(status)) return -WTERMSIG(status);
  return WEXITSTATUS(status);
}

}  // namespace tallimer::test
