// The least any Qt6 full-screen window costs, to measure quorla /s against: Qt's
// GUI libraries, a QGuiApplication on xcb, a frameless full-screen QWindow shown
// and, at its first expose, filled by the server with one colour (no pixels of ours
// are sent, so the fill is the only frame). A key destroys the window and ends the
// process at once, as the saver does.
//   quorla-qt-floor      (under X; frame_cost.sh times it with the probe)
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include <xcb/xcb.h>

namespace {

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

class FloorWindow : public QWindow {
 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::Expose && isExposed() && !shown_) {
      shown_ = true;
      if (xcb_connection_t* c = Connection()) {
        const auto w = static_cast<xcb_window_t>(winId());
        const uint32_t white = 0xFFFFFF;
        xcb_change_window_attributes(c, w, XCB_CW_BACK_PIXEL, &white);
        xcb_clear_area(c, 0, w, 0, 0, 0, 0);
        xcb_flush(c);
      }
    } else if (e->type() == QEvent::KeyPress) {
      destroy();
      if (xcb_connection_t* c = Connection()) xcb_flush(c);
      std::fflush(nullptr);
      std::_Exit(0);
    }
    return QWindow::event(e);
  }

 private:
  bool shown_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  // As the saver starts Qt: xcb, device pixels.
  qputenv("QT_QPA_PLATFORM", "xcb");
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QGuiApplication app(argc, argv);
  FloorWindow window;
  window.setFlags(Qt::Window | Qt::FramelessWindowHint);
  window.setSurfaceType(QSurface::RasterSurface);
  if (QScreen* s = QGuiApplication::primaryScreen()) window.setGeometry(s->geometry());
  window.showFullScreen();
  window.requestActivate();
  return app.exec();
}
