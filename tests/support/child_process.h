// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a piece of a test in a forked child, for what must not happen to the test
// process itself: being killed mid-write, running under a file-size limit, or
// giving up the superuser's rights.
#pragma once

#include <grp.h>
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

// The number of a process that has ended: a fork that exits at once.
inline pid_t EndedProcess() {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  int status = 0;
  while (pid > 0 && waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return pid;
}

// The user "nobody", whom permissions bind as they bind any ordinary user.
constexpr uid_t NOBODY = 65534;
constexpr gid_t NO_GROUP = 65534;

// In a child: the superuser becomes "nobody", as permissions do not bind the
// superuser; an ordinary user stays who he is. False when that fails.
inline bool BecomeOrdinaryUser() {
  return geteuid() != 0 ||
         (setgroups(0, nullptr) == 0 && setgid(NO_GROUP) == 0 && setuid(NOBODY) == 0);
}

}  // namespace tallimer::test
