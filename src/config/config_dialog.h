// The configuration dialog's logic, written once for every platform.
//
// How a platform implements it:
//  - Build the dialog window QuorlaCfg from kDialogControls (positions and sizes in
//    twips from the client area's top-left; kClientWidth x kClientHeight), each
//    control with its initial text, in tab order, scroll bars with their range and
//    initial value (top end = highest value, small and large steps 1). Labels never
//    take the focus.
//  - Implement ConfigView (the dialog's own controls) and ConfigPlatform (what the
//    dialog asks of the system: the host window, its rectangle, the caption height,
//    the host's input off and on, the tick, and the screen in twips).
//  - Make one ConfigDialog over them and call Load() before the dialog is shown;
//    Load() shows it itself.
//  - Route the events:
//      a user change of a bar's value (arrows, keys)  -> OnValueChange(row, value)
//      a bar gains / loses the focus                   -> OnBarFocus / OnBarBlur
//      a click on a value label                        -> OnLabelClick(row)
//      a character typed while a bar has the focus     -> OnChar(row, ch)
//      OKBtn (click, Enter)                            -> OnOk() (which may show a
//                                                         message and stay open)
//      CancBtn (click, Esc)                            -> OnCancel()
//      the close box, the system menu, any other close -> OnCloseBox()
//    ConfigView::SetBarValue must not call OnValueChange itself: the dialog does
//    the response to its own changes.
//  - ConfigView::DestroyDialog is called exactly once, after the host has been
//    given back; it discards the window without calling OnCloseBox again.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "raster/surface.h"
#include "settings/settings.h"

namespace quorla {

// The four rows of spinners, value labels and caption labels.
enum class Row { Player = 0, Wicket = 1, Speed = 2, Frisk = 3 };
inline constexpr int kRowCount = 4;

// The system's colours the value labels take: a window's background and text, and
// the highlight's.
enum class SysColour { Window, WindowText, Highlight, HighlightText };

// The dialog's controls, in tab order.
enum class ControlKind { CaptionLabel, ScrollBar, PushButton, TextLabel, ValueLabel, RangeLabel };
enum class TextAlign { Left, Centre };
struct ControlSpec {
  std::string_view name;
  ControlKind kind;
  std::string_view text;                 // "&" marks the access key
  int32_t left, top, width, height;      // twips
  int16_t low = 0, high = 0, value = 0;  // scroll bars
  TextAlign align = TextAlign::Left;
  bool border = false;
};
inline constexpr int32_t kClientWidth = 4155;  // twips
inline constexpr int32_t kClientHeight = 2895;
inline constexpr int kControlCount = 18;
extern const std::array<ControlSpec, kControlCount> kDialogControls;
// Index into kDialogControls of each row's bar and value label.
int BarControl(Row row);
int ValueLabelControl(Row row);
// The setting a row edits, and the name of activity level value (2..6; empty
// elsewhere): for a settings form of another kind, such as the web page's.
SettingId SettingOfRow(Row row);
std::string_view ActivityLevelName(int16_t value);
inline constexpr int kOkControl = 8;
inline constexpr int kCancelControl = 9;
inline constexpr int kCreditsControl = 10;

// What OK shows when the store could not take the values.
std::string SaveFailedText(std::string_view reason);

// The Credits text: two title lines, an empty line, then our notice lines; lines
// joined by CR LF.
std::string CreditsText();

class ConfigView {
 public:
  virtual ~ConfigView() = default;
  virtual void SetCreditsText(std::string_view text) = 0;
  virtual int16_t BarValue(Row row) = 0;
  virtual void SetBarValue(Row row, int16_t value) = 0;
  virtual std::string ValueLabelText(Row row) = 0;
  virtual void SetValueLabelText(Row row, std::string_view text) = 0;
  virtual void SetValueLabelColours(Row row, SysColour back, SysColour text) = 0;
  virtual void FocusBar(Row row) = 0;
  // The dialog's outer size (border and title bar included), in twips.
  virtual double OuterWidthTwips() = 0;
  virtual double OuterHeightTwips() = 0;
  // Moves the dialog's outer top-left to (left, top) twips on the screen.
  virtual void MoveDialog(int32_t left, int32_t top) = 0;
  // Shows the dialog, not modal, the focus on the first bar (PlayerScrl).
  virtual void ShowDialog() = 0;
  // A message box of the dialog's own, modal to it; returns once the user has
  // dismissed it. Its caption is not the dialog's, by which a second start finds us.
  virtual void ShowMessage(std::string_view text) = 0;
  virtual void DestroyDialog() = 0;
};

class ConfigPlatform {
 public:
  virtual ~ConfigPlatform() = default;
  // The display settings' window the dialog sits over: the top-level window with
  // the caption kHostCaption; 0 when there is none.
  virtual uintptr_t FindHostWindow() = 0;
  // The host's normal rectangle on the screen, in pixels; nothing when it cannot be
  // read.
  virtual std::optional<Rect> HostRectangle(uintptr_t host) = 0;
  // The height of a window's caption, in pixels.
  virtual int32_t CaptionHeight() = 0;
  // The host takes input (true) or not: off while the dialog is open.
  virtual void EnableHost(uintptr_t host, bool enable) = 0;
  // The millisecond tick.
  virtual uint32_t Tick() = 0;
  // The screen in twips, as the dialog's layout and placement count.
  virtual double TwipsPerPixelX() = 0;
  virtual double TwipsPerPixelY() = 0;
  virtual double ScreenWidthTwips() = 0;
  virtual double ScreenHeightTwips() = 0;
};

// The dialog over a host window. Quantities in twips unless said otherwise.
struct PlacementInput {
  double L = 0, T = 0, R = 0;  // the host's normal rectangle, pixels
  double C = 0;                // caption height, pixels
  double tx = 15, ty = 15;     // twips per pixel
  double W = 0, H = 0;         // the dialog's outer size
  double SW = 0, SH = 0;       // the screen's size
};
struct PlacementResult {
  int32_t X = 0, Y = 0;
  friend bool operator==(const PlacementResult&, const PlacementResult&) = default;
};
// Centred on the host, one caption height plus 35 pixels below its top edge, pulled
// back onto the screen (left and top first, so an oversized dialog ends on the
// right and bottom edges). Round halves to even.
PlacementResult PlaceOverHost(const PlacementInput& in);

class ConfigDialog {
 public:
  ConfigDialog(ConfigView& view, ConfigPlatform& platform, SettingsStore& store);

  void Load();

  void OnValueChange(Row row, int16_t value);
  void OnBarFocus(Row row);
  void OnBarBlur(Row row);
  void OnLabelClick(Row row);
  void OnChar(Row row, char32_t ch);
  void OnOk();
  void OnCancel();
  void OnCloseBox();

  // State, for tests.
  const std::array<std::string, 7>& ActivityName() const { return activityName_; }
  uintptr_t DisplayPropsWnd() const { return displayPropsWnd_; }
  bool DisplayPropsDisabled() const { return displayPropsDisabled_; }
  uint32_t LastKeyTick() const { return lastKeyTick_; }
  int32_t TypedValue() const { return typedValue_; }
  bool Closed() const { return closed_; }

 private:
  void SetBar(Row row, int16_t value);
  void DigitEntry(Row row, char32_t ch);
  void LetterSelection(char32_t ch);
  void Close();

  ConfigView& view_;
  ConfigPlatform& platform_;
  SettingsStore& store_;
  std::array<std::string, 7> activityName_;  // 2..6 used
  uintptr_t displayPropsWnd_ = 0;
  bool displayPropsDisabled_ = false;
  uint32_t lastKeyTick_ = 0;
  int32_t typedValue_ = 0;
  bool closed_ = false;
};

}  // namespace quorla
