/*
 * Plays flip-books in a headless scene and reads which picture the Image shows after each frame.
 * The frame-by-frame lists are folded into runs, so a test can check both the order of the
 * pictures and how long each one stays. Further tests cover input that gives no picture or no
 * wait, and what hiding the object does to a running pass.
 */
#include <gtest/gtest.h>

#include "anim/ParaparaAnimation.h"
#include "tests/unit/anim/AnimTestScene.h"

using animtest::AnimScene;

namespace {

// `pictures` is pasted between the brackets unchanged, so it must be quoted names with commas, or
// empty for an empty list.
std::string FlipBook(const std::string& pictures, float seconds, bool loop) {
  return R"({"name":"book","components":[{"type":"Image"},{"type":"ParaparaAnimation","spriteTextures":[)" +
         pictures + R"(],"animationFrameSeconds":)" + std::to_string(seconds) +
         R"(,"loop":)" + (loop ? "true" : "false") + "}]}";
}

}  // namespace

TEST(ParaparaAnimation, CyclesWithOrWithoutLoopAndRestartsOneFrameAfterAPassWithoutIt) {
  // 0.1 s is six frames; a pass without loop ends after the last picture's wait and
  // the next frame starts the next pass, so the last picture stays one frame longer.
  struct Case {
    bool loop;
    int lastPictureFrames;
  };
  for (Case c : {Case{true, 6}, Case{false, 7}}) {
    AnimScene s(FlipBook(R"("p0","p1","p2")", 0.1f, c.loop));
    // Six runs take 36 frames with loop and 38 without, so 60 frames reach the seventh run, which
    // proves the second restart.
    auto runs = animtest::Runs(s.SpritesPerFrame("book", 60));
    ASSERT_GE(runs.size(), 7u) << "loop " << c.loop;
    EXPECT_EQ(animtest::Pictures({runs.begin(), runs.begin() + 7}),
              (std::vector<std::string>{"p0", "p1", "p2", "p0", "p1", "p2", "p0"}))
        << "loop " << c.loop;
    // Runs 2 and 5 are the last pictures of the first two passes; these four are the others.
    for (int i : {0, 1, 3, 4}) EXPECT_EQ(runs[i].frames, 6) << "loop " << c.loop << ", run " << i;
    EXPECT_EQ(runs[2].frames, c.lastPictureFrames) << "loop " << c.loop;
    EXPECT_EQ(runs[5].frames, c.lastPictureFrames) << "loop " << c.loop;
  }
}

TEST(ParaparaAnimation, AnEmptyListOrAZeroWaitNeverHangsTheFrame) {
  for (bool loop : {true, false}) {
    AnimScene s(FlipBook("", 0.1f, loop));
    s.Advance(0.5f);
    EXPECT_FALSE(s.Get<ParaparaAnimation>("book")->IsPassRunning()) << "loop " << loop;
    EXPECT_EQ(s.SpriteOf("book"), "") << "loop " << loop;
  }
  // A zero wait shows each picture for one frame.
  AnimScene s(FlipBook(R"("p0","p1")", 0, true));
  EXPECT_EQ(s.SpritesPerFrame("book", 4), (std::vector<std::string>{"p0", "p1", "p0", "p1"}));
}

TEST(ParaparaAnimation, StopsWhileInactiveAndStartsFromTheFirstPictureWhenActiveAgain) {
  AnimScene s(R"({"name":"shown","components":[{"type":"Image"}]},)"
              R"({"name":"book","components":[{"type":"ParaparaAnimation","spriteImage":"Canvas/shown",
                  "spriteTextures":["p0","p1","p2"],"animationFrameSeconds":0.1,"loop":true}]})");
  auto* book = s.Get<ParaparaAnimation>("book");
  // 0.15 s falls in the second picture's slot, 0.1 to 0.2 s.
  s.Advance(0.15f);
  EXPECT_EQ(s.SpriteOf("shown"), "p1") << "the pictures change on the Image spriteImage names";

  s.Find("book")->SetActive(false);
  EXPECT_FALSE(book->IsPassRunning());
  EXPECT_EQ(s.harness->app().scheduler().pendingCount(), 0u) << "nothing stays scheduled for a hidden flip-book";
  s.Advance(0.5f);
  EXPECT_EQ(s.SpriteOf("shown"), "p1");

  s.Find("book")->SetActive(true);
  s.harness->Step();
  EXPECT_EQ(s.SpriteOf("shown"), "p0");
  EXPECT_TRUE(book->IsPassRunning());
}
