/* Runs a program on the X display and measures it:
 *   frame_probe SECONDS XSERVER_PID PROGRAM ARGS...
 * Prints one line: the time from the start to the first change of the screen (ms),
 * the CPU share of one core of the program and of the X server from WARMUP seconds
 * (environment, default 3) after the start to SECONDS, and the program's peak
 * resident set (kB). The program is ended with SIGTERM at the end. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

/* utime + stime in seconds. */
static double CpuSeconds(pid_t pid) {
  char path[64], buf[2048];
  snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
  FILE* f = fopen(path, "r");
  if (!f) return -1;
  size_t n = fread(buf, 1, sizeof buf - 1, f);
  fclose(f);
  buf[n] = 0;
  char* p = strrchr(buf, ')');
  if (!p) return -1;
  unsigned long ut = 0, st = 0;
  /* fields after ")": state(3) ... utime(14) stime(15) */
  sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &ut, &st);
  return (double)(ut + st) / sysconf(_SC_CLK_TCK);
}

static long PeakRssKb(pid_t pid) {
  char path[64], line[256];
  snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
  FILE* f = fopen(path, "r");
  if (!f) return -1;
  long kb = -1;
  while (fgets(line, sizeof line, f))
    if (sscanf(line, "VmHWM: %ld", &kb) == 1) break;
  fclose(f);
  return kb;
}

/* A grid of screen samples, to see the first frame wherever it lands. */
enum { kGrid = 8 };
static void Sample(Display* d, unsigned long* out) {
  Window root = DefaultRootWindow(d);
  XWindowAttributes a;
  XGetWindowAttributes(d, root, &a);
  for (int j = 0; j < kGrid; ++j)
    for (int i = 0; i < kGrid; ++i) {
      XImage* im = XGetImage(d, root, (a.width * (2 * i + 1)) / (2 * kGrid),
                             (a.height * (2 * j + 1)) / (2 * kGrid), 1, 1, AllPlanes, ZPixmap);
      out[j * kGrid + i] = im ? XGetPixel(im, 0, 0) : 0;
      if (im) XDestroyImage(im);
    }
}

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: frame_probe SECONDS XSERVER_PID PROGRAM ARGS...\n");
    return 2;
  }
  const double seconds = atof(argv[1]);
  const pid_t xserver = (pid_t)atoi(argv[2]);
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "frame_probe: no display\n");
    return 1;
  }
  unsigned long before[kGrid * kGrid], now[kGrid * kGrid];
  Sample(d, before);
  const double t0 = Now();
  pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[3], argv + 3);
    _exit(127);
  }
  double first = -1;
  while (Now() - t0 < 10 && first < 0) {
    Sample(d, now);
    if (memcmp(before, now, sizeof now) != 0) first = Now() - t0;
    else usleep(1000);
  }
  /* CPU in the steady state: start-up (a toolkit's fonts and plug-ins) is paid once. */
  const char* w = getenv("WARMUP");
  const double warmup = w ? atof(w) : 3;
  while (Now() - t0 < warmup) usleep(20000);
  const double t1 = Now(), c1 = CpuSeconds(pid), x1 = CpuSeconds(xserver);
  while (Now() - t0 < seconds) usleep(20000);
  const double wall = Now() - t1;
  const double cpu = CpuSeconds(pid) - c1, xcpu = CpuSeconds(xserver) - x1;
  const long rss = PeakRssKb(pid);
  kill(pid, SIGTERM);
  waitpid(pid, NULL, 0);
  printf("%.0f %.2f %.2f %ld\n", first * 1000, 100 * cpu / wall, 100 * xcpu / wall, rss);
  return 0;
}
