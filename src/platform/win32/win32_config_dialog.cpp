// QuorlaCfg on Win32: native scroll bars, labels and buttons at the twips layout, the
// dialog manager (IsDialogMessage) for tab order, access keys, Enter and Esc; the
// portable dialog logic decides everything else.
#include <windows.h>

#include <array>
#include <cmath>
#include <string>

#include "config/config_dialog.h"
#include "platform/win32/registry_store.h"
#include "platform/win32/win32_config_system.h"
#include "platform/win32/win32_platform.h"

namespace quorla::win32 {
namespace {

constexpr char kDialogClass[] = "QuorlaCfg";
constexpr int kFirstId = 100;  // control id = kFirstId + its index in tab order

struct DialogState {
  HWND dialog = nullptr;
  std::array<HWND, kControlCount> controls{};
  std::array<WNDPROC, kRowCount> barProcs{};
  std::array<SysColour, kRowCount> back{}, text{};
  ConfigDialog* logic = nullptr;
  double tx = 15, ty = 15;  // twips per pixel
  bool destroying = false;
  HWND lastFocus = nullptr;  // the control that had the focus when the dialog went inactive
  HFONT font = nullptr;      // made for the dialog, when the system's one is too wide
};
DialogState g;

HWND Bar(Row row) {
  return g.controls[BarControl(row)];
}

// The control that takes the focus when the dialog gets it back.
HWND FocusTarget(HWND dialog) {
  return g.lastFocus && IsChild(dialog, g.lastFocus) ? g.lastFocus : Bar(Row::Player);
}

HWND ValueLabel(Row row) {
  return g.controls[ValueLabelControl(row)];
}

bool RowOfBar(HWND w, Row& row) {
  for (int r = 0; r < kRowCount; ++r)
    if (Bar(static_cast<Row>(r)) == w) return row = static_cast<Row>(r), true;
  return false;
}
bool RowOfValueLabel(HWND w, Row& row) {
  for (int r = 0; r < kRowCount; ++r)
    if (ValueLabel(static_cast<Row>(r)) == w) return row = static_cast<Row>(r), true;
  return false;
}

// The bars run with their highest value at the top, where a Win32 bar has its
// lowest position: position = low + high - value.
int16_t Flip(Row row, int pos) {
  const ControlSpec& c = kDialogControls[BarControl(row)];
  return static_cast<int16_t>(c.low + c.high - pos);
}

int Px(double twips, double perPixel) {
  return static_cast<int>(std::nearbyint(twips / perPixel));
}

LRESULT CALLBACK BarProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  Row row{};
  if (!RowOfBar(w, row)) return DefWindowProcA(w, msg, wp, lp);
  WNDPROC base = g.barProcs[static_cast<int>(row)];
  switch (msg) {
    case WM_GETDLGCODE:
      // Plain letters and digits go to the bar, not to the access keys.
      return CallWindowProcA(base, w, msg, wp, lp) | DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_CHAR:
      if (g.logic) g.logic->OnChar(row, static_cast<char32_t>(static_cast<unsigned char>(wp)));
      return 0;
    case WM_SETFOCUS: {
      const LRESULT r = CallWindowProcA(base, w, msg, wp, lp);
      if (g.logic) g.logic->OnBarFocus(row);
      return r;
    }
    case WM_KILLFOCUS: {
      const LRESULT r = CallWindowProcA(base, w, msg, wp, lp);
      if (g.logic && !g.destroying) g.logic->OnBarBlur(row);
      return r;
    }
    default:
      return CallWindowProcA(base, w, msg, wp, lp);
  }
}

void OnScroll(HWND bar, int code) {
  Row row{};
  if (!RowOfBar(bar, row) || !g.logic) return;
  const ControlSpec& c = kDialogControls[BarControl(row)];
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_POS | SIF_TRACKPOS;
  GetScrollInfo(bar, SB_CTL, &si);
  int pos = si.nPos;
  switch (code) {
    case SB_LINEUP:
    case SB_PAGEUP:
      pos -= 1;
      break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
      pos += 1;
      break;
    case SB_TOP:
      pos = c.low;
      break;
    case SB_BOTTOM:
      pos = c.high;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      pos = si.nTrackPos;
      break;
    default:
      return;
  }
  if (pos < c.low) pos = c.low;
  if (pos > c.high) pos = c.high;
  if (pos == si.nPos) return;  // the value it already holds: no change
  SetScrollPos(bar, SB_CTL, pos, TRUE);
  g.logic->OnValueChange(row, Flip(row, pos));
}

// GetSysColor's index of a system colour.
int ColourIndex(SysColour c) {
  switch (c) {
    case SysColour::Window:
      return COLOR_WINDOW;
    case SysColour::WindowText:
      return COLOR_WINDOWTEXT;
    case SysColour::Highlight:
      return COLOR_HIGHLIGHT;
    case SysColour::HighlightText:
      return COLOR_HIGHLIGHTTEXT;
  }
  return COLOR_WINDOW;
}

LRESULT CALLBACK DialogProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_VSCROLL:
      OnScroll(reinterpret_cast<HWND>(lp), LOWORD(wp));
      return 0;
    case WM_CTLCOLORSTATIC: {
      Row row{};
      if (RowOfValueLabel(reinterpret_cast<HWND>(lp), row)) {
        HDC dc = reinterpret_cast<HDC>(wp);
        const int back = ColourIndex(g.back[static_cast<int>(row)]);
        SetTextColor(dc, GetSysColor(ColourIndex(g.text[static_cast<int>(row)])));
        SetBkColor(dc, GetSysColor(back));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(back));
      }
      break;
    }
    case WM_COMMAND: {
      if (!g.logic) return 0;
      const int id = LOWORD(wp);
      if (id == IDOK)
        g.logic->OnOk();
      else if (id == IDCANCEL)
        g.logic->OnCancel();
      else if (HIWORD(wp) == STN_CLICKED) {
        Row row{};
        if (RowOfValueLabel(reinterpret_cast<HWND>(lp), row)) g.logic->OnLabelClick(row);
      }
      return 0;
    }
    case WM_NEXTDLGCTL: {
      // The dialog manager asks for this when an access key hits a label: first "the
      // label", then "the next control"; a window of our own class has to do it.
      static HWND from = nullptr;
      if (lp) {
        from = reinterpret_cast<HWND>(wp);
        if (GetWindowLongA(from, GWL_STYLE) & WS_TABSTOP) SetFocus(from), from = nullptr;
      } else {
        HWND next = GetNextDlgTabItem(w, from ? from : GetFocus(), wp != 0);
        from = nullptr;
        if (next) SetFocus(next);
      }
      return 0;
    }
    case DM_GETDEFID:
      return MAKELONG(IDOK, DC_HASDEFID);
    case WM_ACTIVATE:
      // What the dialog manager does for its own dialogs: going inactive remembers the
      // focused control, coming back gives it the focus again (DefWindowProc would
      // focus the dialog window itself, where no control sees the keys).
      if (LOWORD(wp) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(w, focus)) g.lastFocus = focus;
        return 0;
      }
      if (!HIWORD(wp)) SetFocus(FocusTarget(w));
      return 0;
    case WM_SETFOCUS:
      // Focus given to the dialog window itself goes on to its control.
      if (HWND to = FocusTarget(w)) SetFocus(to);
      return 0;
    case WM_CLOSE:
      // The close box, the system menu, Alt+F4.
      if (g.logic) g.logic->OnCloseBox();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

class Win32ConfigView : public ConfigView {
 public:
  void SetCreditsText(std::string_view text) override {
    SetWindowTextA(g.controls[kCreditsControl], std::string(text).c_str());
  }
  int16_t BarValue(Row row) override { return Flip(row, GetScrollPos(Bar(row), SB_CTL)); }
  void SetBarValue(Row row, int16_t value) override {
    SetScrollPos(Bar(row), SB_CTL, Flip(row, value), TRUE);
  }
  std::string ValueLabelText(Row row) override {
    char text[64] = {};
    GetWindowTextA(ValueLabel(row), text, sizeof text);
    return text;
  }
  void SetValueLabelText(Row row, std::string_view text) override {
    SetWindowTextA(ValueLabel(row), std::string(text).c_str());
  }
  void SetValueLabelColours(Row row, SysColour back, SysColour text) override {
    g.back[static_cast<int>(row)] = back;
    g.text[static_cast<int>(row)] = text;
    InvalidateRect(ValueLabel(row), nullptr, TRUE);
  }
  void FocusBar(Row row) override { SetFocus(Bar(row)); }
  double OuterWidthTwips() override {
    RECT r{};
    GetWindowRect(g.dialog, &r);
    return (r.right - r.left) * g.tx;
  }
  double OuterHeightTwips() override {
    RECT r{};
    GetWindowRect(g.dialog, &r);
    return (r.bottom - r.top) * g.ty;
  }
  void MoveDialog(int32_t left, int32_t top) override {
    SetWindowPos(g.dialog, nullptr, Px(left, g.tx), Px(top, g.ty), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  void ShowDialog() override {
    ShowWindow(g.dialog, SW_SHOW);
    SetForegroundWindow(g.dialog);
    SetFocus(Bar(Row::Player));
  }
  void ShowMessage(std::string_view text) override {
    MessageBoxA(g.dialog, std::string(text).c_str(), std::string(kMessageCaption).c_str(),
                MB_OK | MB_ICONWARNING);
  }
  void DestroyDialog() override {
    g.destroying = true;
    DestroyWindow(g.dialog);
  }
};

// A text's size in the dialog's font, on one line or wrapped at width (the credits);
// the layout's sizes are those of the original font, and another font must not cut
// the text short.
SIZE TextExtent(HFONT font, const std::string& text, UINT flags = DT_SINGLELINE, int width = 0) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  RECT r{0, 0, width, 0};
  DrawTextA(dc, text.c_str(), -1, &r, DT_CALCRECT | flags);  // "&" underlines
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

// The dialog font: the system's dialog font at the largest height at which every
// caption fits its box whole and the credits fit theirs (the layout was measured for a
// narrower font than Wine's or a newer Windows' default).
HFONT DialogFont() {
  HFONT base = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  LOGFONTA lf{};
  if (!GetObjectA(base, sizeof lf, &lf)) return nullptr;
  const std::string credits = CreditsText();
  for (int step = 0; step < 6; ++step) {
    HFONT font = step == 0 ? base : CreateFontIndirectA(&lf);
    if (!font) return nullptr;
    bool fits = true;
    for (int i = 0; i < kControlCount && fits; ++i) {
      const ControlSpec& c = kDialogControls[i];
      const int w = Px(c.width, g.tx), h = Px(c.height, g.ty);
      if (c.kind == ControlKind::CaptionLabel)
        fits = TextExtent(font, std::string(c.text)).cx <= w;
      else if (i == kCreditsControl)  // inside its border
        fits = TextExtent(font, credits, DT_WORDBREAK | DT_NOPREFIX, w - 2).cy <= h - 2;
    }
    if (fits) return font == base ? nullptr : font;
    if (font != base) DeleteObject(font);
    // One pixel smaller each round, keeping the sign (cell or character height).
    lf.lfHeight += lf.lfHeight < 0 ? 1 : -1;
    lf.lfWidth = 0;
  }
  return nullptr;
}

void CreateControls(HINSTANCE instance) {
  g.font = DialogFont();
  HFONT font = g.font ? g.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  for (int i = 0; i < kControlCount; ++i) {
    const ControlSpec& c = kDialogControls[i];
    const std::string text(c.text);
    const char* cls = "STATIC";
    DWORD style = WS_CHILD | WS_VISIBLE;
    switch (c.kind) {
      case ControlKind::CaptionLabel:
      case ControlKind::RangeLabel:
        style |= SS_LEFTNOWORDWRAP;
        break;
      case ControlKind::TextLabel:
        style |= SS_LEFT | SS_NOPREFIX | WS_BORDER;
        break;
      case ControlKind::ValueLabel:
        // One line, centred top to bottom in its box.
        style |= SS_NOPREFIX | SS_NOTIFY | WS_BORDER | SS_CENTERIMAGE |
                 (c.align == TextAlign::Centre ? SS_CENTER : SS_LEFT);
        break;
      case ControlKind::ScrollBar:
        cls = "SCROLLBAR";
        style |= SBS_VERT | WS_TABSTOP;
        break;
      case ControlKind::PushButton:
        cls = "BUTTON";
        style |= WS_TABSTOP | (i == kOkControl ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        break;
    }
    const int id = i == kOkControl ? IDOK : i == kCancelControl ? IDCANCEL : kFirstId + i;
    int x = Px(c.left, g.tx), y = Px(c.top, g.ty), w = Px(c.width, g.tx), h = Px(c.height, g.ty);
    if (c.kind == ControlKind::CaptionLabel || c.kind == ControlKind::RangeLabel) {
      const SIZE t = TextExtent(font, text);
      if (c.kind == ControlKind::CaptionLabel) {
        // Caption labels end where the layout ends them, beside their bar.
        // (or, for a wider font, start at the dialog's edge and run on towards it).
        const int right = x + w;
        x = right - t.cx < 0 ? 0 : right - t.cx;
        w = t.cx;
      } else {
        w = t.cx;
      }
      if (t.cy > h) h = t.cy;
    }
    HWND control = CreateWindowExA(
        0, cls, c.kind == ControlKind::ScrollBar ? "" : text.c_str(), style, x, y, w, h, g.dialog,
        reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), instance, nullptr);
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    g.controls[i] = control;
    if (c.kind == ControlKind::ScrollBar) {
      SCROLLINFO si{};
      si.cbSize = sizeof si;
      si.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
      si.nMin = c.low;
      si.nMax = c.high;
      si.nPage = 0;
      si.nPos = c.low + c.high - c.value;
      SetScrollInfo(control, SB_CTL, &si, FALSE);
    }
  }
  for (int r = 0; r < kRowCount; ++r) {
    const Row row = static_cast<Row>(r);
    g.back[r] = SysColour::Window;
    g.text[r] = SysColour::WindowText;
    g.barProcs[r] = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(Bar(row), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BarProc)));
  }
}

}  // namespace

void RunConfigDialog(HINSTANCE instance) {
  const TwipsPerPixel twips = ScreenTwipsPerPixel();
  g.tx = twips.x;
  g.ty = twips.y;

  WNDCLASSA wc{};
  wc.lpfnWndProc = DialogProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(1));
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kDialogClass;
  RegisterClassA(&wc);
  // Fixed thin frame, title bar with the system menu and close box only.
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  const DWORD exStyle = WS_EX_DLGMODALFRAME;
  RECT r{0, 0, Px(kClientWidth, g.tx), Px(kClientHeight, g.ty)};
  AdjustWindowRectEx(&r, style, FALSE, exStyle);
  g.dialog =
      CreateWindowExA(exStyle, kDialogClass, "Quorla Configure", style, 0, 0, r.right - r.left,
                      r.bottom - r.top, nullptr, nullptr, instance, nullptr);
  if (!g.dialog) return;
  CreateControls(instance);

  Win32ConfigView view;
  Win32ConfigPlatform platform(twips);
  RegistrySettingsStore store;
  ConfigDialog logic(view, platform, store);
  g.logic = &logic;
  logic.Load();

  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) {
    if (IsWindow(g.dialog) && IsDialogMessageA(g.dialog, &m)) continue;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  g.logic = nullptr;
  if (g.font) DeleteObject(g.font), g.font = nullptr;
}

}  // namespace quorla::win32
