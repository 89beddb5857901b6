/*
 * Runs a four-picture SpriteAnimation through its loop kinds, its hide and show behaviour and bad
 * settings. A tweened number picks the picture: over a 1 s pass it goes from 0 to 4, and FrameAt
 * turns it into an index. The scene tests read the result from the Image, while FrameAt is also
 * checked directly with values an ease can overshoot to.
 */
#include <gtest/gtest.h>

#include "anim/SpriteAnimation.h"
#include "tests/unit/anim/AnimTestScene.h"

using animtest::AnimScene;

namespace {

// `extra` follows a finished field, so it starts with a comma; an empty one leaves the ease, loop
// kind and count at their defaults.
std::string CircleObject(const std::string& extra) {
  return R"({"name":"circle","components":[{"type":"Image"},{"type":"SpriteAnimation",
            "_answerCircleList":["c0","c1","c2","c3"],"_motionTime":1)" +
         extra + "}]}";
}

}  // namespace

TEST(SpriteAnimation, ShowsEachOfFourPicturesForAQuarterSecondAndEndsEveryPassOnTheLast) {
  AnimScene s(CircleObject(R"(,"EaseType":"Linear","_loopType":"Restart","_motionCount":2)"));
  EXPECT_EQ(s.SpriteOf("circle"), "c0") << "the first picture shows as soon as the object is enabled";

  // 150 frames are 2.5 s: two passes of 1 s, then 30 frames of rest. With its own 15 frames the
  // last run is about 45 long.
  auto runs = animtest::Runs(s.SpritesPerFrame("circle", 150));
  EXPECT_EQ(animtest::Pictures(runs), (std::vector<std::string>{"c0", "c1", "c2", "c3", "c0", "c1", "c2", "c3"}));
  for (size_t i = 0; i + 1 < runs.size(); ++i)
    EXPECT_NEAR(runs[i].frames, 15, 1) << "run " << i << " of " << runs[i].picture;
  EXPECT_GT(runs.back().frames, 40) << "after the last pass the last picture stays";
  EXPECT_FALSE(s.Get<SpriteAnimation>("circle")->IsPlaying());
}

TEST(SpriteAnimation, MapsTheTweenedNumberToAPictureHeldAtTheLastOne) {
  struct Case {
    float value;
    size_t frames, expected;
  };
  const Case cases[] = {
      {0, 4, 0},    {0.99f, 4, 0}, {1, 4, 1},  {3.99f, 4, 3}, {4, 4, 3},  // the final update
      {6.5f, 4, 3},                                                       // past the end (overshooting eases)
      {-0.4f, 4, 0},                                                      // below the start
      {2, 1, 0},    {2, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SpriteAnimation::FrameAt(c.value, c.frames), c.expected) << c.value << " of " << c.frames;
}

TEST(SpriteAnimation, DisablingShowsTheFirstPictureAndStopsAndEnablingStartsOver) {
  AnimScene s(CircleObject(""));
  auto* anim = s.Get<SpriteAnimation>("circle");
  s.Advance(0.6f);
  EXPECT_EQ(s.SpriteOf("circle"), "c2");

  s.Find("circle")->SetActive(false);
  EXPECT_EQ(s.SpriteOf("circle"), "c0");
  EXPECT_FALSE(anim->IsPlaying());
  s.Advance(0.5f);
  EXPECT_EQ(s.SpriteOf("circle"), "c0");
  EXPECT_FALSE(s.AnythingTweens()) << "a hidden circle costs nothing";

  s.Find("circle")->SetActive(true);
  EXPECT_TRUE(anim->IsPlaying()) << "the default count is endless";
  // 0.3 s gives 0.3 * 4 = 1.2, picture 1, at an even pace; going on from 0.6 s would give 3.6,
  // picture 3.
  s.Advance(0.3f);
  EXPECT_EQ(s.SpriteOf("circle"), "c1") << "the pass starts from the beginning, not where it stopped";
}

TEST(SpriteAnimation, PlaysBackwardsOnTheWayBackOfAYoyoLoop) {
  AnimScene s(CircleObject(R"(,"_loopType":"Yoyo","_motionCount":2)"));
  // c3 shows on both sides of the turn, so it forms one run, not two.
  auto runs = animtest::Runs(s.SpritesPerFrame("circle", 130));
  EXPECT_EQ(animtest::Pictures(runs), (std::vector<std::string>{"c0", "c1", "c2", "c3", "c2", "c1", "c0"}));
}

TEST(SpriteAnimation, ASceneWithAnUnknownEaseOrLoopKindDoesNotLoad) {
  for (const char* bad : {R"(,"EaseType":"Wobbly")", R"(,"_loopType":"Pingpong")"}) {
    AnimScene s(CircleObject(bad), false);
    EXPECT_FALSE(s.loaded) << bad;
    EXPECT_TRUE(s.log.Has("circle")) << "the error names the object:\n" << s.log.All();
  }
}
