/*
 * Connects the engine to a window through GDI. The engine draws into the logical surface of
 * screen_, which records what changed; Present waits for the frame time, has the changes scaled
 * and copies those rectangles to the window, while Paint copies whatever area it is asked for from
 * the same physical image. Label glyphs are printed once, in the constructor, and kept as masks,
 * so PrintLabel stamps pixels without calling GDI. Pacing relies on nextFrame_, which moves on by
 * a frame period at each Present.
 */
#include "platform/win32/win32_host.h"

#include <mmsystem.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <vector>

#include "engine/scene.h"
#include "platform/win32/win32_platform.h"
#include "raster/pixel_scale.h"
#include "resources/catalogue.h"

namespace quorla::win32 {

void PumpMessages() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

void WaitForMessageUntil(uint32_t deadline) {
  // The unsigned difference read as signed survives the wrap of the tick count: deadline 5 at tick
  // 0xFFFFFFFB leaves 10 ms. Deadlines must therefore lie less than 2^31 ms ahead.
  const int32_t remaining = static_cast<int32_t>(deadline - GetTickCount());
  if (remaining <= 0) return;
  // MWMO_INPUTAVAILABLE also ends the wait for input that an earlier peek saw but left in the
  // queue; without it only new input would.
  MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(remaining), QS_ALLINPUT,
                              MWMO_INPUTAVAILABLE);
}

BITMAPINFO TopDownInfo(int width, int height) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;  // top-down, like Surface rows
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  return bi;
}

namespace {

constexpr wchar_t kFirstNumeral = static_cast<wchar_t>(kLabelFont.firstFallbackChar);

// The catalogue's family names are plain ASCII.
std::wstring Wide(const char* ascii) {
  return std::wstring(ascii, ascii + std::strlen(ascii));
}

// GDI marks a character the selected font lacks with 0xFFFF, so one missing numeral out of the
// seven rejects the face.
bool HasNumerals(HDC dc) {
  wchar_t text[7];
  WORD glyphs[7];
  for (int i = 0; i < 7; ++i) text[i] = static_cast<wchar_t>(kFirstNumeral + i);
  if (GetGlyphIndicesW(dc, text, 7, glyphs, GGI_MARK_NONEXISTING_GLYPHS) != 7) return false;
  return std::none_of(glyphs, glyphs + 7, [](WORD g) { return g == 0xFFFF; });
}

HFONT MakeFont(int height, const wchar_t* face, BYTE charset) {
  return CreateFontW(height, 0, 0, 0, kLabelFont.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                     charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, face);
}

// Selects the font into dc and reports whether the face that GDI actually picked is
// the one asked for (GDI substitutes silently) and, for a Unicode face, has the
// numerals.
bool Accept(HDC dc, HFONT font, const wchar_t* face, bool needNumerals) {
  if (!font) return false;
  // The previous font goes back into dc before returning, because the caller deletes a rejected
  // font and a font must not be deleted while selected.
  HGDIOBJ old = SelectObject(dc, font);
  wchar_t got[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, got);
  bool ok = _wcsicmp(got, face) == 0 && (!needNumerals || HasNumerals(dc));
  SelectObject(dc, old);
  return ok;
}

struct FaceSearch {
  HDC dc;
  int height;
  std::vector<std::wstring> faces;
};

int CALLBACK CollectFace(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM param) {
  auto* search = reinterpret_cast<FaceSearch*>(param);
  // Names starting with @ are the rotated variants for vertical writing. Returning 1 keeps the
  // enumeration going.
  if (lf->lfFaceName[0] != L'@') search->faces.emplace_back(lf->lfFaceName);
  return 1;
}

}  // namespace

LabelFont::LabelFont(HDC reference, int scale) {
  // A negative height asks for the character height without internal leading. 12 points at 96 DPI
  // give -16 at scale 1 and -8 at scale 2.
  const int height = -MulDiv(kLabelFont.points, GetDeviceCaps(reference, LOGPIXELSY), 72 * scale);
  const std::wstring symbolFace = Wide(kLabelFont.symbolFamily);
  font_ = MakeFont(height, symbolFace.c_str(), SYMBOL_CHARSET);
  // The numerals are not checked here: a symbol face is addressed by byte codes, not by the
  // Unicode characters HasNumerals looks up.
  if (Accept(reference, font_, symbolFace.c_str(), false)) {
    symbol_ = true;
    std::strcpy(face_, kLabelFont.symbolFamily);
    return;
  }
  if (font_) DeleteObject(font_);
  font_ = nullptr;
  // Wingdings is missing (Wine has none): any face with the dingbat numerals.
  static const wchar_t* const kKnown[] = {L"Segoe UI Symbol", L"Arial Unicode MS", L"Symbola",
                                          L"FreeSerif"};
  std::vector<std::wstring> candidates{Wide(kLabelFont.fallbackFamily)};
  candidates.insert(candidates.end(), std::begin(kKnown), std::end(kKnown));
  FaceSearch search{reference, height, {}};
  // An empty face name with DEFAULT_CHARSET lists every installed face. They go after the
  // preferred names, so they are tried last; a name that appears twice merely costs another
  // attempt.
  LOGFONTW all{};
  all.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExW(reference, &all, CollectFace, reinterpret_cast<LPARAM>(&search), 0);
  candidates.insert(candidates.end(), search.faces.begin(), search.faces.end());
  for (const std::wstring& face : candidates) {
    HFONT f = MakeFont(height, face.c_str(), DEFAULT_CHARSET);
    if (Accept(reference, f, face.c_str(), true)) {
      font_ = f;
      WideCharToMultiByte(CP_ACP, 0, face.c_str(), -1, face_, LF_FACESIZE, nullptr, nullptr);
      return;
    }
    if (f) DeleteObject(f);
  }
  // No face has them: the default face still prints something in the right place.
  font_ = MakeFont(height, Wide(kLabelFont.fallbackFamily).c_str(), DEFAULT_CHARSET);
  std::strcpy(face_, "(none)");
}

LabelFont::~LabelFont() {
  if (font_) DeleteObject(font_);
}

SIZE LabelFont::Measure(HDC dc, int i) const {
  SIZE size{};
  HGDIOBJ old = SelectObject(dc, font_);
  if (symbol_) {
    const char c = static_cast<char>(WicketLabels[i]);
    GetTextExtentPoint32A(dc, &c, 1, &size);
  } else {
    // The numerals are consecutive code points, so label 0 is U+2776 and label 6 is U+277C.
    const wchar_t c = static_cast<wchar_t>(kFirstNumeral + i);
    GetTextExtentPoint32W(dc, &c, 1, &size);
  }
  SelectObject(dc, old);
  return size;
}

void LabelFont::Print(HDC dc, int i, int x, int y) const {
  HGDIOBJ old = SelectObject(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  // Makes x, y the top left corner of the character cell, whatever alignment dc had; PrintOnce
  // counts on this when it places the glyph at its margins.
  SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  if (symbol_) {
    const char c = static_cast<char>(WicketLabels[i]);
    TextOutA(dc, x, y, &c, 1);
  } else {
    const wchar_t c = static_cast<wchar_t>(kFirstNumeral + i);
    TextOutW(dc, x, y, &c, 1);
  }
  SelectObject(dc, old);
}

// Dirty tracking has to be on before the engine draws, since Present copies only recorded changes.
// The screen DC is needed just long enough to choose the font, print the labels and read the
// refresh rate.
Win32Host::Win32Host(HWND window, int width, int height, int scale)
    : window_(window), screen_(Surface(width, height, kSkyColour), scale, kSkyColour) {
  screen_.Logical().TrackDirty(true);
  HDC screen = GetDC(nullptr);
  font_ = new LabelFont(screen, screen_.Scale());
  for (int i = 0; i < kLabelCount; ++i) labels_[i] = PrintOnce(screen, *font_, i);
  int refresh = GetDeviceCaps(screen, VREFRESH);
  ReleaseDC(nullptr, screen);
  // Where the display cannot say (1 = hardware default), pace at 60 Hz.
  if (refresh <= 1 || refresh > 500) refresh = 60;
  QueryPerformanceFrequency(&frequency_);
  // Counter ticks per frame: a 10 MHz counter at 60 Hz gives 166666.
  framePeriod_ = frequency_.QuadPart / refresh;
  QueryPerformanceCounter(&nextFrame_);
  timeBeginPeriod(1);  // so that the pacing sleep is as short as asked
}

Win32Host::~Win32Host() {
  // Must pass the same value as the timeBeginPeriod call in the constructor, which it undoes.
  timeEndPeriod(1);
  delete font_;
}

uint32_t Win32Host::Tick() {
  return GetTickCount();
}

void Win32Host::Pump() {
  PumpMessages();
}

void Win32Host::WaitUntil(uint32_t deadline) {
  WaitForMessageUntil(deadline);
}

bool Win32Host::Alive() {
  return window_ && IsWindow(window_);
}

float Win32Host::Random() {
  return rng_.Next();
}

// Keeps frames on a fixed grid. Early or slightly late calls advance nextFrame_ by one period from
// its old value, so small errors do not add up; a call more than a period late starts a new grid
// from now.
void Win32Host::WaitForFrame() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  if (now.QuadPart < nextFrame_.QuadPart) {
    // Rounded down to whole milliseconds: 100000 ticks left at 10 MHz sleep 10 ms, and a remainder
    // below 1 ms is not waited for.
    const LONGLONG ms = (nextFrame_.QuadPart - now.QuadPart) * 1000 / frequency_.QuadPart;
    if (ms > 0) Sleep(static_cast<DWORD>(ms));
    nextFrame_.QuadPart += framePeriod_;
  } else if (now.QuadPart - nextFrame_.QuadPart > framePeriod_) {
    nextFrame_.QuadPart = now.QuadPart + framePeriod_;  // fell behind: no burst to catch up
  } else {
    nextFrame_.QuadPart += framePeriod_;
  }
}

void Win32Host::Blit(HDC dc, const Surface& image, const Rect& area) {
  // Clipping keeps Row(r.y) and the copied width inside the image, even if the caller's area
  // reaches beyond it.
  const Rect r = Intersect(area, image.Bounds());
  if (r.Empty()) return;
  // Only the rows of the rectangle are described, so the source origin is plain.
  BITMAPINFO bi = TopDownInfo(image.Width(), r.h);
  // Rows are described at full image width, so x still needs its source offset, while y starts at
  // 0. For y = 100 and h = 20, the bits begin at row 100 and count as a 20-row bitmap.
  SetDIBitsToDevice(dc, r.x, r.y, static_cast<DWORD>(r.w), static_cast<DWORD>(r.h), r.x, 0, 0,
                    static_cast<UINT>(r.h), image.Row(r.y), &bi, DIB_RGB_COLORS);
}

void Win32Host::Present() {
  // The wait comes before the empty check, so a frame in which nothing changed still takes its
  // time.
  WaitForFrame();
  DirtyRegion& dirty = screen_.Logical().Dirty();
  if (dirty.Empty()) return;
  HDC dc = window_ && IsWindow(window_) ? GetDC(window_) : nullptr;
  // ScaleDirty is called even without a DC, and the dirty region is cleared only after its
  // rectangles have been handled.
  for (const Rect& r : screen_.ScaleDirty())
    if (dc) Blit(dc, screen_.Physical(), r);
  if (dc) ReleaseDC(window_, dc);
  dirty.Clear();
}

void Win32Host::Paint(HDC dc, const RECT& area) {
  // Leaves the dirty region alone, so changes not yet presented still reach the window with the
  // next Present.
  Blit(dc, screen_.Physical(),
       Rect{area.left, area.top, area.right - area.left, area.bottom - area.top});
}

bool Win32Host::LoadBitmap(int id, Surface& out) {
  return LoadResourceBitmap(module_, id, out);
}

TextSize Win32Host::MeasureLabel(int i) {
  if (i < 0 || i >= kLabelCount) return {};
  return {labels_[i].cellW, labels_[i].cellH};
}

void Win32Host::PrintLabel(int i, int x, int y) {
  if (i < 0 || i >= kLabelCount) return;
  // Draws into the logical screen; the number becomes visible with the next Present.
  StampText(screen_.Logical(), labels_[i], x, y);
}

// Prints the glyph into a memory bitmap and turns the result into a mask. A 14 x 18 cell gets a
// margin of 18 and thus a 50 x 54 canvas. If the bitmap cannot be created, the mask returned is a
// default one.
TextMask PrintOnce(HDC reference, const LabelFont& font, int i) {
  HDC dc = CreateCompatibleDC(reference);
  const SIZE cell = font.Measure(dc, i);
  // Room on every side for glyphs that overhang their cell.
  const int margin = std::max<int>(cell.cx, cell.cy);
  const int w = cell.cx + 2 * margin, h = cell.cy + 2 * margin;
  Surface canvas(w, h, kWhite);
  BITMAPINFO bi = TopDownInfo(w, h);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  TextMask mask;
  if (bitmap && bits) {
    HGDIOBJ old = SelectObject(dc, bitmap);
    // A new DIB section starts zeroed, which is black; the white canvas is copied in because the
    // mask is derived from a white ground.
    std::memcpy(bits, canvas.Data(), size_t(w) * h * 4);
    font.Print(dc, i, margin, margin);
    // GDI may batch its drawing, so it must be flushed before the bits are read directly.
    GdiFlush();
    std::memcpy(canvas.Data(), bits, size_t(w) * h * 4);
    SelectObject(dc, old);
    mask = MaskFromWhite(canvas, margin, margin, cell.cx, cell.cy, KeepRounding::Down);
  }
  if (bitmap) DeleteObject(bitmap);
  DeleteDC(dc);
  return mask;
}

TwipsPerPixel ScreenTwipsPerPixel() {
  HDC screen = GetDC(nullptr);
  const int dpiX = GetDeviceCaps(screen, LOGPIXELSX), dpiY = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // A twip is 1/1440 inch: 96 DPI gives 15 twips per pixel. An unusable DPI counts as 96.
  return {1440.0 / (dpiX > 0 ? dpiX : 96), 1440.0 / (dpiY > 0 ? dpiY : 96)};
}

COLORREF SkyColourRef() {
  // kSkyColour holds red in its high byte and COLORREF in its low one, so 0x112233 becomes
  // 0x332211.
  return RGB((kSkyColour >> 16) & 0xFF, (kSkyColour >> 8) & 0xFF, kSkyColour & 0xFF);
}

}  // namespace quorla::win32
