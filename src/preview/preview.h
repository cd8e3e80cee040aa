// The still picture in the display settings' miniature screen, written once for
// every platform.
//
// How a platform implements it:
//  - Implement PreviewPlatform, one virtual per window-system call (Win32:
//    SetParent, GetClientRect, IsWindowVisible, MoveWindow of the picture, ...).
//  - PictureImage() is the picture window's persistent image: the platform resizes
//    it when MovePicture sizes the picture, filled with kSkyColour, and shows it on
//    RefreshPicture() and whenever the picture has to repaint (expose, WM_PAINT).
//  - PictureScale(host) is the integer scale of the monitor the host is on, as the
//    saver would take it there; the picture is then drawn at 1/N of the host's size
//    and shown in N x N blocks, as the saver shows its game.
//  - WaitAndPump() blocks in the platform's event wait (no spinning) until an event
//    arrives or a short interval of the platform's choosing passes, then handles
//    every pending event. A change of the host's visibility must wake it: select
//    the host's structure events (X11) or bound the wait (Win32).
//  - Call RunPreview(platform, host) for "/p"; it returns when the host window is
//    no longer visible, after DestroyWindows().
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "raster/surface.h"
#include "resources/bitmap_resource.h"

namespace quorla {

class PreviewPlatform {
 public:
  virtual ~PreviewPlatform() = default;

  // The hidden carrier window QuorlaPreview with its picture QuorlaPic, made
  // visible inside the (never shown) carrier.
  virtual void CreateWindows() = 0;
  // The picture becomes a child of the host window; nothing is examined.
  virtual void PutPictureInHost(uintptr_t host) = 0;
  // The host window's client area in pixels, at (0, 0); 0 x 0 where the host names
  // no window.
  virtual Rect HostClientArea(uintptr_t host) = 0;
  // Places the picture at (0, 0) of the host's client area, width x height pixels,
  // with a persistent image of that size showing the sky.
  virtual void PlacePicture(int32_t width, int32_t height) = 0;
  virtual Surface& PictureImage() = 0;
  // Shows the persistent image in the picture now.
  virtual void RefreshPicture() = 0;
  // Handles every pending event and returns; never blocks.
  virtual void Pump() = 0;
  // See above: blocks until something happens, then handles it.
  virtual void WaitAndPump() = 0;
  // Whether the host window is visible: false for a window that no longer exists.
  virtual bool HostVisible(uintptr_t host) = 0;
  // The integer scale (1..8) of the monitor that host is on; 1 where none is known.
  virtual int PictureScale(uintptr_t /*host*/) { return 1; }
  // Destroys the picture (still a child of the host) and the carrier.
  virtual void DestroyWindows() = 0;
  // Sprite bitmap `id` into out; false (and out left empty) when there is none.
  // The default reads the bitmaps built into the program.
  virtual bool LoadBitmap(int id, Surface& out) { return LoadBuiltInBitmap(id, out); }
};

// The four preview surfaces: grass tile (bitmap 2), curled hedgehog frame 1 image
// (5) and mask (6), and the wicket (4).
inline constexpr int kPreviewBitmaps[4] = {2, 5, 6, 4};

struct PreviewTile {
  int32_t x = 0, y = 0;
  friend bool operator==(const PreviewTile&, const PreviewTile&) = default;
};
// Tile origins for a w x h picture, columns 0..floor(w / 80) outer, rows
// 0..floor(h / 60) inner, y = round(h / 8 + 60 j).
std::vector<PreviewTile> PreviewTiles(int32_t w, int32_t h);

// Draws the whole picture into image (w x h, already showing the sky); at scale n the
// picture of floor(w / n) x floor(h / n), in n x n blocks.
void DrawPreviewPicture(Surface& image, const Surface (&surfaces)[4], int n = 1);

// The preview: returns when the host is no longer visible. A missing host handle
// draws nothing and returns at once.
void RunPreview(PreviewPlatform& platform, std::optional<uint32_t> host);

}  // namespace quorla
