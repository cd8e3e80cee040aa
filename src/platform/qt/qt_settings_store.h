// The settings store on Linux: INI file Morvane.conf in the user's configuration
// directory ($XDG_CONFIG_HOME, else ~/.config), section [Quorla].
#pragma once

#include <QString>
#include <chrono>

#include "settings/settings.h"

namespace quorla {

class QtSettingsStore : public SettingsStore {
 public:
  // The default location, or a file of the caller's choice (tests). An empty path
  // is a store that holds nothing and takes nothing: there is no home to keep it in.
  QtSettingsStore();
  explicit QtSettingsStore(QString filePath);

  std::string Read(std::string_view key, std::string_view def) override;
  WriteResult Write(std::string_view key, std::string_view text) override;
  WriteResult WriteAll(const std::vector<SettingText>& values) override;

  const QString& FilePath() const { return path_; }
  // Empty when neither XDG_CONFIG_HOME, HOME nor the password database names a home.
  static QString DefaultFilePath();

  // A file larger than this is no settings file of ours, whatever it holds: it is
  // not parsed (its keys read as absent) and OK replaces it with a fresh one.
  static constexpr qint64 kMaxFileBytes = 64 * 1024;

 private:
  // Writes the values into a new file that then replaces the old one whole.
  WriteResult WriteFresh(const std::vector<SettingText>& values);

  QString path_;
  // Once the file's lock could not be had, writes of this store soon after give up at
  // once, with the same reason: start-up repairs up to four keys in a row. A later
  // one (OK again, after the user has heard why) tries anew.
  std::chrono::steady_clock::time_point lockStuckAt_{};
  std::string lockReason_;
};

}  // namespace quorla
