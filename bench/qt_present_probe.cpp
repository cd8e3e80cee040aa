// The CPU cost of one present of the Qt saver window: a sprite-sized dirty
// rectangle and, for scale, the whole screen. Run under X (Xvfb will do):
//   quorla-present-probe [PRESENTS]
#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/qt/qt_saver.h"

namespace {

double ThreadCpuUs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

// Mean CPU microseconds of Present() with a w x h dirty box moving across.
double Measure(quorla::QtSaver& saver, int presents, int w, int h) {
  quorla::Surface& image = saver.BackingImage();
  double total = 0;
  for (int i = 0; i < presents; ++i) {
    const int x = (i * 7) % std::max(1, image.Width() - w);
    const int y = (i * 5) % std::max(1, image.Height() - h);
    quorla::Fill(image, x, y, w, h, (i & 1) ? quorla::Rop::Whiteness : quorla::Rop::Blackness);
    const double t0 = ThreadCpuUs();
    saver.Present();
    total += ThreadCpuUs() - t0;
  }
  return total / presents;
}

}  // namespace

int main(int argc, char** argv) {
  const int presents = argc > 1 ? std::atoi(argv[1]) : 240;
  QGuiApplication app(argc, argv);
  quorla::MemorySettingsStore store;
  quorla::QtSaver saver(store);
  const quorla::Surface& image = saver.BackingImage();
  saver.CoverScreen(image.Width(), image.Height());
  saver.ShowWindow();
  QElapsedTimer wait;
  wait.start();
  while (!saver.isExposed() && wait.elapsed() < 5000) saver.Pump();
  if (!saver.isExposed()) {
    std::fprintf(stderr, "quorla-present-probe: the window never showed\n");
    return 1;
  }
  const double sprite = Measure(saver, presents, 145, 141);
  const double screen = Measure(saver, presents / 4, image.Width(), image.Height());
  std::printf("present of a 145 x 141 box: %.0f us CPU; of the whole %d x %d screen: %.0f us\n",
              sprite, image.Width(), image.Height(), screen);
  return 0;
}
