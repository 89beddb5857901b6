/*
 * Checks a list of notifications that is saved as JSON and read back by the next object opened on
 * the same path. The constructor takes a base time in Unix seconds, and Schedule adds its last
 * argument and the delay to it to get the fire time. Schedule and CancelAll both rewrite the file
 * before they return, so a test can read it straight away.
 */
#include "engine/platform/LocalNotifications.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/Platform.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int64_t kBase = 1700000000;  // 2023-11-14T22:13:20Z

nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

TEST(LocalNotifications, ScheduledOnesGoThroughTheFileAndComeBack) {
  TempDir dir;
  const std::string path = dir / "notifications.json";
  {
    eng::LocalNotifications n(path, kBase);
    // The base is 22:13:20 on 14 November; 3600 s and three days more give 23:13:20 on the 17th.
    // The 0.7 s is dropped.
    EXPECT_TRUE(n.Schedule(1, "Come Back!!", "事件があなたを待っています", 259200, 3600.7));
    EXPECT_TRUE(n.Schedule(2, "Come Back!!", "second", 604800, 3600.7));
  }
  auto doc = ReadJson(path);
  ASSERT_EQ(doc["notifications"].size(), 2u);
  EXPECT_EQ(doc["notifications"][0],
            (nlohmann::json{{"id", 1}, {"title", "Come Back!!"}, {"body", "事件があなたを待っています"},
                            {"fire_time", "2023-11-17T23:13:20Z"}, {"delay_seconds", 259200}}));

  // Another base time shows that fire times come from the file and are not worked out anew.
  eng::LocalNotifications reread(path, kBase + 99);
  ASSERT_EQ(reread.Pending().size(), 2u);
  EXPECT_EQ(reread.Pending()[0].body, "事件があなたを待っています");
  EXPECT_EQ(reread.Pending()[1].id, 2);
  EXPECT_EQ(reread.Pending()[1].fireTime, "2023-11-21T23:13:20Z");
  EXPECT_EQ(reread.Pending()[1].delaySeconds, 604800);

  reread.CancelAll();
  EXPECT_TRUE(reread.Pending().empty());
  EXPECT_TRUE(ReadJson(path)["notifications"].empty());
  EXPECT_TRUE(eng::LocalNotifications(path, kBase).Pending().empty());
}

TEST(LocalNotifications, TheSameIdReplacesTheOneBefore) {
  eng::LocalNotifications n("", kBase);
  n.Schedule(1, "a", "first", 10, 0);
  n.Schedule(2, "b", "other", 10, 0);
  // The old entry is removed and the new one added at the end, so id 2 moves up to index 0. It
  // fires at the base plus 100 plus 20 seconds.
  n.Schedule(1, "a", "again", 20, 100);
  ASSERT_EQ(n.Pending().size(), 2u);
  EXPECT_EQ(n.Pending()[0].id, 2);
  EXPECT_EQ(n.Pending()[1].body, "again");
  EXPECT_EQ(n.Pending()[1].fireTime, eng::LocalNotifications::IsoTime(kBase + 120));
}

TEST(LocalNotifications, ImpossibleTimesAreRefusedWithALogLine) {
  LogCapture log;
  eng::LocalNotifications n("", kBase);
  EXPECT_FALSE(n.Schedule(1, "t", "b", -1, 0));
  EXPECT_FALSE(n.Schedule(2, "t", "b", 10, -5));
  // NaN is neither below nor above zero, so a plain test for negative values would let it through.
  EXPECT_FALSE(n.Schedule(3, "t", "b", 10, std::numeric_limits<double>::quiet_NaN()));
  // Adding the base to this delay would overflow int64_t, so it has to be refused before the sum
  // is made.
  EXPECT_FALSE(n.Schedule(4, "t", "b", INT64_MAX, 0));
  EXPECT_TRUE(n.Pending().empty());
  EXPECT_EQ(log.Count("not scheduled"), 4);
}

TEST(LocalNotifications, AFileThatIsNotAListStartsEmptyAndIsWrittenAnew) {
  TempDir dir;
  const std::string path = dir / "notifications.json";
  // Only the second entry is dropped. The first stays although its fire_time is no date, so
  // reading does not check that text.
  std::ofstream(path) << R"({"notifications": [{"id": 1, "title": "ok", "body": "b", "fire_time": "x", "delay_seconds": 5},
                                               {"id": "two"}]})";
  LogCapture log;
  {
    eng::LocalNotifications n(path, kBase);
    ASSERT_EQ(n.Pending().size(), 1u);
    EXPECT_TRUE(log.Has("skipped an entry"));
  }
  // Cut off in the middle, this is not JSON at all, so the whole list is given up instead of one
  // entry.
  std::ofstream(path) << "{\"notifications\": [";
  eng::LocalNotifications n(path, kBase);
  EXPECT_TRUE(n.Pending().empty());
  EXPECT_TRUE(log.Has("not a notification list"));
  n.Schedule(7, "t", "b", 1, 0);
  EXPECT_EQ(ReadJson(path)["notifications"][0]["id"], 7);
}

TEST(LocalNotifications, ThePlatformKeepsThemInTheDataFolder) {
  TempDir dir;
  eng::Platform platform(true, dir.path.string(), kBase);
  platform.notifications().Schedule(1, "t", "b", 60, 0);
  EXPECT_EQ(platform.notifications().FilePath(), dir / "notifications.json");
  EXPECT_EQ(ReadJson(dir / "notifications.json")["notifications"][0]["fire_time"], "2023-11-14T22:14:20Z");
}

}  // namespace
