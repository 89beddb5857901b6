/*
 * Checks file reading, atomic replacement and the cleanup of temp files in a real temporary
 * folder. A write must end with either the new content or the old one in place, and must leave no
 * temp file behind, which the tests see by counting folder entries. RemoveStaleTempFiles clears up
 * what interrupted writes left, going by the file name alone.
 */
#include "engine/platform/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Counts files and folders directly inside the folder, without going deeper.
size_t EntriesIn(const fs::path& folder) {
  size_t n = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(folder)) ++n;
  return n;
}

TEST(WriteFileAtomic, WritesANewFileAndReplacesAnOldOne) {
  TempDir tmp;
  std::string path = tmp / "save.json";
  ASSERT_TRUE(eng::WriteFileAtomic(path, "first"));
  EXPECT_EQ(eng::ReadFile(path), "first");
  // The length is given because the text holds a zero byte, where a plain string would stop. Nine
  // bytes of UTF-8, the zero, five letters and the literal's closing zero make 16.
  ASSERT_TRUE(eng::WriteFileAtomic(path, std::string("二回目\0bytes", 16)));
  EXPECT_EQ(eng::ReadFile(path), std::string("二回目\0bytes", 16));
  ASSERT_TRUE(eng::WriteFileAtomic(path, ""));
  EXPECT_EQ(eng::ReadFile(path), "");
  EXPECT_EQ(EntriesIn(tmp.path), 1u) << "no temp file is left behind";
}

TEST(WriteFileAtomic, KeepsTheModeOfTheFileItReplaces) {
  TempDir tmp;
  std::string path = tmp / "save.json";
  ASSERT_TRUE(eng::WriteFileAtomic(path, "a"));
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  // A save made private must stay so; without the rule the next write would open it to 0644 again.
  chmod(path.c_str(), 0600);
  ASSERT_TRUE(eng::WriteFileAtomic(path, "b"));
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(WriteFileAtomic, AFailedWriteLeavesWhatWasThereAndSaysWhy) {
  TempDir tmp;
  ASSERT_TRUE(eng::WriteFileAtomic(tmp / "old.json", "old"));
  fs::create_directory(tmp.path / "folder");
  ASSERT_TRUE(eng::WriteFileAtomic(tmp / "folder/inside", "kept"));
  struct Case {
    std::string what;
    std::string path;
    std::string reason;
  };
  // The folder in the first case holds a file, so the checks below can also show that its content
  // survived.
  const Case cases[] = {
      {"target is a folder", tmp / "folder", "Is a directory"},
      {"folder is missing", tmp / "missing/old.json", "No such file or directory"},
      {"parent is a file", tmp / "old.json/child", "Not a directory"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_FALSE(eng::WriteFileAtomic(c.path, "new")) << c.what;
    EXPECT_TRUE(log.Has(c.path)) << c.what;
    EXPECT_TRUE(log.Has(c.reason)) << c.what << ": " << (log.lines.empty() ? "" : log.lines[0]);
  }
  EXPECT_EQ(eng::ReadFile(tmp / "old.json"), "old");
  EXPECT_EQ(eng::ReadFile(tmp / "folder/inside"), "kept");
  // The two entries are old.json and folder.
  EXPECT_EQ(EntriesIn(tmp.path), 2u) << "no temp file is left behind";
  EXPECT_EQ(EntriesIn(tmp.path / "folder"), 1u) << "no temp file is left behind";
}

// A folder's mode stops no root, and CI runs as root: the write then runs in a
// child process that has become an ordinary user (nobody).
TEST(WriteFileAtomic, AFolderThatCannotBeWrittenKeepsTheOldFile) {
  TempDir tmp;
  std::string path = tmp / "ro/save.json";
  fs::create_directory(tmp.path / "ro");
  ASSERT_TRUE(eng::WriteFileAtomic(path, "old"));
  chmod(tmp.path.c_str(), 0755);  // the ordinary user may walk in
  if (geteuid() == 0) {            // and owns the folder and the file, as a player would
    ASSERT_EQ(chown((tmp / "ro").c_str(), 65534, 65534), 0);
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
  }
  // Comes after the first write, which needs a writable folder. The old file itself can still be
  // written, so the refusal has to come from the folder, where no new file can be made.
  chmod((tmp / "ro").c_str(), 0555);
  auto writeAsOrdinaryUser = [&] {
    // The group goes first, because after setuid the process no longer has the right to change it.
    // Exit code 3 tells a failed switch from a failed write.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    bool wrote = eng::WriteFileAtomic(path, "new");
    bool kept = eng::ReadFile(path) == std::optional<std::string>("old");
    // The child's variables are lost to the parent, so the results go out through stderr, which
    // EXPECT_EXIT matches against its pattern.
    std::fprintf(stderr, "wrote=%d kept=%d\n", int(wrote), int(kept));
    _exit(0);
  };
  EXPECT_EXIT(writeAsOrdinaryUser(), testing::ExitedWithCode(0), "Permission denied.*wrote=0 kept=1");
  EXPECT_EQ(eng::ReadFile(path), "old");
  // Writable again, so that the content of the folder can be deleted.
  chmod((tmp / "ro").c_str(), 0755);
}

TEST(RemoveStaleTempFiles, RemovesTheTempFilesOfInterruptedWritesOnly) {
  TempDir tmp;
  fs::create_directories(tmp.path / "shots");
  // A temp file is a name, then .tmp. and exactly six letters or digits.
  const char* stale[] = {"save.json.tmp.a1B2c3", "prefs.json.tmp.XXXXXX", "shots/one.png.tmp.000000"};
  // Near misses: no suffix, three or seven characters instead of six, no name in front, another
  // ending, and a hyphen among the six.
  const char* kept[] = {"save.json", "save.json.tmp", "save.json.tmp.abc", "notes.tmp.a1B2c3d", ".tmp.a1B2c3",
                        "prefs.json.corrupt", "save.json.tmp.a1-2c3"};
  for (const char* name : stale) ASSERT_TRUE(eng::WriteFileAtomic(tmp / name, "x"));
  for (const char* name : kept) ASSERT_TRUE(eng::WriteFileAtomic(tmp / name, "x"));
  fs::create_directories(tmp.path / "folder.tmp.a1B2c3");  // a folder is never removed
  LogCapture log;
  // The third one lies in shots, so the search goes into subfolders.
  EXPECT_EQ(eng::RemoveStaleTempFiles(tmp.path.string()), 3);
  for (const char* name : stale) EXPECT_FALSE(fs::exists(tmp / name)) << name;
  for (const char* name : kept) EXPECT_TRUE(fs::exists(tmp / name)) << name;
  EXPECT_TRUE(fs::is_directory(tmp / "folder.tmp.a1B2c3"));
  EXPECT_TRUE(log.Has("removed 3 temp file(s) of interrupted writes"));
  EXPECT_EQ(eng::RemoveStaleTempFiles(tmp.path.string()), 0);
  EXPECT_EQ(eng::RemoveStaleTempFiles((tmp.path / "missing").string()), 0);
}

TEST(ReadFile, AMissingFileIsQuietAndAFolderIsAnError) {
  TempDir tmp;
  {
    // Has its own scope, so that the capture below starts empty.
    LogCapture log;
    EXPECT_EQ(eng::ReadFile(tmp / "none"), std::nullopt);
    EXPECT_TRUE(log.lines.empty());
  }
  LogCapture log;
  EXPECT_EQ(eng::ReadFile(tmp.path.string()), std::nullopt);
  EXPECT_TRUE(log.Has("is a folder"));
}

}  // namespace
