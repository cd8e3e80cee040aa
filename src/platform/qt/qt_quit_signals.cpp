// The quit signals on the Qt event loop.
#include <QSocketNotifier>

#include "platform/qt/quit_signals.h"

namespace quorla {

QuitSignals::QuitSignals(std::function<void()> onQuit) : onQuit_(std::move(onQuit)) {
  InstallQuitHandlers();
  const int fd = QuitSignalFd();
  if (fd < 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
    if (TakeQuitSignal() && onQuit_) onQuit_();
  });
}

// The handlers stay: a signal that arrives after this is held for the next object, or
// goes unanswered while the program ends anyway.
QuitSignals::~QuitSignals() = default;

}  // namespace quorla
