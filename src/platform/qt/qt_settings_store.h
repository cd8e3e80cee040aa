// The settings store on Linux: INI file Morvane.conf in the user's configuration
// directory ($XDG_CONFIG_HOME, else ~/.config), section [Quorla].
#pragma once

#include <QString>

#include "settings/settings.h"

namespace quorla {

class QtSettingsStore : public SettingsStore {
 public:
  // The default location, or a file of the caller's choice (tests).
  QtSettingsStore();
  explicit QtSettingsStore(QString filePath);

  std::string Read(std::string_view key, std::string_view def) override;
  void Write(std::string_view key, std::string_view text) override;
  void WriteAll(const std::vector<SettingText>& values) override;

  const QString& FilePath() const { return path_; }
  static QString DefaultFilePath();

 private:
  QString path_;
  // Once the file's lock could not be had, later writes of this store give up at
  // once: start-up repairs up to four keys.
  bool lockStuck_ = false;
};

}  // namespace quorla
