// The preview's window-system calls on Win32: a hidden carrier QuorlaPreview and its
// picture QuorlaPic, which becomes a child of the display settings' miniature screen.
#pragma once

#include <windows.h>

#include "platform/win32/win32_platform.h"
#include "preview/preview.h"

namespace quorla::win32 {

// The calls the preview's steps are made with, through a table so that a test can
// record them.
struct PreviewCalls {
  HWND(WINAPI* SetParent)(HWND, HWND) = ::SetParent;
  BOOL(WINAPI* GetClientRect)(HWND, LPRECT) = ::GetClientRect;
  BOOL(WINAPI* MoveWindow)(HWND, int, int, int, int, BOOL) = ::MoveWindow;
  BOOL(WINAPI* IsWindowVisible)(HWND) = ::IsWindowVisible;
};

class Win32PreviewPlatform : public PreviewPlatform {
 public:
  explicit Win32PreviewPlatform(HINSTANCE instance, const PreviewCalls& calls = PreviewCalls());
  ~Win32PreviewPlatform() override;

  void CreateWindows() override;
  // SetParent(picture, host).
  void PutPictureInHost(uintptr_t host) override;
  // GetClientRect(host, &rect) into a rectangle of zeros, which a failure leaves so;
  // the area is its right and bottom.
  Rect HostClientArea(uintptr_t host) override;
  // MoveWindow(picture, 0, 0, width, height, TRUE), the size first made whole twips
  // (width x round(twips per pixel)) and back.
  void PlacePicture(int32_t width, int32_t height) override;
  Surface& PictureImage() override { return picture_; }
  void RefreshPicture() override;
  void Pump() override;
  void WaitAndPump() override;
  // IsWindowVisible(host).
  bool HostVisible(uintptr_t host) override;
  // The scale of the monitor the host is on, as the saver takes it there.
  int PictureScale(uintptr_t host) override;
  void DestroyWindows() override;
  // From the resource section, like the saver's sprites.
  bool LoadBitmap(int id, Surface& out) override;

  HWND PictureWindow() const { return pictureWindow_; }

 private:
  HINSTANCE instance_;
  PreviewCalls calls_;
  HWND carrier_ = nullptr;
  HWND pictureWindow_ = nullptr;
  Surface picture_;
  // The 15 twips of a pixel at 96 dpi, whatever the screen's dpi: in device pixels
  // (the process is DPI-aware) a dense screen's 7.5 would not come back whole from
  // the picture's size in whole twips, and its dpi shows in the scale instead.
  TwipsPerPixel twips_;
};

}  // namespace quorla::win32
