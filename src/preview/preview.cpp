#include "preview/preview.h"

#include "raster/numeric.h"
#include "raster/pixel_scale.h"
#include "resources/catalogue.h"

namespace quorla {

std::vector<PreviewTile> PreviewTiles(int32_t w, int32_t h) {
  std::vector<PreviewTile> tiles;
  const auto cols = static_cast<int32_t>(Floor(w / 80.0));
  const auto rows = static_cast<int32_t>(Floor(h / 60.0));
  for (int32_t i = 0; i <= cols; ++i)
    for (int32_t j = 0; j <= rows; ++j) tiles.push_back({80 * i, Round(h / 8.0 + 60.0 * j)});
  return tiles;
}

void DrawPreviewPicture(Surface& image, const Surface (&surfaces)[4], int n) {
  if (n > 1) {
    const LogicalSize l = LogicalScreen(image.Width(), image.Height(), n);
    Surface logical(l.w, l.h, kSkyColour);
    DrawPreviewPicture(logical, surfaces);
    ScaleRect(logical, logical.Bounds(), n, image);
    return;
  }
  const int w = image.Width(), h = image.Height();
  for (const PreviewTile& t : PreviewTiles(w, h))
    BitBlt(image, t.x, t.y, 80, 60, surfaces[0], 0, 0, Rop::SrcCopy);
  // The wicket darkens with its outline only; it carries no number here.
  BitBlt(image, 10, 6, 40, 34, surfaces[3], 0, 0, Rop::SrcAnd);
  BitBlt(image, w - 45, h - 45, 33, 33, surfaces[2], 0, 0, Rop::SrcAnd);
  BitBlt(image, w - 45, h - 45, 33, 33, surfaces[1], 0, 0, Rop::SrcPaint);
}

void RunPreview(PreviewPlatform& platform, std::optional<uint32_t> host) {
  // Without a number there is no window to draw into.
  if (!host) return;
  const uintptr_t hostWnd = *host;

  platform.CreateWindows();
  platform.PutPictureInHost(hostWnd);
  const Rect area = platform.HostClientArea(hostWnd);
  platform.PlacePicture(area.w, area.h);
  platform.RefreshPicture();
  platform.Pump();

  Surface surfaces[4];
  for (int k = 0; k < 4; ++k) platform.LoadBitmap(kPreviewBitmaps[k], surfaces[k]);
  DrawPreviewPicture(platform.PictureImage(), surfaces, platform.PictureScale(hostWnd));

  try {
    platform.RefreshPicture();
    platform.Pump();
    while (platform.HostVisible(hostWnd)) platform.WaitAndPump();
  } catch (...) {
    // A failure while the picture is up ends the preview like the host going away.
  }

  for (Surface& s : surfaces) s = Surface();
  platform.DestroyWindows();
}

}  // namespace quorla
