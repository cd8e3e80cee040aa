// The end-to-end suite's Windows side: plays the display settings (a "Display
// Properties" window and preview hosts) and looks at windows and system flags for
// the test script. One subcommand per run; results on stdout.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* g_log = nullptr;

void Log(const char* line) {
  if (!g_log) return;
  if (FILE* f = std::fopen(g_log, "a")) {
    std::fprintf(f, "%s\n", line);
    std::fclose(f);
  }
}

LRESULT CALLBACK HostProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ENABLE:
      Log(wp ? "enabled 1" : "enabled 0");
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(w, msg, wp, lp);
  }
}

BOOL CALLBACK PrintMonitor(HMONITOR m, HDC, LPRECT, LPARAM) {
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  GetMonitorInfoA(m, &mi);
  std::printf("%ld %ld %ld %ld\n", mi.rcMonitor.left, mi.rcMonitor.top, mi.rcMonitor.right,
              mi.rcMonitor.bottom);
  return TRUE;
}

HWND MakeWindow(const char* caption, DWORD style, int x, int y, int w, int h) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = HostProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  wc.lpszClassName = "QuorlaE2EHost";
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowExA(0, wc.lpszClassName, caption, style, x, y, w, h, nullptr, nullptr,
                              wc.hInstance, nullptr);
  ShowWindow(hwnd, SW_SHOWNORMAL);
  UpdateWindow(hwnd);
  return hwnd;
}

int Loop() {
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  return 0;
}

HWND Handle(const char* text) {
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(std::strtoul(text, nullptr, 10)));
}

HWND Find(const char* caption) {
  return FindWindowA(nullptr, caption);
}

bool WaitFor(const char* caption, bool present, int timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    // Present means shown, not merely created.
    HWND w = Find(caption);
    if ((w != nullptr && (!present || IsWindowVisible(w))) == present) return true;
    if (static_cast<int>(GetTickCount() - start) > timeoutMs) return false;
    Sleep(50);
  }
}

int Usage() {
  std::fprintf(stderr,
               "usage: quorla_e2e display LOG X Y W H | preview W H | child HWND CLASS |\n"
               "  hide HWND | enabled HWND | rect CAPTION | client CAPTION | texts CAPTION |\n"
               "  volatile-key SUBKEY |\n"
               "  controls CAPTION |\n"
               "  syscolour INDEX | caption-height | resources PROGRAM |\n"
               "  wait CAPTION MS | gone CAPTION MS | spi-get ACTION | spi-set ACTION VALUE |\n"
               "  cursor | foreground | activate CAPTION | close CAPTION | click CAPTION BUTTON\n");
  return 2;
}

// Prints a window's handle and runs it until it is closed.
int RunWindow(HWND w) {
  std::printf("%lu\n", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(w)));
  std::fflush(stdout);
  return Loop();
}

// A miniature screen whose client area is exactly w x h.
int RunPreviewHost(int w, int h) {
  RECT r{0, 0, w, h};
  AdjustWindowRect(&r, WS_OVERLAPPED | WS_CAPTION, FALSE);
  return RunWindow(MakeWindow("Preview Host", WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN, 40, 40,
                              r.right - r.left, r.bottom - r.top));
}

// A child window of the given class: its place in the parent's client area.
int PrintChild(HWND parent, const char* windowClass) {
  HWND child = FindWindowExA(parent, nullptr, windowClass, nullptr);
  if (!child) return 1;
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  std::printf("%ld %ld %ld %ld %s\n", r.left, r.top, r.right, r.bottom,
              IsWindowVisible(child) ? "visible" : "hidden");
  return 0;
}

void PrintVersionBlock(const char* program) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(program, &ignored);
  std::string block(size, '\0');
  if (!size || !GetFileVersionInfoA(program, 0, size, block.data())) return;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT len = 0;
  if (VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &len) && fixed)
    std::printf("fixed=%lu.%lu\n", static_cast<unsigned long>(HIWORD(fixed->dwFileVersionMS)),
                static_cast<unsigned long>(LOWORD(fixed->dwFileVersionMS)));
  for (const char* key : {"FileDescription", "FileVersion", "ProductName"}) {
    char* value = nullptr;
    const std::string path = std::string("\\StringFileInfo\\040904E4\\") + key;
    if (VerQueryValueA(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &len))
      std::printf("%s=%s\n", key, value);
  }
}

// What the Display control panel reads from the program: its name (string 1), its
// icon, and the version block.
int PrintResources(const char* program) {
  HMODULE mod = LoadLibraryExA(program, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!mod) return 1;
  char name[64] = {};
  LoadStringA(mod, 1, name, sizeof name);
  std::printf("string1=%s\n", name);
  std::printf("icon=%s\n", FindResourceA(mod, MAKEINTRESOURCEA(1), RT_GROUP_ICON) ? "yes" : "no");
  int bitmaps = 0;
  for (int id = 2; id <= 41; ++id)
    bitmaps += FindResourceA(mod, MAKEINTRESOURCEA(id), RT_BITMAP) != nullptr;
  std::printf("bitmaps=%d bitmap3=%s\n", bitmaps,
              FindResourceA(mod, MAKEINTRESOURCEA(3), RT_BITMAP) ? "yes" : "no");
  FreeLibrary(mod);
  PrintVersionBlock(program);
  return 0;
}

// The texts of a window's controls in creation (tab) order, one a line.
int PrintTexts(const char* caption) {
  HWND w = Find(caption);
  if (!w) return 1;
  for (HWND c = GetWindow(w, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char text[256] = {};
    GetWindowTextA(c, text, sizeof text);
    for (char* p = text; *p; ++p)
      if (*p == '\r' || *p == '\n') *p = ' ';
    std::printf("%s\n", text);
  }
  return 0;
}

// Each control's place in the client area, in creation order: "LEFT TOP RIGHT BOTTOM".
int PrintControls(const char* caption) {
  HWND w = Find(caption);
  if (!w) return 1;
  for (HWND c = GetWindow(w, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r{};
    GetWindowRect(c, &r);
    MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&r), 2);
    std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
  }
  return 0;
}

int PrintRect(const char* caption) {
  HWND w = Find(caption);
  if (!w) return 1;
  RECT r{};
  GetWindowRect(w, &r);
  std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string cmd = argv[1];
  auto arg = [&](int i) { return i < argc ? argv[i] : ""; };
  auto num = [&](int i) { return static_cast<int>(std::strtol(arg(i), nullptr, 10)); };
  if (cmd == "display" && argc == 7) {
    // The display settings: its caption is what the dialog looks for.
    g_log = argv[2];
    return RunWindow(
        MakeWindow("Display Properties", WS_OVERLAPPEDWINDOW, num(3), num(4), num(5), num(6)));
  }
  if (cmd == "preview" && argc == 4) return RunPreviewHost(num(2), num(3));
  if (cmd == "child" && argc == 4) return PrintChild(Handle(argv[2]), argv[3]);
  if (cmd == "resources" && argc == 3) return PrintResources(argv[2]);
  if (cmd == "texts" && argc == 3) return PrintTexts(argv[2]);
  if (cmd == "controls" && argc == 3) return PrintControls(argv[2]);
  if (cmd == "client" && argc == 3) {
    // Where a window's client area lies on the screen.
    HWND w = Find(argv[2]);
    if (!w) return 1;
    POINT p{0, 0};
    ClientToScreen(w, &p);
    return std::printf("%ld %ld\n", p.x, p.y), 0;
  }
  if (cmd == "syscolour" && argc == 3) {
    const COLORREF c = GetSysColor(num(2));
    return std::printf("%02x%02x%02x\n", GetRValue(c), GetGValue(c), GetBValue(c)), 0;
  }
  if (cmd == "hide" && argc == 3) return ShowWindow(Handle(argv[2]), SW_HIDE), 0;
  if (cmd == "enabled" && argc == 3)
    return std::printf("%d\n", IsWindowEnabled(Handle(argv[2])) ? 1 : 0), 0;
  if (cmd == "rect" && argc == 3) return PrintRect(argv[2]);
  if (cmd == "caption-height") return std::printf("%d\n", GetSystemMetrics(SM_CYCAPTION)), 0;
  if (cmd == "monitors") {
    // SM_CMONITORS, then one line per monitor: left top right bottom.
    std::printf("%d\n", GetSystemMetrics(SM_CMONITORS));
    EnumDisplayMonitors(nullptr, nullptr, PrintMonitor, 0);
    return 0;
  }
  if (cmd == "volatile-key" && argc == 3) {
    // A key under HKCU that lives only as long as the registry server and takes no
    // lasting key below it: the settings' key cannot be made there.
    HKEY k = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, argv[2], 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &k, nullptr) != ERROR_SUCCESS)
      return 1;
    RegCloseKey(k);
    return 0;
  }
  if (cmd == "wait" && argc == 4) return WaitFor(argv[2], true, num(3)) ? 0 : 1;
  if (cmd == "gone" && argc == 4) return WaitFor(argv[2], false, num(3)) ? 0 : 1;
  if (cmd.rfind("spi-", 0) == 0) {
    // Wine answers the screen-saver flags from the display driver once a window
    // has loaded it, as the saver's own process does: load it here too.
    DestroyWindow(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr));
  }
  if (cmd == "spi-get" && argc == 3) {
    BOOL value = FALSE;
    SystemParametersInfoA(static_cast<UINT>(num(2)), 0, &value, 0);
    return std::printf("%d\n", value ? 1 : 0), 0;
  }
  if (cmd == "spi-set" && argc == 4) {
    SystemParametersInfoA(static_cast<UINT>(num(2)), static_cast<UINT>(num(3)), nullptr, 0);
    // A query makes a round trip, which sends the display driver's buffered change
    // before this process ends.
    BOOL value = FALSE;
    SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &value, 0);
    return 0;
  }
  if (cmd == "cursor") {
    CURSORINFO ci{};
    ci.cbSize = sizeof ci;
    GetCursorInfo(&ci);
    return std::printf("%s\n", (ci.flags & CURSOR_SHOWING) ? "shown" : "hidden"), 0;
  }
  if (cmd == "foreground") {
    char text[128] = {};
    GetWindowTextA(GetForegroundWindow(), text, sizeof text);
    return std::printf("%s\n", text), 0;
  }
  if (cmd == "activate" && argc == 3) {
    HWND w = Find(argv[2]);
    return w ? (SetForegroundWindow(w), 0) : 1;
  }
  if (cmd == "close" && argc == 3) {
    // What the close box sends.
    HWND w = Find(argv[2]);
    return w ? (PostMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0), 0) : 1;
  }
  if (cmd == "click" && argc == 4) {
    HWND w = Find(argv[2]);
    HWND button = w ? FindWindowExA(w, nullptr, "Button", argv[3]) : nullptr;
    return button ? (PostMessageA(button, BM_CLICK, 0, 0), 0) : 1;
  }
  return Usage();
}
