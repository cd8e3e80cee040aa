// The Win32 front-end's own pieces in-process, on a real (Xvfb) display under Wine:
// bitmaps from the resource section, presenting only what changed, the wicket
// numbers, the wait, and the preview's picture as it lands in its host.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/win32/win32_host.h"
#include "platform/win32/win32_preview_window.h"
#include "preview/preview.h"
#include "resources/bitmap_resource.h"
#include "saver/saver_window.h"
#include "text_test_util.h"

namespace quorla::win32 {
namespace {

constexpr uint32_t kSky = 0xC0FFFF;  // RGB 192, 255, 255

// The client area of a window as the screen shows it, 0x00RRGGBB, top row first.
std::vector<uint32_t> Capture(HWND w, int width, int height) {
  std::vector<uint32_t> px(static_cast<size_t>(width) * height);
  HDC dc = GetDC(w);
  HDC mem = CreateCompatibleDC(dc);
  BITMAPINFO bi = TopDownInfo(width, height);
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bmp);
  BitBlt(mem, 0, 0, width, height, dc, 0, 0, SRCCOPY);
  // GDI may batch its drawing, so the batch has to be finished before the section's memory is read
  // directly.
  GdiFlush();
  // The top byte of a 32-bit GDI pixel carries no colour, so it is cleared to let captures compare
  // with plain RGB values.
  for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<const uint32_t*>(bits)[i] & 0xFFFFFF;
  // A bitmap can't be deleted while it is selected into a context, so the old one goes back first.
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(w, dc);
  return px;
}

// A borderless popup has a client area of exactly w x h, and being topmost keeps ordinary windows
// from covering what Capture reads. The grey brush makes unpainted areas differ from the sky
// colour.
struct TestWindow {
  HWND hwnd = nullptr;
  TestWindow(int w, int h, WNDPROC proc = DefWindowProcA) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    // A window class keeps the procedure it was registered with, so the plain and the custom
    // procedure need separate names. Registering a name again fails without harm, since the first
    // registration still serves.
    wc.lpszClassName = proc == DefWindowProcA ? "QuorlaTestPlain" : "QuorlaTestHost";
    RegisterClassA(&wc);
    hwnd = CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, "test", WS_POPUP | WS_VISIBLE, 20, 20,
                           w, h, nullptr, nullptr, wc.hInstance, nullptr);
    UpdateWindow(hwnd);
    PumpMessages();
  }
  ~TestWindow() {
    // Some tests destroy the window themselves, so the handle may already be dead here.
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
  }
};

TEST(Win32Resources, EveryBitmapInTheResourceSectionDecodesAsTheBuiltInOne) {
  HINSTANCE self = GetModuleHandleA(nullptr);
  int found = 0;
  for (int id = 2; id <= 41; ++id) {
    Surface fromSection, builtIn;
    const bool a = LoadResourceBitmap(self, id, fromSection);
    const bool b = LoadBuiltInBitmap(id, builtIn);
    // Both loaders must also agree on which ids are absent. Of the 40 ids tried only 3 is missing,
    // hence the 39 counted at the end.
    ASSERT_EQ(a, b) << "bitmap " << id;
    if (!a) continue;
    ++found;
    ASSERT_EQ(fromSection.Width(), builtIn.Width()) << id;
    ASSERT_EQ(fromSection.Height(), builtIn.Height()) << id;
    for (int y = 0; y < builtIn.Height(); ++y)
      for (int x = 0; x < builtIn.Width(); ++x)
        ASSERT_EQ(fromSection.At(x, y), builtIn.At(x, y)) << id << " at " << x << "," << y;
  }
  EXPECT_EQ(found, 39);  // 2 and 4..41
  Surface none;
  EXPECT_FALSE(LoadResourceBitmap(self, 3, none));
  EXPECT_FALSE(none.Valid());
}

TEST(Win32Host, PresentShowsOnlyTheDirtyRectangles) {
  TestWindow window(200, 150);
  Win32Host host(window.hwnd, 200, 150);
  // The whole image once, then only a small box.
  host.BackingImage().MarkDirty(host.BackingImage().Bounds());
  host.Present();
  EXPECT_EQ(Capture(window.hwnd, 200, 150)[10 * 200 + 100], kSky);
  // The last two numbers are a width and a height, so the box covers columns 10 to 39 and rows 20
  // to 59. Fill marks it dirty itself, which is why no MarkDirty follows.
  Fill(host.BackingImage(), 10, 20, 30, 40, Rop::Blackness);
  host.BackingImage().At(150, 100) = kBlack;  // written without marking it dirty
  host.Present();
  // Presenting uses up the dirty region, so the next Present doesn't copy the same box again.
  EXPECT_TRUE(host.BackingImage().Dirty().Empty());
  const auto px = Capture(window.hwnd, 200, 150);
  EXPECT_EQ(px[20 * 200 + 10], 0u);      // top-left of the box
  EXPECT_EQ(px[59 * 200 + 39], 0u);      // bottom-right of the box
  EXPECT_EQ(px[60 * 200 + 39], kSky);    // just below it
  EXPECT_EQ(px[100 * 200 + 150], kSky);  // not dirty: not presented
  EXPECT_TRUE(host.Alive());
  DestroyWindow(window.hwnd);
  EXPECT_FALSE(host.Alive());
  host.Present();  // a present after the window is gone draws nothing and returns
}

TEST(Win32Host, WicketNumbersPrintBlackInsideTheirCellAndMarkItDirty) {
  TestWindow window(200, 150);
  Win32Host host(window.hwnd, 200, 150);
  Surface& image = host.BackingImage();
  image.Dirty().Clear();
  for (int i = 0; i < 7; ++i) {
    const TextSize cell = host.MeasureLabel(i);
    ASSERT_GT(cell.width, 4) << host.Font().Face();
    ASSERT_GT(cell.height, 8);
    Fill(image, 0, 0, 200, 150, Rop::Whiteness);
    // Fill has just marked the whole image dirty. Without this clear, the later check on the dirty
    // region would pass even if PrintLabel marked nothing.
    image.Dirty().Clear();
    const int x = 60, y = 40;
    host.PrintLabel(i, x, y);
    int black = 0, outside = 0, light = 0;
    for (int py = 0; py < 150; ++py)
      for (int px = 0; px < 200; ++px) {
        const uint32_t c = image.At(px, py) & 0xFFFFFF;
        // Glyphs may reach slightly past their measured cell, so 4 pixels are allowed on each
        // side. Changed pixels beyond that count as outside, and in-between shades inside count as
        // neither black nor light.
        const bool inCell =
            px >= x - 4 && px < x + cell.width + 4 && py >= y - 4 && py < y + cell.height + 4;
        if (c != 0xFFFFFF && !inCell) ++outside;
        if (c == 0 && inCell) ++black;
        if (c == 0xFFFFFF && inCell) ++light;
      }
    EXPECT_GT(black, 10) << "numeral " << i + 1 << " in " << host.Font().Face();
    EXPECT_GT(light, 0) << "the background shows through";
    EXPECT_EQ(outside, 0);
    EXPECT_FALSE(image.Dirty().Empty());
    // Printing must keep the top byte full, both at the label's corner and far away from it.
    for (uint32_t p : {image.At(x, y), image.At(0, 0)}) EXPECT_EQ(p & kOpaque, kOpaque);
  }
}

TEST(Win32Host, StampedNumbersAreGdisOwnPixelsOnAnyBackground) {
  TestWindow window(50, 50);
  Win32Host host(window.hwnd, 50, 50);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  for (int i = 0; i < kLabelCount; ++i) {
    const TextSize t = host.MeasureLabel(i);
    // Printing at 8, 8 in a bitmap 16 larger each way leaves a margin of 8 around the cell, so
    // parts of glyphs that overhang it are compared too.
    const int w = t.width + 16, h = t.height + 16;
    BITMAPINFO bi = TopDownInfo(w, h);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_TRUE(bitmap && bits);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // The mask is made once per numeral and then stamped on all 272 backgrounds (256 greys and 16
    // of noise), so it can't be fitted to one of them.
    const TextMask mask = PrintOnce(screen, host.Font(), i);
    int mismatches = 0;
    for (const Surface& back : LabelBackgrounds(w, h)) {
      Surface byGdi = back, stamped = back;
      // The background is copied into the section, GDI prints over it there, and the result is
      // copied back after the flush. The stamped copy starts from the same background.
      std::memcpy(bits, back.Data(), size_t(w) * h * 4);
      host.Font().Print(dc, i, 8, 8);
      GdiFlush();
      std::memcpy(byGdi.Data(), bits, size_t(w) * h * 4);
      StampText(stamped, mask, 8, 8);
      // GDI doesn't keep the top byte of the pixels it draws, so it is set before comparing. Only
      // the colours can then differ.
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) mismatches += (byGdi.At(x, y) | kOpaque) != stamped.At(x, y);
    }
    EXPECT_EQ(mismatches, 0) << "numeral " << i + 1 << " in " << host.Font().Face();
    SelectObject(dc, old);
    DeleteObject(bitmap);
  }
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

TEST(Win32Host, WaitReturnsAtOnceWhenAMessageIsPending) {
  TestWindow window(50, 50);
  Win32Host host(window.hwnd, 50, 50);
  // The message is posted before the wait begins, so the wait has to notice input that is already
  // queued, not just new arrivals.
  PostMessageA(window.hwnd, WM_USER, 0, 0);
  // Would block for a day if it ignored the pending message.
  host.WaitUntil(host.Tick() + 24u * 3600u * 1000u);
  host.Pump();
  SUCCEED();
}

// The preview host: a 152 x 112 window that looks at its client area once the
// preview is drawn, then hides, which ends the preview.
std::vector<uint32_t> g_seen;
// The timer is killed on its first tick so that the capture happens once, and the capture comes
// before the hiding because a hidden window has nothing on screen to copy.
LRESULT CALLBACK HostProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_TIMER) {
    KillTimer(w, 1);
    g_seen = Capture(w, 152, 112);
    ShowWindow(w, SW_HIDE);
    return 0;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

TEST(Win32Preview, DrawsTheFieldWicketAndBallIntoThe152By112Host) {
  TestWindow host(152, 112, HostProc);
  // The timer has to be set before RunPreview, which returns only once the host is hidden. Its
  // message is delivered while the preview pumps messages.
  SetTimer(host.hwnd, 1, 500, nullptr);
  Win32PreviewPlatform platform(GetModuleHandleA(nullptr));
  // Window handles have only 32 significant bits, even in a 64-bit process, so the narrowing loses
  // nothing.
  RunPreview(platform, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(host.hwnd)));
  ASSERT_EQ(g_seen.size(), 152u * 112u);

  // The picture worked out pixel by pixel from the bitmaps.
  Surface grass, ball, mask, wicket;
  ASSERT_TRUE(LoadBuiltInBitmap(2, grass));
  ASSERT_TRUE(LoadBuiltInBitmap(5, ball));
  ASSERT_TRUE(LoadBuiltInBitmap(6, mask));
  ASSERT_TRUE(LoadBuiltInBitmap(4, wicket));
  int wrong = 0;
  for (int y = 0; y < 112; ++y)
    for (int x = 0; x < 152; ++x) {
      uint32_t want = kSky;
      // The grass tile is 80 x 60, so the second column starts at 80 and is cut after 72 pixels,
      // and the second row is cut after 38.
      if (y >= 14) want = grass.At(x % 80, (y - 14) % 60) & 0xFFFFFF;  // rows at 14 and 74
      // ANDing keeps the field wherever the wicket bitmap is white and darkens it elsewhere.
      if (x >= 10 && x < 50 && y >= 6 && y < 40) want &= wicket.At(x - 10, y - 6) & 0xFFFFFF;
      if (x >= 107 && x < 140 && y >= 67 && y < 100) {
        // The mask's black pixels clear a hole and its white ones keep the field, then the ball is
        // ORed in. The AND must come first, or it would wipe out the ball.
        want &= mask.At(x - 107, y - 67) & 0xFFFFFF;
        want |= ball.At(x - 107, y - 67) & 0xFFFFFF;
      }
      // wrong goes up only on a mismatch, and only the first five are printed, so a badly wrong
      // picture doesn't flood the output while the count stays complete.
      if (g_seen[static_cast<size_t>(y) * 152 + x] != want && ++wrong <= 5)
        ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex
                      << g_seen[static_cast<size_t>(y) * 152 + x] << " want " << want;
    }
  EXPECT_EQ(wrong, 0);
  // By the time RunPreview returns, the picture's window must be gone.
  EXPECT_FALSE(IsWindow(platform.PictureWindow()));
}

// On a monitor at scale 2 (QUORLA_SCALE, as the saver takes it) the host shows the
// picture of a 76 x 56 host, every pixel of it a 2 x 2 block.
TEST(Win32Preview, AtScaleTwoTheHostShowsTheHalfSizePictureInBlocks) {
  _putenv("QUORLA_SCALE=2");
  TestWindow host(152, 112, HostProc);
  SetTimer(host.hwnd, 1, 500, nullptr);
  Win32PreviewPlatform platform(GetModuleHandleA(nullptr));
  RunPreview(platform, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(host.hwnd)));
  // An empty value removes the variable. This comes before the first ASSERT, which would leave the
  // test early and let the scale reach later tests.
  _putenv("QUORLA_SCALE=");
  ASSERT_EQ(g_seen.size(), 152u * 112u);
  Surface surfaces[4];
  for (int k = 0; k < 4; ++k) ASSERT_TRUE(LoadBuiltInBitmap(kPreviewBitmaps[k], surfaces[k]));
  Surface logical(76, 56, kSkyColour);
  // The expected picture comes from the preview's own drawing code, so this test is about the
  // scaling. The picture's content is checked independently by the test above.
  DrawPreviewPicture(logical, surfaces);
  int wrong = 0;
  for (int y = 0; y < 112; ++y)
    for (int x = 0; x < 152; ++x) {
      // Integer division maps each 2 x 2 block to one logical pixel: columns 4 and 5 both read
      // column 2.
      const uint32_t want = logical.At(x / 2, y / 2) & 0xFFFFFF;
      if (g_seen[static_cast<size_t>(y) * 152 + x] != want && ++wrong <= 5)
        ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex
                      << g_seen[static_cast<size_t>(y) * 152 + x] << " want " << want;
    }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace quorla::win32
