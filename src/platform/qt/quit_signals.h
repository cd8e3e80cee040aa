// SIGTERM, SIGINT and SIGHUP as a request to close: an idle watcher, xscreensaver or
// the end of the session sends them, and what the program changed (the X server's
// blanking, the pointer) has to be given back before it ends. The handler only notes
// the signal and writes to a pipe; the close itself runs on the program's own thread,
// woken by the pipe (a poll, or a socket notifier on the Qt event loop).
#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace quorla {

// Installs the handlers; later calls do nothing.
void InstallQuitHandlers();

// The read end of the handlers' pipe, to wait on; -1 before InstallQuitHandlers or
// when there is no pipe (the signals are still noted for TakeQuitSignal).
int QuitSignalFd();

// Empties the pipe; true when a signal has arrived since the last call.
bool TakeQuitSignal();
// A signal has arrived since the last TakeQuitSignal: a look at a flag, no read.
bool QuitSignalPending();

// Once everything is given back: when one of the signals has arrived, ends the process
// by it, as its default action would have, so that whoever sent it sees the process
// ended by the signal (an xscreensaver daemon logs an exit status after SIGTERM as an
// abnormal end). Returns when none has arrived.
void EndByQuitSignal();

// The same on the Qt event loop.
class QuitSignals {
 public:
  // Calls onQuit from the event loop for each signal that arrives while this object
  // lives; one that arrived since the handlers were installed is delivered once the
  // loop runs. Installs them if need be.
  explicit QuitSignals(std::function<void()> onQuit);
  ~QuitSignals();

  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

 private:
  std::function<void()> onQuit_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace quorla
