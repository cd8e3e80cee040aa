/*
 * Runs a settings dialog through two interfaces, one for its controls and one for the system, and
 * touches no window itself. Constant tables tie each setting to its row, bar, label and texts.
 * Load reads the settings, shows them and turns off the host window's input. From then on bar
 * moves, digits and letters all end in OnValueChange, which updates the label and the setting's
 * variable. OK writes the values to the store in one call and closes only if that succeeds;
 * closing takes effect once and gives the host its input back first.
 */
#include "config/config_dialog.h"

#include "raster/numeric.h"
#include "settings/names.h"

namespace quorla {

namespace {

using K = ControlKind;
using A = TextAlign;

// Each row: its bar and its value label, by control name, and its setting.
struct RowInfo {
  std::string_view bar, label;
  SettingId setting;
};

// By Row: the dialog's rows, top to bottom.
constexpr RowInfo kRows[kRowCount] = {
    {"PlayerScrl", "PlayerLbl", SettingId::Players},
    {"WicketScrl", "WicketLbl", SettingId::Wickets},
    {"SpdScrl", "SpeedLbl", SettingId::Speed},
    {"FriskScrl", "FriskLbl", SettingId::Frisky},
};

RowInfo Info(Row row) {
  return kRows[static_cast<int>(row)];
}

// By SettingId: the row of each setting.
constexpr Row kRowOf[kSettingKeyCount] = {Row::Speed, Row::Wicket, Row::Frisk, Row::Player};
// Proves at compile time that kRowOf and kRows agree. Entry 0 of kRowOf is Row::Speed, so the
// Speed row of kRows must hold the setting numbered 0. Reordering either table or the enum stops
// the build here instead of swapping two settings.
constexpr bool RowsMatchSettings() {
  for (int i = 0; i < kSettingKeyCount; ++i)
    if (kRows[static_cast<int>(kRowOf[i])].setting != static_cast<SettingId>(i)) return false;
  return true;
}
static_assert(RowsMatchSettings());

Row RowOf(SettingId id) {
  return kRowOf[static_cast<int>(id)];
}

// The activity level's names, by value 2..6.
constexpr std::string_view kActivityNames[7] = {"",        "",      "Sleepy", "Calm",
                                                "Average", "Itchy", "Frisky"};

// Texts the control table shows, made from the settings table at compile time.
struct FixedText {
  // Room for 16 characters; the longest text built here, an activity name with its leading space,
  // needs 8. Running past the end in a constant expression is a compile error.
  char text[16] = {};
  size_t size = 0;
  constexpr FixedText& operator+=(std::string_view s) {
    for (char c : s) text[size++] = c;
    return *this;
  }
  // Takes one digit only, 0 to 9: a value of 10 would append a colon. A setting with a wider range
  // needs another conversion here.
  constexpr FixedText& operator+=(int16_t digit) {
    text[size++] = static_cast<char>('0' + digit);
    return *this;
  }
  constexpr std::string_view View() const { return {text, size}; }
};
constexpr FixedText DefaultText(SettingId id) {
  return FixedText() += SettingFor(id).def;
}
constexpr FixedText RangeText(SettingId id) {
  const SettingKey& k = SettingFor(id);
  return ((((FixedText() += "(") += k.low) += " - ") += k.high) += ")";
}
// The leading space matches what OnValueChange writes, so the label looks the same before and
// after a change. A value of 4 gives " Average".
constexpr FixedText ActivityText(int16_t value) {
  return (FixedText() += " ") += kActivityNames[value];
}

// These are named constants because the control table keeps only views of their characters; a
// temporary would be gone before the table is read.
constexpr FixedText kSpeedText = DefaultText(SettingId::Speed);
constexpr FixedText kWicketText = DefaultText(SettingId::Wickets);
constexpr FixedText kFriskText = ActivityText(SettingFor(SettingId::Frisky).def);
constexpr FixedText kPlayerText = DefaultText(SettingId::Players);
constexpr FixedText kPlayerRange = RangeText(SettingId::Players);
constexpr FixedText kWicketRange = RangeText(SettingId::Wickets);
constexpr FixedText kSpeedRange = RangeText(SettingId::Speed);

// Range and default come from the settings table, so the bar and the typed-digit checks in
// DigitEntry share the same limits.
constexpr ControlSpec Bar(std::string_view name, int32_t top, SettingId id) {
  const SettingKey& k = SettingFor(id);
  return {name, K::ScrollBar, "", 1680, top, 255, 305, k.low, k.high, k.def};
}

// The digits of a value label, whatever surrounds them; 0 when it shows none.
int16_t ParseShown(const std::string& text) {
  // Digits from separate places are joined: "1 - 3" would be read as 13.
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  return ParseNumber<int16_t>(digits, 0, INT16_MAX).value_or(0);
}

}  // namespace

// The order matters twice: it is the tab order, and kOkControl, kCancelControl and kCreditsControl
// are indexes into it (8, 9 and 10). The Credits text is empty here because Load sets it.
const std::array<ControlSpec, kControlCount> kDialogControls = {{
    {"Label2", K::CaptionLabel, "&Players", 840, 180, 510, 195},
    Bar("PlayerScrl", 120, SettingId::Players),
    {"Label3", K::CaptionLabel, "&Wickets", 720, 540, 585, 195},
    Bar("WicketScrl", 480, SettingId::Wickets),
    {"Label1", K::CaptionLabel, "Draw &Speed", 480, 900, 885, 195},
    Bar("SpdScrl", 840, SettingId::Speed),
    {"Label4", K::CaptionLabel, "Hedgehog &Activity", 120, 1260, 1305, 195},
    Bar("FriskScrl", 1200, SettingId::Frisky),
    {"OKBtn", K::PushButton, "OK", 3120, 120, 975, 375},
    {"CancBtn", K::PushButton, "Cancel", 3120, 600, 975, 375},
    {"Credits", K::TextLabel, "", 30, 1620, 4095, 1215, 0, 0, 0, A::Left, true},
    {"SpeedLbl", K::ValueLabel, kSpeedText.View(), 1920, 840, 255, 300, 0, 0, 0, A::Centre, true},
    {"WicketLbl", K::ValueLabel, kWicketText.View(), 1920, 480, 255, 300, 0, 0, 0, A::Centre, true},
    {"FriskLbl", K::ValueLabel, kFriskText.View(), 1920, 1200, 975, 300, 0, 0, 0, A::Left, true},
    {"PlayerLbl", K::ValueLabel, kPlayerText.View(), 1920, 120, 255, 300, 0, 0, 0, A::Centre, true},
    {"Label5", K::RangeLabel, kPlayerRange.View(), 2280, 180, 405, 195},
    {"Label6", K::RangeLabel, kWicketRange.View(), 2280, 540, 405, 195},
    {"Label7", K::RangeLabel, kSpeedRange.View(), 2280, 900, 405, 195},
}};

namespace {

// Gives -1 for an unknown name. DigitEntry indexes the table with the result unchecked, so a
// control renamed in the table must be renamed in kRows too.
int ControlIndex(std::string_view name) {
  for (int i = 0; i < kControlCount; ++i)
    if (kDialogControls[static_cast<size_t>(i)].name == name) return i;
  return -1;
}

}  // namespace

int BarControl(Row row) {
  return ControlIndex(Info(row).bar);
}
int ValueLabelControl(Row row) {
  return ControlIndex(Info(row).label);
}
SettingId SettingOfRow(Row row) {
  return Info(row).setting;
}
std::string_view ActivityLevelName(int16_t value) {
  return value >= 2 && value <= 6 ? kActivityNames[value] : std::string_view();
}

std::string SaveFailedText(std::string_view reason) {
  return "Quorla could not save the settings: " + std::string(reason);
}

std::string CreditsText() {
  return " Quorla Screensaver\r\n"
         "  for Quorla theme.\r\n"
         "\r\n"
         " Card players, flamingos and hedgehogs\r\n"
         " drawn and written for Quorla.\r\n"
         " Free to copy and share.";
}

PlacementResult PlaceOverHost(const PlacementInput& in) {
  // L + R is twice the host's centre, so one halving serves both terms. With L 100, R 500, 15
  // twips per pixel and W 4200: (600 * 15 - 4200) / 2 = 2400.
  double X = Round(((in.L + in.R) * in.tx - in.W) / 2);
  double Y = Round((in.T + in.C + 35) * in.ty);
  if (X < 0) X = 0;
  // A dialog 16000 wide on a screen of 15360 is first set to 0, then moved to -640.
  if (X + in.W > in.SW) X = Round(in.SW - in.W);
  if (Y < 0) Y = 0;
  if (Y + in.H > in.SH) Y = Round(in.SH - in.H);
  return {static_cast<int32_t>(X), static_cast<int32_t>(Y)};
}

ConfigDialog::ConfigDialog(ConfigView& view, ConfigPlatform& platform, SettingsStore& store)
    : view_(view), platform_(platform), store_(store) {}

void ConfigDialog::Load() {
  // Filled before any SetBar call, since OnValueChange takes the activity's name from here.
  for (int v = 2; v <= 6; ++v) activityName_[v] = kActivityNames[v];
  view_.SetCreditsText(CreditsText());
  LoadSettings(store_);
  for (size_t i = 0; i < kSettingKeys.size(); ++i)
    SetBar(RowOf(static_cast<SettingId>(i)), *kSettingKeys[i].variable);
  // This position stands when there is no host or its rectangle cannot be read.
  view_.MoveDialog(60, 60);

  displayPropsWnd_ = platform_.FindHostWindow();
  if (displayPropsWnd_ != 0) {
    if (const std::optional<Rect> host = platform_.HostRectangle(displayPropsWnd_)) {
      PlacementInput in;
      in.L = host->x;
      in.T = host->y;
      in.R = host->Right();
      in.C = platform_.CaptionHeight();
      in.tx = platform_.TwipsPerPixelX();
      in.ty = platform_.TwipsPerPixelY();
      in.W = view_.OuterWidthTwips();
      in.H = view_.OuterHeightTwips();
      in.SW = platform_.ScreenWidthTwips();
      in.SH = platform_.ScreenHeightTwips();
      const PlacementResult p = PlaceOverHost(in);
      view_.MoveDialog(p.X, p.Y);
    }
    // The host is turned off even when its rectangle was unreadable. The flag makes Close turn on
    // only what was turned off here.
    platform_.EnableHost(displayPropsWnd_, false);
    displayPropsDisabled_ = true;
  }
  view_.ShowDialog();
}

void ConfigDialog::SetBar(Row row, int16_t value) {
  // Skipping is right at load time too: bar and label both start from the setting's default, so an
  // equal value is already shown.
  if (view_.BarValue(row) == value) return;  // no change, no response
  view_.SetBarValue(row, value);
  OnValueChange(row, value);
}

// Reached both from the user's bar moves and from SetBar. The setting's variable changes at once,
// without waiting for OK; only the store waits.
void ConfigDialog::OnValueChange(Row row, int16_t value) {
  const RowInfo info = Info(row);
  if (row == Row::Frisk) {
    const std::string& name = value >= 2 && value <= 6 ? activityName_[value] : std::string();
    view_.SetValueLabelText(row, " " + name);
  } else {
    view_.SetValueLabelText(row, FormatSetting(value));
  }
  *SettingFor(info.setting).variable = value;
}

void ConfigDialog::OnBarFocus(Row row) {
  view_.SetValueLabelColours(row, SysColour::Highlight, SysColour::HighlightText);
  // With the tick at zero, the elapsed time is the whole tick count, so once that is 500 or more
  // the next digit starts a new number.
  lastKeyTick_ = 0;
}

void ConfigDialog::OnBarBlur(Row row) {
  view_.SetValueLabelColours(row, SysColour::Window, SysColour::WindowText);
}

void ConfigDialog::OnLabelClick(Row row) {
  view_.FocusBar(row);
}

void ConfigDialog::OnChar(Row row, char32_t ch) {
  if (closed_) return;
  if (row == Row::Frisk) {
    LetterSelection(ch);
  } else {
    DigitEntry(row, ch);
  }
}

// Digits less than 500 ms apart build one number. On a bar of 1 to 7, 0 then 5 gives 5, while 3
// then 5 would make 35, which is dropped and leaves 3.
void ConfigDialog::DigitEntry(Row row, char32_t ch) {
  if (ch < U'0' || ch > U'9') return;
  const ControlSpec& bar = kDialogControls[static_cast<size_t>(BarControl(row))];
  const uint32_t now = platform_.Tick();
  const int32_t d = static_cast<int32_t>(ch - U'0');
  // Unsigned subtraction stays right when the tick wraps: from 0xFFFFFF00 to 0x64 is 356 ms.
  const uint32_t elapsed = now - lastKeyTick_;
  if (elapsed < 500) {
    const int32_t v = typedValue_ * 10 + d;
    if (v <= bar.high) {
      typedValue_ = v;
      // A number still below the range is kept as a prefix but does not move the bar.
      if (v >= bar.low) SetBar(row, static_cast<int16_t>(v));
    }
  } else {
    typedValue_ = d;
    if (d >= bar.low && d <= bar.high) SetBar(row, static_cast<int16_t>(d));
  }
  // A digit that was dropped also renews the 500 ms.
  lastKeyTick_ = now;
}

// Each letter is the initial of a name in kActivityNames, in either case, so names and cases must
// change together. Other characters leave the bar alone.
void ConfigDialog::LetterSelection(char32_t ch) {
  int16_t v = 0;
  switch (ch) {
    case U'S':
    case U's':
      v = 2;
      break;
    case U'C':
    case U'c':
      v = 3;
      break;
    case U'A':
    case U'a':
      v = 4;
      break;
    case U'I':
    case U'i':
      v = 5;
      break;
    case U'F':
    case U'f':
      v = 6;
      break;
    default:
      return;
  }
  SetBar(Row::Frisk, v);
}

void ConfigDialog::OnOk() {
  if (closed_) return;
  // One write of all four, so that an end half-way leaves the old values or the new:
  // the numbers as shown; the activity, shown by name, as the bar holds it.
  std::vector<SettingText> values;
  for (size_t i = 0; i < kSettingKeys.size(); ++i) {
    const Row row = RowOf(static_cast<SettingId>(i));
    const int16_t value =
        row == Row::Frisk ? view_.BarValue(row) : ParseShown(view_.ValueLabelText(row));
    values.push_back({kSettingKeys[i].key, FormatSetting(value)});
  }
  // Values that were not stored are not to be lost without a word: the user hears
  // why and keeps them on the screen, to try again or to cancel.
  if (const WriteResult r = store_.WriteAll(values); !r.ok) {
    // The dialog stays open and the host stays off, since Close is not reached.
    view_.ShowMessage(SaveFailedText(r.reason));
    return;
  }
  Close();
}

void ConfigDialog::OnCancel() {
  Close();
}

void ConfigDialog::OnCloseBox() {
  Close();
}

void ConfigDialog::Close() {
  if (closed_) return;
  // Set before the calls below, so that a close event arriving during them returns at once.
  closed_ = true;
  if (displayPropsDisabled_) {
    // The host gets its input back while the dialog still exists; on Windows a disabled window is
    // passed over when the activation moves on.
    platform_.EnableHost(displayPropsWnd_, true);
    displayPropsDisabled_ = false;
  }
  view_.DestroyDialog();
}

}  // namespace quorla
