// The configuration dialog on Qt: QuorlaCfg built from the portable control table,
// placed over and modal to the "Display Properties" window when there is one.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QWindow>
#include <array>
#include <memory>

#include "config/config_dialog.h"

namespace quorla {

class QtConfigDialog : public QDialog, public ConfigView, public ConfigPlatform {
 public:
  explicit QtConfigDialog(SettingsStore& store);
  ~QtConfigDialog() override;

  // Loads, shows, and returns when the dialog is gone.
  void Run();
  // The two halves of Run: load and show; wait until the dialog is gone.
  void Open();
  void WaitClosed();
  bool Gone() const { return gone_; }

  // ConfigView.
  void SetCreditsText(std::string_view text) override;
  int16_t BarValue(Row row) override;
  void SetBarValue(Row row, int16_t value) override;
  std::string ValueLabelText(Row row) override;
  void SetValueLabelText(Row row, std::string_view text) override;
  void SetValueLabelColours(Row row, SysColour back, SysColour text) override;
  void FocusBar(Row row) override;
  double OuterWidthTwips() override;
  double OuterHeightTwips() override;
  void MoveDialog(int32_t left, int32_t top) override;
  void ShowDialog() override;
  void ShowMessage(std::string_view text) override;
  void DestroyDialog() override;

  // ConfigPlatform.
  uintptr_t FindHostWindow() override;
  // The host's outer rectangle, its frame included; the frame's top is the caption.
  std::optional<Rect> HostRectangle(uintptr_t host) override;
  int32_t CaptionHeight() override { return frameTop_; }
  void EnableHost(uintptr_t host, bool enable) override;
  uint32_t Tick() override;
  double TwipsPerPixelX() override { return 15; }
  double TwipsPerPixelY() override { return 15; }
  double ScreenWidthTwips() override;
  double ScreenHeightTwips() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  QScrollBar* Bar(Row row) const { return bars_[static_cast<size_t>(row)]; }
  QLabel* ValueLabel(Row row) const { return values_[static_cast<size_t>(row)]; }
  // The control of one entry of the control table, not yet placed.
  QWidget* MakeControl(const ControlSpec& c);
  void FitFont(const std::array<QWidget*, kControlCount>& made);
  // Caption and range labels sized to their text; captions keep their right edge
  // beside their bar.
  void FitLabelsToText(const std::array<QWidget*, kControlCount>& made);
  void WireControls(const std::array<QWidget*, kControlCount>& made);
  int RowOfBar(QObject* o) const;
  int RowOfLabel(QObject* o) const;

  ConfigDialog logic_;
  std::array<QScrollBar*, kRowCount> bars_{};
  std::array<QLabel*, kRowCount> values_{};
  QLabel* credits_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  // The window manager's frame around the host, taken to be the one ours gets.
  int frameLeft_ = 0, frameRight_ = 0, frameTop_ = 0, frameBottom_ = 0;
  bool hostFound_ = false;
  // The host as a foreign window, the dialog's transient parent while it is open.
  std::unique_ptr<QWindow> host_;
  // The input-only window over the host while it is disabled.
  unsigned long cover_ = 0;
  bool gone_ = false;
};

}  // namespace quorla
