#include "platform/qt/qt_launcher.h"

#include <QGuiApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/qt_icon.h"
#include "platform/qt/qt_monitors.h"
#include "platform/qt/qt_saver.h"
#include "platform/qt/qt_scale.h"
#include "platform/qt/qt_settings_store.h"
#include "platform/qt/quit_signals.h"
#include "platform/qt/x11_present.h"
#include "platform/qt/x11_preview.h"
#include "platform/qt/x11_windows.h"

#include <xcb/xcb.h>

namespace quorla {

namespace {

// Every window of ours is an X11 window: the grabs, the pointer, the single-saver
// selection and the shared-memory present are X11's. So with an X display (XWayland
// under a Wayland compositor too) the X11 platform, even where Qt would pick Wayland;
// without one, one line that says so instead of Qt's abort. A platform the caller
// chose other than Wayland (offscreen, for tests) is theirs to judge.
void RequireDisplay() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland")) return;
  const QByteArray display = qgetenv("DISPLAY");
  if (display.isEmpty()) {
    std::fprintf(
        stderr, "quorla: no display to show on (DISPLAY is not set%s)\n",
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "" : "; under Wayland it needs XWayland");
    std::exit(1);
  }
  if (!x11::CanOpenDisplay()) {
    std::fprintf(stderr, "quorla: no display to show on (cannot open display %s)\n",
                 display.constData());
    std::exit(1);
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
}

}  // namespace

QGuiApplication& QtLauncherPlatform::App() {
  if (!app_) {
    RequireDisplay();
    app_ = NewApplication(qtArgc_, qtArgv_);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setWindowIcon(ProgramIcon());
  }
  return *app_;
}

uintptr_t QtLauncherPlatform::FindWindowByCaption(std::string_view caption) {
  App();
  return x11::FindWindowByCaption(x11::QtDisplay(), caption);
}

void QtLauncherPlatform::BringWindowToTop(uintptr_t window) {
  App();
  x11::RaiseWindow(x11::QtDisplay(), window);
}

void QtLauncherPlatform::SetForegroundWindow(uintptr_t window) {
  App();
  x11::ActivateWindow(x11::QtDisplay(), window);
}

void QtLauncherPlatform::RunPreview(std::optional<uint32_t> host) {
  // The toolkit only to know the host's screen, and only once the host is found.
  status_ = RunX11Preview(host, [this](int x, int y) {
    App();
    QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
    // A preview's host is small: its scale is the display's DPI's.
    return ScreenScale(screen ? screen : QGuiApplication::primaryScreen(), 0, 0);
  });
}

bool QtLauncherPlatform::ClaimSaver() {
  App();
  x11::Display* d = x11::QtDisplay();
  // Under Wayland there is no X server to hold the claim, as no caption is found.
  return !d || x11::ClaimSelection(d, "QUORLA_SAVER");
}

void QtLauncherPlatform::RunSaver() {
  InstallQuitHandlers();  // no signal lost while the toolkit starts
  App();
  QtSettingsStore store;
  // One game per monitor: this one on the primary, a follower process on each other.
  const std::vector<Rect> monitors = DisplayMonitors();
  QtSaver saver(store, monitors.size() > 1 ? monitors.front() : Rect{});
  Followers followers(saver.Logic(), monitors);
  saver.WatchScreens([&followers] {
    const std::vector<Rect> now = DisplayMonitors();
    followers.Cover(now);
    return now.front();
  });
  QuitSignals quit([&saver] { saver.Close(); });
  saver.Run();
  followers.EndAll();
  // Everything outside the process is given back by now: the server carries out what
  // was sent before the connection closes, so it is sent, not waited for (the server
  // may be busy repainting what the window covered). What is left is the process's
  // own memory and the toolkit's, which the process's end frees at once.
  if (xcb_connection_t* c = x11::QtConnection()) xcb_flush(c);
  std::fflush(nullptr);
  EndByQuitSignal();
  std::_Exit(0);
}

int QtLauncherPlatform::RunFollower(std::string_view args) {
  const std::optional<FollowerArgs> a = ParseFollowerArgs(args);
  if (!a) return 2;
  InstallQuitHandlers();
  App();
  QtSettingsStore store;
  return RunSaverAsFollower(store, a->monitor);
}

}  // namespace quorla
