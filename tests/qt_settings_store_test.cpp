/*
 * Runs the settings store on real files in temporary directories, with clean text, damaged lines,
 * unreadable paths and a blocked lock. Many tests write a file, load it through a store with
 * LoadSettings, then check the global settings and the stored values, often through a second store
 * so that the answer comes from disk. The globals and the environment variables belong to the
 * whole process, so a test must load before it checks and unset what it set.
 */
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>

#include "platform/qt/qt_settings_store.h"

namespace quorla {
namespace {

// A failed ASSERT leaves just this helper, so the calling test goes on. The QFile destructor
// closes the file, so the bytes are written out before the caller opens a store on it.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

TEST(QtSettingsStore, DefaultFileHonoursXdgConfigHome) {
  QTemporaryDir dir;
  qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
  EXPECT_EQ(QtSettingsStore::DefaultFilePath(), dir.path() + "/Morvane.conf");
  qunsetenv("XDG_CONFIG_HOME");
}

TEST(QtSettingsStore, WritesSectionQuorlaAndReadsBack) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/missing/dir/Morvane.conf";
  QtSettingsStore store(path);
  EXPECT_EQ(store.Read("Speed", "5"), "5");
  EXPECT_FALSE(QFile::exists(path)) << "reading creates nothing";
  store.Write("Speed", "7");
  store.Write("Players", "3");
  EXPECT_EQ(store.Read("Speed", "5"), "7");
  EXPECT_EQ(QtSettingsStore(path).Read("Players", "2"), "3");
  const QByteArray text = ReadFile(path);
  EXPECT_TRUE(text.contains("[Quorla]")) << text.toStdString();
  EXPECT_TRUE(text.contains("Speed=7")) << text.toStdString();
}

TEST(QtSettingsStore, RepairsThroughLoadSettings) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/Morvane.conf";
  // Speed=10 lies above 9, x is no digit and 1,2 is more than one, so these three fall back to 5,
  // 4 and 2; Wickets=3 is good and stays.
  WriteFile(path, "[Quorla]\nSpeed=10\nWickets=3\nFrisky=x\nPlayers=1,2\n");
  QtSettingsStore store(path);
  LoadSettings(store);
  EXPECT_EQ(SpeedSetting, 5);
  EXPECT_EQ(WicketSetting, 3);
  EXPECT_EQ(ActivitySetting, 4);
  EXPECT_EQ(PlayerSetting, 2);
  // The fallback ? could not come from a repair, so 5 here proves that LoadSettings wrote the
  // value back as well as setting the global.
  EXPECT_EQ(store.Read("Speed", "?"), "5");
  EXPECT_EQ(store.Read("Frisky", "?"), "4");
  EXPECT_EQ(store.Read("Players", "?"), "2");
}

TEST(QtSettingsStore, UnreadableOrCorruptFilesReadAsAbsent) {
  QTemporaryDir dir;
  const QString junk = dir.path() + "/junk.conf";
  // The explicit length is needed because the text holds zero bytes: without it the array would
  // end at the first one, which is the very first byte.
  QByteArray bytes("\x00\xff\xfe[Quorla\n\x01Speed\x00=9\n", 20);
  // Multiplying by 37, which is odd, gives 200 different byte values in a fixed order, so a
  // failure repeats; i = 7 gives 259, kept as 3.
  for (int i = 0; i < 200; ++i) bytes.append(static_cast<char>((i * 37) & 0xff));
  WriteFile(junk, bytes);
  QtSettingsStore a(junk);
  for (const char* key : {"Speed", "Wickets", "Frisky", "Players"}) {
    const std::string v = a.Read(key, "d");
    // Fails on just one kind of answer, a single character that is neither a digit nor the
    // fallback d; longer or empty text is let through.
    EXPECT_TRUE(v == "d" || v.size() != 1 || (v[0] >= '0' && v[0] <= '9')) << key << "=" << v;
  }
  LoadSettings(a);  // must not crash; values end up in range
  EXPECT_GE(SpeedSetting, 1);
  EXPECT_LE(SpeedSetting, 9);

  // A directory where the file should be cannot be read.
  const QString asDir = dir.path() + "/Morvane.conf";
  ASSERT_TRUE(QDir().mkpath(asDir));
  QtSettingsStore b(asDir);
  EXPECT_EQ(b.Read("Speed", "5"), "5");
  EXPECT_FALSE(b.Write("Speed", "3").ok);
  // Had the store kept the refused 3 in memory, this would give 3.
  EXPECT_EQ(b.Read("Speed", "5"), "5");

  // A file without read permission (root reads everything, so only check no crash).
  const QString locked = dir.path() + "/locked.conf";
  WriteFile(locked, "[Quorla]\nSpeed=3\n");
  QFile::setPermissions(locked, QFileDevice::Permissions());
  QtSettingsStore c(locked);
  const std::string v = c.Read("Speed", "5");
  EXPECT_TRUE(v == "5" || v == "3");
}

// One line Qt cannot parse costs no other key its value: each store object, the first
// included, reads what is readable, and the repairs touch only the bad values.
TEST(QtSettingsStore, OneBadLineLosesNoOtherSetting) {
  struct Case {
    const char* name;
    QByteArray text;
  };
  // Each text holds the same in-range values 9, 3, 6 and 3, all unlike the fallbacks 5, 5, 4 and
  // 2, so a key lost to the bad line shows up as its fallback.
  const Case cases[] = {
      {"after the keys", "[Quorla]\nSpeed=9\nWickets=3\nFrisky=6\nPlayers=3\n[Broken\n"},
      {"before the keys", "[Broken\n[Quorla]\nSpeed=9\nWickets=3\nFrisky=6\nPlayers=3\n"},
      {"between the keys",
       "[Quorla]\nSpeed=9\nWickets=3\n[Broken\n[Quorla]\nFrisky=6\nPlayers=3\n"},
      {"a line with no key", "[Quorla]\nSpeed=9\n=\nWickets=3\nFrisky=6\nPlayers=3\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString path = dir.path() + "/Morvane.conf";
    WriteFile(path, c.text);
    // As the dialog runs: LoadSettings through one object, OK through another.
    QtSettingsStore first(path);
    LoadSettings(first);
    EXPECT_EQ(SpeedSetting, 9);
    EXPECT_EQ(WicketSetting, 3);
    EXPECT_EQ(ActivitySetting, 6);
    EXPECT_EQ(PlayerSetting, 3);
    EXPECT_EQ(ReadFile(path), c.text) << "nothing needed repair";
    QtSettingsStore second(path);
    second.Write("Wickets", "4");
    QtSettingsStore third(path);
    EXPECT_EQ(third.Read("Speed", "5"), "9");
    EXPECT_EQ(third.Read("Wickets", "5"), "4");
    EXPECT_EQ(third.Read("Frisky", "4"), "6");
    EXPECT_EQ(third.Read("Players", "2"), "3");
  }
  // A bad value beside the bad line is repaired; the good ones stay.
  QTemporaryDir dir;
  const QString path = dir.path() + "/Morvane.conf";
  WriteFile(path, "[Quorla]\nSpeed=9\nWickets=12\n[Broken\n[Quorla]\nFrisky=6\nPlayers=3\n");
  QtSettingsStore store(path);
  LoadSettings(store);
  EXPECT_EQ(SpeedSetting, 9);
  EXPECT_EQ(WicketSetting, 5);
  // Looks for lines instead of comparing the whole text, which leaves open what becomes of the
  // broken line.
  const QByteArray text = ReadFile(path);
  for (const char* line : {"Speed=9", "Wickets=5", "Frisky=6", "Players=3"})
    EXPECT_TRUE(text.contains(line)) << line << " in " << text.toStdString();
}

// The XDG rules: a relative XDG_CONFIG_HOME is ignored, as if it were not set.
TEST(QtSettingsStore, RelativeXdgConfigHomeIsIgnored) {
  const QByteArray home = qgetenv("HOME");
  for (const char* value : {"relcfg", "./relcfg", "relcfg/../x", ""}) {
    SCOPED_TRACE(value);
    qputenv("XDG_CONFIG_HOME", value);
    EXPECT_EQ(QtSettingsStore::DefaultFilePath().toStdString(),
              home.toStdString() + "/.config/Morvane.conf");
  }
  qunsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(QtSettingsStore::DefaultFilePath().toStdString(),
            home.toStdString() + "/.config/Morvane.conf");
}

// Ends the whole test program when the guarded code has not returned in time, so a
// hang fails the run instead of stalling it.
class HangGuard {
 public:
  explicit HangGuard(const char* what) : what_(what) {
    thread_ = std::thread([this] {
      // Waits in 200 steps of 100 ms, about 20 seconds, so that a guard whose code returns early
      // is joined within about one step.
      for (int i = 0; i < 200 && !done_; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (!done_) {
        std::fprintf(stderr, "hung: %s\n", what_);
        // The guarded thread is stuck and cannot unwind, so the process ends without running
        // destructors or exit handlers.
        std::_Exit(1);
      }
    });
  }
  ~HangGuard() {
    // Must come before the join, which would otherwise wait out the full time and end the program.
    done_ = true;
    thread_.join();
  }

 private:
  const char* what_;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

TEST(QtSettingsStore, ALockLeftBehindHoldsUpNeitherLoadingNorWriting) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/Morvane.conf";
  const QByteArray stored("[Quorla]\nSpeed=x\nWickets=12\nFrisky=4\nPlayers=0\n");
  WriteFile(path, stored);
  // A lock that can never be taken nor removed as stale.
  ASSERT_TRUE(QDir().mkpath(path + ".lock"));
  {
    HangGuard guard("LoadSettings and WriteAll with a lock left behind");
    QtSettingsStore store(path);
    LoadSettings(store);
    EXPECT_FALSE(QtSettingsStore(path).WriteAll({{"Speed", "9"}, {"Wickets", "7"}}).ok);
  }
  // The repairs hold in memory although the lock kept them from the file: x, 12 and 0 become 5, 5
  // and 2.
  EXPECT_EQ(SpeedSetting, 5);
  EXPECT_EQ(WicketSetting, 5);
  EXPECT_EQ(ActivitySetting, 4);
  EXPECT_EQ(PlayerSetting, 2);
  EXPECT_EQ(ReadFile(path), stored) << "nothing written past a lock that is not ours";
  EXPECT_TRUE(QFileInfo(path + ".lock").isDir());

  // Once the lock has gone, the same store (the dialog's, OK pressed again a moment
  // later) writes.
  QtSettingsStore dialog(path);
  EXPECT_FALSE(dialog.Write("Speed", "9").ok);
  ASSERT_TRUE(QDir().rmdir(path + ".lock"));
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  EXPECT_TRUE(dialog.Write("Speed", "9").ok);
  EXPECT_EQ(QtSettingsStore(path).Read("Speed", "?"), "9");
}

TEST(QtSettingsStore, SeveralValuesReplaceTheFileOnce) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/Morvane.conf";
  WriteFile(path, "[Quorla]\nFrisky=2\nPlayers=1\nSpeed=1\nWickets=3\n");
  // Non-blocking, so that the read loop ends once the queued events are used up instead of waiting
  // for more.
  const int fd = inotify_init1(IN_NONBLOCK);
  ASSERT_GE(fd, 0);
  // The watch starts after WriteFile and before WriteAll, so the counts below cover the store's
  // write alone.
  ASSERT_GE(inotify_add_watch(fd, dir.path().toLocal8Bit().constData(), IN_MOVED_TO | IN_CREATE),
            0);
  QtSettingsStore(path).WriteAll(
      {{"Speed", "9"}, {"Wickets", "7"}, {"Frisky", "6"}, {"Players", "3"}});
  int replaced = 0;
  std::set<std::string> created;
  alignas(inotify_event) char buf[8192];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) {
    for (char* p = buf; p < buf + n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(p);
      const std::string name = e->len ? e->name : "";
      if ((e->mask & IN_MOVED_TO) && name == "Morvane.conf") ++replaced;
      if ((e->mask & IN_CREATE) && name != "Morvane.conf.lock") created.insert(name);
      // Events vary in length: a 16-byte header plus len bytes of padded name, so Morvane.conf, 12
      // characters and a zero padded to 16, moves p by 32.
      p += sizeof(inotify_event) + e->len;
    }
  }
  close(fd);
  // One rename onto the final name serves all four values; replacing the file once per value would
  // count four.
  EXPECT_EQ(replaced, 1);
  EXPECT_EQ(created.size(), 1u) << "one temporary file";
  EXPECT_EQ(ReadFile(path), "[Quorla]\nFrisky=6\nPlayers=3\nSpeed=9\nWickets=7\n");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
      << "nothing left beside it";
}

}  // namespace
}  // namespace quorla
