/*
 * Checks where a log line ends up: the console, the log file and the listeners. The console level
 * filters only what reaches stderr, while the file and the listeners get the lines it hides. The
 * level is shared by the whole process, so each test holds a guard that puts it back.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// Restores the console level whatever a test set.
struct ConsoleLevelGuard {
  // Read when the guard is built, so declare the guard before changing the level.
  eng::LogLevel saved = eng::ConsoleLevel();
  ~ConsoleLevelGuard() { eng::SetConsoleLevel(saved); }
};

// Returns what the callback wrote to stderr. Calls must not nest, as gtest allows one stderr
// capture at a time.
std::string Console(const std::function<void()>& write) {
  testing::internal::CaptureStderr();
  write();
  return testing::internal::GetCapturedStderr();
}

TEST(Log, TheConsoleShowsWarningsAndErrorsUnlessToldToShowEverything) {
  ConsoleLevelGuard guard;
  LogCapture capture;
  auto writeAll = [] {
    eng::Log("### Set Turn ID = 1");
    eng::LogWarning("a warning");
    eng::LogError("an error");
  };
  eng::SetConsoleLevel(eng::LogLevel::Warning);
  EXPECT_EQ(Console(writeAll), "[warn] a warning\n[error] an error\n");
  eng::SetConsoleLevel(eng::LogLevel::Debug);
  EXPECT_EQ(Console(writeAll), "### Set Turn ID = 1\n[warn] a warning\n[error] an error\n");
  // writeAll ran twice, so the count is 2 although the console showed the line once.
  EXPECT_EQ(capture.Count("### Set Turn ID = 1"), 2) << "listeners see every line at any console level";
}

TEST(Log, TheLogFileGetsEveryLineWhateverTheConsoleShows) {
  ConsoleLevelGuard guard;
  TempDir tmp;
  // Hides both lines below from the console, yet both must be in the file.
  eng::SetConsoleLevel(eng::LogLevel::Error);
  ASSERT_TRUE(eng::SetLogFile(tmp / "game.log"));
  Console([] {
    eng::Log("debug line");
    eng::LogWarning("warning line");
  });
  eng::SetLogFile("");
  std::ifstream in(tmp / "game.log");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "debug line\n[warn] warning line\n");
  // A missing parent folder is reported as a failure, not created.
  EXPECT_FALSE(eng::SetLogFile(tmp / "no-such-folder/game.log"));
}

TEST(Log, AQuietCaptureKeepsDebugLinesOffEvenAVerboseConsole) {
  ConsoleLevelGuard guard;
  eng::SetConsoleLevel(eng::LogLevel::Debug);
  std::string shown = Console([] {
    // Lives only inside the callback, so its effect has ended by the second Console call.
    QuietLogCapture quiet;
    eng::Log("hidden");
    eng::LogWarning("shown");
  });
  EXPECT_EQ(shown, "[warn] shown\n");
  EXPECT_EQ(Console([] { eng::Log("back"); }), "back\n") << "the level holds again once the capture goes";
}

}  // namespace
