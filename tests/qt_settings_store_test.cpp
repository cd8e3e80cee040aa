#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/qt/qt_settings_store.h"

namespace quorla {
namespace {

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
  WriteFile(path, "[Quorla]\nSpeed=10\nWickets=3\nFrisky=x\nPlayers=1,2\n");
  QtSettingsStore store(path);
  LoadSettings(store);
  EXPECT_EQ(SpeedSetting, 5);
  EXPECT_EQ(WicketSetting, 3);
  EXPECT_EQ(ActivitySetting, 4);
  EXPECT_EQ(PlayerSetting, 2);
  EXPECT_EQ(store.Read("Speed", "?"), "5");
  EXPECT_EQ(store.Read("Frisky", "?"), "4");
  EXPECT_EQ(store.Read("Players", "?"), "2");
}

TEST(QtSettingsStore, UnreadableOrCorruptFilesReadAsAbsent) {
  QTemporaryDir dir;
  const QString junk = dir.path() + "/junk.conf";
  QByteArray bytes("\x00\xff\xfe[Quorla\n\x01Speed\x00=9\n", 20);
  for (int i = 0; i < 200; ++i) bytes.append(static_cast<char>((i * 37) & 0xff));
  WriteFile(junk, bytes);
  QtSettingsStore a(junk);
  for (const char* key : {"Speed", "Wickets", "Frisky", "Players"}) {
    const std::string v = a.Read(key, "d");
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
  b.Write("Speed", "3");  // fails quietly
  EXPECT_EQ(b.Read("Speed", "5"), "5");

  // A file without read permission (root reads everything, so only check no crash).
  const QString locked = dir.path() + "/locked.conf";
  WriteFile(locked, "[Quorla]\nSpeed=3\n");
  QFile::setPermissions(locked, QFileDevice::Permissions());
  QtSettingsStore c(locked);
  const std::string v = c.Read("Speed", "5");
  EXPECT_TRUE(v == "5" || v == "3");
}

}  // namespace
}  // namespace quorla
