#include "platform/qt/quit_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace quorla {

namespace {

volatile sig_atomic_t gArrived = 0;
volatile sig_atomic_t gLastSignal = 0;  // kept, unlike gArrived, for the end
int gPipe[2] = {-1, -1};
bool gInstalled = false;

void OnSignal(int signal) {
  gArrived = 1;
  gLastSignal = signal;
  const int saved = errno;
  const char byte = 1;
  // A full pipe already holds a wake-up; dropping this one loses nothing.
  [[maybe_unused]] const ssize_t n = write(gPipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

void InstallQuitHandlers() {
  if (gInstalled) return;
  gInstalled = true;
  if (pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) gPipe[0] = gPipe[1] = -1;
  struct sigaction a {};
  a.sa_handler = OnSignal;
  sigemptyset(&a.sa_mask);
  a.sa_flags = SA_RESTART;
  for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &a, nullptr);
}

int QuitSignalFd() {
  return gPipe[0];
}

bool TakeQuitSignal() {
  char bytes[64];
  if (gPipe[0] >= 0)
    while (read(gPipe[0], bytes, sizeof bytes) > 0) {
    }
  const bool arrived = gArrived != 0;
  gArrived = 0;
  return arrived;
}

bool QuitSignalPending() {
  return gArrived != 0;
}

void EndByQuitSignal() {
  const int signal = gLastSignal;
  if (!signal) return;
  struct sigaction a {};
  a.sa_handler = SIG_DFL;
  sigemptyset(&a.sa_mask);
  sigaction(signal, &a, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal);
  _exit(128 + signal);  // not reached: the default action of these signals ends the process
}

}  // namespace quorla
