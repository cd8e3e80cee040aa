// What the settings file does when it cannot be written, when there is no home to
// keep it in, and when it is far too large to be ours.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "platform/qt/qt_settings_store.h"

namespace quorla {
namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  f.write(bytes);
}

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

const QByteArray kStored = "[Quorla]\nSpeed=7\nWickets=3\n";

// OK's write of four values; what it reports, what the file then holds.
struct Outcome {
  std::string reason;  // empty: stored
  std::string speed;   // read back by a store of its own
  bool unchanged = false;
};

Outcome WriteFour(const QString& path, const QString& file) {
  const QByteArray before = ReadFile(file);
  const WriteResult r = QtSettingsStore(path).WriteAll(
      {{"Speed", "9"}, {"Wickets", "7"}, {"Frisky", "6"}, {"Players", "3"}});
  Outcome o;
  o.reason = r.ok ? std::string() : r.reason;
  if (!r.ok && r.reason.empty()) o.reason = "(failed with no reason)";
  o.speed = QtSettingsStore(path).Read("Speed", "?");
  o.unchanged = ReadFile(file) == before;
  return o;
}

// Every fault that a user can make without privileges: the write says why, changes
// nothing, and the old values still read back.
TEST(QtSettingsSave, AFailedWriteSaysWhyAndChangesNothing) {
  struct Case {
    const char* name;
    std::function<void(const QString& dir)> make;
    QString file;  // as the store is given it
    const char* reason;
  };
  const Case cases[] = {
      {"a folder of the file's name", [](const QString& d) { QDir().mkpath(d + "/Morvane.conf"); },
       "/Morvane.conf", "Morvane.conf' is a folder"},
      {"a link into no folder",
       [](const QString& d) { QFile::link(d + "/nowhere/Morvane.conf", d + "/link.conf"); },
       "/link.conf", "nowhere' cannot be written: No such file or directory"},
      {"a lock left behind that cannot be taken",
       [](const QString& d) {
         WriteFile(d + "/Morvane.conf", kStored);
         QDir().mkpath(d + "/Morvane.conf.lock");
       },
       "/Morvane.conf", "Morvane.conf.lock' is a folder"},
      {"a file where the folder should be", [](const QString& d) { WriteFile(d + "/plain", "x"); },
       "/plain/Morvane.conf", "the folder '"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir tmp;
    c.make(tmp.path());
    const QString path = tmp.path() + c.file;
    const bool hadStored = QFile::exists(path) && QFileInfo(path).isFile();
    const Outcome o = WriteFour(path, path);
    EXPECT_NE(o.reason.find(c.reason), std::string::npos) << o.reason;
    EXPECT_TRUE(o.unchanged);
    EXPECT_EQ(o.speed, hadStored ? "7" : "?") << "the values did not land after all";
  }
  // With no home at all the store holds nothing and takes nothing.
  QtSettingsStore none{QString()};
  EXPECT_EQ(none.Read("Speed", "5"), "5");
  const WriteResult r = none.Write("Speed", "3");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.reason, "there is no home folder to keep them in");
}

// Runs body in a child process and gives back what it reports; nullopt when the
// child could not set itself up (status 77) or died.
std::optional<std::string> InChild(const std::function<std::string()>& body) {
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    close(out[0]);
    const std::string report = body();
    if (write(out[1], report.data(), report.size()) < 0) _exit(1);
    _exit(0);
  }
  close(out[1]);
  std::string report;
  char buf[512];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) report.append(buf, n);
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return report;
}

// A read-only folder and a full file system, neither of which root can write past:
// a tmpfs of the test's own in a mount namespace of its own. Runs body in a child
// that has the tmpfs on dir; nullopt where no such namespace can be had.
std::optional<std::string> WithOwnTmpfs(const QString& dir, const char* options,
                                        const std::function<std::string()>& body) {
  return InChild([&] {
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (unshare(CLONE_NEWNS) != 0) {
      // An ordinary user: root of a user namespace of its own.
      if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) _exit(77);
      auto put = [](const char* file, const std::string& text) {
        const int fd = open(file, O_WRONLY);
        if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
          _exit(77);
        close(fd);
      };
      put("/proc/self/setgroups", "deny");
      put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
      put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0, options) != 0)
      _exit(77);
    return body();
  });
}

std::string Report(const Outcome& o) {
  return o.reason + "|" + o.speed + "|" + (o.unchanged ? "unchanged" : "changed");
}

TEST(QtSettingsSave, AReadOnlyFolderOrAFullDiskSaysSoAndLosesNothing) {
  QTemporaryDir tmp;
  const QString mnt = tmp.path() + "/mnt";
  ASSERT_TRUE(QDir().mkpath(mnt));
  const QString file = mnt + "/Morvane.conf";

  // Read-only: the file there before the mount turned read-only; then once through a
  // link beside it (QSaveFile writes where the link leads); and start-up's repair of
  // a bad value is silent and holds in memory.
  const auto readOnly = WithOwnTmpfs(mnt, "size=1m", [&] {
    WriteFile(file, kStored + "Players=0\n");
    if (mount(nullptr, QFile::encodeName(mnt).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
              nullptr) != 0)
      return std::string("cannot remount read-only");
    const QString link = tmp.path() + "/link.conf";
    QFile::link(file, link);
    QtSettingsStore store(file);
    LoadSettings(store);
    return Report(WriteFour(file, file)) + "\n" + Report(WriteFour(link, file)) + "\n" +
           std::to_string(PlayerSetting);
  });
  if (!readOnly) GTEST_SKIP() << "no mount namespace to be had here";
  const std::string rofs =
      "'" + mnt.toStdString() + "' cannot be written: Read-only file system|7|unchanged\n";
  EXPECT_EQ(*readOnly, rofs + rofs + "2");

  // Full: what is left of 64 KiB taken by a filler file.
  const auto full = WithOwnTmpfs(mnt, "size=64k", [&] {
    WriteFile(file, kStored);
    QFile filler(mnt + "/filler");
    filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size()) {
    }
    filler.close();
    return Report(WriteFour(file, file));
  });
  ASSERT_TRUE(full);
  EXPECT_EQ(*full, "'" + mnt.toStdString() + "': No space left on device|7|unchanged");
}

// HOME unset: the password database's home, as a login would give it; no home
// anywhere makes a store that takes nothing (and says so).
TEST(QtSettingsSave, WithoutHomeThePasswordDatabaseSaysWhereItIs) {
  const QByteArray home = qgetenv("HOME");
  qunsetenv("XDG_CONFIG_HOME");
  qunsetenv("HOME");
  const passwd* pw = getpwuid(getuid());
  ASSERT_NE(pw, nullptr);
  EXPECT_EQ(QtSettingsStore::DefaultFilePath().toStdString(),
            std::string(pw->pw_dir) + "/.config/Morvane.conf");
  qputenv("HOME", "");
  EXPECT_EQ(QtSettingsStore::DefaultFilePath().toStdString(),
            std::string(pw->pw_dir) + "/.config/Morvane.conf");
  qputenv("HOME", home);

  // A user the database does not know: only root can become one.
  if (getuid() != 0) GTEST_SKIP() << "becoming an unknown user needs root";
  const auto report = InChild([] {
    qunsetenv("HOME");
    uid_t unknown = 54321;
    while (getpwuid(unknown)) ++unknown;
    if (setresuid(unknown, unknown, unknown) != 0) _exit(1);
    QtSettingsStore store;
    const WriteResult r = store.Write("Speed", "3");
    return "[" + store.FilePath().toStdString() + "]" + (r.ok ? "stored" : r.reason);
  });
  ASSERT_TRUE(report);
  EXPECT_EQ(*report, "[]there is no home folder to keep them in");
}

// A file far beyond any settings file of ours is not read at all: its keys count as
// absent, start-up writes nothing into it, and OK replaces it with a small one.
// A file of sane size keeps its other sections through OK.
TEST(QtSettingsSave, AHugeFileIsNoneOfOursAndOkMakesItSmall) {
  QTemporaryDir tmp;
  const QString path = tmp.path() + "/Morvane.conf";
  QByteArray huge = "[Other]\nkeep=1\n[Quorla]\nSpeed=x\nWickets=3\n";
  for (int i = 0; huge.size() <= QtSettingsStore::kMaxFileBytes; ++i)
    huge += "Junk" + QByteArray::number(i) + "=" + QByteArray(40, 'j') + "\n";
  WriteFile(path, huge);
  QtSettingsStore store(path);
  WicketSetting = 0;
  LoadSettings(store);
  EXPECT_EQ(SpeedSetting, 5);
  EXPECT_EQ(WicketSetting, 5) << "none of the huge file's keys count";
  EXPECT_EQ(ReadFile(path), huge) << "start-up rewrote the huge file";

  ASSERT_TRUE(QtSettingsStore(path).WriteAll({{"Speed", "9"}, {"Wickets", "7"}}).ok);
  EXPECT_EQ(ReadFile(path), "[Quorla]\nSpeed=9\nWickets=7\n");

  WriteFile(path, "[Other]\nkeep=1\n[Quorla]\nSpeed=2\n");
  ASSERT_TRUE(QtSettingsStore(path).Write("Speed", "9").ok);
  EXPECT_EQ(ReadFile(path), "[Other]\nkeep=1\n\n[Quorla]\nSpeed=9\n");
  EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
      << "nothing left beside it";
}

}  // namespace
}  // namespace quorla
