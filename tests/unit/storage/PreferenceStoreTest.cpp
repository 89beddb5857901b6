/*
 * Checks a store of ints and texts that lives in memory and reaches its JSON file through Flush.
 * Most tests open a second store on the same path to see what was really written. They also fix
 * what happens to damage: a file that can't be read as a store is kept aside and the store starts
 * empty, while a single entry of a wrong type is skipped alone.
 */
#include "engine/storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>

#include "engine/platform/Files.h"
#include "tests/support/DeepJson.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// The first store is destroyed before the second opens, so the values can only come from the file.
// The text tries UTF-8, a newline and quotes, which need escaping in JSON. An empty text counts as
// present and must not be taken for a missing key.
TEST(PreferenceStore, IntsAndTextsSurviveAFlushAndAReload) {
  TempDir tmp;
  std::string path = tmp / "prefs.json";
  {
    eng::PreferenceStore prefs(path);
    prefs.SetInt("stage", 12);
    prefs.SetInt("lowest", std::numeric_limits<int32_t>::min());
    prefs.SetInt("highest", std::numeric_limits<int32_t>::max());
    prefs.SetString("name", "探偵「ハル」\n\"quoted\"");
    prefs.SetString("empty", "");
    prefs.SetInt("gone", 1);
    prefs.DeleteKey("gone");
    ASSERT_TRUE(prefs.Flush());
    EXPECT_FALSE(prefs.HasUnflushedChanges());
  }
  eng::PreferenceStore prefs(path);
  EXPECT_EQ(prefs.GetInt("stage"), 12);
  EXPECT_EQ(prefs.GetInt("lowest"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(prefs.GetInt("highest"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(prefs.GetString("name"), "探偵「ハル」\n\"quoted\"");
  EXPECT_TRUE(prefs.HasKey("empty"));
  EXPECT_EQ(prefs.GetString("empty", "default"), "");
  EXPECT_FALSE(prefs.HasKey("gone"));
}

// Reading the wrong kind acts like a missing key, with no conversion. Setting "k" to 3 replaces
// the text instead of keeping both. A store made without a path serves here, as nothing is
// flushed.
TEST(PreferenceStore, AKeyHoldsOneKindAndTheOtherKindGivesTheDefault) {
  eng::PreferenceStore prefs;
  EXPECT_EQ(prefs.GetInt("missing", 7), 7);
  EXPECT_EQ(prefs.GetString("missing", "x"), "x");
  prefs.SetString("k", "text");
  EXPECT_EQ(prefs.GetInt("k", -1), -1);
  prefs.SetInt("k", 3);
  EXPECT_EQ(prefs.GetInt("k"), 3);
  EXPECT_EQ(prefs.GetString("k", "none"), "none");
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("k"));
}

TEST(PreferenceStore, ChangesNotFlushedAreNotInTheFile) {
  TempDir tmp;
  std::string path = tmp / "prefs.json";
  eng::PreferenceStore prefs(path);
  prefs.SetInt("kept", 1);
  ASSERT_TRUE(prefs.Flush());
  prefs.SetInt("lost", 2);
  EXPECT_TRUE(prefs.HasUnflushedChanges());
  // Opened while the first store still holds its pending change, this one sees what a restart
  // after a crash would see.
  eng::PreferenceStore afterCrash(path);
  EXPECT_EQ(afterCrash.GetInt("kept"), 1);
  EXPECT_FALSE(afterCrash.HasKey("lost"));
}

TEST(PreferenceStore, ABadStoreFileStartsEmptyAndIsKeptAside) {
  const std::string bad[] = {
      "{\"stage\": 12, \"name\": \"ha",  // cut short mid-write
      "",                                 // empty file
      "not json at all",
      "[1, 2, 3]",                        // json, but not a store
      NestedArrays(80000),                // would overflow the stack of a recursive reader
      ObjectWithDeepMember("stage"),
  };
  for (const auto& text : bad) {
    // A new folder for each text, because a leftover ".corrupt" file would push the next one to
    // another name.
    TempDir tmp;
    std::string path = tmp / "prefs.json";
    ASSERT_TRUE(eng::WriteFileAtomic(path, text));
    LogCapture log;
    eng::PreferenceStore prefs(path);
    EXPECT_FALSE(prefs.HasKey("stage")) << text.substr(0, 40);
    EXPECT_TRUE(log.Has("not a preference file")) << text.substr(0, 40);
    EXPECT_EQ(eng::ReadFile(path + ".corrupt"), text) << "the bad file is kept as it was";
    // The store has to stay usable after a bad start: a new value is flushed over the old path and
    // read back.
    prefs.SetInt("stage", 1);
    ASSERT_TRUE(prefs.Flush());
    EXPECT_EQ(eng::PreferenceStore(path).GetInt("stage"), 1) << text;
  }
}

// Each opening sets the current bad file aside under the next free name, so "{first" stays in
// ".corrupt" and "{second" goes to ".corrupt.2".
TEST(PreferenceStore, ASecondBadFileDoesNotOverwriteTheFirstOneKept) {
  TempDir tmp;
  std::string path = tmp / "prefs.json";
  ASSERT_TRUE(eng::WriteFileAtomic(path, "{first"));
  eng::PreferenceStore first(path);
  ASSERT_TRUE(eng::WriteFileAtomic(path, "{second"));
  eng::PreferenceStore second(path);
  EXPECT_EQ(eng::ReadFile(path + ".corrupt"), "{first");
  EXPECT_EQ(eng::ReadFile(path + ".corrupt.2"), "{second");
}

// 4294967296 is 2 to the power 32 and doesn't fit an int32; it is skipped, not wrapped to 0.
// Neither a real number, a flag nor a list is one of the two kinds. The file as a whole is still
// good, so no ".corrupt" copy appears.
TEST(PreferenceStore, EntriesOfAWrongTypeAreSkippedAndTheRestKept) {
  TempDir tmp;
  std::string path = tmp / "prefs.json";
  ASSERT_TRUE(eng::WriteFileAtomic(
      path, R"({"ok": 5, "text": "t", "big": 4294967296, "real": 1.5, "flag": true, "list": [1], "neg": -3})"));
  LogCapture log;
  eng::PreferenceStore prefs(path);
  EXPECT_EQ(prefs.GetInt("ok"), 5);
  EXPECT_EQ(prefs.GetInt("neg"), -3);
  EXPECT_EQ(prefs.GetString("text"), "t");
  for (const char* key : {"big", "real", "flag", "list"}) {
    EXPECT_FALSE(prefs.HasKey(key)) << key;
    EXPECT_TRUE(log.Has(std::string("skipped '") + key)) << key;
  }
  EXPECT_FALSE(std::filesystem::exists(path + ".corrupt"));
}

// A directory at the file's path makes the write fail. The changes must stay marked as pending, so
// that a later Flush still has something to save.
TEST(PreferenceStore, AFlushThatFailsSaysSoAndKeepsTheChangesPending) {
  TempDir tmp;
  std::filesystem::create_directory(tmp.path / "prefs.json");  // a folder where the file should be
  LogCapture log;
  eng::PreferenceStore prefs(tmp / "prefs.json");
  prefs.SetInt("stage", 2);
  EXPECT_FALSE(prefs.Flush());
  EXPECT_TRUE(prefs.HasUnflushedChanges());
  EXPECT_TRUE(log.Has("not saved"));
}

TEST(PreferenceStore, TextThatIsNotUtf8IsStillSaved) {
  TempDir tmp;
  std::string path = tmp / "prefs.json";
  eng::PreferenceStore prefs(path);
  // The byte 0xFF never occurs in UTF-8 and comes back as U+FFFD, the bytes EF BF BD. The literal
  // is split because "b" is a hex digit and would be read as part of the escape.
  prefs.SetString("raw", "a\xff" "b");
  ASSERT_TRUE(prefs.Flush());
  EXPECT_EQ(eng::PreferenceStore(path).GetString("raw"), "a\xEF\xBF\xBD" "b");
}

}  // namespace
