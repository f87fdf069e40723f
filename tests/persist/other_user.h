#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// The user "nobody", whom root's tests play as another user.
inline constexpr uid_t OtherUserId = 65534;
inline constexpr gid_t OtherGroupId = 65534;

// Runs check as a user other than the owner of the test's files and returns its result: in a
// child process as "nobody" when the tests run as root (who may write anything), else right here,
// as the test's own user is then already not the one root-owned files belong to. -1 when the
// child could not be made.
inline int RunAsAnotherUser(const std::function<int()>& check) {
  if (geteuid() != 0) return check();
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(OtherGroupId) != 0 || setuid(OtherUserId) != 0) _exit(125);
    _exit(check());
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}
