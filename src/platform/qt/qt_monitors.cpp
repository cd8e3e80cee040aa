#include "platform/qt/qt_monitors.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <csignal>

#include "platform/qt/qt_saver.h"
#include "platform/qt/quit_signals.h"
#include "platform/qt/x11_monitors.h"

namespace quorla {

namespace {

Rect ToRect(const QRect& r) {
  return {r.x(), r.y(), r.width(), r.height()};
}

}  // namespace

std::vector<Rect> DisplayMonitors() {
  const QScreen* primary = QGuiApplication::primaryScreen();
  const Rect first = primary ? ToRect(primary->geometry()) : Rect{0, 0, 640, 480};
  std::vector<Rect> heads = x11::XineramaHeads(x11::QtDisplay());
  if (heads.empty())
    for (const QScreen* s : QGuiApplication::screens()) heads.push_back(ToRect(s->geometry()));
  return MonitorsToCover(heads, first);
}

Followers::Followers(SaverWindow& leader, const std::vector<Rect>& monitors) : leader_(leader) {
  Start(monitors);
}

void Followers::Cover(const std::vector<Rect>& monitors) {
  const std::vector<Rect> others(monitors.begin() + std::min<size_t>(1, monitors.size()),
                                 monitors.end());
  if (others == covered_) return;
  EndAll();
  Start(monitors);
}

void Followers::Start(const std::vector<Rect>& monitors) {
  SaverWindow& leader = leader_;
  const QString program = QCoreApplication::applicationFilePath();
  for (size_t i = 1; i < monitors.size(); ++i) {
    covered_.push_back(monitors[i]);
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcess* raw = p.get();
    // Read inside the leader's pumps, like its own window's input.
    QObject::connect(raw, &QProcess::readyReadStandardOutput, [raw, &leader] {
      for (const char c : raw->readAllStandardOutput()) DeliverFollowerInput(leader, c);
    });
    const std::string line = FollowerCommandLine({monitors[i], 0});
    const std::string args = line.substr(kFollowerSwitch.size() + 1);
    p->start(program, {QString::fromUtf8(kFollowerSwitch.data(), qsizetype(kFollowerSwitch.size())),
                       QString::fromStdString(args)});
    procs_.push_back(std::move(p));
  }
}

void Followers::EndAll() {
  // Standard input closed is the signal to end; all at once, then wait for each.
  for (auto& p : procs_) {
    p->disconnect();
    p->closeWriteChannel();
  }
  for (auto& p : procs_) {
    if (!p->waitForFinished(3000)) {
      p->kill();
      p->waitForFinished(1000);
    }
  }
  procs_.clear();
  covered_.clear();
}

int RunFollower(SettingsStore& store, const Rect& monitor) {
  // A leader gone mid-write must not kill us by signal: the write fails instead.
  std::signal(SIGPIPE, SIG_IGN);
  QtSaver saver(store, monitor);
  // A signal closes it as input would: the leader ends everything.
  QuitSignals quit([&saver] { saver.Close(); });
  SaverWindow& logic = saver.Logic();
  logic.FollowLeader([&logic](FollowerInput input) {
    const char c = static_cast<char>(input);
    if (write(STDOUT_FILENO, &c, 1) != 1) logic.AskToClose();
  });
  QSocketNotifier leader(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&leader, &QSocketNotifier::activated, [&] {
    char buf[64];
    if (read(STDIN_FILENO, buf, sizeof buf) > 0) return;
    leader.setEnabled(false);
    logic.AskToClose();
  });
  saver.Run();
  return 0;
}

}  // namespace quorla
