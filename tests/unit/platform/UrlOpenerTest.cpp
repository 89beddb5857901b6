/*
 * Checks which web addresses may be opened and how they reach the desktop's opener. WhyRefused
 * gives an empty reason for a good address, and Open records each attempt whether accepted or not.
 * RecordingOpener puts its own xdg-open first on PATH while it lives, so the last test starts a
 * real process and reads back what it was given.
 */
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

TEST(UrlOpener, OpensOnlyHttpAndHttpsAddressesWithAHost) {
  struct Case {
    const char* url;
    bool accepted;
  };
  // The host is checked more strictly than the rest: a space may stand in the path or query but
  // not in the host, which must not be empty either. A line break is refused even in the path.
  const Case cases[] = {
      {"https://example.com/app?id=1", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/Path", true},
      {"hTtP://example.com#top", true},
      {"https://example.com/a b?q=\"x\" 'y'", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com/file", false},
      {"http//example.com", false},
      {"mailto:someone@example.com", false},
      {"example.com", false},
      {" https://example.com", false},
      {"https://", false},
      {"http:///path", false},
      {"https://exa mple.com/", false},
      {"https://example.com/\nrm -rf", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::UrlOpener::WhyRefused(c.url).empty(), c.accepted) << c.url;
}

TEST(UrlOpener, RecordsEveryAttemptAndLogsRefusals) {
  LogCapture log;
  eng::UrlOpener opener(true);
  EXPECT_TRUE(opener.Open("https://example.com"));
  EXPECT_FALSE(opener.Open("file:///etc/passwd"));
  ASSERT_EQ(opener.OpenedUrls().size(), 2u);
  EXPECT_EQ(opener.OpenedUrls()[0].url, "https://example.com");
  EXPECT_TRUE(opener.OpenedUrls()[0].accepted);
  EXPECT_EQ(opener.OpenedUrls()[1].url, "file:///etc/passwd");
  EXPECT_FALSE(opener.OpenedUrls()[1].accepted);
  EXPECT_TRUE(log.Has("refused 'file:///etc/passwd'"));
}

// A stand-in xdg-open that writes its arguments to a file, one a line, found first on PATH.
class RecordingOpener {
 public:
  RecordingOpener() {
    std::string script = _dir / "xdg-open";
    // The script writes the argument count, then each argument. It fills args.tmp and renames it
    // at the end, so a reader that waits for args.txt never sees half a file.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << (_dir / "args.tmp")
                          << "\"\nmv \"" << (_dir / "args.tmp") << "\" \"" << (_dir / "args.txt") << "\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    if (const char* path = std::getenv("PATH")) _oldPath = path;
    // The old PATH stays behind the new folder, because the script still has to find mv.
    setenv("PATH", (_dir.path.string() + ":" + _oldPath).c_str(), 1);
  }
  ~RecordingOpener() { setenv("PATH", _oldPath.c_str(), 1); }

  // What the opener was given; waits (bounded) for it, as the opener runs on its own.
  std::string Arguments() const {
    // Waits at most 500 times 20 ms, which is 10 s. If the file never comes the result is empty,
    // and the comparison in the test fails.
    for (int i = 0; i < 500 && !std::filesystem::exists(_dir / "args.txt"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(_dir / "args.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  TempDir _dir;
  std::string _oldPath;
};

TEST(UrlOpener, InAWindowStartsTheOpenerWithTheAddressAsOneArgumentAndLeavesNoChildBehind) {
  RecordingOpener recorder;
  eng::UrlOpener opener(false);
  // Spaces, quotes, $( ), backquotes and the pipe would be split or run by a shell. A count of 1
  // and the unchanged text show that no shell came between.
  const std::string url = "https://example.com/a b?x=\"1\"&y='2';$(id)`s`|u";
  ASSERT_TRUE(opener.Open(url));
  EXPECT_EQ(recorder.Arguments(), "1\n" + url + "\n");

  errno = 0;
  // -1 with ECHILD means that no child exists, neither running nor ended and uncollected; a child
  // still running would give 0.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

}  // namespace
