// The rules of the score screen and the detective class, as tables.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene/FieldSet.h"
#include "modes/case/PlayTitleLayer.h"
#include "modes/case/ScoreLayer.h"
#include "progress/ClassManager.h"
#include "progress/PointMater.h"

// Every two misses cost one icon: 1 and 2 give four, 3 and 4 give three. Rating returns one less
// than the number of lit icons, hence the + 1 here. Both ends are clamped: -1 and 0 light all
// five, while 7 and 30 still light one.
TEST(ScoreRating, FewerMissesLightMoreIcons) {
  struct Row {
    int misses, litIcons;
  } table[] = {{-1, 5}, {0, 5}, {1, 4}, {2, 4}, {3, 3}, {4, 3}, {5, 2}, {6, 2}, {7, 1}, {30, 1}};
  for (const Row& r : table) EXPECT_EQ(ScoreLayer::Rating(r.misses) + 1, r.litIcons) << r.misses << " misses";
}

namespace {
// Fills a manager through its declared fields, the way scene data reaches it. Each braced list
// arrives as a JSON array, and an empty string from Apply means the value was accepted.
void SetClasses(ClassManager& m, nlohmann::json names, nlohmann::json bounds) {
  eng::FieldSet f;
  m.DeclareFields(f);
  EXPECT_EQ(f.Apply("_className", names), "");
  EXPECT_EQ(f.Apply("_classPoint", bounds), "");
}
}  // namespace

// A band starts on its own bound: with bounds 0, 50, 100, a score of 49 is band 0 and 50 is band
// 1. Points that match no band get index 3, so 5 in the raised table, below its first bound of 10,
// gives 3 and not 0.
TEST(ClassBands, PointsFallInTheBandOfTheirLowerBoundAndOutsideEveryBandInClassThree) {
  struct Row {
    const char* table;
    int points, band;
  } rows[] = {
      {"five", 0, 0},     {"five", 49, 0},    {"five", 50, 1},   {"five", 99, 1},      {"five", 100, 2},
      {"five", 149, 2},   {"five", 150, 3},   {"five", 199, 3},  {"five", 200, 3},     {"five", 250, 3},
      {"shipped", 50, 0}, {"shipped", 54, 0}, {"shipped", 55, 1}, {"shipped", 64, 1},  {"shipped", 65, 2},
      {"shipped", 79, 2}, {"shipped", 80, 3}, {"shipped", 180, 3}, {"raised", 5, 3},   {"raised", 10, 0},
  };
  ClassManager five, shipped, raised;
  SetClasses(five, {"一般人", "見習い探偵", "探偵", "名探偵", "伝説の探偵"}, {0, 50, 100, 150, 200});
  SetClasses(shipped, {"一般人", "見習い探偵", "探偵", "名探偵"}, {0, 55, 65, 80});
  // Points below the first bound match no band either.
  SetClasses(raised, {"一般人", "見習い探偵", "探偵", "名探偵"}, {10, 20, 30, 40});
  for (const Row& r : rows) {
    // Wrapping the name in std::string makes == compare the text; two const char* would compare
    // addresses.
    const ClassManager& m = std::string(r.table) == "five" ? five : std::string(r.table) == "shipped" ? shipped : raised;
    EXPECT_EQ(m.ClassIndex(r.points), r.band) << r.table << " at " << r.points << " points";
  }
}

// The angle is 90 minus the points, with the points capped at 180: 45 gives 45, 135 gives -45, and
// 200 stops at the same -90 as 180.
TEST(ClassMeter, TheNeedleTurnsFromLeftThroughUpToRightAndStopsAtFullScale) {
  struct Row {
    int points;
    float angle;
  } table[] = {{0, 90}, {45, 45}, {90, 0}, {135, -45}, {180, -90}, {200, -90}};
  for (const Row& r : table) EXPECT_FLOAT_EQ(PointMater::NeedleAngle(r.points), r.angle) << r.points << " points";
}

TEST(CaseTitle, TheCaseNumberHasAtLeastTwoDigitsAfterThePrefix) {
  EXPECT_EQ(PlayTitleLayer::StageCaption("CASE ", 7), "CASE 07");
  EXPECT_EQ(PlayTitleLayer::StageCaption("CASE ", 12), "CASE 12");
  EXPECT_EQ(PlayTitleLayer::StageCaption("CASE ", 123), "CASE 123");
  EXPECT_EQ(PlayTitleLayer::StageCaption("", 1), "01");
}
