/*
 * Checks the small conversions between numbers, names and text that the case screens rely on. They
 * are called as static functions on plain values, so no scene is needed.
 */
#include <gtest/gtest.h>

#include "modes/case/CasePlaySupport.h"
#include "modes/case/PlayWordController.h"
#include "modes/case/StageSelectLayer.h"
#include "modes/case/StageSelectPageLayer.h"

// D or d with a count pads with zeros to that many digits, and a run of zeros does the same. An
// empty or unsupported format such as X shows the plain number. The minus sign is not counted as a
// digit, so -3 with D2 is -03.
TEST(StageSelectLayer, TheEntryNumberFollowsTheNumericFormatOfTheScene) {
  struct Case {
    int id;
    const char* format;
    const char* shown;
  } table[] = {{7, "", "7"},     {7, "D2", "07"},  {12, "D2", "12"}, {7, "d3", "007"},
               {7, "000", "007"}, {123, "00", "123"}, {7, "X", "7"},   {-3, "D2", "-03"}};
  for (auto& t : table) EXPECT_EQ(StageSelectLayer::FormatStageId(t.id, t.format), t.shown) << t.format;
}

TEST(StageSelectPageLayer, TileNumbersAreOneBasedWithAtLeastTwoDigits) {
  EXPECT_EQ(StageSelectPageLayer::StageIdText(1), "01");
  EXPECT_EQ(StageSelectPageLayer::StageIdText(7), "07");
  EXPECT_EQ(StageSelectPageLayer::StageIdText(31), "31");
  EXPECT_EQ(StageSelectPageLayer::StageIdText(120), "120");
}

// An id of 0 means none, which is why Word_0 is no tile. The prefix is case-sensitive and the rest
// must be digits to the end, so Word_3a gives 0, not 3.
TEST(PlayWordController, ATileTakesItsIdFromItsNameAndAnyOtherNameIsNone) {
  struct Case {
    const char* name;
    int id;
  } table[] = {{"Word_1", 1}, {"Word_12", 12}, {"Word_", 0}, {"Word_x", 0}, {"word_1", 0},
               {"Word_0", 0}, {"Word_-1", 0},  {"Word_3a", 0}, {"Tile", 0}};
  for (auto& t : table) EXPECT_EQ(PlayWordController::IdFromName(t.name), t.id) << t.name;
}

// Kana take three bytes each in UTF-8, so a byte count would give サクマ nine slots.
TEST(CasePlaySupport, AnAnswerHasOneSlotPerCharacterNotPerByte) {
  EXPECT_EQ(CasePlaySupport::CharacterCount("サクマ"), 3);
  EXPECT_EQ(CasePlaySupport::CharacterCount("ねこ"), 2);
  EXPECT_EQ(CasePlaySupport::CharacterCount("A1くじ"), 4);
  EXPECT_EQ(CasePlaySupport::CharacterCount(""), 0);
}
