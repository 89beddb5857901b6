/*
 * Checks how FontLibrary finds, opens, shares and measures fonts, using real SDL_ttf fonts where
 * the machine has one. Tests that need an installed Japanese font skip themselves without it; the
 * two about a missing file and about no font anywhere run on every machine. Expected widths rest
 * on kana and kanji being as wide as the font size, so three characters at 40 px should measure
 * about 120. Tests of the search order replace the system locator and point the library at a
 * temporary folder of bundled fonts.
 */
#include "engine/render/FontLibrary.h"

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <filesystem>
#include <set>
#include <vector>

#include "engine/platform/FontLocator.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using eng::FontLibrary;

namespace {

// A system that knows no fonts at all (a fresh machine without a Japanese font).
struct NoSystemFonts : eng::FontLocator {
  // Finds nothing whichever family is asked for, which leaves the bundled folder as the place a
  // font can come from.
  std::string FindFontFile(const std::string&) override { return {}; }
};

TEST(FontLibrary, MeasuresJapaneseWithTheRealFont) {
  FontLibrary fonts;
  if (!fonts.HasFont()) GTEST_SKIP() << "no Japanese font installed (fonts-ipaexfont-gothic)";
  ASSERT_TRUE(fonts.Open(32).IsValid());
  // Kana and kanji are full width: five of them at 32 px are about 5 × 32 wide.
  EXPECT_NEAR(fonts.MeasureWidth("こんにちは", 32), 160, 8);
  EXPECT_NEAR(fonts.MeasureWidth("事件簿", 40), 120, 6);
  EXPECT_LT(fonts.MeasureWidth("abc", 32), fonts.MeasureWidth("あいう", 32));
  eng::FontMetrics m = fonts.Metrics(32);
  EXPECT_GT(m.ascent, 20);
  // The descent is expected as a positive distance below the baseline, whereas SDL_ttf itself
  // usually reports it as a negative number.
  EXPECT_GT(m.descent, 0);
  // One pixel of slack for rounding: an ascent of 28 and a descent of 4 still pass with a line
  // height of 31.
  EXPECT_GE(m.lineHeight, m.ascent + m.descent - 1);
}

TEST(FontLibrary, OpensEachSizeOnceAndClampsAbsurdSizes) {
  FontLibrary fonts;
  if (!fonts.HasFont()) GTEST_SKIP() << "no Japanese font installed";
  EXPECT_EQ(fonts.Open(28).font, fonts.Open(28).font);
  // Sizes may share fonts, but two sizes used right after each other must not: the second Open
  // would otherwise change the font the first handle still refers to.
  EXPECT_NE(fonts.Open(28).font, fonts.Open(29).font);
  // The handle reports the size really used, so 0 comes back as 1 and 1048576 as the maximum.
  EXPECT_EQ(fonts.Open(0).size, 1);
  EXPECT_EQ(fonts.Open(1 << 20).size, FontLibrary::kMaxSize);
}

// The pixels SDL_ttf draws for `text` with the library's font at `size`.
std::vector<uint8_t> Drawn(FontLibrary& fonts, int size, const char* text) {
  std::vector<uint8_t> out;
  eng::FontHandle font = fonts.Open(size);
  if (!font.IsValid()) return out;
  SDL_Surface* s = TTF_RenderUTF8_Blended(font.font, text, SDL_Color{255, 255, 255, 255});
  if (!s) return out;
  // The dimensions go first, so that two images with the same bytes but a different shape do not
  // compare equal. One byte is enough here: four full-width characters at 61, the largest size
  // drawn, are about 244 wide.
  out.push_back(uint8_t(s->w)), out.push_back(uint8_t(s->h));
  for (int y = 0; y < s->h; ++y) {
    // Rows are pitch bytes apart, which can be more than the width times 4. Copying just the
    // visible part keeps padding bytes, whose content means nothing, out of the comparison.
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    out.insert(out.end(), row, row + s->w * 4);
  }
  SDL_FreeSurface(s);
  return out;
}

// Sizes share a few fonts: more sizes than that in turn, each back again later,
// must each measure and draw as a font opened at that size alone does.
TEST(FontLibrary, SizesSharingFontsMeasureAndDrawAsTheirOwnFontWould) {
  FontLibrary fonts;
  if (!fonts.HasFont()) GTEST_SKIP() << "no Japanese font installed";
  // Fifteen requests for ten different sizes. 12, 40, 18 and 28 come back after others have been
  // used, which is when a shared font must be set to the right size again.
  const int sizes[] = {12, 40, 18, 28, 33, 12, 50, 22, 9, 40, 16, 12, 61, 28, 18};
  std::set<TTF_Font*> opened;
  for (int size : sizes) {
    // A new library in each turn has been asked for one size only, so it serves as the reference
    // that sharing cannot have affected.
    FontLibrary alone;
    EXPECT_EQ(fonts.MeasureWidth("事件簿 the case", size), alone.MeasureWidth("事件簿 the case", size)) << size;
    EXPECT_EQ(fonts.Metrics(size).ascent, alone.Metrics(size).ascent) << size;
    EXPECT_EQ(fonts.Metrics(size).lineHeight, alone.Metrics(size).lineHeight) << size;
    EXPECT_EQ(Drawn(fonts, size, "雨の午後"), Drawn(alone, size, "雨の午後")) << size;
    opened.insert(fonts.Open(size).font);
  }
  // With a font for each size there would be ten pointers; fewer shows that fonts really were
  // shared while the results above stayed equal.
  EXPECT_LT(opened.size(), std::set<int>(std::begin(sizes), std::end(sizes)).size());
}

TEST(FontLibrary, ReadsTheFontFileOnceForEverySize) {
  std::string installed = FontLibrary().FontPath();
  if (installed.empty()) GTEST_SKIP() << "no Japanese font installed";
  TempDir folder;
  // A copy is used because the test deletes the file, which it must not do to the installed font.
  std::filesystem::copy_file(installed, folder / "Copy.ttf");
  FontLibrary fonts;
  fonts.SetFontFile(folder / "Copy.ttf");
  ASSERT_TRUE(fonts.Open(20).IsValid());
  std::filesystem::remove(folder / "Copy.ttf");
  // Sizes opened after the file went still draw: they come from the copy in memory.
  for (int size : {12, 31, 64}) {
    // Needed beside the width check: without a font the library estimates widths at one font size
    // per kana, so the width alone could look right with no font open.
    ASSERT_TRUE(fonts.Open(size).IsValid()) << size;
    EXPECT_NEAR(fonts.MeasureWidth("事件簿", size), 3 * size, size / 5.0f);
  }
  // The path is the same as before, but setting it drops the copy in memory, and the file is no
  // longer there to be read.
  fonts.SetFontFile(folder / "Copy.ttf");  // a new font reads its file again
  EXPECT_FALSE(fonts.Open(20).IsValid());
}

TEST(FontLibrary, AMissingFamilyFallsBackToAnotherJapaneseFont) {
  FontLibrary fonts;
  if (!fonts.HasFont()) GTEST_SKIP() << "no Japanese font installed";
  fonts.SetFamily("No Such Family Jikenbo");
  EXPECT_TRUE(fonts.HasFont());
  EXPECT_NEAR(fonts.MeasureWidth("あ", 30), 30, 3);
}

TEST(FontLibrary, AMissingFileGivesInvalidHandlesAndEstimatedWidths) {
  FontLibrary fonts;
  uint64_t before = fonts.Generation();
  fonts.SetFont("/nonexistent/font.ttf");
  // Setting a font changes the generation even when the file cannot be opened.
  EXPECT_NE(fonts.Generation(), before);
  EXPECT_FALSE(fonts.HasFont());
  EXPECT_FALSE(fonts.Open(28).IsValid());
  // The estimate takes each of the three kana as one font size wide: 3 times 20 is 60.
  EXPECT_FLOAT_EQ(fonts.MeasureWidth("あいう", 20), 60);
  EXPECT_FLOAT_EQ(fonts.Metrics(20).lineHeight, 20);
}

TEST(FontLibrary, WithoutASystemFontTheGameUsesTheFontItCarries) {
  std::string installed = FontLibrary().FontPath();
  if (installed.empty()) GTEST_SKIP() << "no Japanese font installed";
  TempDir bundle;
  std::filesystem::copy_file(installed, bundle / "IPAexGothic.ttf");
  // Both files hold the same font, so it is the path that tells which was chosen. Another.ttf
  // sorts first, yet the default family must still pick IPAexGothic.ttf.
  std::filesystem::copy_file(installed, bundle / "Another.ttf");

  FontLibrary fonts;
  fonts.SetSystemLocator(std::make_unique<NoSystemFonts>());
  fonts.SetBundledFontFolder(bundle.path.string());
  EXPECT_EQ(fonts.FontPath(), bundle / "IPAexGothic.ttf");
  EXPECT_TRUE(fonts.Open(24).IsValid());

  LogCapture log;
  fonts.SetFamily("Some Other Family");
  EXPECT_EQ(fonts.FontPath(), bundle / "Another.ttf");  // the first by name
  EXPECT_TRUE(log.Has("is not among the game's fonts"));
}

TEST(FontLibrary, NoFontAnywhereIsOneErrorNamingWhereItLooked) {
  TempDir emptyBundle;
  FontLibrary fonts;
  fonts.SetSystemLocator(std::make_unique<NoSystemFonts>());
  fonts.SetBundledFontFolder(emptyBundle.path.string());
  // Capturing starts after both setters, so the single error counted comes from the search that
  // HasFont sets off.
  LogCapture log;
  EXPECT_FALSE(fonts.HasFont());
  EXPECT_EQ(log.Count("text will not be drawn"), 1);
  EXPECT_TRUE(log.Has(emptyBundle.path.string()));
  EXPECT_FALSE(fonts.Open(20).IsValid());
}

}  // namespace
