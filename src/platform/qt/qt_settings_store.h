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

  const QString& FilePath() const { return path_; }
  static QString DefaultFilePath();

 private:
  QString path_;
};

}  // namespace quorla
