// The Qt windows without a display server (the offscreen platform): the saver's
// pointer counter and labels, the dialog's layout, keys and colours.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/qt/qt_config.h"
#include "platform/qt/qt_saver.h"
#include "text_test_util.h"

// fontconfig keeps a cache for the life of the process; not ours to free.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

namespace quorla {
namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "qt_frontend_test";
  static char* argv[] = {name, nullptr};
  // Never destroyed: Qt's own statics go first at exit, and a QApplication outliving
  // them crashes on the way out.
  static QApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return new QApplication(argc, argv);
  }();
  return *app;
}

TEST(QtSaver, PointerKeepsTheDisplayCountContract) {
  App();
  MemorySettingsStore store;
  QtSaver saver(store);
  EXPECT_EQ(saver.HidePointer(), -1);
  EXPECT_EQ(saver.cursor().shape(), Qt::BlankCursor);
  EXPECT_EQ(saver.HidePointer(), -2);
  EXPECT_EQ(saver.ShowPointer(), -1);
  EXPECT_EQ(saver.cursor().shape(), Qt::BlankCursor);
  EXPECT_EQ(saver.ShowPointer(), 0);  // visible again at 0
  EXPECT_NE(saver.cursor().shape(), Qt::BlankCursor);
  EXPECT_EQ(saver.ShowPointer(), 1);
}

TEST(QtSaver, BackingImageIsTheSkyAndLabelsMarkWhatTheyPaint) {
  App();
  MemorySettingsStore store;
  QtSaver saver(store);
  Surface& image = saver.BackingImage();
  ASSERT_TRUE(image.Valid());
  EXPECT_EQ(image.At(0, 0), kSkyColour);
  EXPECT_EQ(saver.ScreenWidth(), image.Width());
  image.Dirty().Clear();
  const TextSize t = saver.MeasureLabel(0);
  EXPECT_GT(t.width, 4);
  EXPECT_GT(t.height, 8);
  saver.PrintLabel(0, 20, 30);
  ASSERT_EQ(image.Dirty().Rects().size(), 1u);
  const Rect dirty = image.Dirty().Rects()[0];
  EXPECT_EQ(Intersect(dirty, {20, 30, t.width, t.height}), dirty) << "only what it painted";
  int dark = 0;
  for (int y = 30; y < 30 + t.height; ++y)
    for (int x = 20; x < 20 + t.width; ++x) dark += (image.At(x, y) & 0xFFFFFF) < 0x404040;
  EXPECT_GT(dark, 10) << "the numeral is printed in black";
  EXPECT_EQ(image.At(19, 29), kSkyColour);
}

TEST(QtSaver, StampedLabelsAreTheFontsOwnPixelsOnAnyBackground) {
  App();
  MemorySettingsStore store;
  QtSaver saver(store);
  for (int i = 0; i < kLabelCount; ++i) {
    const TextSize t = saver.MeasureLabel(i);
    const int w = t.width + 16, h = t.height + 16;
    const TextMask mask = PrintOnce(saver.LabelFont(), i);
    int mismatches = 0;
    for (const Surface& back : LabelBackgrounds(w, h)) {
      Surface byFont = back, stamped = back;
      QImage image(reinterpret_cast<uchar*>(byFont.Data()), w, h, w * 4, QImage::Format_RGB32);
      PrintLabelText(image, saver.LabelFont(), i, 8, 8);
      StampText(stamped, mask, 8, 8);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) mismatches += byFont.At(x, y) != stamped.At(x, y);
    }
    EXPECT_EQ(mismatches, 0) << "numeral " << i + 1;
  }
}

TEST(QtSaver, ALabelStampedOverItselfAddsNothingOnceItsPixelsSettle) {
  App();
  MemorySettingsStore store;
  QtSaver saver(store);
  Surface& image = saver.BackingImage();
  // Anti-aliased edges darken a little each time the text is printed over itself,
  // as the font's own printing does, until they settle.
  int prints = 0;
  do {
    image.Dirty().Clear();
    saver.PrintLabel(2, 40, 50);
  } while (!image.Dirty().Empty() && ++prints < 300);
  EXPECT_LT(prints, 300);
  image.Dirty().Clear();
  saver.PrintLabel(2, 40, 50);
  EXPECT_TRUE(image.Dirty().Empty());
}

TEST(QtSaver, NeverInPasswordModeAndWaitsReturn) {
  App();
  MemorySettingsStore store;
  QtSaver saver(store);
  EXPECT_FALSE(saver.WantsPassword());
  // A deadline in the past returns at once; a near one returns once it has passed.
  saver.WaitUntil(saver.Tick() - 5);
  const uint32_t deadline = saver.Tick() + 20;
  while (!TickReached(saver.Tick(), deadline)) saver.WaitUntil(deadline);
  SUCCEED();
}

class QtDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    dialog = std::make_unique<QtConfigDialog>(store);
  }
  template <class T>
  T* Child(const char* name) {
    return dialog->findChild<T*>(QString::fromLatin1(name));
  }
  MemorySettingsStore store;
  std::unique_ptr<QtConfigDialog> dialog;
};

TEST_F(QtDialogTest, ControlsSitAtTheirTwipsInPixels) {
  EXPECT_EQ(dialog->windowTitle(), "Quorla Configure");
  EXPECT_EQ(dialog->size(), QSize(277, 193));  // 4155 x 2895 twips
  EXPECT_EQ(Child<QScrollBar>("PlayerScrl")->geometry(), QRect(112, 8, 17, 20));
  EXPECT_EQ(Child<QLabel>("FriskLbl")->geometry(), QRect(128, 80, 65, 20));
  EXPECT_EQ(Child<QWidget>("OKBtn")->geometry(), QRect(208, 8, 65, 25));
  EXPECT_EQ(Child<QLabel>("Credits")->geometry(), QRect(2, 108, 273, 81));
  // Access keys lead to their row's bar.
  EXPECT_EQ(Child<QLabel>("Label4")->buddy(), Child<QWidget>("FriskScrl"));
  EXPECT_EQ(Child<QLabel>("Label2")->text(), "&Players");
  // Tab order among the bars and buttons only.
  QWidget* w = Child<QWidget>("PlayerScrl");
  for (const char* next : {"WicketScrl", "SpdScrl", "FriskScrl", "OKBtn", "CancBtn"}) {
    w = w->nextInFocusChain();
    while (w->focusPolicy() == Qt::NoFocus) w = w->nextInFocusChain();
    EXPECT_EQ(w->objectName(), next);
  }
}

TEST_F(QtDialogTest, KeysColoursAndClosing) {
  dialog->Open();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  auto* player = Child<QScrollBar>("PlayerScrl");
  auto* playerLbl = Child<QLabel>("PlayerLbl");
  ASSERT_TRUE(player->hasFocus());
  const QPalette app = QApplication::palette();
  EXPECT_EQ(playerLbl->palette().color(QPalette::Window), app.color(QPalette::Highlight));
  EXPECT_EQ(playerLbl->palette().color(QPalette::WindowText), app.color(QPalette::HighlightedText));
  // The top end is the highest value: Up raises it.
  QTest::keyClick(player, Qt::Key_Up);
  EXPECT_EQ(dialog->BarValue(Row::Player), 3);
  EXPECT_EQ(playerLbl->text(), "3");
  QTest::keyClick(player, Qt::Key_Down);
  EXPECT_EQ(dialog->BarValue(Row::Player), 2);
  // Tab moves on; the label it left goes back to the window colours.
  QTest::keyClick(dialog.get(), Qt::Key_Tab);
  auto* wicket = Child<QScrollBar>("WicketScrl");
  EXPECT_TRUE(wicket->hasFocus());
  EXPECT_EQ(playerLbl->palette().color(QPalette::Window), app.color(QPalette::Base));
  // A digit just after the focus moved starts a new number.
  QTest::keyClick(wicket, Qt::Key_7);
  EXPECT_EQ(dialog->BarValue(Row::Wicket), 7);
  // Alt+A goes to the activity bar; a letter picks its level.
  QTest::keyClick(dialog.get(), Qt::Key_A, Qt::AltModifier);
  auto* frisk = Child<QScrollBar>("FriskScrl");
  EXPECT_TRUE(frisk->hasFocus());
  QTest::keyClick(frisk, Qt::Key_S);
  EXPECT_EQ(Child<QLabel>("FriskLbl")->text(), " Sleepy");
  // A click on a value label focuses its bar.
  QTest::mouseClick(Child<QLabel>("SpeedLbl"), Qt::LeftButton);
  EXPECT_TRUE(Child<QScrollBar>("SpdScrl")->hasFocus());
  // Esc closes and writes nothing.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_TRUE(dialog->Gone());
  EXPECT_EQ(store.writes, 0);
}

// Each spinner as a mouse uses it: the upper arrow raises by one, the lower lowers, the
// context menu's Top gives the highest value and Bottom the lowest; the wheel turned up
// raises too. What counts is the value label.
TEST_F(QtDialogTest, ArrowsWheelAndMenuMoveTheValueTheWayTheyPoint) {
  dialog->Open();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  struct Spinner {
    Row row;
    const char* bar;
    const char* label;
    const char *start, *up, *top, *bottom;
  };
  const Spinner spinners[] = {
      {Row::Player, "PlayerScrl", "PlayerLbl", "2", "3", "3", "1"},
      {Row::Wicket, "WicketScrl", "WicketLbl", "5", "6", "7", "3"},
      {Row::Speed, "SpdScrl", "SpeedLbl", "5", "6", "9", "1"},
      {Row::Frisk, "FriskScrl", "FriskLbl", " Average", " Itchy", " Frisky", " Sleepy"},
  };
  for (const Spinner& s : spinners) {
    SCOPED_TRACE(s.bar);
    auto* bar = Child<QScrollBar>(s.bar);
    auto* label = Child<QLabel>(s.label);
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.orientation = Qt::Vertical;
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    const QRect upper =
        bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSubLine, bar);
    const QRect lower =
        bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarAddLine, bar);
    ASSERT_LT(upper.center().y(), lower.center().y());
    EXPECT_EQ(label->text(), s.start);
    QTest::mouseClick(bar, Qt::LeftButton, {}, upper.center());
    EXPECT_EQ(label->text(), s.up);
    QTest::mouseClick(bar, Qt::LeftButton, {}, lower.center());
    EXPECT_EQ(label->text(), s.start);
    // The context menu's entries, as its actions.
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(label->text(), s.top) << "Top";
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(label->text(), s.bottom) << "Bottom";
    QWheelEvent wheel(QPointF(8, 10), bar->mapToGlobal(QPointF(8, 10)), {}, QPoint(0, 120),
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &wheel);
    EXPECT_NE(label->text(), s.bottom) << "the wheel turned up raises";
  }
}

// Dark pixels (text) in the rows [top, bottom) of a picture.
int DarkPixels(const QImage& img, int top, int bottom, int left = 0, int right = -1) {
  if (right < 0) right = img.width();
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (qGray(img.pixel(x, y)) < 100) ++n;
  return n;
}

// The texts fit their boxes at the dialog's font: every caption whole, at one size and
// width of letters, and every line of the credits, descenders included.
TEST_F(QtDialogTest, TextsFitTheirBoxes) {
  dialog->Open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
  auto* credits = Child<QLabel>("Credits");
  ASSERT_FALSE(credits->text().isEmpty());
  EXPECT_LE(credits->heightForWidth(credits->width()), credits->height());
  const QImage shot = credits->grab().toImage();
  // The last line's descenders ("py" of "copy") must not run into the bottom frame:
  // nothing drawn in the two rows above it.
  const int inner = shot.height() - credits->frameWidth();
  EXPECT_EQ(DarkPixels(shot, inner - 2, inner, 2, shot.width() - 2), 0);
  EXPECT_GT(DarkPixels(shot, 0, inner), 0);
  const QFont font = Child<QLabel>("Label2")->font();
  struct Caption {
    const char* name;
    int boxLeft, boxWidth;  // pixels
  };
  for (const Caption& c : {Caption{"Label2", 56, 34}, Caption{"Label3", 48, 39},
                           Caption{"Label1", 32, 59}, Caption{"Label4", 8, 87}}) {
    SCOPED_TRACE(c.name);
    auto* l = Child<QLabel>(c.name);
    EXPECT_EQ(l->font(), font) << "one size and stretch for every caption";
    EXPECT_EQ(l->font().stretch(), font.stretch());
    const QImage img = l->grab().toImage();
    int left = img.width(), right = -1;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (qGray(img.pixel(x, y)) < 100) left = std::min(left, x), right = std::max(right, x);
    ASSERT_GE(right, 0);
    EXPECT_GE(l->x() + left, c.boxLeft) << "starts inside its box";
    EXPECT_LT(l->x() + right, c.boxLeft + c.boxWidth) << "ends inside its box";
  }
}

TEST_F(QtDialogTest, EnterStoresTheFourKeys) {
  dialog->Open();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  QTest::keyClick(Child<QScrollBar>("PlayerScrl"), Qt::Key_1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(dialog->Gone());
  EXPECT_EQ(store.values["Players"], "1");
  EXPECT_EQ(store.values["Speed"], "5");
  EXPECT_EQ(store.values["Wickets"], "5");
  EXPECT_EQ(store.values["Frisky"], "4");
}

TEST_F(QtDialogTest, CloseBoxWritesNothing) {
  dialog->Open();
  QTest::keyClick(Child<QScrollBar>("PlayerScrl"), Qt::Key_3);
  dialog->close();
  EXPECT_TRUE(dialog->Gone());
  EXPECT_EQ(store.writes, 0);
}

}  // namespace
}  // namespace quorla
