// The preview's window-system calls on Win32: a hidden carrier QuorlaPreview and its
// picture QuorlaPic, which becomes a child of the display settings' miniature screen.
#pragma once

#include <windows.h>

#include "platform/win32/win32_platform.h"
#include "preview/preview.h"

namespace quorla::win32 {

class Win32PreviewPlatform : public PreviewPlatform {
 public:
  explicit Win32PreviewPlatform(HINSTANCE instance);
  ~Win32PreviewPlatform() override;

  void CreateWindows() override;
  void SetParent(uintptr_t host) override;
  void GetClientRect(uintptr_t host, ClientRect& rect) override;
  double TwipsPerPixelX() override { return twips_.x; }
  double TwipsPerPixelY() override { return twips_.y; }
  void MovePicture(int32_t left, int32_t top, int32_t width, int32_t height) override;
  Surface& PictureImage() override { return picture_; }
  void RefreshPicture() override;
  void Pump() override;
  void WaitAndPump() override;
  bool IsWindowVisible(uintptr_t host) override;
  // The scale of the monitor the host is on, as the saver takes it there.
  int PictureScale(uintptr_t host) override;
  void DestroyWindows() override;
  // From the resource section, like the saver's sprites.
  bool LoadBitmap(int id, Surface& out) override;

  HWND PictureWindow() const { return pictureWindow_; }

 private:
  HINSTANCE instance_;
  HWND carrier_ = nullptr;
  HWND pictureWindow_ = nullptr;
  Surface picture_;
  // The 15 twips of a pixel at 96 dpi, whatever the screen's dpi: in device pixels
  // (the process is DPI-aware) a dense screen's 7.5 would not come back whole from
  // the picture's size in whole twips, and its dpi shows in the scale instead.
  TwipsPerPixel twips_;
};

}  // namespace quorla::win32
