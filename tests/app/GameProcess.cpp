/*
 * Forks and executes the program with its output going into pipes, then reads both pipes until the
 * child's ends are closed. The same loop sends the requested signal and enforces the time limit.
 * Reading while the child runs matters, since a full pipe would block it. The child is reaped
 * last, which yields the status.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

GameProcess::Result GameProcess::run() const {
  Result r;
  int out[2], err[2];
  // Close-on-exec removes the child's spare pipe ends at exec, while the dup2 copies on 1 and 2
  // survive. A spare write end left open would keep end-of-file from arriving.
  if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return r;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    for (const auto& name : unsetEnv) ::unsetenv(name.c_str());
    for (const auto& [name, value] : setEnv) ::setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    const std::string exeText = exe.string();
    argv.push_back(const_cast<char*>(exeText.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(exeText.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  if (closedStdout) {
    ::close(out[0]);
    // poll skips negative descriptors, so -1 retires a pipe without changing the array.
    out[0] = -1;
  }
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  bool signalled = false;
  int open = closedStdout ? 1 : 2;
  while (open > 0) {
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    ::poll(fds, 2, 50);
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buffer[4096];
      const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        (i == 0 ? r.out : r.err).append(buffer, static_cast<size_t>(got));
      } else {
        ::close(fds[i].fd);
        (i == 0 ? out[0] : err[0]) = -1;
        --open;
      }
    }
    if (signalAfter > 0 && !signalled && seconds() >= signalAfter) {
      ::kill(pid, signal);
      signalled = true;
    }
    if (seconds() > hardLimit) {
      r.hung = true;
      ::kill(pid, SIGKILL);
      break;
    }
  }
  for (int fd : {out[0], err[0]})
    if (fd >= 0) ::close(fd);
  int status = 0;
  ::waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}
