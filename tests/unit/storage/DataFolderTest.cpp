/*
 * Checks where a data folder is placed and which file names it hands out. Resolve is run with the
 * environment variables swapped for the length of a case, while Path and Ensure work on folders
 * inside a temp directory. A refusal or a failure is expected as an empty path or false together
 * with a log line, so these tests capture the log as well.
 */
#include "engine/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// Sets or unsets an environment variable for one test and puts it back after.
class ScopedEnv {
 public:
  // No value means the variable is unset, which is a different case from an empty string. The old
  // value is copied because setenv may invalidate the pointer from getenv. The name is kept as a
  // bare pointer and has to outlive this object, as a literal does.
  ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (_old) setenv(_name, _old->c_str(), 1);
    else unsetenv(_name);
  }

 private:
  const char* _name;
  std::optional<std::string> _old;
};

// The system makes the jikenbo folder on the way, so every case lives in a temp folder.
TEST(DataFolder, PicksTheOverrideThenXdgDataHomeThenHome) {
  TempDir tmp;
  const std::string xdgDir = tmp / "xdg", homeDir = tmp / "home";
  struct ResolveCase {
    const char* what;
    std::string overrideDir;
    std::optional<std::string> xdg;
    std::string expected;
  };
  const ResolveCase cases[] = {
      {"override wins", "/tmp/dd", xdgDir, "/tmp/dd"},
      {"xdg data home", "", xdgDir, xdgDir + "/jikenbo/case"},
      {"relative xdg is ignored", "", "rel/xdg", homeDir + "/.local/share/jikenbo/case"},
      {"empty xdg is ignored", "", "", homeDir + "/.local/share/jikenbo/case"},
      {"no xdg", "", std::nullopt, homeDir + "/.local/share/jikenbo/case"},
  };
  for (const auto& c : cases) {
    // Both variables are set anew for each case and restored at its end. HOME always points into
    // the temp folder, so the fallback can't reach the real home.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", homeDir);
    EXPECT_EQ(eng::DataFolder::Resolve("case", c.overrideDir), c.expected) << c.what;
  }
  EXPECT_TRUE(std::filesystem::is_directory(xdgDir + "/jikenbo"));
}

// A plain file stands where XDG_DATA_HOME points, so no folder can be made below it. Resolve still
// returns the full name and doesn't fall back to HOME.
TEST(DataFolder, AFolderTheSystemCannotMakeIsStillNamed) {
  TempDir tmp;
  std::FILE* f = std::fopen((tmp / "blocker").c_str(), "w");
  std::fclose(f);
  ScopedEnv xdg("XDG_DATA_HOME", tmp / "blocker");
  EXPECT_EQ(eng::DataFolder::Resolve("case", ""), tmp / "blocker/jikenbo/case");
}

// The whole name is replaced by "default"; it is not trimmed to "evil".
TEST(DataFolder, ABuildNameThatIsNotPlainIsReplaced) {
  TempDir tmp;
  ScopedEnv xdg("XDG_DATA_HOME", tmp.path.string());
  LogCapture log;
  EXPECT_EQ(eng::DataFolder::Resolve("../evil", ""), tmp / "jikenbo/default");
  EXPECT_TRUE(log.Has("not a plain name"));
}

// A ".." is refused wherever it stands, even in "a..b", which would not climb out. Absolute paths,
// backslashes and an embedded NUL are refused too.
TEST(DataFolder, RefusesNamesThatCouldLeaveTheFolder) {
  TempDir tmp;
  eng::DataFolder folder("case", tmp / "data");
  struct Case {
    std::string name;
    bool accepted;
  };
  const Case cases[] = {
      {"prefs.json", true},
      {"saves/slot1.json", true},
      {"events.jsonl", true},
      {"", false},
      {"..", false},
      {"../prefs.json", false},
      {"saves/../../x", false},
      {"a..b", false},
      {"/etc/passwd", false},
      {"saves\\slot1.json", false},
      {std::string("a\0b", 3), false},
  };
  for (const auto& c : cases) {
    // A capture per case keeps one refusal's log line from satisfying the next case.
    LogCapture log;
    std::string path = folder.Path(c.name);
    if (c.accepted) {
      EXPECT_EQ(path, tmp / ("data/" + c.name)) << c.name;
      EXPECT_TRUE(log.lines.empty()) << c.name;
    } else {
      EXPECT_EQ(path, "") << c.name;
      EXPECT_TRUE(log.Has("refused")) << c.name;
    }
  }
}

// Constructing the folder touches nothing on disk. Path makes the directories down to the file's
// parent, but not the file itself.
TEST(DataFolder, CreatesTheFolderAndSubfoldersWhenAPathIsAskedFor) {
  TempDir tmp;
  eng::DataFolder folder("case", tmp / "a/b/c");
  EXPECT_FALSE(std::filesystem::exists(tmp / "a"));
  std::string path = folder.Path("saves/slot1.json");
  EXPECT_TRUE(std::filesystem::is_directory(tmp / "a/b/c/saves"));
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(DataFolder, AFileInTheWayOfTheFolderGivesNoPath) {
  TempDir tmp;
  std::FILE* f = std::fopen((tmp / "blocker").c_str(), "w");
  std::fclose(f);
  eng::DataFolder folder("case", tmp / "blocker/data");
  LogCapture log;
  EXPECT_EQ(folder.Path("prefs.json"), "");
  EXPECT_FALSE(folder.Ensure());
  EXPECT_TRUE(log.Has("cannot create"));
}

}  // namespace

// Only the names with ".tmp." and a suffix go; the finished save.json beside them stays. The
// result is checked after a Path call, when the folder has surely been opened.
TEST(DataFolder, OpeningTheFolderRemovesTheTempFilesOfWritesAKillCutShort) {
  TempDir tmp;
  std::filesystem::create_directories(tmp / "data");
  for (const char* name : {"data/save.json.tmp.Ab12Cd", "data/prefs.json.tmp.zz99Yy", "data/save.json"})
    std::fclose(std::fopen((tmp / name).c_str(), "w"));
  eng::DataFolder folder("case", tmp / "data");
  EXPECT_NE(folder.Path("prefs.json"), "");
  EXPECT_FALSE(std::filesystem::exists(tmp / "data/save.json.tmp.Ab12Cd"));
  EXPECT_FALSE(std::filesystem::exists(tmp / "data/prefs.json.tmp.zz99Yy"));
  EXPECT_TRUE(std::filesystem::exists(tmp / "data/save.json"));
}
