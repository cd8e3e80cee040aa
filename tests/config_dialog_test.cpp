// The configuration dialog's load, digit entry, letter selection, storing and
// placement against a fake view and a fake system with a fake tick.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "config/config_dialog.h"

namespace quorla {
namespace {

using ::testing::ElementsAre;

// Plays the dialog's window: it keeps what the dialog sets in arrays indexed by Row and logs the
// calls whose order the tests check. It raises focus events itself, but no value-change or blur
// events; tests call those handlers directly.
struct FakeView : ConfigView {
  std::array<int16_t, 4> bar{};
  std::array<std::string, 4> label{};
  std::array<std::pair<SysColour, SysColour>, 4> colours{};
  std::string credits;
  std::vector<std::string> log;
  ConfigDialog* dialog = nullptr;
  std::pair<int32_t, int32_t> pos{-1, -1};
  bool shown = false, destroyed = false;
  double outerW = 4275, outerH = 3375;

  // Starts from the values and texts in kDialogControls, as a freshly built window would, so a
  // SetBar in the log of a load means that the stored value differs from the layout's.
  FakeView() {
    for (Row r : {Row::Player, Row::Wicket, Row::Speed, Row::Frisk}) {
      const auto i = static_cast<size_t>(r);
      bar[i] = kDialogControls[BarControl(r)].value;
      label[i] = std::string(kDialogControls[ValueLabelControl(r)].text);
      colours[i] = {SysColour::Window, SysColour::WindowText};
    }
  }
  void SetCreditsText(std::string_view t) override { credits = t; }
  int16_t BarValue(Row r) override { return bar[static_cast<size_t>(r)]; }
  void SetBarValue(Row r, int16_t v) override {
    log.push_back("SetBar " + std::to_string(int(r)) + " " + std::to_string(v));
    bar[static_cast<size_t>(r)] = v;
  }
  std::string ValueLabelText(Row r) override { return label[static_cast<size_t>(r)]; }
  void SetValueLabelText(Row r, std::string_view t) override { label[static_cast<size_t>(r)] = t; }
  void SetValueLabelColours(Row r, SysColour b, SysColour t) override {
    colours[static_cast<size_t>(r)] = {b, t};
  }
  void FocusBar(Row r) override {
    log.push_back("Focus " + std::to_string(int(r)));
    // Calls back into the dialog before FocusBar returns, so the focus handler must cope with
    // being entered from within the dialog's own call. With dialog left null, no focus event is
    // sent.
    if (dialog) dialog->OnBarFocus(r);
  }
  double OuterWidthTwips() override { return outerW; }
  double OuterHeightTwips() override { return outerH; }
  void MoveDialog(int32_t l, int32_t t) override {
    log.push_back("Move " + std::to_string(l) + " " + std::to_string(t));
    pos = {l, t};
  }
  void ShowDialog() override {
    log.push_back("Show");
    shown = true;
    // Player gets the first focus here, which is where the highlight in the opening test comes
    // from.
    if (dialog) dialog->OnBarFocus(Row::Player);
  }
  void ShowMessage(std::string_view text) override {
    log.push_back("Message " + std::string(text));
  }
  void DestroyDialog() override {
    log.push_back("Destroy");
    EXPECT_FALSE(destroyed);
    destroyed = true;
  }
};

// Supplies a fixed 1024 x 768 screen at 15 twips per pixel and a clock that moves only when a test
// changes tick, so both sides of the 500 ms digit limit can be hit exactly.
struct FakeSystem : ConfigPlatform {
  uintptr_t host = 0;
  bool placementOk = true;
  Rect normal{100, 50, 400, 300};
  uint32_t tick = 100000;
  std::vector<std::string> log;

  uintptr_t FindHostWindow() override {
    log.push_back("FindHostWindow");
    return host;
  }
  std::optional<Rect> HostRectangle(uintptr_t w) override {
    log.push_back("HostRectangle " + std::to_string(w));
    return placementOk ? std::optional<Rect>(normal) : std::nullopt;
  }
  int32_t CaptionHeight() override {
    log.push_back("CaptionHeight");
    return 20;
  }
  void EnableHost(uintptr_t w, bool e) override {
    log.push_back("EnableHost " + std::to_string(w) + " " + (e ? "1" : "0"));
  }
  uint32_t Tick() override { return tick; }
  double TwipsPerPixelX() override { return 15; }
  double TwipsPerPixelY() override { return 15; }
  double ScreenWidthTwips() override { return 1024 * 15; }
  double ScreenHeightTwips() override { return 768 * 15; }
};

// Each test gets a new fixture, but the four settings variables are process-wide and carry over
// from the test before until Open() loads them again.
class ConfigTest : public ::testing::Test {
 protected:
  void Open() {
    view.dialog = &dialog;
    dialog.Load();
  }
  std::string Label(Row r) { return view.label[static_cast<size_t>(r)]; }
  int16_t Bar(Row r) { return view.bar[static_cast<size_t>(r)]; }
  // Types text on a bar, each character `gap` ms after the one before.
  void Type(Row r, std::string_view text, uint32_t gap) {
    for (char c : text) {
      sys.tick += gap;
      dialog.OnChar(r, static_cast<char32_t>(c));
    }
  }
  FakeView view;
  FakeSystem sys;
  MemorySettingsStore store;
  ConfigDialog dialog{view, sys, store};
};

TEST_F(ConfigTest, EmptyStoreOpensWithDefaultsAndPlayerHighlighted) {
  Open();
  EXPECT_EQ(Label(Row::Player), "2");
  EXPECT_EQ(Label(Row::Wicket), "5");
  EXPECT_EQ(Label(Row::Speed), "5");
  EXPECT_EQ(Label(Row::Frisk), " Average");
  EXPECT_EQ(view.colours[0], std::make_pair(SysColour::Highlight, SysColour::HighlightText));
  EXPECT_EQ(view.colours[1], std::make_pair(SysColour::Window, SysColour::WindowText));
  // No host: stays at (60, 60) twips, nothing disabled.
  EXPECT_THAT(view.log, ElementsAre("Move 60 60", "Show"));
  EXPECT_THAT(sys.log, ElementsAre("FindHostWindow"));
  EXPECT_EQ(view.credits.rfind(" Quorla Screensaver\r\n  for Quorla theme.\r\n\r\n", 0), 0u);
  EXPECT_EQ(dialog.ActivityName()[6], "Frisky");
  // With no host found there is nothing to enable again, so the close must add no call to the log.
  dialog.OnCancel();
  EXPECT_THAT(sys.log, ElementsAre("FindHostWindow"));
}

TEST_F(ConfigTest, LoadSetsBarsInOrderOnlyWhereTheyChange) {
  // Wickets equals the layout's 5 and so gets no SetBar. The other three appear in the order of
  // the settings table, Speed, Frisky, Players, with the Row numbers 2, 3 and 0.
  store.values = {{"Speed", "9"}, {"Wickets", "5"}, {"Frisky", "6"}, {"Players", "3"}};
  Open();
  EXPECT_THAT(view.log,
              ElementsAre("SetBar 2 9", "SetBar 3 6", "SetBar 0 3", "Move 60 60", "Show"));
  EXPECT_EQ(Label(Row::Speed), "9");
  EXPECT_EQ(Label(Row::Frisk), " Frisky");
  EXPECT_EQ(PlayerSetting, 3);
  EXPECT_EQ(ActivitySetting, 6);
}

TEST_F(ConfigTest, HostIsFoundPlacedDisabledAndGivenBackOnEveryClose) {
  // One round for each way to close: OK, Cancel and the close box. View, system and dialog are new
  // each time, so the count of EnableHost calls belongs to one close.
  for (int how = 0; how < 3; ++how) {
    FakeView v;
    FakeSystem s;
    s.host = 0x4200;
    ConfigDialog d(v, s, store);
    v.dialog = &d;
    d.Load();
    EXPECT_THAT(s.log, ElementsAre("FindHostWindow", "HostRectangle 16896", "CaptionHeight",
                                   "EnableHost 16896 0"));
    // Centre at x = 300 px: (600 * 15 - 4275) / 2 = 2362.5 -> 2362; top (50 + 20 + 35) * 15.
    EXPECT_EQ(v.pos, std::make_pair(2362, 1575));
    EXPECT_TRUE(d.DisplayPropsDisabled());
    if (how == 0) d.OnOk();
    if (how == 1) d.OnCancel();
    if (how == 2) d.OnCloseBox();
    d.OnCloseBox();  // a second close does nothing more
    EXPECT_EQ(s.log.back(), "EnableHost 16896 1");
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "EnableHost 16896 1"), 1);
    EXPECT_TRUE(v.destroyed);
    // The host is given back before the dialog goes.
    EXPECT_EQ(v.log.back(), "Destroy");
  }
}

TEST_F(ConfigTest, FailedPlacementStaysAtSixtyButStillDisables) {
  sys.host = 7;
  sys.placementOk = false;
  Open();
  EXPECT_EQ(view.pos, std::make_pair(60, 60));
  EXPECT_EQ(sys.log.back(), "EnableHost 7 0");
}

// PlaceOverHost centres the dialog on the host, then clamps it. Right of the screen: ((900 + 1400)
// * 15 - 4275) / 2 = 15112.5 would end past 15360, so X is 15360 - 4275 = 11085. Below: (700 + 20
// + 35) * 15 = 11325 gives way to 11520 - 3375 = 8145. The oversized dialog would start at -1300,
// is pulled to 0 and then to 1500 - 2000 = -500.
TEST(PlaceOverHost, PulledBackOntoTheScreen) {
  struct Case {
    const char* name;
    double L, T, R;
    PlacementResult want;
  };
  const double W = 4275, H = 3375, SW = 1024 * 15, SH = 768 * 15;
  for (const Case& c : {
           Case{"inside", 100, 50, 500, {2362, 1575}},
           Case{"left of the screen", -600, 50, -100, {0, 1575}},
           Case{"right of the screen", 900, 50, 1400, {static_cast<int32_t>(SW - W), 1575}},
           Case{"above the screen", 100, -300, 500, {2362, 0}},
           Case{"below the screen", 100, 700, 500, {2362, static_cast<int32_t>(SH - H)}},
       }) {
    PlacementInput in{c.L, c.T, c.R, 20, 15, 15, W, H, SW, SH};
    EXPECT_EQ(PlaceOverHost(in), c.want) << c.name;
  }
  // Halves to even: (6 * 15 - 3) / 2 = 43.5 -> 44, and 42.5 -> 42.
  EXPECT_EQ(PlaceOverHost({0, 0, 6, 0, 15, 15, 3, 0, 1e6, 1e6}).X, 44);
  EXPECT_EQ(PlaceOverHost({0, 0, 6, 0, 15, 15, 5, 0, 1e6, 1e6}).X, 42);
  // Wider and taller than the screen: left and top first, so it ends on the right
  // and bottom edges.
  EXPECT_EQ(PlaceOverHost({-50, -50, 10, 0, 15, 15, 2000, 2000, 1500, 1500}),
            (PlacementResult{-500, -500}));
}

TEST_F(ConfigTest, DigitEntryOnPlayerScrl) {
  Open();
  struct Step {
    const char* text;
    uint32_t gap;
    int16_t want;
  };
  // Each case starts 500 ms or more after any earlier digit, from the value 1.
  for (const Step& s : {Step{"2", 600, 2}, Step{"5", 600, 1}, Step{"0", 600, 1}, Step{"03", 100, 3},
                        Step{"1", 500, 1}}) {
    // Set straight in the fake, so that a refused digit shows as an unchanged 1: 5 is above
    // Player's range and 0 below it. In "03" the 0 leaves the bar alone and the 3, 100 ms later,
    // sets it.
    view.bar[0] = 1;
    Type(Row::Player, "", 0);
    sys.tick += 1000;
    Type(Row::Player, std::string_view(s.text).substr(0, 1), 0);
    Type(Row::Player, std::string_view(s.text).substr(1), s.gap);
    EXPECT_EQ(Bar(Row::Player), s.want) << s.text;
  }
}

TEST_F(ConfigTest, DigitEntryOnSpdScrlDropsDigitsBeyondTheRange) {
  Open();
  Type(Row::Speed, "1", 1000);
  EXPECT_EQ(Bar(Row::Speed), 1);
  Type(Row::Speed, "2", 100);  // 12 > 9
  EXPECT_EQ(Bar(Row::Speed), 1);
  EXPECT_EQ(dialog.TypedValue(), 1);
  // This 3 comes 599 ms after the 1 but 499 ms after the dropped 2, so it still joins the 1 as 13,
  // above 9, and is dropped. Measured from the 1, it would have started a new number and set the
  // bar to 3.
  Type(Row::Speed, "3", 499);  // the dropped digit extended the window
  EXPECT_EQ(Bar(Row::Speed), 1);
  // A gap of exactly 500 ms is enough to start a new number.
  Type(Row::Speed, "3", 500);
  EXPECT_EQ(Bar(Row::Speed), 3);
  EXPECT_EQ(Label(Row::Speed), "3");
  EXPECT_EQ(SpeedSetting, 3);
  Type(Row::Speed, "x", 1);
  EXPECT_EQ(Bar(Row::Speed), 3);
}

TEST_F(ConfigTest, DigitEntryAcrossTheTickWrap) {
  Open();
  sys.tick = 0xFFFFFF00u;
  Type(Row::Speed, "0", 0);
  // In 32-bit unsigned arithmetic 0x50 - 0xFFFFFF00 is 0x150, or 336 ms, inside the 500 ms limit;
  // in a wider signed type the difference would be negative.
  sys.tick = 0x50;  // 0x150 ms later, across the wrap
  dialog.OnChar(Row::Speed, U'7');
  EXPECT_EQ(Bar(Row::Speed), 7);
}

TEST_F(ConfigTest, FocusOnAnotherBarStartsANewNumber) {
  Open();
  Type(Row::Wicket, "0", 1000);
  dialog.OnBarBlur(Row::Wicket);
  dialog.OnBarFocus(Row::Speed);
  EXPECT_EQ(dialog.LastKeyTick(), 0u);
  sys.tick = 499;  // a tick right after the last focus change: below 500 since 0
  // Only 10 ms after the 0 typed on Wicket at 101000, yet far more than 500 after the LastKeyTick
  // of 0 that the focus change left, so the 3 stands alone.
  sys.tick = 100000 + 1000 + 10;
  Type(Row::Speed, "3", 0);
  EXPECT_EQ(Bar(Row::Speed), 3);
  EXPECT_EQ(view.colours[1], std::make_pair(SysColour::Window, SysColour::WindowText));
  EXPECT_EQ(view.colours[2], std::make_pair(SysColour::Highlight, SysColour::HighlightText));
}

TEST_F(ConfigTest, LetterSelectionOnFriskScrl) {
  Open();
  struct Case {
    char32_t ch;
    int16_t want;
    const char* label;
  };
  // The cases share one dialog and run in order: 5 and x are ignored, and their 4 is what the
  // letter a before them chose. A digit selects nothing on this bar, or 5 would give Itchy.
  for (const Case& c :
       {Case{U'f', 6, " Frisky"}, Case{U'F', 6, " Frisky"}, Case{U's', 2, " Sleepy"},
        Case{U'C', 3, " Calm"}, Case{U'i', 5, " Itchy"}, Case{U'a', 4, " Average"},
        Case{U'5', 4, " Average"}, Case{U'x', 4, " Average"}}) {
    dialog.OnChar(Row::Frisk, c.ch);
    EXPECT_EQ(Bar(Row::Frisk), c.want);
    EXPECT_EQ(Label(Row::Frisk), c.label);
  }
  const uint32_t before = dialog.LastKeyTick();
  dialog.OnChar(Row::Frisk, U'f');
  EXPECT_EQ(dialog.LastKeyTick(), before);
  // Numeric bars ignore letters.
  dialog.OnChar(Row::Player, U'f');
  EXPECT_EQ(Bar(Row::Player), 2);
}

TEST_F(ConfigTest, LabelClickFocusesItsBar) {
  Open();
  // FakeView sends no blur when the focus moves, so the test supplies the event itself.
  dialog.OnBarBlur(Row::Player);
  dialog.OnLabelClick(Row::Frisk);
  EXPECT_EQ(view.log.back(), "Focus 3");
  EXPECT_EQ(view.colours[3], std::make_pair(SysColour::Highlight, SysColour::HighlightText));
  dialog.OnBarBlur(Row::Frisk);  // tabbing on to OKBtn
  for (const auto& c : view.colours)
    EXPECT_EQ(c, std::make_pair(SysColour::Window, SysColour::WindowText));
}

// Records the order of writes and how many calls they came in.
struct OrderedStore : MemorySettingsStore {
  std::vector<std::string> order;
  int batches = 0;
  // The base version calls the virtual Write for each value, so the override below still sees them
  // one by one; batches tells one WriteAll from four separate writes.
  WriteResult WriteAll(const std::vector<SettingText>& values) override {
    ++batches;
    return SettingsStore::WriteAll(values);
  }
  WriteResult Write(std::string_view k, std::string_view t) override {
    order.push_back(std::string(k) + "=" + std::string(t));
    return MemorySettingsStore::Write(k, t);
  }
};

TEST(ConfigStore, OkWritesTheFourKeysInOrderCancelWritesNothing) {
  {
    FakeView v;
    FakeSystem s;
    OrderedStore st;
    st.values = {{"Speed", "7"}, {"Wickets", "3"}, {"Frisky", "2"}, {"Players", "1"}};
    ConfigDialog d(v, s, st);
    d.Load();
    st.order.clear();
    d.OnOk();
    EXPECT_THAT(st.order, ElementsAre("Speed=7", "Wickets=3", "Frisky=2", "Players=1"));
    EXPECT_EQ(st.batches, 1) << "the four in one write";
  }
  for (int how = 0; how < 2; ++how) {
    FakeView v;
    FakeSystem s;
    OrderedStore st;
    st.values = {{"Speed", "7"}, {"Wickets", "3"}, {"Frisky", "2"}, {"Players", "1"}};
    ConfigDialog d(v, s, st);
    d.Load();
    // Leaves one unsaved change from a bar and one from a letter, so that closing has something it
    // must not store.
    d.OnValueChange(Row::Speed, 2);
    d.OnChar(Row::Frisk, U'f');
    how == 0 ? d.OnCancel() : d.OnCloseBox();
    EXPECT_TRUE(st.order.empty());
    d.OnOk();  // after closing: nothing
    EXPECT_TRUE(st.order.empty());
  }
}

// A store that cannot write: OK says why and keeps the dialog, its values and the
// disabled host; Cancel then closes as ever, and OK once the store mends stores them.
TEST_F(ConfigTest, OkThatCannotStoreSaysWhyAndStaysOpen) {
  sys.host = 77;
  store.values = {{"Speed", "7"}, {"Wickets", "3"}, {"Frisky", "2"}, {"Players", "1"}};
  Open();
  // Calls the handler without moving the fake's bar, so Speed is checked below by its label and
  // variable, and Frisk by its bar.
  dialog.OnValueChange(Row::Speed, 9);
  dialog.OnChar(Row::Frisk, U'f');
  // Set after Open(), so only the save meets the failure. The store refuses the first of the four
  // writes and WriteAll stops there.
  store.failWith = "'/home/ann/.config' is read-only";
  view.log.clear();
  sys.log.clear();
  dialog.OnOk();
  EXPECT_THAT(view.log, ElementsAre("Message Quorla could not save the settings: "
                                    "'/home/ann/.config' is read-only"));
  EXPECT_TRUE(sys.log.empty()) << "the host stays disabled";
  EXPECT_FALSE(dialog.Closed());
  EXPECT_EQ(Label(Row::Speed), "9");
  EXPECT_EQ(Bar(Row::Frisk), 6);
  EXPECT_EQ(SpeedSetting, 9);

  // The same open dialog tries again, which shows that a failed save leaves it able to store the
  // changed values.
  store.failWith.clear();
  dialog.OnOk();
  EXPECT_TRUE(dialog.Closed());
  EXPECT_EQ(store.values["Speed"], "9");
  EXPECT_EQ(store.values["Frisky"], "6");

  // Cancel after a failed OK closes and writes nothing.
  FakeView v;
  FakeSystem s;
  MemorySettingsStore st;
  st.failWith = "no room";
  ConfigDialog d(v, s, st);
  d.Load();
  d.OnOk();
  d.OnCancel();
  EXPECT_TRUE(v.destroyed);
  EXPECT_TRUE(st.values.empty());
  EXPECT_EQ(v.log.back(), "Destroy");
  EXPECT_EQ(v.log[v.log.size() - 2], "Message Quorla could not save the settings: no room");
}

TEST(ConfigLayout, TabOrderAndRows) {
  // Looking the controls up by name catches an index that points to a neighbour after the table is
  // reordered.
  EXPECT_EQ(kDialogControls[BarControl(Row::Player)].name, "PlayerScrl");
  EXPECT_EQ(kDialogControls[ValueLabelControl(Row::Frisk)].name, "FriskLbl");
  EXPECT_EQ(kDialogControls[kOkControl].name, "OKBtn");
  EXPECT_EQ(kDialogControls[BarControl(Row::Speed)].high, 9);
}

// The bars, value labels and range labels are made from the settings table; this is
// what the dialog must show before Load() touches them.
TEST(ConfigLayout, BarsAndLabelsShowTheSettingsRangesAndDefaults) {
  struct Want {
    Row row;
    int16_t low, high, value;
    std::string_view label;
  };
  // Written out instead of being read from kSettingKeys, so a changed range or default there makes
  // this test fail until it is changed here too.
  const Want wants[] = {{Row::Player, 1, 3, 2, "2"},
                        {Row::Wicket, 3, 7, 5, "5"},
                        {Row::Speed, 1, 9, 5, "5"},
                        {Row::Frisk, 2, 6, 4, " Average"}};
  for (const Want& w : wants) {
    const ControlSpec& bar = kDialogControls[BarControl(w.row)];
    EXPECT_EQ(bar.low, w.low) << bar.name;
    EXPECT_EQ(bar.high, w.high) << bar.name;
    EXPECT_EQ(bar.value, w.value) << bar.name;
    EXPECT_EQ(kDialogControls[ValueLabelControl(w.row)].text, w.label);
  }
  std::vector<std::string_view> ranges;  // in tab order: Players, Wickets, Speed
  // Frisk has no range label, so three are expected; comparing the whole vector also catches an
  // extra label or a changed order.
  for (const ControlSpec& c : kDialogControls)
    if (c.kind == ControlKind::RangeLabel) ranges.push_back(c.text);
  EXPECT_EQ(ranges, (std::vector<std::string_view>{"(1 - 3)", "(3 - 7)", "(1 - 9)"}));
}

}  // namespace
}  // namespace quorla
