#include "platform/qt/qt_saver.h"

#include <QCoreApplication>
#include <QCursor>
#include <QExposeEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

#include <sys/timerfd.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include "platform/qt/qt_scale.h"
#include "platform/qt/x11_windows.h"
#include "raster/pixel_scale.h"
#include "resources/catalogue.h"

namespace quorla {

namespace {

// Taking over the server after the window is shown: a round every so often while the
// game plays, for a few seconds at most.
constexpr int kTakeOverPeriodMs = 50;
constexpr int kTakeOverRounds = 5000 / kTakeOverPeriodMs;

// How soon after a present's wait a pump finds nothing new to handle.
constexpr auto kPumpAfterWait = std::chrono::milliseconds(1);

// The shared segment a present's pixels go through: a screenful of a game's moves at
// speed 9 and 16 rows of the widest window; a larger part (the first frame, an
// expose) goes in turns.
constexpr size_t kStagingPixels = size_t(1) << 18;

// The first event number of the XKEYBOARD extension, 0 where the server has none.
uint8_t XkbFirstEvent(xcb_connection_t* c) {
  if (!c) return 0;
  constexpr char kName[] = "XKEYBOARD";
  xcb_query_extension_reply_t* r =
      xcb_query_extension_reply(c, xcb_query_extension(c, sizeof kName - 1, kName), nullptr);
  const uint8_t first = r && r->present ? r->first_event : 0;
  std::free(r);
  return first;
}

QString Label(int i) {
  return QString(QChar(static_cast<char16_t>(kLabelFont.firstFallbackChar + i)));
}

}  // namespace

QtSaver::QtSaver(SettingsStore& store, const Rect& monitor) : logic_(*this, *this, store) {
  setFlags(Qt::Window | Qt::FramelessWindowHint);
  setSurfaceType(QSurface::RasterSurface);
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!monitor.Empty()) {
    screenRect_ = QRect(monitor.x, monitor.y, monitor.w, monitor.h);
    // Qt may know the monitor only as part of a larger screen, or not at all; the
    // primary first, since another X screen's outputs lie at the same places.
    if (!screen || !screen->geometry().contains(screenRect_.center()))
      if (QScreen* s = QGuiApplication::screenAt(screenRect_.center())) screen = s;
  } else {
    screenRect_ = screen ? screen->geometry() : QRect(0, 0, 640, 480);
  }
  if (screen) setScreen(screen);
  if (screen) pacer_.SetRate(screen->refreshRate());
  MakeScreen(screen);
  wakeFd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (wakeFd_ >= 0) {
    wake_ = std::make_unique<QSocketNotifier>(wakeFd_, QSocketNotifier::Read);
    QObject::connect(wake_.get(), &QSocketNotifier::activated, [this] {
      uint64_t expired = 0;
      if (read(wakeFd_, &expired, sizeof expired) > 0) woken_ = true;
    });
  }
  keymapFilter_.xkbEvent = XkbFirstEvent(x11::QtConnection());
  if (keymapFilter_.xkbEvent)
    QCoreApplication::instance()->installNativeEventFilter(&keymapFilter_);
  takeOver_.setInterval(kTakeOverPeriodMs);
  QObject::connect(&takeOver_, &QTimer::timeout, [this] { TakeOver(); });
  labelFont_ = QFont(kLabelFont.fallbackFamily);
  labelFont_.setPixelSize(kLabelFont.points * 96 / 72);  // points at 96 dots per inch
  labelFont_.setBold(kLabelFont.bold);
  // The font system's first use reads its whole configuration: on a thread of its
  // own, while the window and the field are made; the numbers are first needed
  // when the course is laid out.
  printing_ = std::async(std::launch::async, [this, font = labelFont_] {
    for (int i = 0; i < kLabelCount; ++i) labels_[i] = PrintOnce(font, i);
  });
  setGeometry(screenRect_);
  create();
}

// The images the game is drawn in and shown from, for screenRect_.
void QtSaver::MakeScreen(const QScreen* screen) {
  const int w = screenRect_.width(), h = screenRect_.height();
  if (presenter_) presenter_->WaitForPuts();  // the old segment goes
  presenter_.reset();
  if (x11::Display* d = x11::QtDisplay()) {
    presenter_ =
        std::make_unique<x11::ImagePresenter>(d, x11::QtConnection(), w, h, 0, kStagingPixels);
    if (!presenter_->Usable()) presenter_.reset();
  }
  // What the window shows starts as the sky; the field is painted into it at start-up.
  // The server reads a present's dirty part from a small segment it is copied into
  // once the server is done with the last one, never from these pixels themselves.
  const int n = ScreenScale(screen, w, h);
  // At a scale above 1 the blocks are made where the server reads them: the game's
  // screen is the one image, not a monitor's worth of blocks beside it.
  blocks_ = presenter_ && presenter_->Staging() && n > 1 ? n : 1;
  if (blocks_ > 1) {
    const LogicalSize l = LogicalScreen(w, h, n);
    screen_ = ScaledScreen(Surface(l.w, l.h, kSkyColour), 1, kSkyColour);
  } else {
    screen_ = ScaledScreen(Surface(w, h, kSkyColour), n, kSkyColour);
  }
  screen_.Logical().TrackDirty(true);
  image_ =
      QImage(reinterpret_cast<uchar*>(screen_.Physical().Data()), screen_.Physical().Width(),
             screen_.Physical().Height(), screen_.Physical().Width() * 4, QImage::Format_RGB32);
  if (store_) store_->resize(QSize(w, h));
}

void QtSaver::WatchScreens(std::function<Rect()> relayout) {
  relayout_ = std::move(relayout);
  // A change comes as several signals (outputs, sizes, the primary): one look after them.
  relayoutSoon_.setSingleShot(true);
  relayoutSoon_.setInterval(100);
  QObject::connect(&relayoutSoon_, &QTimer::timeout, [this] { Relayout(); });
  auto soon = [this] { relayoutSoon_.start(); };
  QObject::connect(qGuiApp, &QGuiApplication::screenAdded, &relayoutSoon_, soon);
  QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, &relayoutSoon_, soon);
  QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, &relayoutSoon_, soon);
  for (QScreen* s : QGuiApplication::screens())
    QObject::connect(s, &QScreen::geometryChanged, &relayoutSoon_, soon);
  QObject::connect(qGuiApp, &QGuiApplication::screenAdded, &relayoutSoon_,
                   [this, soon](QScreen* s) {
                     QObject::connect(s, &QScreen::geometryChanged, &relayoutSoon_, soon);
                   });
}

void QtSaver::Relayout() {
  if (!alive_ || !relayout_) return;
  const Rect m = relayout_();
  const QRect rect(m.x, m.y, m.w, m.h);
  if (m.Empty() || rect == screenRect_) return;
  screenRect_ = rect;
  QScreen* screen = QGuiApplication::screenAt(screenRect_.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  MakeScreen(screen);
  setGeometry(screenRect_);
  // Parts the window showed before it had images of the new size are shown anew.
  const Rect all = screen_.Physical().Bounds();
  Show({&all, 1});
  // The match loop sees the window as gone until the saver has laid out the new course.
  screenChanged_ = true;
}

bool QtSaver::TakeScreenChange() {
  if (!screenChanged_ || !alive_) return false;
  screenChanged_ = false;
  return true;
}

QtSaver::~QtSaver() {
  if (keymapFilter_.xkbEvent) QCoreApplication::instance()->removeNativeEventFilter(&keymapFilter_);
  if (blankingOff_) SetScreenSaverActive(true);
  wake_.reset();
  if (wakeFd_ >= 0) ::close(wakeFd_);
}

void QtSaver::Run() {
  logic_.Load();
}

uint32_t QtSaver::Tick() {
  return MillisecondTick();
}

void QtSaver::Pump() {
  using namespace std::chrono;
  const auto waited = std::exchange(waitedInLoop_, {});
  if (steady_clock::now() - waited < kPumpAfterWait) return;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtSaver::WaitUntil(uint32_t deadline) {
  const auto left = static_cast<int32_t>(deadline - Tick());
  if (left <= 0 || !alive_) return;
  WaitInLoop(std::chrono::steady_clock::now() + std::chrono::milliseconds(left), true);
}

// The wait is the event loop's own, so that input (a key that ends the saver) is
// handled as it comes, not a frame later; with once, the first events end it, as a
// pump's wait does.
void QtSaver::WaitInLoop(std::chrono::steady_clock::time_point until, bool once) {
  using namespace std::chrono;
  if (wakeFd_ < 0) return std::this_thread::sleep_until(until);
  const auto ns = duration_cast<nanoseconds>(until.time_since_epoch()).count();
  itimerspec at{};
  at.it_value = {static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
  woken_ = false;
  // The steady clock is CLOCK_MONOTONIC's.
  if (timerfd_settime(wakeFd_, TFD_TIMER_ABSTIME, &at, nullptr) != 0)
    return std::this_thread::sleep_until(until);
  do {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  } while (!once && !woken_ && alive_ && steady_clock::now() < until);
  if (!once) waitedInLoop_ = steady_clock::now();
}

void QtSaver::Show(std::span<const Rect> rects) {
  if (blocks_ > 1) {
    // No blocks of our own to show any other way.
    presenter_->PutScaled(winId(), screen_.Logical(), rects, blocks_);
    return;
  }
  if (presenter_ && presenter_->Put(winId(), screen_.Physical(), rects)) return;
  if (!store_) {
    // Not X11, or a window that does not take our pixels: Qt's own backing store.
    store_ = std::make_unique<QBackingStore>(this);
    store_->resize(size());
  }
  QRegion region;
  for (const Rect& r : rects) region += QRect(r.x, r.y, r.w, r.h);
  store_->beginPaint(region);
  QPaintDevice* dev = store_->paintDevice();
  auto* dst = dev && dev->devType() == QInternal::Image ? static_cast<QImage*>(dev) : nullptr;
  if (dst && dst->depth() == 32 && dst->size() == image_.size()) {
    // The same pixel format both sides: copy rows instead of a paint cycle.
    for (const QRect& r : region) {
      const QRect c = r.intersected(image_.rect());
      for (int y = c.top(); y <= c.bottom(); ++y)
        std::memcpy(dst->scanLine(y) + c.left() * 4, image_.constScanLine(y) + c.left() * 4,
                    size_t(c.width()) * 4);
    }
  } else {
    QPainter p(dev);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : region) p.drawImage(r.topLeft(), image_, r);
  }
  store_->endPaint();
  store_->flush(region);
}

void QtSaver::Present() {
  if (!alive_) return;
  pacer_.PaceWith(
      [this](std::chrono::steady_clock::time_point until) { WaitInLoop(until, false); });
  // Input handled while waiting may have ended the window, or the screen changed;
  // before the window is first exposed nothing it is sent would be seen, and the
  // expose shows it all.
  if (!Alive() || !exposedOnce_) return;
  DirtyRegion& dirty = screen_.Logical().Dirty();
  if (dirty.Empty()) return;
  if (presenter_) presenter_->WaitForPuts();
  Show(screen_.ScaleDirty());
  dirty.Clear();
}

void PrintLabelText(QImage& image, const QFont& font, int i, int x, int y) {
  QPainter p(&image);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(x, y + QFontMetrics(font).ascent(), Label(i));
}

TextMask PrintOnce(const QFont& font, int i) {
  const QFontMetrics m(font);
  const int w = m.horizontalAdvance(Label(i)), h = m.height();
  // Room on every side for glyphs that overhang their cell.
  const int margin = std::max(w, h);
  Surface canvas(w + 2 * margin, h + 2 * margin, kWhite);
  QImage image(reinterpret_cast<uchar*>(canvas.Data()), canvas.Width(), canvas.Height(),
               canvas.Width() * 4, QImage::Format_RGB32);
  PrintLabelText(image, font, i, margin, margin);
  return MaskFromWhite(canvas, margin, margin, w, h, KeepRounding::Nearest);
}

const std::array<TextMask, kLabelCount>& QtSaver::Labels() {
  if (printing_.valid()) printing_.get();
  return labels_;
}

Rect QtSaver::LabelBounds(int i) {
  return i >= 0 && i < kLabelCount ? Labels()[i].ink : Rect{};
}

TextSize QtSaver::MeasureLabel(int i) {
  if (i < 0 || i >= kLabelCount) return {};
  Labels();
  return {labels_[i].cellW, labels_[i].cellH};
}

void QtSaver::PrintLabel(int i, int x, int y) {
  if (!alive_ || i < 0 || i >= kLabelCount) return;
  StampText(screen_.Logical(), Labels()[i], x, y);
}

// The screen the game sees is the logical one.
void QtSaver::SetCaption(std::string_view caption) {
  setTitle(QString::fromUtf8(caption.data(), qsizetype(caption.size())));
}

void QtSaver::SetScreenSaverActive(bool on) {
  // The X server's own blanking, switched off by a timeout of 0 and given back as it
  // was. Its suspend request would stop the monitor's power management too, and the
  // screen would never sleep.
  x11::Display* d = x11::QtDisplay();
  if (!on && !blankingOff_) {
    if (!x11::GetSaverTimes(d, savedTimes_)) return;
    x11::SaverTimes off = savedTimes_;
    off.timeout = 0;
    x11::SetSaverTimes(d, off);
    blankingOff_ = true;
  } else if (on && blankingOff_) {
    blankingOff_ = false;
    // Someone who set a timeout of their own meanwhile keeps it.
    x11::SaverTimes now;
    if (x11::GetSaverTimes(d, now) && now.timeout == 0) x11::SetSaverTimes(d, savedTimes_);
  }
}

void QtSaver::CoverScreen(int32_t width, int32_t height) {
  // The logical size asked for covers the whole monitor once scaled.
  if (screen_.Scale() > 1 || blocks_ > 1)
    width = screenRect_.width(), height = screenRect_.height();
  setGeometry(screenRect_.x(), screenRect_.y(), width, height);
}

int32_t QtSaver::MovePointerCount(int32_t by) {
  const bool wasVisible = cursorCount_ >= 0;
  cursorCount_ += by;
  if ((cursorCount_ >= 0) != wasVisible) ApplyPointer();
  return cursorCount_;
}

void QtSaver::ApplyPointer() {
  const bool visible = cursorCount_ >= 0;
  if (visible) {
    unsetCursor();
  } else {
    setCursor(QCursor(Qt::BlankCursor));
  }
  // Qt's own blank cursor does not survive every change of the window's flags, so the
  // X window gets one of its own as well: the server is what the user sees.
  if (handle()) x11::SetBlankCursor(x11::QtDisplay(), winId(), !visible);
}

void QtSaver::StayOnTop() {
  setFlags(flags() | Qt::WindowStaysOnTopHint);
  ApplyPointer();
}

void QtSaver::SeedRandomFromClock() {
  rng_.Seed(static_cast<uint32_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count() ^ Tick()));
}

void QtSaver::ShowWindow() {
  if (!alive_) return;  // closed during start-up
  // Without a window manager showFullScreen keeps the default size: set it first.
  setGeometry(screenRect_);
  showFullScreen();
  ApplyPointer();
  requestActivate();
  // The leader speaks for every monitor.
  if (!logic_.Following() && x11::QtDisplay()) {
    takeOver_.start();
    TakeOver();
  }
}

// Once the window is up (mapped, though perhaps still under the server's own saver):
// the X server's saver, which may be what started us, is ended, or the screen would
// stay black over the game with its timeout at 0. Then the keyboard and the pointer
// are taken, so that a window mapped behind ours (a chat, a dialog) gets neither the
// focus's keys nor the clicks; a client that holds a grab for a moment (a menu, a
// drag) is waited out by trying again in the next rounds, while the game plays.
void QtSaver::TakeOver() {
  x11::Display* d = x11::QtDisplay();
  const bool last = ++takeOverRounds_ >= kTakeOverRounds;
  if (!alive_ || !d) return takeOver_.stop();
  if (!last && !x11::WindowViewable(d, winId())) return;
  if (!serverSaverReset_) {
    x11::ResetServerSaver(d);
    serverSaverReset_ = true;
  }
  if (!keyboardGrabbed_) keyboardGrabbed_ = setKeyboardGrabEnabled(true);
  if (!pointerGrabbed_) pointerGrabbed_ = setMouseGrabEnabled(true);
  if (last || (keyboardGrabbed_ && pointerGrabbed_)) takeOver_.stop();
}

void QtSaver::DestroyWindow() {
  alive_ = false;
  takeOver_.stop();
  // Given back before the window goes, not left for the server to notice.
  if (keyboardGrabbed_) setKeyboardGrabEnabled(false);
  if (pointerGrabbed_) setMouseGrabEnabled(false);
  keyboardGrabbed_ = pointerGrabbed_ = false;
  hide();
  destroy();
  store_.reset();
}

void QtSaver::Close() {
  if (alive_) logic_.OnCloseRequest();
}

bool QtSaver::KeymapFilter::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t") return false;
  const auto* e = static_cast<const xcb_generic_event_t*>(message);
  // The event's second byte is XKEYBOARD's own kind: 0 a new keyboard, 1 a new map.
  const uint8_t kind = reinterpret_cast<const uint8_t*>(e)[1];
  return (e->response_type & 0x7F) == xkbEvent && kind <= 1;
}

bool QtSaver::event(QEvent* e) {
  if (e->type() == QEvent::Close) {
    // The window manager's close goes through the close request like any input.
    e->ignore();
    Close();
    return true;
  }
  return QWindow::event(e);
}

void QtSaver::exposeEvent(QExposeEvent*) {
  if (!alive_ || !isExposed()) return;
  if (!listedOff_) {
    // Managed by now: the window manager takes the request.
    x11::SkipTaskbar(x11::QtDisplay(), winId());
    listedOff_ = true;
  }
  // Events come between frames, so the game's screen holds a whole frame: all of it
  // is shown, what no present has shown yet too, and the next present has only what
  // changes after it.
  screen_.ScaleDirty();
  screen_.Logical().Dirty().Clear();
  const Rect all = screen_.Physical().Bounds();
  Show({&all, 1});
  exposedOnce_ = true;
}

void QtSaver::resizeEvent(QResizeEvent*) {
  if (store_) store_->resize(size());
}

void QtSaver::keyPressEvent(QKeyEvent*) {
  if (alive_) logic_.OnKeyDown();
}

void QtSaver::mousePressEvent(QMouseEvent*) {
  if (alive_) logic_.OnButtonDown();
}

// The wheel is buttons 4 to 7 on X11, which Qt turns into turns of the wheel.
void QtSaver::wheelEvent(QWheelEvent*) {
  if (alive_) logic_.OnButtonDown();
}

void QtSaver::mouseMoveEvent(QMouseEvent* e) {
  // Only moves that came from the pointer count, not ones Qt makes up.
  if (alive_ && e->spontaneous()) logic_.OnMouseMove();
}

}  // namespace quorla
