/*
 * Checks the command line parser and the check of output paths that works on its result. Parse
 * turns a list of words into argc and argv for ParseGameOptions, which gives either filled options
 * or no value and an error text. UnwritableOutput takes such options and gives no value when the
 * outputs can be written, otherwise a problem text that begins with the option's name.
 */
#include "GameOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

// Takes the words by value because argv points into their buffers, which must be writable and stay
// alive during the call. The program name goes in before the pointers are taken, since a later
// insert could move the strings. No null pointer closes argv, so the count alone marks its end.
std::optional<GameOptions> Parse(std::vector<std::string> words, std::string* error) {
  words.insert(words.begin(), "jikenbo");
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  return ParseGameOptions(int(argv.size()), argv.data(), error);
}

// One good command line: holds looks only at the fields the case is about, and what names the case
// when it fails.
struct Accepted {
  std::vector<std::string> words;
  std::function<bool(const GameOptions&)> holds;
  const char* what;
};

TEST(GameOptions, EveryValueOptionTakesItsValueSpacedOrAfterAnEqualsSign) {
  const Accepted cases[] = {
      {{"--window", "720x1280"}, [](auto& o) { return o.windowWidth == 720 && o.windowHeight == 1280 && o.windowGiven; }, "window"},
      {{"--window=720x1280"}, [](auto& o) { return o.windowWidth == 720 && o.windowHeight == 1280 && o.windowGiven; }, "window="},
      {{"--scene=kq"}, [](auto& o) { return o.scene == "kq"; }, "scene="},
      {{"--content=http://h/x.json?a=b"}, [](auto& o) { return o.contentUrl == "http://h/x.json?a=b"; }, "only the first = splits"},
      {{"--data-dir=/tmp/d"}, [](auto& o) { return o.dataDir == "/tmp/d"; }, "data-dir="},
      {{"--script=s.txt", "--shots", "out"}, [](auto& o) { return o.script == "s.txt" && o.shots == "out"; }, "mixed forms"},
      {{"--dump-state=state.json"}, [](auto& o) { return o.dumpState == "state.json"; }, "dump-state="},
      {{"--log=game.log", "--verbose"}, [](auto& o) { return o.logFile == "game.log" && o.verbose; }, "log= and verbose"},
      {{"--seed=42"}, [](auto& o) { return o.seed == 42u; }, "seed="},
      {{"--seed", "4294967295"}, [](auto& o) { return o.seed == 4294967295u; }, "the largest seed"},
      {{"--headless"}, [](auto& o) { return o.headless && o.windowWidth == 750 && o.windowHeight == 1334; }, "headless draws at the canvas size"},
      {{"--headless", "--window=540x960"}, [](auto& o) { return o.windowWidth == 540 && o.windowGiven; }, "headless at a size asked for"},
      {{}, [](auto& o) { return !o.windowGiven && !o.verbose && !o.headless && o.scene == "case"; }, "the defaults"},
  };
  for (const auto& c : cases) {
    std::string error;
    auto o = Parse(c.words, &error);
    // Must be an ASSERT, as the next line dereferences the result.
    ASSERT_TRUE(o) << c.what << ": " << error;
    EXPECT_TRUE(c.holds(*o)) << c.what;
  }
}

TEST(GameOptions, ABadCommandLineIsRefusedWithAReasonNamingTheOption) {
  // An empty value counts as a missing one, spaced or after the equals sign. 50x50 is well formed
  // but still refused, so the size has a lower bound. 4294967296 is 2^32, one more than the
  // largest seed accepted above.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--window"}, "--window needs a value"},
      {{"--window="}, "--window needs a value"},
      {{"--log", ""}, "--log needs a value"},
      {{"--window=720"}, "--window needs WIDTHxHEIGHT"},
      {{"--window", "720x1280px"}, "--window needs WIDTHxHEIGHT"},
      {{"--window=50x50"}, "--window needs WIDTHxHEIGHT"},
      {{"--seed=-1"}, "--seed needs a whole number"},
      {{"--seed", "4294967296"}, "--seed needs a whole number"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--verbose=1"}, "--verbose takes no value"},
      {{"--windows=720x1280"}, "unknown option --windows"},
      {{"-v"}, "unknown option -v"},
      {{"--scene=../case"}, "--scene takes a scene name"},
  };
  for (const auto& [words, reason] : cases) {
    std::string error;
    EXPECT_FALSE(Parse(words, &error)) << words[0];
    EXPECT_NE(error.find(reason), std::string::npos) << words[0] << " gave: " << error;
  }
}

TEST(GameOptions, OutputsThatCanBeWrittenPassAndLeaveNoTrace) {
  TempDir tmp;
  GameOptions o;
  o.dataDir = tmp / "data/deeper";
  o.shots = tmp / "shots";
  o.dumpState = tmp / "state.json";
  EXPECT_EQ(UnwritableOutput(o), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_directory(o.dataDir)) << "the folders are made";
  EXPECT_TRUE(std::filesystem::is_empty(o.dataDir));
  EXPECT_TRUE(std::filesystem::is_empty(o.shots));
  EXPECT_FALSE(std::filesystem::exists(o.dumpState)) << "the state file is written at exit only";

  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // check looks at the file.
  std::ofstream(o.dumpState) << "kept";
  EXPECT_EQ(UnwritableOutput(o), std::nullopt);
  std::ifstream in(o.dumpState);
  std::string kept;
  in >> kept;
  EXPECT_EQ(kept, "kept") << "a file already there is not emptied by the check";
}

TEST(GameOptions, AnOutputThatCannotBeWrittenNamesItsOption) {
  TempDir tmp;
  std::string file = tmp / "plain-file";
  std::ofstream(file) << "x";
  // Below a plain file nothing can be made, even by root.
  const std::pair<std::function<void(GameOptions&)>, const char*> cases[] = {
      {[&](GameOptions& o) { o.dataDir = file + "/data"; }, "--data-dir: "},
      {[&](GameOptions& o) { o.dataDir = file; }, "--data-dir: "},
      {[&](GameOptions& o) { o.shots = file + "/shots"; }, "--shots: "},
      {[&](GameOptions& o) { o.dumpState = file + "/state.json"; }, "--dump-state: "},
      {[&](GameOptions& o) { o.dumpState = tmp / "missing-folder/state.json"; }, "--dump-state: "},
      {[&](GameOptions& o) { o.dumpState = tmp.path.string(); }, "--dump-state: "},
  };
  // The options differ in what they create: missing folders for --data-dir and --shots are made,
  // but --dump-state needs its folder to exist already and must not name a folder itself.
  for (const auto& [set, option] : cases) {
    // Fresh options for each case, so that only the output under test can be the one reported.
    GameOptions o;
    set(o);
    auto problem = UnwritableOutput(o);
    ASSERT_TRUE(problem) << option;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(problem->rfind(option, 0), 0u) << *problem;
  }
}

}  // namespace
