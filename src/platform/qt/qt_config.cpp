/*
 * Builds the settings dialog from the kDialogControls table and hands what the user does to
 * logic_, which calls back into this same object to read and set the bars, the labels and the
 * window. Run has logic_ load and then waits until DestroyDialog emits finished. Layout sizes come
 * in twips and become pixels here, and a bar's position is the mirror of its value, so both need
 * converting on the way in and out. gone_ marks the dialog as ended and keeps later close events
 * from reaching logic_.
 */
#include "platform/qt/qt_config.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPalette>
#include <QRegularExpression>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <chrono>

#include "platform/qt/pacing.h"
#include "platform/qt/qt_icon.h"
#include "platform/qt/x11_monitors.h"
#include "platform/qt/x11_windows.h"
#include "raster/numeric.h"
#include "settings/names.h"

namespace quorla {

namespace {

// Must list the rows in the order of their numeric values: bars_ and values_ are filled by that
// value, and eventFilter turns an index found in them back into a Row through this table.
constexpr Row kRows[kRowCount] = {Row::Player, Row::Wicket, Row::Speed, Row::Frisk};

// 15 twips make one pixel, as at 96 dots per inch: 300 twips give 20.
int Px(int32_t twips) {
  return static_cast<int>(Round(twips / 15.0));
}

// The width of a label's text as drawn: the access key's "&" is not shown.
int ShownWidth(const QLabel& l) {
  // Drops an "&" that no other "&" follows: "&Speed" is measured as "Speed", and "A && B" as "A &
  // B", since only the second of the pair goes.
  QString t = l.text();
  t.remove(QRegularExpression("&(?!&)"));
  return QFontMetrics(l.font()).horizontalAdvance(t) + 1;
}

// A bar's position for a value and the value for a position: the same mirror.
int BarPosition(const ControlSpec& c, int v) {
  // Applying it twice gives the start again: with low 1 and high 10, value 3 is position 8, and
  // position 8 is value 3.
  return c.low + c.high - v;
}

QString Text(std::string_view s) {
  return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Window is mapped to the palette's Base, the background of entry fields, not to its role named
// Window. HighlightText leaves the switch for the last return, which also serves a value outside
// the list.
QColor SystemColour(SysColour c) {
  const QPalette p = QApplication::palette();
  switch (c) {
    case SysColour::Window:
      return p.color(QPalette::Base);
    case SysColour::WindowText:
      return p.color(QPalette::Text);
    case SysColour::Highlight:
      return p.color(QPalette::Highlight);
    case SysColour::HighlightText:
      break;
  }
  return p.color(QPalette::HighlightedText);
}

}  // namespace

QtConfigDialog::QtConfigDialog(SettingsStore& store) : logic_(*this, *this, store) {
  setWindowTitle(Text(kConfigCaption));
  setWindowIcon(ProgramIcon());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(Px(kClientWidth), Px(kClientHeight));
  setSizeGripEnabled(false);

  // Indexed like kDialogControls; the steps after the loop find a control's widget by its place in
  // that table.
  std::array<QWidget*, kControlCount> made{};
  for (int i = 0; i < kControlCount; ++i) {
    const ControlSpec& c = kDialogControls[i];
    QWidget* w = MakeControl(c);
    w->setObjectName(Text(c.name));
    w->setGeometry(QRect(Px(c.left), Px(c.top), Px(c.width), Px(c.height)));
    made[i] = w;
  }
  // The order matters. FitFont compares the captions with the table's boxes, so it must run before
  // FitLabelsToText widens them, and the widening needs the final font to measure with.
  FitFont(made);
  FitLabelsToText(made);
  WireControls(made);
}

QWidget* QtConfigDialog::MakeControl(const ControlSpec& c) {
  QWidget* w = nullptr;
  switch (c.kind) {
    case ControlKind::ScrollBar: {
      auto* b = new QScrollBar(Qt::Vertical, this);
      // The top end is the highest value, where a scroll bar has its lowest position:
      // the bar holds low + high - value, so that the upper arrow, Up, the wheel and
      // the context menu's Top all raise the value as they move the bar up.
      b->setRange(c.low, c.high);
      // Set after the range, which would otherwise clamp it, and before WireControls connects
      // valueChanged, so logic_ does not hear of it.
      b->setValue(BarPosition(c, c.value));
      b->setSingleStep(1);
      b->setPageStep(1);
      b->setFocusPolicy(Qt::StrongFocus);
      b->installEventFilter(this);
      w = b;
      break;
    }
    case ControlKind::PushButton: {
      auto* p = new QPushButton(Text(c.text), this);
      p->setFocusPolicy(Qt::StrongFocus);
      w = p;
      break;
    }
    default: {
      auto* l = new QLabel(Text(c.text), this);
      l->setFocusPolicy(Qt::NoFocus);
      // Keeps Qt from guessing that a text is markup and drawing it as rich text.
      l->setTextFormat(Qt::PlainText);
      if (c.border) l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      l->setAlignment((c.align == TextAlign::Centre ? Qt::AlignHCenter : Qt::AlignLeft) |
                      (c.kind == ControlKind::TextLabel ? Qt::AlignTop : Qt::AlignVCenter));
      if (c.kind == ControlKind::ValueLabel) {
        // Without this the label would not paint its background, and the back colour set by
        // SetValueLabelColours would not show.
        l->setAutoFillBackground(true);
        // A QLabel has no clicked signal; eventFilter catches the press instead.
        l->installEventFilter(this);
      }
      w = l;
      break;
    }
  }
  return w;
}

// Widens captions and range labels whose text is still too wide for their box, and never narrows
// one.
void QtConfigDialog::FitLabelsToText(const std::array<QWidget*, kControlCount>& made) {
  for (int i = 0; i < kControlCount; ++i) {
    const ControlSpec& c = kDialogControls[i];
    if (c.kind != ControlKind::CaptionLabel && c.kind != ControlKind::RangeLabel) continue;
    auto* l = static_cast<QLabel*>(made[i]);
    const QRect box = l->geometry();
    const int width = std::max(ShownWidth(*l), box.width());
    if (c.kind == ControlKind::CaptionLabel) {
      // Captions grow to the left and keep their right edge. QRect's right() is left + width - 1,
      // hence the + 1: a box at 20, 60 wide, with a text of 70 moves to 79 + 1 - 70 = 10 and still
      // ends at 80. The left edge stops at 2, after which the label reaches further right instead.
      l->setGeometry(std::max(2, box.right() + 1 - width), box.top(), width, box.height());
      l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else {
      l->setGeometry(box.left(), box.top(), width, box.height());
    }
  }
}

// The rows' bars and labels, the caption labels' buddies, the buttons, the tab order.
void QtConfigDialog::WireControls(const std::array<QWidget*, kControlCount>& made) {
  for (Row r : kRows) {
    bars_[static_cast<size_t>(r)] = static_cast<QScrollBar*>(made[BarControl(r)]);
    values_[static_cast<size_t>(r)] = static_cast<QLabel*>(made[ValueLabelControl(r)]);
    SetValueLabelColours(r, SysColour::Window, SysColour::WindowText);
    QScrollBar* b = Bar(r);
    // The signal carries the bar's position, so it is ignored and the mirrored value is read
    // through BarValue.
    connect(b, &QScrollBar::valueChanged, this,
            [this, r](int) { logic_.OnValueChange(r, BarValue(r)); });
  }
  // Caption labels lead to the next control that takes the focus: their row's bar.
  for (int i = 0; i + 1 < kControlCount; ++i)
    if (kDialogControls[i].kind == ControlKind::CaptionLabel)
      static_cast<QLabel*>(made[i])->setBuddy(made[i + 1]);
  credits_ = static_cast<QLabel*>(made[kCreditsControl]);
  credits_->setWordWrap(true);
  ok_ = static_cast<QPushButton*>(made[kOkControl]);
  cancel_ = static_cast<QPushButton*>(made[kCancelControl]);
  // Enter then presses OK when no other button has the focus.
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, [this] { logic_.OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { logic_.OnCancel(); });
  QWidget* previous = nullptr;
  // setTabOrder places w directly after previous, so the pairs must be linked from first to last.
  for (QWidget* w :
       {static_cast<QWidget*>(Bar(Row::Player)), static_cast<QWidget*>(Bar(Row::Wicket)),
        static_cast<QWidget*>(Bar(Row::Speed)), static_cast<QWidget*>(Bar(Row::Frisk)),
        static_cast<QWidget*>(ok_), static_cast<QWidget*>(cancel_)}) {
    if (previous) setTabOrder(previous, w);
    previous = w;
  }
}

void QtConfigDialog::FitFont(const std::array<QWidget*, kControlCount>& made) {
  // The layout was measured for a narrower 8-point font than ours: take the largest
  // size at which every caption fits its box, whole and unsqueezed, and the credits
  // fit theirs, descenders included.
  auto* credits = static_cast<QLabel*>(made[kCreditsControl]);
  credits->setWordWrap(true);
  // The real credits are put in just to be measured, with line ends turned to "\n" as
  // SetCreditsText does.
  credits->setText(Text(CreditsText()).replace("\r\n", "\n"));
  auto fits = [&] {
    if (credits->heightForWidth(credits->width()) > credits->height()) return false;
    for (int i = 0; i < kControlCount; ++i)
      if (kDialogControls[i].kind == ControlKind::CaptionLabel &&
          ShownWidth(*static_cast<QLabel*>(made[i])) > made[i]->width())
        return false;
    return true;
  };
  QFont font("DejaVu Sans");
  // Tries 11 pixels first and goes down; if nothing fits, 7 stays. setFont on the dialog passes
  // the font on to its children, which is where fits reads it.
  for (int px = 11; px >= 7; --px) {
    font.setPixelSize(px);
    setFont(font);
    if (fits()) break;
  }
  credits->clear();
}

QtConfigDialog::~QtConfigDialog() {
  // The cover is not one of Qt's child widgets, so it has to be removed by hand, or it would go on
  // taking the other window's clicks.
  x11::RemoveCover(x11::QtDisplay(), cover_);
}

void QtConfigDialog::Run() {
  Open();
  WaitClosed();
}

void QtConfigDialog::Open() {
  logic_.Load();
}

void QtConfigDialog::WaitClosed() {
  QEventLoop loop;
  connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
  // If the dialog was already ended during Open, finished has been emitted and will not come
  // again, so the loop would never quit.
  if (!gone_) loop.exec();
}

void QtConfigDialog::SetCreditsText(std::string_view text) {
  QString t = Text(text);
  t.replace("\r\n", "\n");
  credits_->setText(t);
}

int16_t QtConfigDialog::BarValue(Row row) {
  return static_cast<int16_t>(BarPosition(kDialogControls[BarControl(row)], Bar(row)->value()));
}

void QtConfigDialog::SetBarValue(Row row, int16_t value) {
  // A value set by logic_ must not come back to it as OnValueChange. The bar still redraws itself.
  const QSignalBlocker quiet(Bar(row));
  Bar(row)->setValue(BarPosition(kDialogControls[BarControl(row)], value));
}

std::string QtConfigDialog::ValueLabelText(Row row) {
  return ValueLabel(row)->text().toStdString();
}

void QtConfigDialog::SetValueLabelText(Row row, std::string_view text) {
  ValueLabel(row)->setText(Text(text));
}

void QtConfigDialog::SetValueLabelColours(Row row, SysColour back, SysColour text) {
  QPalette p = ValueLabel(row)->palette();
  p.setColor(QPalette::Window, SystemColour(back));
  p.setColor(QPalette::WindowText, SystemColour(text));
  ValueLabel(row)->setPalette(p);
}

void QtConfigDialog::FocusBar(Row row) {
  Bar(row)->setFocus(Qt::MouseFocusReason);
}

double QtConfigDialog::OuterWidthTwips() {
  // Uses the frame widths that HostRectangle last measured, so that call has to come first for
  // them to count. A width of 400 with 4 on each side gives 408 * 15 = 6120.
  return (width() + frameLeft_ + frameRight_) * 15.0;
}

double QtConfigDialog::OuterHeightTwips() {
  return (height() + frameTop_ + frameBottom_) * 15.0;
}

void QtConfigDialog::MoveDialog(int32_t left, int32_t top) {
  // A top-level's position is its frame's.
  move(Px(left), Px(top));
}

void QtConfigDialog::ShowDialog() {
  // With no display settings to sit over (on Linux there are none), the middle of the
  // monitor the user is looking at, the one under the pointer, not its top-left corner.
  if (!hostFound_) {
    const QPoint pointer = QCursor::pos();
    QRect monitor;
    // The heads are asked first; Qt's own screens serve only when none of them holds the pointer.
    for (const Rect& h : x11::XineramaHeads(x11::QtDisplay()))
      if (QRect(h.x, h.y, h.w, h.h).contains(pointer)) monitor = QRect(h.x, h.y, h.w, h.h);
    if (monitor.isEmpty()) {
      QScreen* s = QGuiApplication::screenAt(pointer);
      if (!s) s = QGuiApplication::primaryScreen();
      if (s) monitor = s->availableGeometry();
    }
    // Centres by the size without the frame: on a 1920 by 1080 monitor at 0,0 a 400 by 300 dialog
    // goes to 959 - 200, 539 - 150, which is 759,389.
    if (!monitor.isEmpty()) move(monitor.center() - QPoint(width() / 2, height() / 2));
  }
  show();
  raise();
  activateWindow();
  Bar(Row::Player)->setFocus(Qt::TabFocusReason);
}

void QtConfigDialog::ShowMessage(std::string_view text) {
  QMessageBox box(QMessageBox::Warning, Text(kMessageCaption), Text(text), QMessageBox::Ok, this);
  // Runs its own event loop and returns only once the message is dismissed.
  box.exec();
}

void QtConfigDialog::DestroyDialog() {
  // The object itself lives on; it is just hidden. gone_ is set first so that anything the next
  // two calls set off already sees the dialog as ended.
  gone_ = true;
  hide();
  // hide() does not emit finished, and WaitClosed's loop waits for it.
  emit finished(0);
}

uintptr_t QtConfigDialog::FindHostWindow() {
  const uintptr_t w = x11::FindWindowByCaption(x11::QtDisplay(), kHostCaption);
  // ShowDialog centres the dialog only while this is false, so the search must come before
  // showing.
  hostFound_ = w != 0;
  return w;
}

std::optional<Rect> QtConfigDialog::HostRectangle(uintptr_t host) {
  x11::OuterRect r;
  x11::Display* d = x11::QtDisplay();
  // On failure the frame widths keep their earlier values.
  if (!x11::WindowOuterRect(d, host, r)) return std::nullopt;
  // Frames are drawn alike on every window of one window manager.
  frameLeft_ = r.frameLeft;
  frameRight_ = r.frameRight;
  frameTop_ = r.frameTop;
  frameBottom_ = r.frameBottom;
  return Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void QtConfigDialog::EnableHost(uintptr_t window, bool enable) {
  // Another program's window cannot be disabled here. The dialog is made its modal
  // transient, which keeps the window manager from handing it the keyboard, and a
  // cover laid over it takes the pointer's clicks.
  winId();
  // There is no QWindow to fetch until winId() has made the native window.
  QWindow* me = windowHandle();
  if (!me) return;
  x11::Display* d = x11::QtDisplay();
  if (!enable) {
    // host_ owns Qt's wrapper around the window, not the other program's window itself.
    host_.reset(QWindow::fromWinId(static_cast<WId>(window)));
    me->setTransientParent(host_.get());
    setWindowModality(Qt::WindowModal);
    // Disabling twice keeps the one cover, so that a single RemoveCover is enough.
    if (!cover_) cover_ = x11::CoverWindow(d, window);
  } else {
    x11::RemoveCover(d, cover_);
    cover_ = 0;
    if (isVisible()) me->setTransientParent(nullptr);
  }
}

uint32_t QtConfigDialog::Tick() {
  return MillisecondTick();
}

double QtConfigDialog::ScreenWidthTwips() {
  QScreen* s = QGuiApplication::primaryScreen();
  // Gives 0 when there is no screen.
  return s ? s->geometry().width() * 15.0 : 0;
}

double QtConfigDialog::ScreenHeightTwips() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().height() * 15.0 : 0;
}

int QtConfigDialog::RowOfBar(QObject* o) const {
  // Compares addresses and gives -1 for an object that is no row's bar, which lets eventFilter go
  // on to the labels.
  for (int i = 0; i < kRowCount; ++i)
    if (bars_[size_t(i)] == o) return i;
  return -1;
}

int QtConfigDialog::RowOfLabel(QObject* o) const {
  for (int i = 0; i < kRowCount; ++i)
    if (values_[size_t(i)] == o) return i;
  return -1;
}

// Sees events before the bars and value labels do. Returning true swallows one; the rest go on to
// QDialog and then to the widget.
bool QtConfigDialog::eventFilter(QObject* watched, QEvent* event) {
  if (const int bar = RowOfBar(watched); bar >= 0) {
    const Row row = kRows[bar];
    switch (event->type()) {
      case QEvent::FocusIn:
        logic_.OnBarFocus(row);
        break;
      case QEvent::FocusOut:
        logic_.OnBarBlur(row);
        break;
      case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        const QString t = k->text();
        // Printable characters go to logic_ and not to the bar. Arrow keys have no text and Tab's
        // is not printable, so they keep their usual work, and Alt combinations are left for the
        // access keys.
        if (!t.isEmpty() && t[0].isPrint() &&
            !(k->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
          logic_.OnChar(row, static_cast<char32_t>(t[0].unicode()));
          return true;
        }
        break;
      }
      default:
        break;
    }
  } else if (const int label = RowOfLabel(watched); label >= 0) {
    if (event->type() == QEvent::MouseButtonPress) {
      logic_.OnLabelClick(kRows[label]);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void QtConfigDialog::closeEvent(QCloseEvent* event) {
  // After DestroyDialog a close is merely accepted, so logic_ is not told twice.
  if (!gone_) logic_.OnCloseBox();
  event->accept();
}

void QtConfigDialog::reject() {
  // Escape arrives here and counts as Cancel. QDialog's own reject is not called, so the dialog
  // stays up until DestroyDialog hides it.
  if (!gone_) logic_.OnCancel();
}

}  // namespace quorla
