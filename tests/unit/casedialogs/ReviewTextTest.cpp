/*
 * Checks that the two characters backslash and n in a review text become one line break, first on
 * small samples and then on the texts shipped in the settings.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/EditorSettingData.h"
#include "modes/case/ReviewDialog.h"

TEST(ReviewDialogText, BackslashNBecomesALineBreakAndEverythingElseStays) {
  EXPECT_EQ(ReviewDialog::WithLineBreaks("一行目\\n二行目"), "一行目\n二行目");
  EXPECT_EQ(ReviewDialog::WithLineBreaks("a\\n\\nb"), "a\n\nb");
  EXPECT_EQ(ReviewDialog::WithLineBreaks("a\nb"), "a\nb");
  // A backslash without an n after it is left alone.
  EXPECT_EQ(ReviewDialog::WithLineBreaks("末尾\\"), "末尾\\");
  EXPECT_EQ(ReviewDialog::WithLineBreaks("\\t"), "\\t");
  EXPECT_EQ(ReviewDialog::WithLineBreaks(""), "");
}

TEST(ReviewDialogText, ThePackagedReviewTextsBreakIntoLines) {
  EditorSettingData s = EditorSettingData::Load(JIKENBO_ASSETS);
  for (const std::string* text : {&s.REVIEW_DEFAULT_TEXT, &s.REVIEW_HINT_TEXT}) {
    std::string shown = ReviewDialog::WithLineBreaks(*text);
    EXPECT_GE(std::count(shown.begin(), shown.end(), '\n'), 1) << shown;
    // Fails on any other backslash in the packaged texts too, since WithLineBreaks keeps those.
    EXPECT_EQ(shown.find('\\'), std::string::npos) << shown;
  }
}
