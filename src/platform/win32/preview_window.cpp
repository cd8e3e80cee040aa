// QuorlaPreview on Win32: the portable preview drawn into the display settings'
// miniature screen, whose handle comes on the command line.
#include <windows.h>

#include "platform/win32/win32_names.h"

#include "platform/win32/win32_host.h"
#include "platform/win32/win32_platform.h"
#include "preview/preview.h"
#include "saver/saver_window.h"

namespace quorla::win32 {
namespace {

constexpr char kCarrierClass[] = "QuorlaPreview";
constexpr char kPictureClass[] = "QuorlaPic";
// Between two looks at the host's visibility, which sends us no message when it
// changes: short enough to end promptly, long enough to cost nothing.
constexpr DWORD kVisibilityPollMs = 100;

// A window procedure gets no object of ours, so the picture reaches it through this pointer. The
// platform's constructor sets it and its destructor clears it, which leaves room for one platform
// at a time.
Surface* g_picture = nullptr;

LRESULT CALLBACK PictureProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      // The picture will cover the window, so skipping the erase avoids a flash of the background
      // brush. Without a valid picture the class brush fills the window.
      if (g_picture && g_picture->Valid()) return 1;
      break;
    case WM_PAINT: {
      // The persistent image: the picture repaints itself whenever the host does.
      PAINTSTRUCT ps;
      // BeginPaint and EndPaint run even when there is no picture: they validate the window, and
      // without them Windows would keep sending WM_PAINT.
      HDC dc = BeginPaint(w, &ps);
      if (g_picture && g_picture->Valid()) {
        BITMAPINFO bi = TopDownInfo(g_picture->Width(), g_picture->Height());
        SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(g_picture->Width()),
                          static_cast<DWORD>(g_picture->Height()), 0, 0, 0,
                          static_cast<UINT>(g_picture->Height()), g_picture->Data(), &bi,
                          DIB_RGB_COLORS);
      }
      EndPaint(w, &ps);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

// An invisible popup of one pixel carries the picture window until SetParent moves it into the
// host's. Places and sizes arrive in twips, 1440 to the inch, and become pixels through the
// screen's DPI.
class Win32PreviewPlatform : public PreviewPlatform {
 public:
  explicit Win32PreviewPlatform(HINSTANCE instance) : instance_(instance) {
    HDC screen = GetDC(nullptr);
    dpiX_ = GetDeviceCaps(screen, LOGPIXELSX);
    dpiY_ = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // The DPI is a divisor below; 96 gives 15 twips a pixel.
    if (dpiX_ <= 0) dpiX_ = 96;
    if (dpiY_ <= 0) dpiY_ = 96;
    g_picture = &picture_;
  }
  ~Win32PreviewPlatform() override { g_picture = nullptr; }

  void CreateWindows() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = instance_;
    wc.lpszClassName = kCarrierClass;
    RegisterClassA(&wc);
    WNDCLASSA pc{};
    pc.lpfnWndProc = PictureProc;
    pc.hInstance = instance_;
    pc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    pc.hbrBackground = CreateSolidBrush(RGB(192, 255, 255));
    pc.lpszClassName = kPictureClass;
    RegisterClassA(&pc);
    carrier_ = CreateWindowExA(WS_EX_TOOLWINDOW, kCarrierClass, "", WS_POPUP, 0, 0, 1, 1, nullptr,
                               nullptr, instance_, nullptr);
    picture_window_ = CreateWindowExA(0, kPictureClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1,
                                      carrier_, nullptr, instance_, nullptr);
  }
  void SetParent(uintptr_t host) override {
    ::SetParent(picture_window_, reinterpret_cast<HWND>(static_cast<uintptr_t>(host)));
  }
  // When the call fails, rect keeps the values it came with.
  void GetClientRect(uintptr_t host, ClientRect& rect) override {
    RECT r{rect.left, rect.top, rect.right, rect.bottom};
    if (::GetClientRect(reinterpret_cast<HWND>(host), &r))
      rect = ClientRect{r.left, r.top, r.right, r.bottom};
  }
  double TwipsPerPixelX() override { return 1440.0 / dpiX_; }
  double TwipsPerPixelY() override { return 1440.0 / dpiY_; }
  void MovePicture(int32_t left, int32_t top, int32_t width, int32_t height) override {
    // The place is cut to whole pixels, the size rounded to the nearest: at 15 twips a pixel, left
    // 247 gives 16 and width 2288 gives 153.
    const int x = static_cast<int>(left / TwipsPerPixelX());
    const int y = static_cast<int>(top / TwipsPerPixelY());
    const int w = static_cast<int>(width / TwipsPerPixelX() + 0.5);
    const int h = static_cast<int>(height / TwipsPerPixelY() + 0.5);
    // The new surface goes into the same member, so g_picture still points at it. It must be there
    // before MoveWindow, whose repaint can run PictureProc at once; the old picture is gone and
    // has to be drawn again.
    picture_ = w > 0 && h > 0 ? Surface(w, h, kSkyColour) : Surface();
    MoveWindow(picture_window_, x, y, w, h, TRUE);
  }
  Surface& PictureImage() override { return picture_; }
  void RefreshPicture() override {
    InvalidateRect(picture_window_, nullptr, FALSE);
    // Sends WM_PAINT now instead of leaving it until the message queue is empty.
    UpdateWindow(picture_window_);
  }
  void Pump() override { PumpMessages(); }
  void WaitAndPump() override {
    // Wakes for a message or after the poll time, whichever comes first. MWMO_INPUTAVAILABLE also
    // counts messages seen earlier but still queued, which would otherwise sit out the timeout.
    MsgWaitForMultipleObjectsEx(0, nullptr, kVisibilityPollMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    PumpMessages();
  }
  bool IsWindowVisible(uintptr_t host) override {
    return ::IsWindowVisible(reinterpret_cast<HWND>(host)) != 0;
  }
  void DestroyWindows() override {
    // Once SetParent has moved the picture window, destroying the carrier no longer takes it
    // along, so each is destroyed by itself.
    if (picture_window_) ::DestroyWindow(picture_window_);
    if (carrier_) ::DestroyWindow(carrier_);
    picture_window_ = carrier_ = nullptr;
  }

 private:
  HINSTANCE instance_;
  HWND carrier_ = nullptr;
  HWND picture_window_ = nullptr;
  Surface picture_;
  int dpiX_ = 96, dpiY_ = 96;
};

}  // namespace

void RunPreview(HINSTANCE instance, std::optional<uint32_t> host) {
  Win32PreviewPlatform platform(instance);
  quorla::RunPreview(platform, host);
}

}  // namespace quorla::win32
