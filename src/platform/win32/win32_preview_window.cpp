// QuorlaPreview on Win32: the portable preview drawn into the display settings'
// miniature screen, whose handle comes on the command line.
#include <windows.h>

#include <cmath>

#include "platform/win32/win32_host.h"
#include "platform/win32/win32_monitors.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_preview_window.h"
#include "preview/preview.h"
#include "resources/catalogue.h"

namespace quorla::win32 {
namespace {

constexpr char kCarrierClass[] = "QuorlaPreview";
constexpr char kPictureClass[] = "QuorlaPic";
// Between two looks at the host's visibility, which sends us no message when it
// changes: short enough to end promptly, long enough to cost nothing.
constexpr DWORD kVisibilityPollMs = 100;

// A window procedure gets no object, so PictureProc reaches the picture through this pointer. It
// refers to the platform's own picture_, which allows one live platform per process.
Surface* g_picture = nullptr;

LRESULT CALLBACK PictureProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      // Painting covers the client area when there is an image, so the erase is reported as done
      // and the brush never flashes through. Without an image the class's sky brush fills the
      // window.
      if (g_picture && g_picture->Valid()) return 1;
      break;
    case WM_PAINT: {
      // The persistent image: the picture repaints itself whenever the host does.
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(w, &ps);
      if (g_picture && g_picture->Valid()) {
        BITMAPINFO bi = TopDownInfo(g_picture->Width(), g_picture->Height());
        // Copies pixel for pixel without stretching; any monitor scale is already drawn into the
        // image as blocks.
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

}  // namespace

Win32PreviewPlatform::Win32PreviewPlatform(HINSTANCE instance, const PreviewCalls& calls)
    : instance_(instance), calls_(calls) {
  g_picture = &picture_;
}

Win32PreviewPlatform::~Win32PreviewPlatform() {
  // The windows go before the pointer is cleared and picture_ dies, since destroying them can
  // still send messages to PictureProc. After a normal run the handles are already null and this
  // does nothing.
  DestroyWindows();
  g_picture = nullptr;
}

void Win32PreviewPlatform::CreateWindows() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = instance_;
  wc.lpszClassName = kCarrierClass;
  RegisterClassA(&wc);
  WNDCLASSA pc{};
  pc.lpfnWndProc = PictureProc;
  pc.hInstance = instance_;
  pc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  pc.hbrBackground = CreateSolidBrush(SkyColourRef());
  pc.lpszClassName = kPictureClass;
  RegisterClassA(&pc);
  carrier_ = CreateWindowExA(WS_EX_TOOLWINDOW, kCarrierClass, "", WS_POPUP, 0, 0, 1, 1, nullptr,
                             nullptr, instance_, nullptr);
  // The picture has WS_VISIBLE but stays unseen while its parent, the carrier, is hidden. It
  // appears once PutPictureInHost gives it a visible parent.
  pictureWindow_ = CreateWindowExA(0, kPictureClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1,
                                   carrier_, nullptr, instance_, nullptr);
}

void Win32PreviewPlatform::PutPictureInHost(uintptr_t host) {
  calls_.SetParent(pictureWindow_, reinterpret_cast<HWND>(host));
}

Rect Win32PreviewPlatform::HostClientArea(uintptr_t host) {
  RECT r{0, 0, 0, 0};
  if (!calls_.GetClientRect(reinterpret_cast<HWND>(host), &r)) r = RECT{0, 0, 0, 0};
  return {0, 0, r.right, r.bottom};
}

void Win32PreviewPlatform::PlacePicture(int32_t width, int32_t height) {
  // With twips_ at 15, a width of 152 becomes 2280 twips and comes back as 152. At 7.5 the factor
  // would round to 8, giving 1216 twips and a width of 162.
  const double widthTwips = width * std::nearbyint(twips_.x);
  const double heightTwips = height * std::nearbyint(twips_.y);
  const int w = static_cast<int>(std::nearbyint(widthTwips / twips_.x));
  const int h = static_cast<int>(std::nearbyint(heightTwips / twips_.y));
  // Assigning in place keeps g_picture valid. The new image must be there before MoveWindow, whose
  // TRUE can repaint at once; an empty host area leaves an invalid Surface, which PictureProc
  // skips.
  picture_ = w > 0 && h > 0 ? Surface(w, h, kSkyColour) : Surface();
  calls_.MoveWindow(pictureWindow_, 0, 0, w, h, TRUE);
}

void Win32PreviewPlatform::RefreshPicture() {
  InvalidateRect(pictureWindow_, nullptr, FALSE);
  // Sends WM_PAINT directly, so the image is on screen on return instead of waiting for the next
  // pump.
  UpdateWindow(pictureWindow_);
}

void Win32PreviewPlatform::Pump() {
  PumpMessages();
}

void Win32PreviewPlatform::WaitAndPump() {
  // MWMO_INPUTAVAILABLE also returns for input already seen but still queued, which would
  // otherwise wait out the interval. The result is ignored because a timeout and a message both
  // lead to a pump and another visibility check.
  MsgWaitForMultipleObjectsEx(0, nullptr, kVisibilityPollMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  PumpMessages();
}

bool Win32PreviewPlatform::LoadBitmap(int id, Surface& out) {
  return LoadResourceBitmap(instance_, id, out);
}

int Win32PreviewPlatform::PictureScale(uintptr_t host) {
  RECT r{};
  // The window rectangle is in screen coordinates, which tell the monitors apart; a client
  // rectangle starts at (0, 0) wherever the host is.
  GetWindowRect(reinterpret_cast<HWND>(host), &r);
  return MonitorScale({r.left, r.top, r.right - r.left, r.bottom - r.top});
}

bool Win32PreviewPlatform::HostVisible(uintptr_t host) {
  return calls_.IsWindowVisible(reinterpret_cast<HWND>(host)) != 0;
}

void Win32PreviewPlatform::DestroyWindows() {
  // The picture is the host's child by this time, so a host that closed first has destroyed it
  // too, and destroying the carrier would not take it along. IsWindow covers both cases.
  if (pictureWindow_ && IsWindow(pictureWindow_)) ::DestroyWindow(pictureWindow_);
  if (carrier_ && IsWindow(carrier_)) ::DestroyWindow(carrier_);
  pictureWindow_ = carrier_ = nullptr;
}

void RunPreview(HINSTANCE instance, std::optional<uint32_t> host) {
  // Device pixels and the monitor's true dpi, as the saver has them: to a program
  // that is not DPI-aware every monitor reports 96 dpi.
  BecomeDpiAware();
  Win32PreviewPlatform platform(instance);
  quorla::RunPreview(platform, host);
}

}  // namespace quorla::win32
