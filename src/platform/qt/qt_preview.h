// The preview on X11: a picture window of our own connection, reparented into the
// host window whose id came on the command line, repainted from its persistent
// image on every expose; the wait blocks on the connection's socket.
#pragma once

#include <memory>

#include "preview/preview.h"

namespace quorla {

class X11Preview : public PreviewPlatform {
 public:
  X11Preview();
  ~X11Preview() override;

  void CreateWindows() override;
  void SetParent(uintptr_t host) override;
  void GetClientRect(uintptr_t host, ClientRect& rect) override;
  double TwipsPerPixelX() override { return 15; }
  double TwipsPerPixelY() override { return 15; }
  void MovePicture(int32_t left, int32_t top, int32_t width, int32_t height) override;
  Surface& PictureImage() override { return image_; }
  void RefreshPicture() override;
  void Pump() override;
  void WaitAndPump() override;
  bool IsWindowVisible(uintptr_t host) override;
  void DestroyWindows() override;

 private:
  // Forgets the XImage over image_'s pixels, before they go.
  void DropXImage();

  struct X;
  std::unique_ptr<X> x_;
  Surface image_;
};

// "/p <id>": the whole preview mode.
void RunX11Preview(std::optional<uint32_t> host);

}  // namespace quorla
