/*
 * Checks which labels LayoutCheck::CheckTexts reports: those too big for their own box and those
 * that straddle the edge of a panel under them. Label writes the JSON of one text object, FaultsOf
 * splices it into a canvas with a background and a panel, and the tests look at the fault strings
 * that come back.
 */
#include "engine/ui/LayoutCheck.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "tests/support/UiTestScene.h"

using namespace eng;

namespace {
// A full-screen background, a 400 x 200 panel at the middle and `texts` over it.
std::vector<std::string> FaultsOf(const std::string& texts) {
  // `texts` lands right after the comma behind the panel, so it must hold at least one JSON
  // object, with several joined by commas.
  auto scene = LoadUiScene(R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
      {"name":"bg","rect":{"fill":true},"components":[{"type":"Image","color":"#102030FF"}]},
      {"name":"panel","rect":{"size":[400,200]},"components":[{"type":"Image","color":"#F0E0C0FF"}]},)" +
                           texts + "]}]}");
  return LayoutCheck::CheckTexts(*scene->FindPath("Canvas"), false);
}
std::string Label(const std::string& name, const std::string& rect, const std::string& text, const std::string& more = "") {
  // The arguments are pasted in unescaped, so a quote or backslash in them would break the JSON.
  // `more` follows the last field of the Text component and must start with its own comma.
  return R"({"name":")" + name + R"(","rect":)" + rect + R"(,"components":[{"type":"Text","fontSize":30,"text":")" +
         text + R"(","alignment":"MiddleCenter")" + more + "}]}";
}
}  // namespace

TEST(LayoutCheck, ATextThatDoesNotFitOrLeavesItsPanelIsNamedByItsPath) {
  // The panel spans y -100 to 100. "low" spans -120 to -80 and crosses that edge, while "caption"
  // spans -180 to -140 and lies over the background alone.
  struct Case {
    const char* what;
    std::string texts;
    const char* fault;  // empty: none
  } table[] = {
      {"fits inside the panel", Label("ok", R"({"size":[300,60]})", "事件簿"), ""},
      {"one line too long for a box that does not wrap",
       Label("long", R"({"size":[200,60]})", "事件簿の謎を解く手がかり", R"(,"wrap":false)"),
       "text does not fit its box: Canvas/long"},
      {"more lines than the box is tall", Label("tall", R"({"size":[200,40]})", "事件簿の謎を解くために手がかりを集めよう"),
       "text does not fit its box: Canvas/tall"},
      {"across the panel's bottom edge", Label("low", R"({"pos":[0,-100],"size":[300,40]})", "事件簿"),
       "text runs outside its panel: Canvas/low over Canvas/panel"},
      {"wholly below the panel, on the background (a caption)", Label("caption", R"({"pos":[0,-160],"size":[300,40]})", "事件簿"),
       ""},
  };
  for (auto& t : table) {
    auto faults = FaultsOf(t.texts);
    if (std::string(t.fault).empty()) {
      EXPECT_TRUE(faults.empty()) << t.what << ": " << (faults.empty() ? "" : faults[0]);
      continue;
    }
    // An ASSERT, because the lines below read faults[0]; a wrong count ends the test, and the
    // later rows do not run.
    ASSERT_EQ(faults.size(), 1u) << t.what;
    // Searching backwards from position 0 can match only at the start, so the prefix must open the
    // message.
    EXPECT_EQ(faults[0].rfind(LayoutCheck::kLogPrefix, 0), 0u) << t.what;
    EXPECT_NE(faults[0].find(t.fault), std::string::npos) << t.what << ": " << faults[0];
  }
}

TEST(LayoutCheck, ScrollingTextsHiddenTextsAndInactiveObjectsAreLeftAlone) {
  // "x" is active itself and is skipped because its parent "gone" is not; "off" is hidden by a
  // colour whose alpha is 00.
  auto faults = FaultsOf(
      R"({"name":"view","rect":{"size":[300,100]},"components":[{"type":"ScrollRect","content":"Canvas/view/Text"},{"type":"Mask"},{"type":"Image"}],
          "children":[)" +
      Label("Text", R"({"size":[300,100]})", "事件簿の謎を解くために、手がかりを一つずつ集めよう。事件簿の謎を解くために。") +
      "]}," + Label("off", R"({"size":[100,30]})", "事件簿の謎を解くために手がかりを集めよう", R"(,"color":"#FFFFFF00")") + "," +
      R"({"name":"gone","active":false,"children":[)" + Label("x", R"({"size":[50,20]})", "事件簿の謎を解く") + "]}");
  // gtest builds the message only when the check fails, and then there is a faults[0] to read.
  EXPECT_TRUE(faults.empty()) << faults[0];
}
