// The preview on X11: a picture window of our own connection, reparented into the
// host window whose id came on the command line, repainted from its persistent
// image on every expose; the wait blocks on the connection's socket.
#pragma once

#include <functional>
#include <memory>

#include "preview/preview.h"

namespace quorla {

// The integer scale of the screen at a point of the root window, in device pixels.
using ScaleAt = std::function<int(int x, int y)>;

class X11Preview : public PreviewPlatform {
 public:
  // Without scaleAt every screen is at scale 1.
  explicit X11Preview(ScaleAt scaleAt = {});
  ~X11Preview() override;

  void CreateWindows() override;
  void PutPictureInHost(uintptr_t host) override;
  Rect HostClientArea(uintptr_t host) override;
  void PlacePicture(int32_t width, int32_t height) override;
  Surface& PictureImage() override { return image_; }
  void RefreshPicture() override;
  void Pump() override;
  void WaitAndPump() override;
  bool HostVisible(uintptr_t host) override;
  // The scale at the middle of the host.
  int PictureScale(uintptr_t host) override;
  void DestroyWindows() override;

  bool HasDisplay() const;
  bool HostExists(uintptr_t host) const;

 private:
  // Forgets the XImage over image_'s pixels, before they go.
  void DropXImage();

  struct X;
  std::unique_ptr<X> x_;
  Surface image_;
  ScaleAt scaleAt_;
};

// "/p <id>": the whole preview mode; the exit status (1, with one line on standard
// error, when there is no display or no such window).
int RunX11Preview(std::optional<uint32_t> host, ScaleAt scaleAt);

}  // namespace quorla
