// The saver's present path on a real X server (an Xvfb of the test's own): it
// allocates nothing (every malloc of this thread is counted while a box moves for a
// few hundred frames, and the window must show the last of them), and a server that
// stalls shows the frames presented, never one still being drawn.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/qt/qt_saver.h"
#include "platform/qt/x11_windows.h"
#include "raster/pixel_scale.h"

// After Qt: Xlib's macros (Bool, Status) would break its headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// glibc's own allocator under the interposed one.
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void __libc_free(void*);

namespace {
thread_local bool tCounting = false;
long gMallocs = 0;  // on the counting thread only
}  // namespace

extern "C" void* malloc(size_t n) {
  if (tCounting) ++gMallocs;
  return __libc_malloc(n);
}
extern "C" void* calloc(size_t n, size_t size) {
  if (tCounting) ++gMallocs;
  return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, size_t n) {
  if (tCounting) ++gMallocs;
  return __libc_realloc(p, n);
}
extern "C" void free(void* p) {
  __libc_free(p);
}

namespace quorla {
namespace {

// An Xvfb that picks its own display; ended by its id.
struct OwnServer {
  pid_t pid = -1;
  std::string display;
  explicit OwnServer(bool sharedMemory) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid = fork();
    if (pid == 0) {
      dup2(fds[1], 3);
      std::vector<const char*> argv = {"Xvfb", "-displayfd", "3",         "-screen",
                                       "0",    "640x480x24", "-nolisten", "tcp"};
      if (!sharedMemory) argv.insert(argv.end(), {"-extension", "MIT-SHM"});
      argv.push_back(nullptr);
      std::freopen("/dev/null", "w", stderr);
      execvp("Xvfb", const_cast<char* const*>(argv.data()));
      _exit(127);
    }
    close(fds[1]);
    char buf[32] = {};
    const ssize_t n = read(fds[0], buf, sizeof buf - 1);
    close(fds[0]);
    if (n > 0) display = ":" + std::string(buf, buf + std::strcspn(buf, "\n"));
  }
  ~OwnServer() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};

// The saver's window up on the server's screen, and Qt on that server.
struct ShownSaver {
  int argc = 1;
  char name[24] = "qt_present_alloc_tests";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<QGuiApplication> app;
  MemorySettingsStore store;
  std::unique_ptr<QtSaver> saver;

  explicit ShownSaver(const OwnServer& server) {
    setenv("DISPLAY", server.display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    app = std::make_unique<QGuiApplication>(argc, argv);
    saver = std::make_unique<QtSaver>(store);
    saver->ShowWindow();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!saver->isExposed() && std::chrono::steady_clock::now() < until)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  ~ShownSaver() {
    saver->DestroyWindow();
    saver.reset();
  }
  // The window's pixel as the server shows it.
  unsigned long Shown(int x, int y) {
    Display* d = x11::QtDisplay();
    XSync(d, False);
    XImage* shown = XGetImage(d, saver->winId(), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!shown) return ~0ul;
    const unsigned long p = XGetPixel(shown, 0, 0) & 0xFFFFFF;
    XDestroyImage(shown);
    return p;
  }
};

void PresentsWithoutAllocating(bool sharedMemory) {
  OwnServer server(sharedMemory);
  ASSERT_FALSE(server.display.empty()) << "no Xvfb";
  ShownSaver up(server);
  QtSaver& saver = *up.saver;
  ASSERT_TRUE(saver.isExposed());
  Surface& back = saver.BackingImage();
  auto frame = [&](int k) {
    // A 40 x 30 box a pixel further on each frame, alternately black and white.
    Fill(back, 10 + k % 200, 20, 40, 30, k % 2 ? Rop::Blackness : Rop::Whiteness);
    saver.Present();
  };
  for (int k = 0; k < 20; ++k) frame(k);
  tCounting = true;
  for (int k = 20; k < 320; ++k) frame(k);
  tCounting = false;
  EXPECT_EQ(gMallocs, 0) << "allocations in 300 presents";
  // The server shows the last two frames: frame 318's white box at x = 128, and
  // frame 319's black one over it from x = 129.
  Display* d = x11::QtDisplay();
  ASSERT_NE(d, nullptr);
  XSync(d, False);
  XImage* shown = XGetImage(d, saver.winId(), 120, 20, 60, 30, AllPlanes, ZPixmap);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(XGetPixel(shown, 8, 15) & 0xFFFFFF, 0xFFFFFFu) << "x 128";
  EXPECT_EQ(XGetPixel(shown, 9, 15) & 0xFFFFFF, 0u) << "x 129";
  EXPECT_EQ(XGetPixel(shown, 48, 15) & 0xFFFFFF, 0u) << "x 168";
  XDestroyImage(shown);
}

TEST(QtPresent, SharedMemoryPresentsAllocateNothing) {
  PresentsWithoutAllocating(true);
}

TEST(QtPresent, PlainPutImagePresentsAllocateNothing) {
  PresentsWithoutAllocating(false);
}

// The server stopped in short bursts, the way a busy one falls behind: a frame is
// presented while it is stopped and the next one drawn before it runs again. What it
// shows once it runs is the frame presented, not the one still being drawn.
TEST(QtPresent, AStalledServerShowsThePresentedFrameNotTheOneBeingDrawn) {
  OwnServer server(true);
  ASSERT_FALSE(server.display.empty()) << "no Xvfb";
  ShownSaver up(server);
  QtSaver& saver = *up.saver;
  ASSERT_TRUE(saver.isExposed());
  Surface& back = saver.BackingImage();
  const Rop colours[] = {Rop::Whiteness, Rop::Blackness};
  for (int k = 0; k < 6; ++k) {
    const int x = 20 + 50 * k;
    Fill(back, x, 40, 30, 30, colours[k % 2]);
    saver.Present();
    up.Shown(0, 0);  // the server is done with everything so far
    kill(server.pid, SIGSTOP);
    Fill(back, x, 40, 30, 30, colours[(k + 1) % 2]);
    saver.Present();
    // The next frame drawn, over the same place, while the server stands still.
    Fill(back, x, 40, 30, 30, colours[k % 2]);
    kill(server.pid, SIGCONT);
    EXPECT_EQ(up.Shown(x + 15, 55), k % 2 ? 0xFFFFFFu : 0u)
        << "burst " << k << ": the server showed a frame before it was presented";
  }
  // A whole screen is more than the staging area takes at once: it goes in turns, a
  // place in the area written again only once the server has read it. Stopped, the
  // server reads nothing until it runs again.
  for (int y = 0; y < back.Height(); ++y)
    std::fill_n(back.Row(y), back.Width(), uint32_t(y * 0x010305) & 0xFFFFFFu);
  back.MarkDirty(back.Bounds());
  kill(server.pid, SIGSTOP);
  std::thread resume([&server] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(server.pid, SIGCONT);
  });
  saver.Present();
  resume.join();
  Display* d = x11::QtDisplay();
  XSync(d, False);
  XImage* shown = XGetImage(d, saver.winId(), 5, 0, 1, back.Height(), AllPlanes, ZPixmap);
  ASSERT_NE(shown, nullptr);
  int wrong = 0, first = -1;
  for (int y = 0; y < back.Height(); ++y)
    if ((XGetPixel(shown, 0, y) & 0xFFFFFF) != (back.Row(y)[5] & 0xFFFFFF) && !wrong++) first = y;
  XDestroyImage(shown);
  EXPECT_EQ(wrong, 0) << "rows shown from another part of the screen, the first at y " << first;
}

// At a scale above 1 the window shows each pixel of the game's screen as a block and
// the strip the blocks leave at the right edge in the edge's colours, as ScaleRect
// draws them: here 640 x 480 at 3, a screen of 213 x 160 and a strip of one column.
TEST(QtPresent, AScaledScreenShowsEveryPixelAsItsBlock) {
  OwnServer server(true);
  ASSERT_FALSE(server.display.empty()) << "no Xvfb";
  setenv("QUORLA_SCALE", "3", 1);
  ShownSaver up(server);
  unsetenv("QUORLA_SCALE");
  QtSaver& saver = *up.saver;
  ASSERT_TRUE(saver.isExposed());
  Surface& back = saver.BackingImage();
  ASSERT_EQ(back.Width(), 213);
  ASSERT_EQ(back.Height(), 160);
  const auto matches = [&](const char* what) {
    Surface expected(640, 480, 0);
    ScaleRect(back, back.Bounds(), 3, expected);
    Display* d = x11::QtDisplay();
    XSync(d, False);
    XImage* shown = XGetImage(d, saver.winId(), 0, 0, 640, 480, AllPlanes, ZPixmap);
    ASSERT_NE(shown, nullptr);
    int wrong = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if ((XGetPixel(shown, x, y) & 0xFFFFFF) != (expected.Row(y)[x] & 0xFFFFFF) && !wrong++)
          firstX = x, firstY = y;
    XDestroyImage(shown);
    EXPECT_EQ(wrong, 0) << what << ": first wrong pixel at " << firstX << ", " << firstY;
  };
  for (int y = 0; y < back.Height(); ++y)
    for (int x = 0; x < back.Width(); ++x) back.Row(y)[x] = uint32_t(x * 0x010305 + y * 0x070100);
  back.MarkDirty(back.Bounds());
  saver.Present();
  matches("the whole screen");
  // A change at the bottom right corner, the edge strip with it.
  Fill(back, 200, 150, 13, 10, Rop::Blackness);
  Fill(back, 205, 152, 8, 8, Rop::Whiteness);
  saver.Present();
  matches("the corner");
}

}  // namespace
}  // namespace quorla
