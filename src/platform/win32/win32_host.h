// The engine's Host on Win32: the window's message loop, GetTickCount, GDI output of
// the dirty rectangles of BackingImage and the wicket numbers.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <span>

#include "engine/host.h"
#include "engine/random.h"
#include "raster/pixel_scale.h"
#include "raster/surface.h"
#include "raster/text_mask.h"
#include "resources/catalogue.h"

namespace quorla::win32 {

// Handles every pending message of the thread.
void PumpMessages();
// Blocks in MsgWaitForMultipleObjects until input or a message arrives or the tick
// reaches the deadline.
void WaitForMessageUntil(uint32_t deadline);

// The wicket-number font: "Wingdings" 12 pt bold in the symbol set, printed as the
// bytes 0x8C + i; where the face is missing, a face with U+2776..U+277C printed as
// Unicode.
class LabelFont {
 public:
  // At scale N the numbers are printed at 1/N of the reference's DPI, into the
  // logical screen, and grow with the rest.
  explicit LabelFont(HDC reference, int scale = 1);
  ~LabelFont();
  LabelFont(const LabelFont&) = delete;
  LabelFont& operator=(const LabelFont&) = delete;

  HFONT Handle() const { return font_; }
  bool Symbol() const { return symbol_; }
  // Face name actually in use (for tests and the screenshot notes).
  const char* Face() const { return face_; }
  SIZE Measure(HDC dc, int i) const;
  void Print(HDC dc, int i, int x, int y) const;

 private:
  HFONT font_ = nullptr;
  bool symbol_ = false;
  char face_[LF_FACESIZE] = {};
};

// Wicket number i as GDI prints it in font, printed once on white.
TextMask PrintOnce(HDC reference, const LabelFont& font, int i);

class Win32Host : public Host {
 public:
  // The window is the one whose existence Alive() checks and into which Present()
  // draws, width x height pixels; at scale N, BackingImage is the logical screen of
  // floor(width / N) x floor(height / N) and every present shows it in N x N blocks.
  Win32Host(HWND window, int width, int height, int scale = 1);
  ~Win32Host() override;

  uint32_t Tick() override;
  void Pump() override;
  void WaitUntil(uint32_t deadline) override;
  bool Alive() override;
  void Present() override;
  float Random() override;
  TextSize MeasureLabel(int i) override;
  void PrintLabel(int i, int x, int y) override;
  Rect LabelBounds(int i) override { return i >= 0 && i < kLabelCount ? labels_[i].ink : Rect{}; }
  Surface& BackingImage() override { return screen_.Logical(); }
  // Sprite bitmaps come from the resource section of this module.
  bool LoadBitmap(int id, Surface& out) override;
  void SetBitmapModule(HINSTANCE module) { module_ = module; }

  void Seed(uint32_t seed) { rng_.Seed(seed); }
  // Paints the given client rectangle from BackingImage (WM_PAINT).
  void Paint(HDC dc, const RECT& area);
  // Stops drawing to the window (it is being destroyed).
  void Detach() { window_ = nullptr; }
  const LabelFont& Font() const { return *font_; }

 private:
  void Blit(HDC dc, const Surface& image, const Rect& r);
  void WaitForFrame();

  HWND window_;
  HINSTANCE module_ = nullptr;
  // BackingImage and, at a scale above 1, what the window shows.
  ScaledScreen screen_;
  Rng rng_;
  LabelFont* font_ = nullptr;
  // The numbers as GDI printed them at start-up.
  std::array<TextMask, kLabelCount> labels_;
  // Display pacing.
  LARGE_INTEGER frequency_{};
  LARGE_INTEGER nextFrame_{};
  LONGLONG framePeriod_ = 0;
};

// The bytes of bitmap resource id of module (a packed DIB); empty when there is none.
std::span<const uint8_t> ResourceBitmapBytes(HINSTANCE module, int id);
// Bitmap resource id of module decoded into out; false (out untouched) when there is
// none.
bool LoadResourceBitmap(HINSTANCE module, int id, Surface& out);

// A 32-bpp top-down BITMAPINFO for rows of a Surface.
BITMAPINFO TopDownInfo(int width, int height);

}  // namespace quorla::win32
