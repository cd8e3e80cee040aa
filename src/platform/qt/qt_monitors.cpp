#include "platform/qt/qt_monitors.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <algorithm>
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
  // The outputs of this X screen; another X screen's are its follower's to count.
  if (heads.empty() && primary)
    for (const QScreen* s : primary->virtualSiblings()) heads.push_back(ToRect(s->geometry()));
  return MonitorsToCover(heads, first);
}

Followers::Followers(SaverWindow& leader, const std::vector<Rect>& monitors) : leader_(leader) {
  Start(monitors);
}

void Followers::Cover(const std::vector<Rect>& monitors) {
  std::vector<Rect> covered, others;
  for (const Follower& f : followers_)
    if (f.display.empty()) covered.push_back(f.monitor);
  if (monitors.size() > 1) others.assign(monitors.begin() + 1, monitors.end());
  if (others == covered) return;
  EndAll();
  Start(monitors);
}

void Followers::Start(const std::vector<Rect>& monitors) {
  for (size_t i = 1; i < monitors.size(); ++i) {
    followers_.push_back({monitors[i], nullptr, false, {}});
    Launch(followers_.size() - 1);
  }
  // Every further X screen, the whole of it, by a follower that has it as its display.
  for (const x11::OtherScreen& s : x11::OtherScreens(x11::QtDisplay())) {
    followers_.push_back({s.size, nullptr, false, s.display});
    Launch(followers_.size() - 1);
  }
}

void Followers::Launch(size_t i) {
  Follower& f = followers_[i];
  if (f.process) {
    // Ended already; it goes once its own signal is done with it.
    f.process->disconnect();
    f.process.release()->deleteLater();
  }
  auto p = std::make_unique<QProcess>();
  p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QProcess* raw = p.get();
  SaverWindow& leader = leader_;
  // Read inside the leader's pumps, like its own window's input.
  QObject::connect(raw, &QProcess::readyReadStandardOutput, [raw, &leader] {
    for (const char c : raw->readAllStandardOutput()) DeliverFollowerInput(leader, c);
  });
  QObject::connect(raw, &QProcess::finished, [this, i] { Ended(i); });
  QObject::connect(raw, &QProcess::errorOccurred, [this, i](QProcess::ProcessError e) {
    if (e == QProcess::FailedToStart) Ended(i);
  });
  if (!f.display.empty()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", QString::fromStdString(f.display));
    p->setProcessEnvironment(env);
  }
  const std::string line = FollowerCommandLine({f.monitor, 0});
  const std::string args = line.substr(kFollowerSwitch.size() + 1);
  f.process = std::move(p);
  raw->start(QCoreApplication::applicationFilePath(),
             {QString::fromUtf8(kFollowerSwitch.data(), qsizetype(kFollowerSwitch.size())),
              QString::fromStdString(args)});
}

// A follower ends only when the leader ends it: any other end (killed, crashed, never
// started) leaves its monitor showing the desktop. Started again once; a second end
// ends the whole saver, which then covers nothing it cannot.
void Followers::Ended(size_t i) {
  if (i >= followers_.size()) return;
  Follower& f = followers_[i];
  if (!f.restarted) {
    f.restarted = true;
    Launch(i);
    return;
  }
  leader_.AskToClose();
}

void Followers::EndAll() {
  // Standard input closed is the signal to end, to all at once.
  for (Follower& f : followers_) {
    if (!f.process) continue;
    f.process->disconnect();
    f.process->closeWriteChannel();
  }
  // One deadline for all of them: one that hangs (stopped, say) delays the end by a
  // second at most, its window still up, and is killed then.
  const QDeadlineTimer deadline(1000);
  for (Follower& f : followers_)
    if (f.process && f.process->state() != QProcess::NotRunning)
      f.process->waitForFinished(int(std::max<qint64>(deadline.remainingTime(), 0)));
  for (Follower& f : followers_) {
    if (!f.process || f.process->state() == QProcess::NotRunning) continue;
    f.process->kill();
    f.process->waitForFinished(500);
  }
  followers_.clear();
}

int RunSaverAsFollower(SettingsStore& store, const Rect& monitor) {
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
