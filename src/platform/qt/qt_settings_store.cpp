#include "platform/qt/qt_settings_store.h"

#include <pwd.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QTemporaryFile>
#include <QVariant>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace quorla {

namespace {

// How long a write waits for another writer's lock on the file, and how long after
// a wait in vain the next write gives up without one.
constexpr int kLockWaitMs = 500;
constexpr std::chrono::seconds kLockStuckFor{2};

QString KeyPath(std::string_view key) {
  return QString::fromLatin1(kSettingsSection.data(),
                             static_cast<qsizetype>(kSettingsSection.size())) +
         '/' + QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

std::string Quoted(const QString& path) {
  return "'" + path.toStdString() + "'";
}

// The user's home: HOME, else the password database's entry (a session or service
// started without HOME); empty when neither has one. Qt's own lookup would take the
// file system's root instead.
QString HomeFolder() {
  const QString home = qEnvironmentVariable("HOME");
  if (!home.isEmpty()) return home;
  const passwd* pw = getpwuid(getuid());
  if (pw && pw->pw_dir && pw->pw_dir[0] == '/') return QString::fromLocal8Bit(pw->pw_dir);
  return {};
}

// What stands in the way of writing path, as far as the file system tells
// beforehand; empty when nothing does.
std::string WriteFault(const QString& path, int links = 0) {
  const QFileInfo f(path);
  // QSaveFile writes where a link leads.
  if (f.isSymLink() && links < 8) return WriteFault(f.symLinkTarget(), links + 1);
  if (f.isDir()) return Quoted(path) + " is a folder";
  const QString dir = f.absolutePath();
  if (access(QFile::encodeName(dir).constData(), W_OK | X_OK) != 0)
    return Quoted(dir) + " cannot be written: " + std::strerror(errno);
  if (f.exists() && access(QFile::encodeName(f.absoluteFilePath()).constData(), W_OK) != 0)
    return Quoted(path) + " cannot be written: " + std::strerror(errno);
  return {};
}

// Why a write of path failed: QSettings only tells that it did.
std::string WhyNotWritten(const QString& path) {
  if (std::string why = WriteFault(path); !why.empty()) return why;
  const QFileInfo f(path);
  const QString dir = f.absolutePath();
  struct statvfs fs {};
  if (statvfs(QFile::encodeName(dir).constData(), &fs) == 0 &&
      static_cast<qint64>(fs.f_bavail) * static_cast<qint64>(fs.f_frsize) <
          2 * std::max<qint64>(f.size(), 4096))
    return Quoted(dir) + ": " + std::strerror(ENOSPC);
  return Quoted(path) + " could not be written";
}

// The lock could not be had in time: say whose fault that is.
std::string WhyNotLocked(const QLockFile& lock, const QString& path) {
  const QString lockPath = path + ".lock";
  if (lock.error() == QLockFile::LockFailedError && QFileInfo(lockPath).isFile())
    return Quoted(path) + " is being written by another program";
  return WhyNotWritten(lockPath);
}

bool TooLarge(const QString& path) {
  return QFileInfo(path).size() > QtSettingsStore::kMaxFileBytes;
}

void SetValues(QSettings& s, const std::vector<SettingText>& values) {
  for (const SettingText& v : values)
    s.setValue(KeyPath(v.key),
               QString::fromUtf8(v.text.data(), static_cast<qsizetype>(v.text.size())));
}

}  // namespace

QString QtSettingsStore::DefaultFilePath() {
  // The XDG rules: a relative XDG_CONFIG_HOME is ignored (Qt's own lookup would take it
  // relative to whatever folder the program was started in).
  const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
  QString config;
  if (QDir::isAbsolutePath(xdg)) {
    config = QDir::cleanPath(xdg);
  } else {
    const QString home = HomeFolder();
    if (home.isEmpty()) return {};
    config = home + "/.config";
  }
  return config + "/" +
         QString::fromLatin1(kSettingsApplication.data(),
                             static_cast<qsizetype>(kSettingsApplication.size())) +
         ".conf";
}

QtSettingsStore::QtSettingsStore() : path_(DefaultFilePath()) {}
QtSettingsStore::QtSettingsStore(QString filePath) : path_(std::move(filePath)) {}

std::string QtSettingsStore::Read(std::string_view key, std::string_view def) {
  if (path_.isEmpty() || TooLarge(path_)) return std::string(def);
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

WriteResult QtSettingsStore::Write(std::string_view key, std::string_view text) {
  return WriteAll({{key, std::string(text)}});
}

WriteResult QtSettingsStore::WriteAll(const std::vector<SettingText>& values) {
  if (path_.isEmpty()) return WriteResult::Failed("there is no home folder to keep them in");
  if (!lockReason_.empty() && std::chrono::steady_clock::now() - lockStuckAt_ < kLockStuckFor)
    return WriteResult::Failed(lockReason_);
  const QString dir = QFileInfo(path_).absolutePath();
  std::error_code ec;
  std::filesystem::create_directories(QFile::encodeName(dir).toStdString(), ec);
  if (ec)
    return WriteResult::Failed("the folder " + Quoted(dir) + " cannot be made: " + ec.message());
  // What can be seen beforehand is refused before QSettings tries: a write it fails
  // stays pending in its cache of the file, which later readers in this process see.
  if (std::string why = WriteFault(path_); !why.empty()) return WriteResult::Failed(why);
  // QSettings waits for the file's lock for ever, and a lock left behind that cannot
  // be removed (a read-only folder, a directory of that name) never goes. So the lock
  // is tried first with a bound; when it cannot be had the values stay unwritten and
  // the caller hears why. Released at once for QSettings to take: a writer that slips
  // in between holds it for milliseconds.
  {
    QLockFile probe(path_ + ".lock");
    if (!probe.tryLock(kLockWaitMs)) {
      lockStuckAt_ = std::chrono::steady_clock::now();
      lockReason_ = WhyNotLocked(probe, path_);
      return WriteResult::Failed(lockReason_);
    }
  }
  lockReason_.clear();
  if (TooLarge(path_)) return WriteFresh(values);
  QSettings s(path_, QSettings::IniFormat);
  SetValues(s, values);
  s.sync();  // through QSaveFile: the file is replaced whole, once, or not at all
  // A file Qt could parse only in part is still written; only a failed write counts.
  if (s.status() == QSettings::AccessError) return WriteResult::Failed(WhyNotWritten(path_));
  return WriteResult::Stored();
}

WriteResult QtSettingsStore::WriteFresh(const std::vector<SettingText>& values) {
  // Beside the file a link leads to, so that the rename below stays on one file system.
  const QFileInfo info(path_);
  const QString target = info.isSymLink() ? info.canonicalFilePath() : path_;
  QTemporaryFile fresh(target + ".XXXXXX");
  if (!fresh.open()) return WriteResult::Failed(WhyNotWritten(target));
  fresh.close();
  fresh.setPermissions(QFileInfo(target).permissions());
  {
    QSettings s(fresh.fileName(), QSettings::IniFormat);
    SetValues(s, values);
    s.sync();
    if (s.status() == QSettings::AccessError) return WriteResult::Failed(WhyNotWritten(target));
  }
  if (std::rename(QFile::encodeName(fresh.fileName()).constData(),
                  QFile::encodeName(target).constData()) != 0)
    return WriteResult::Failed(Quoted(target) + " cannot be replaced: " + std::strerror(errno));
  fresh.setAutoRemove(false);
  return WriteResult::Stored();
}

}  // namespace quorla
