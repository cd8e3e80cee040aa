// SIGTERM, SIGINT and SIGHUP as a request to close: an idle watcher or the end of the
// session sends them, and what the program changed (the X server's blanking, the
// pointer) has to be given back before it ends. The handler only writes to a pipe;
// the call itself runs on the event loop's thread, through a socket notifier.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace quorla {

class QuitSignals : public QObject {
 public:
  // Installs the handlers (once per process) and calls onQuit from the event loop
  // for each signal that arrives while this object lives. Signals that arrived
  // before it was made are delivered once the loop runs.
  explicit QuitSignals(std::function<void()> onQuit);
  ~QuitSignals() override;

  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // Installs the handlers alone, for a caller that wants no signal lost before the
  // event loop exists; later ones are then held until a QuitSignals is made.
  static bool Install();

 private:
  std::function<void()> onQuit_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace quorla
