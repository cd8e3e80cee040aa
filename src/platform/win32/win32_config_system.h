// What the dialog asks of the system on Win32, each step made with exactly the call
// (and the arguments) it stands for: FindWindowA for the host, its WINDOWPLACEMENT,
// the caption height, EnableWindow, GetTickCount and the screen in twips. The calls
// go through a table, so that a test can record them.
#pragma once

#include <windows.h>

#include "config/config_dialog.h"
#include "platform/win32/win32_platform.h"

namespace quorla::win32 {

struct ConfigCalls {
  HWND(WINAPI* FindWindowA)(LPCSTR, LPCSTR) = ::FindWindowA;
  BOOL(WINAPI* GetWindowPlacement)(HWND, WINDOWPLACEMENT*) = ::GetWindowPlacement;
  int(WINAPI* GetSystemMetrics)(int) = ::GetSystemMetrics;
  BOOL(WINAPI* EnableWindow)(HWND, BOOL) = ::EnableWindow;
  DWORD(WINAPI* GetTickCount)() = ::GetTickCount;
};

class Win32ConfigPlatform : public ConfigPlatform {
 public:
  explicit Win32ConfigPlatform(TwipsPerPixel twips, const ConfigCalls& calls = ConfigCalls())
      : twips_(twips), calls_(calls) {}

  // FindWindowA(NULL, "Display Properties").
  uintptr_t FindHostWindow() override;
  // GetWindowPlacement(host, &placement) with its length set to 44: the normal
  // position; nothing where the call fails.
  std::optional<Rect> HostRectangle(uintptr_t host) override;
  // GetSystemMetrics(SM_CYCAPTION).
  int32_t CaptionHeight() override;
  // EnableWindow(host, enable).
  void EnableHost(uintptr_t host, bool enable) override;
  // GetTickCount().
  uint32_t Tick() override;
  double TwipsPerPixelX() override { return twips_.x; }
  double TwipsPerPixelY() override { return twips_.y; }
  // GetSystemMetrics(SM_CXSCREEN) and (SM_CYSCREEN), times the twips per pixel.
  double ScreenWidthTwips() override;
  double ScreenHeightTwips() override;

 private:
  TwipsPerPixel twips_;
  ConfigCalls calls_;
};

}  // namespace quorla::win32
