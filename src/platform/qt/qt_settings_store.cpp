#include "platform/qt/qt_settings_store.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QVariant>

namespace quorla {

namespace {

// How long a write waits for another writer's lock on the file.
constexpr int kLockWaitMs = 500;

QString KeyPath(std::string_view key) {
  return QString::fromLatin1(kSettingsSection.data(),
                             static_cast<qsizetype>(kSettingsSection.size())) +
         '/' + QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

}  // namespace

QString QtSettingsStore::DefaultFilePath() {
  // The XDG rules: a relative XDG_CONFIG_HOME is ignored (Qt's own lookup would take it
  // relative to whatever folder the program was started in).
  const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
  const QString home =
      QDir::isAbsolutePath(xdg) ? QDir::cleanPath(xdg) : QDir::homePath() + "/.config";
  return home + "/" +
         QString::fromLatin1(kSettingsApplication.data(),
                             static_cast<qsizetype>(kSettingsApplication.size())) +
         ".conf";
}

QtSettingsStore::QtSettingsStore() : path_(DefaultFilePath()) {}
QtSettingsStore::QtSettingsStore(QString filePath) : path_(std::move(filePath)) {}

std::string QtSettingsStore::Read(std::string_view key, std::string_view def) {
  QSettings s(path_, QSettings::IniFormat);
  // A file that cannot be read holds no values. One that Qt cannot wholly parse still
  // gives the lines it could: a bad line elsewhere does not make Speed=9 untrue, and
  // Qt reports the error to the first reader only, so acting on it would treat the
  // keys of one file differently.
  if (s.status() == QSettings::AccessError) return std::string(def);
  const QVariant v = s.value(KeyPath(key));
  if (!v.isValid()) return std::string(def);
  if (v.typeId() != QMetaType::QString) return std::string();  // a list or junk: not a digit
  return v.toString().toStdString();
}

void QtSettingsStore::Write(std::string_view key, std::string_view text) {
  WriteAll({{key, std::string(text)}});
}

void QtSettingsStore::WriteAll(const std::vector<SettingText>& values) {
  if (lockStuck_) return;
  QDir().mkpath(QFileInfo(path_).absolutePath());
  // QSettings waits for the file's lock for ever, and a lock left behind that cannot
  // be removed (a read-only folder, a directory of that name) never goes. So the lock
  // is tried first with a bound; when it cannot be had the values stay unwritten,
  // silently, and the caller goes on with those in memory. Released at once for
  // QSettings to take: a writer that slips in between holds it for milliseconds.
  {
    QLockFile probe(path_ + ".lock");
    if (!probe.tryLock(kLockWaitMs)) {
      lockStuck_ = true;
      return;
    }
  }
  QSettings s(path_, QSettings::IniFormat);
  for (const SettingText& v : values)
    s.setValue(KeyPath(v.key),
               QString::fromUtf8(v.text.data(), static_cast<qsizetype>(v.text.size())));
  s.sync();  // through QSaveFile: the file is replaced whole, once, or not at all
}

}  // namespace quorla
