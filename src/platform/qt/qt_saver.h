// The saver window on Qt: a frameless, topmost, full-screen QWindow whose persistent
// image is the engine's BackingImage, shown one dirty rectangle at a time: on X11
// straight from that image (x11_present.h), elsewhere through a QBackingStore.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QBackingStore>
#include <QFont>
#include <QImage>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>
#include <array>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <span>
#include <vector>

#include "engine/host.h"
#include "engine/random.h"
#include "platform/qt/pacing.h"
#include "platform/qt/x11_present.h"
#include "platform/qt/x11_windows.h"
#include "raster/pixel_scale.h"
#include "raster/text_mask.h"
#include "resources/catalogue.h"
#include "saver/saver_window.h"

namespace quorla {

// Prints wicket number i in black with its cell's top-left at (x, y), the way the
// font renders it.
void PrintLabelText(QImage& image, const QFont& font, int i, int x, int y);
// Wicket number i printed once, to be stamped from then on.
TextMask PrintOnce(const QFont& font, int i);

class QtSaver : public QWindow, public Host, public SaverPlatform {
 public:
  // The saver on one monitor, in device pixels (the primary screen when empty).
  explicit QtSaver(SettingsStore& store, const Rect& monitor = {});
  ~QtSaver() override;

  // Runs the window's load handler; returns when the window is gone.
  void Run();
  // A close from outside (the window manager, a signal): the same way as any input.
  void Close();
  SaverWindow& Logic() { return logic_; }
  // After a change of the X screen (RandR: a new size, outputs added or gone),
  // relayout is asked for this saver's monitor again, after it has checked the others;
  // a new one gets a new course at its size.
  void WatchScreens(std::function<Rect()> relayout);

  // Host.
  uint32_t Tick() override;
  void Pump() override;
  void WaitUntil(uint32_t deadline) override;
  bool Alive() override { return alive_ && !screenChanged_; }
  void Present() override;
  float Random() override { return rng_.Next(); }
  TextSize MeasureLabel(int i) override;
  void PrintLabel(int i, int x, int y) override;
  Rect LabelBounds(int i) override;
  Surface& BackingImage() override { return screen_.Logical(); }
  const QFont& LabelFont() const { return labelFont_; }

  // SaverPlatform.
  uintptr_t WindowHandle() override { return static_cast<uintptr_t>(winId()); }
  int32_t ScreenWidth() override { return screen_.Logical().Width(); }
  int32_t ScreenHeight() override { return screen_.Logical().Height(); }
  void SetCaption(std::string_view caption) override;
  // The X server's own blanking stands for the activation: off while the saver
  // runs, given back as it was (so it counts as on before start-up).
  bool ScreenSaverActive() override { return true; }
  void SetScreenSaverActive(bool on) override;
  // X11 has no screen-saver password of its own to ask for: a locker does that.
  bool WantsPassword() override { return false; }
  void SetScreenSaverRunning(bool) override {}
  void CoverScreen(int32_t width, int32_t height) override;
  int32_t HidePointer() override { return MovePointerCount(-1); }
  int32_t ShowPointer() override { return MovePointerCount(1); }
  void StayOnTop() override;
  void SeedRandomFromClock() override;
  void ShowWindow() override;
  // Never asked: there is no password mode here.
  bool CheckPassword() override { return true; }
  void DestroyWindow() override;
  bool TakeScreenChange() override;

 protected:
  bool event(QEvent* e) override;
  void exposeEvent(QExposeEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  void Show(std::span<const Rect> rects);
  // Shows or hides the pointer over the window as the display count says.
  // Moves the pointer's display count by one either way; returns the new count.
  int32_t MovePointerCount(int32_t by);
  void ApplyPointer();
  // One round of taking over the X server once the window is up (see the .cpp).
  void TakeOver();
  void MakeScreen(const QScreen* screen);
  void Relayout();
  // Handles events until the monotonic time until (or the window's end); the one
  // wait of the game, between presents as in PumpUntil.
  void WaitInLoop(std::chrono::steady_clock::time_point until, bool once);

  // Keeps the toolkit from fetching a new keyboard map while the saver runs (dozens
  // of round trips just before the key that ends it is handled, when a key comes
  // from another keyboard than the last): a key here means the end, whatever it is.
  struct KeymapFilter : QAbstractNativeEventFilter {
    uint8_t xkbEvent = 0;  // the XKEYBOARD extension's first event, 0 for none
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;
  };

  SaverWindow logic_;
  KeymapFilter keymapFilter_;
  QRect screenRect_;                                // the monitor, in device pixels
  std::unique_ptr<x11::ImagePresenter> presenter_;  // X11; its segment holds the shown pixels
  // The logical screen the game plays on and, at a scale above 1, the monitor's
  // pixels it is shown in.
  ScaledScreen screen_;
  int blocks_ = 1;  // above 1, the scale the presenter blows screen_ up by itself
  // Elsewhere than X11, Qt's backing store and an image over the shown pixels.
  QImage image_;
  std::unique_ptr<QBackingStore> store_;
  // What wakes the event loop's wait: a timer descriptor, set anew for each wait
  // (a QTimer would be registered, and allocated, anew each time).
  int wakeFd_ = -1;
  std::unique_ptr<QSocketNotifier> wake_;
  bool woken_ = false;
  // When a present's wait last ran the event loop: a pump just after it (the one
  // that follows each present) has nothing new to handle but what came in the moment
  // since, which the next wait handles as it starts.
  std::chrono::steady_clock::time_point waitedInLoop_{};
  QTimer takeOver_;
  QTimer relayoutSoon_;
  std::function<Rect()> relayout_;
  bool screenChanged_ = false;
  int takeOverRounds_ = 0;
  bool serverSaverReset_ = false;
  bool keyboardGrabbed_ = false, pointerGrabbed_ = false;
  Rng rng_;
  QFont labelFont_;
  // The wicket numbers, once printing_ is done.
  const std::array<TextMask, kLabelCount>& Labels();
  std::array<TextMask, kLabelCount> labels_;
  std::future<void> printing_;
  bool alive_ = true;
  int32_t cursorCount_ = 0;
  bool blankingOff_ = false;
  x11::SaverTimes savedTimes_;
  bool listedOff_ = false;
  bool exposedOnce_ = false;
  RefreshPacer pacer_;
};

}  // namespace quorla
