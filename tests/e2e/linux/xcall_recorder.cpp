// Preloaded into the program under test: writes one line for each call it makes on the
// X server's screen saver and on the monitor's power management (DPMS), then passes
// the call on. The log is named by QUORLA_XCALL_LOG.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

using Display = struct _XDisplay;

namespace {

void Log(const char* format, int a = 0, int b = 0, int c = 0, int d = 0) {
  const char* path = std::getenv("QUORLA_XCALL_LOG");
  if (!path) return;
  if (FILE* f = std::fopen(path, "a")) {
    std::fprintf(f, format, a, b, c, d);
    std::fputc('\n', f);
    std::fclose(f);
  }
}

template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int XSetScreenSaver(Display* d, int timeout, int interval, int blanking, int exposures) {
  Log("XSetScreenSaver %d %d %d %d", timeout, interval, blanking, exposures);
  auto next = Next<int (*)(Display*, int, int, int, int)>("XSetScreenSaver");
  return next ? next(d, timeout, interval, blanking, exposures) : 0;
}

void XScreenSaverSuspend(Display* d, int suspend) {
  Log("XScreenSaverSuspend %d", suspend);
  if (auto next = Next<void (*)(Display*, int)>("XScreenSaverSuspend")) next(d, suspend);
}

int XForceScreenSaver(Display* d, int mode) {
  Log("XForceScreenSaver %d", mode);
  auto next = Next<int (*)(Display*, int)>("XForceScreenSaver");
  return next ? next(d, mode) : 0;
}

int DPMSDisable(Display* d) {
  Log("DPMSDisable");
  auto next = Next<int (*)(Display*)>("DPMSDisable");
  return next ? next(d) : 0;
}

int DPMSEnable(Display* d) {
  Log("DPMSEnable");
  auto next = Next<int (*)(Display*)>("DPMSEnable");
  return next ? next(d) : 0;
}

int DPMSSetTimeouts(Display* d, unsigned short standby, unsigned short suspend,
                    unsigned short off) {
  Log("DPMSSetTimeouts %d %d %d", standby, suspend, off);
  auto next =
      Next<int (*)(Display*, unsigned short, unsigned short, unsigned short)>("DPMSSetTimeouts");
  return next ? next(d, standby, suspend, off) : 0;
}

int DPMSForceLevel(Display* d, unsigned short level) {
  Log("DPMSForceLevel %d", level);
  auto next = Next<int (*)(Display*, unsigned short)>("DPMSForceLevel");
  return next ? next(d, level) : 0;
}

}  // extern "C"
