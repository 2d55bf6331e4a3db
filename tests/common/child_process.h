#pragma once

// Running part of a test in a child process, so that what it changes there (the user, the
// file-size limit) does not last in the test process.

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// Runs `body` in a child process and returns its exit code; `prepare` runs there first.
inline int InChild(const std::function<void()>& prepare, const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    prepare();
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Makes the process an ordinary user (nobody) when it runs as root, who passes every
// permission check; exits with 99 when it cannot.
inline void BecomeNobody() {
  constexpr uid_t kNobody = 65534;
  if (::geteuid() != 0) return;
  ::setgroups(0, nullptr);
  if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(99);
}
