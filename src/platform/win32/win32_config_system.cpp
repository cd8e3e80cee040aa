/*
 * Answers the configuration dialog's questions about the system by passing each one to a Win32
 * call through the calls_ table. Window handles cross the interface as plain integers and are cast
 * back to HWND here.
 */
#include "platform/win32/win32_config_system.h"

#include <string>

#include "settings/names.h"

namespace quorla::win32 {

uintptr_t Win32ConfigPlatform::FindHostWindow() {
  const std::string caption(kHostCaption);
  return reinterpret_cast<uintptr_t>(calls_.FindWindowA(nullptr, caption.c_str()));
}

std::optional<Rect> Win32ConfigPlatform::HostRectangle(uintptr_t host) {
  // Three 4-byte fields, two POINTs and a RECT: 12 + 16 + 16 = 44.
  static_assert(sizeof(WINDOWPLACEMENT) == 44);
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  if (!calls_.GetWindowPlacement(reinterpret_cast<HWND>(host), &wp)) return std::nullopt;
  // The restored rectangle, even while the window is minimised or maximised.
  const RECT& r = wp.rcNormalPosition;
  return Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

int32_t Win32ConfigPlatform::CaptionHeight() {
  return calls_.GetSystemMetrics(SM_CYCAPTION);
}

void Win32ConfigPlatform::EnableHost(uintptr_t host, bool enable) {
  calls_.EnableWindow(reinterpret_cast<HWND>(host), enable ? TRUE : FALSE);
}

uint32_t Win32ConfigPlatform::Tick() {
  return calls_.GetTickCount();
}

double Win32ConfigPlatform::ScreenWidthTwips() {
  return calls_.GetSystemMetrics(SM_CXSCREEN) * twips_.x;
}

double Win32ConfigPlatform::ScreenHeightTwips() {
  return calls_.GetSystemMetrics(SM_CYSCREEN) * twips_.y;
}

}  // namespace quorla::win32
