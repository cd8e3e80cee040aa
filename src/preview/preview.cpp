#include "preview/preview.h"

#include "engine/numeric.h"

namespace quorla {

namespace {

// Stand-ins until the sprite artwork is built in: a grass tile, a round brown ball
// with its mask, and a wicket outline, drawn with the same conventions (images
// black where transparent, masks and the wicket black where they draw).
bool PlaceholderBitmap(int id, Surface& out) {
  switch (id) {
    case 2:
      out = Surface(80, 60, Rgb(64, 160, 48));
      for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x)
          if ((x * 7 + y * 13) % 11 == 0) out.At(x, y) = Rgb(40, 128, 32);
      return true;
    case 5:
    case 6: {
      const bool mask = id == 6;
      out = Surface(33, 33, mask ? kWhite : kBlack);
      for (int y = 0; y < 33; ++y)
        for (int x = 0; x < 33; ++x) {
          const int dx = x - 16, dy = y - 16;
          if (dx * dx + dy * dy <= 15 * 15) out.At(x, y) = mask ? kBlack : Rgb(120, 80, 40);
        }
      return true;
    }
    case 4:
      out = Surface(40, 34, kWhite);
      for (int y = 0; y < 34; ++y)
        for (int x = 0; x < 40; ++x) {
          const bool post = (x >= 4 && x < 8) || (x >= 32 && x < 36);
          const bool top = y < 4 && x >= 4 && x < 36;
          if (post || top) out.At(x, y) = kBlack;
        }
      return true;
    default:
      return false;
  }
}

}  // namespace

bool LoadPreviewBitmap(int id, Surface& out) {
  return PlaceholderBitmap(id, out);
}

std::vector<PreviewTile> PreviewTiles(int32_t w, int32_t h) {
  std::vector<PreviewTile> tiles;
  const auto cols = static_cast<int32_t>(Floor(w / 80.0));
  const auto rows = static_cast<int32_t>(Floor(h / 60.0));
  for (int32_t i = 0; i <= cols; ++i)
    for (int32_t j = 0; j <= rows; ++j) tiles.push_back({80 * i, Round(h / 8.0 + 60.0 * j)});
  return tiles;
}

void DrawPreviewPicture(Surface& image, const Surface (&surfaces)[4]) {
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
  platform.SetParent(hostWnd);
  ClientRect rect;
  platform.GetClientRect(hostWnd, rect);
  const int32_t w = rect.right, h = rect.bottom;
  platform.MovePicture(0, 0, w * Round(platform.TwipsPerPixelX()),
                       h * Round(platform.TwipsPerPixelY()));
  platform.RefreshPicture();
  platform.Pump();

  Surface surfaces[4];
  for (int k = 0; k < 4; ++k) LoadPreviewBitmap(kPreviewBitmaps[k], surfaces[k]);
  DrawPreviewPicture(platform.PictureImage(), surfaces);

  try {
    platform.RefreshPicture();
    platform.Pump();
    while (platform.IsWindowVisible(hostWnd)) platform.WaitAndPump();
  } catch (...) {
    // A failure while the picture is up ends the preview like the host going away.
  }

  for (Surface& s : surfaces) s = Surface();
  platform.DestroyWindows();
}

}  // namespace quorla
