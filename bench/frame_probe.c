/* Runs a program on the X display and measures it:
 *   frame_probe SECONDS XSERVER_PID PROGRAM ARGS...
 * Prints one line of eight fields:
 *   first_ms full_ms cpu xcpu rss_kb exit_ms frames_per_s interval_sd_ms
 * - first_ms: from the start to the first change of the screen;
 * - full_ms: from the start until every sample of a grid shows the new picture:
 *   changed from what the screen showed before and, below its top eighth, not the
 *   colour SKY (environment, RRGGBB in hex; without it full_ms is first_ms); -1 when
 *   either never happens within the warm-up;
 * - cpu, xcpu: the CPU share of one core of the program and of the X server from
 *   WARMUP seconds (environment, default 3) after the start to SECONDS, all threads;
 * - rss_kb: the program's peak resident set;
 * - exit_ms: from the end request to the program's exit, the request being SIGTERM,
 *   or a key press through XTEST with END=key;
 * - frames_per_s, interval_sd_ms: presents seen as bursts of damage to the screen
 *   (drawing less than 4 ms apart is one present) after the warm-up, and the
 *   standard deviation of the time between them. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <dirent.h>
#include <math.h>
#include <poll.h>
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

/* The CPU time of every thread of pid in seconds, from the scheduler's own count
   (nanoseconds) rather than the clock ticks of /proc/PID/stat. */
static double CpuSeconds(pid_t pid) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
  DIR* dir = opendir(path);
  if (!dir) return -1;
  double total = 0;
  struct dirent* e;
  while ((e = readdir(dir))) {
    if (e->d_name[0] == '.') continue;
    char file[320];
    snprintf(file, sizeof file, "/proc/%d/task/%s/schedstat", (int)pid, e->d_name);
    FILE* f = fopen(file, "r");
    if (!f) continue;
    unsigned long long ns = 0;
    if (fscanf(f, "%llu", &ns) == 1) total += ns / 1e9;
    fclose(f);
  }
  closedir(dir);
  return total;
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
static int gWidth, gHeight;
static int SampleY(int j) {
  return (gHeight * (2 * j + 1)) / (2 * kGrid);
}
static void Sample(Display* d, unsigned long* out) {
  Window root = DefaultRootWindow(d);
  for (int j = 0; j < kGrid; ++j)
    for (int i = 0; i < kGrid; ++i) {
      XImage* im = XGetImage(d, root, (gWidth * (2 * i + 1)) / (2 * kGrid), SampleY(j), 1, 1,
                             AllPlanes, ZPixmap);
      out[j * kGrid + i] = im ? XGetPixel(im, 0, 0) & 0xFFFFFF : 0;
      if (im) XDestroyImage(im);
    }
}

static int Changed(const unsigned long* before, const unsigned long* now) {
  for (int k = 0; k < kGrid * kGrid; ++k)
    if (before[k] != now[k]) return 1;
  return 0;
}

static int Full(const unsigned long* before, const unsigned long* now, long sky) {
  for (int k = 0; k < kGrid * kGrid; ++k) {
    if (before[k] == now[k]) return 0;
    if (sky >= 0 && SampleY(k / kGrid) >= gHeight / 8 && now[k] == (unsigned long)sky) return 0;
  }
  return 1;
}

/* Bursts of damage: one present each. */
struct Presents {
  double last, firstAt, sum, sumSq;
  long count;
};

static void Damaged(struct Presents* p, double t, double from) {
  if (t < from) return;
  if (p->last > 0 && t - p->last < 0.004) {
    p->last = t;
    return;
  }
  if (p->count > 0) {
    const double gap = t - p->firstAt;
    p->sum += gap;
    p->sumSq += gap * gap;
  }
  p->firstAt = t;
  p->last = t;
  ++p->count;
}

/* Windows go and come while the probe watches them; input-only ones take no damage. */
static int IgnoreErrors(Display* d, XErrorEvent* e) {
  (void)d, (void)e;
  return 0;
}

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: frame_probe SECONDS XSERVER_PID PROGRAM ARGS...\n");
    return 2;
  }
  const double seconds = atof(argv[1]);
  const pid_t xserver = (pid_t)atoi(argv[2]);
  const char* skyText = getenv("SKY");
  const long sky = skyText && *skyText ? strtol(skyText, NULL, 16) : -1;
  const char* end = getenv("END");
  const int byKey = end && strcmp(end, "key") == 0;
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "frame_probe: no display\n");
    return 1;
  }
  XSetErrorHandler(IgnoreErrors);
  XWindowAttributes a;
  XGetWindowAttributes(d, DefaultRootWindow(d), &a);
  gWidth = a.width;
  gHeight = a.height;
  int damageEvent = 0, damageError = 0;
  const int damage = XDamageQueryExtension(d, &damageEvent, &damageError);
  /* Drawing into any window shows as damage to the root's inferiors: watch the
     windows that are there when the program maps its own, and the root. */
  if (damage) {
    XDamageCreate(d, DefaultRootWindow(d), XDamageReportRawRectangles);
    Window root, parent, *children = NULL;
    unsigned int count = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count))
      for (unsigned int i = 0; i < count; ++i)
        XDamageCreate(d, children[i], XDamageReportRawRectangles);
    if (children) XFree(children);
  }
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  unsigned long before[kGrid * kGrid], now[kGrid * kGrid];
  Sample(d, before);
  const double t0 = Now();
  pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[3], argv + 3);
    _exit(127);
  }
  /* CPU in the steady state: start-up (a toolkit's fonts and plug-ins) is paid once. */
  const char* w = getenv("WARMUP");
  const double warmup = w ? atof(w) : 3;
  double first = -1, full = -1;
  while (Now() - t0 < warmup && full < 0) {
    Sample(d, now);
    if (first < 0 && Changed(before, now)) first = Now() - t0;
    if (sky < 0 ? first >= 0 : Full(before, now, sky)) full = Now() - t0;
    if (full < 0) usleep(1000);
  }
  struct Presents presents = {0};
  const int fd = ConnectionNumber(d);
  double t1 = 0, c1 = 0, x1 = 0;
  int started = 0;
  for (;;) {
    const double t = Now();
    if (!started && t - t0 >= warmup) {
      t1 = t, c1 = CpuSeconds(pid), x1 = CpuSeconds(xserver);
      started = 1;
    }
    if (t - t0 >= seconds) break;
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      if (e.type == CreateNotify && damage)
        XDamageCreate(d, e.xcreatewindow.window, XDamageReportRawRectangles);
      else if (damage && e.type == damageEvent + XDamageNotify)
        Damaged(&presents, Now(), started ? t1 : 1e300);
    }
    struct pollfd p = {fd, POLLIN, 0};
    poll(&p, 1, 20);
  }
  const double wall = Now() - t1;
  const double cpu = CpuSeconds(pid) - c1, xcpu = CpuSeconds(xserver) - x1;
  const long rss = PeakRssKb(pid);
  const double asked = Now();
  if (byKey) {
    const KeyCode space = XKeysymToKeycode(d, XK_space);
    XTestFakeKeyEvent(d, space, True, 0);
    XTestFakeKeyEvent(d, space, False, 0);
    XFlush(d);
  } else {
    kill(pid, SIGTERM);
  }
  /* A program that ignores the request is ended after 5 s, and its exit time says so. */
  double ended = -1;
  while (ended < 0) {
    if (waitpid(pid, NULL, WNOHANG) == pid) ended = Now();
    else if (Now() - asked > 5) kill(pid, SIGKILL);
    else usleep(100);
  }
  const double n = presents.count > 1 ? presents.count - 1 : 1;
  const double mean = presents.sum / n;
  const double sd = sqrt(fmax(presents.sumSq / n - mean * mean, 0));
  printf("%.0f %.0f %.2f %.2f %ld %.2f %.1f %.2f\n", first * 1000, full * 1000, 100 * cpu / wall,
         100 * xcpu / wall, rss, (ended - asked) * 1000, presents.count / wall, sd * 1000);
  return 0;
}
