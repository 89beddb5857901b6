/*
 * Tests the widgets on small scenes loaded from JSON: a slider's fill, contact events between two
 * rects, the scene's mark for visual changes, and the height a text asks for. Each test finds its
 * components by path, changes them through their setters and checks the effect on the objects or
 * the scene. Only the contact test needs Scene::Update, since that is where overlaps are noticed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIContact.h"
#include "tests/support/UiTestScene.h"

using namespace eng;

TEST(Slider, ClampsItsValueAndStretchesTheFill) {
  auto scene = LoadUiScene(R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
    {"name":"Bar","rect":{"size":[400,20]},"components":[{"type":"Slider","minValue":0,"maxValue":10,"value":5,"fill":"Canvas/Bar/Fill"}],
     "children":[{"name":"Fill","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]}}]}]}]})");
  auto* slider = scene->FindPath("Canvas/Bar")->GetComponent<Slider>();
  GameObject* fill = scene->FindPath("Canvas/Bar/Fill");
  // 5 in the range 0 to 10 is half, so the fill takes 200 of the bar's 400 units, although its
  // anchors in the JSON span the whole bar.
  EXPECT_FLOAT_EQ(fill->rect().Size().x, 200);
  slider->SetValue(12);
  EXPECT_FLOAT_EQ(slider->value(), 10);
  EXPECT_FLOAT_EQ(fill->rect().Size().x, 400);
  slider->SetRange(0, 0);  // an empty range shows an empty bar rather than dividing by zero
  EXPECT_FLOAT_EQ(fill->rect().Size().x, 0);
}

TEST(UIContact, ReportsEnterWhenRectsOverlapAndExitWhenOneLeaves) {
  auto scene = LoadUiScene(R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
    {"name":"Card","rect":{"pos":[-300,0],"size":[100,100]},"components":[{"type":"UIContact"}]},
    {"name":"Target","rect":{"pos":[0,0],"size":[100,100]},"components":[{"type":"UIContact"}]}]}]})");
  GameObject* card = scene->FindPath("Canvas/Card");
  auto* a = card->GetComponent<UIContact>();
  auto* b = scene->FindPath("Canvas/Target")->GetComponent<UIContact>();
  // All four callbacks write to one list, so the comparisons below also fix the order: the card's
  // event comes before the target's.
  std::vector<std::string> seen;
  a->onEnter = [&](UIContact&) { seen.push_back("card enter"); };
  a->onExit = [&](UIContact&) { seen.push_back("card exit"); };
  b->onEnter = [&](UIContact&) { seen.push_back("target enter"); };
  b->onExit = [&](UIContact&) { seen.push_back("target exit"); };

  // The card spans x -350 to -250 and the target -50 to 50, so nothing touches yet.
  scene->Update();
  EXPECT_TRUE(seen.empty());
  // The card now spans x -110 to -10 and y -30 to 70, which overlaps the target by 40 x 80 units.
  card->rect().SetAnchoredPosition({-60, 20});  // dragged onto the target
  scene->Update();
  scene->Update();  // still touching: no new event
  EXPECT_EQ(seen, (std::vector<std::string>{"card enter", "target enter"}));
  EXPECT_TRUE(a->Touches(*b));
  // Deactivating one side ends the contact at once, with no Update in between. Both sides hear of
  // it, and the target, still active, drops the card from its list.
  card->SetActive(false);
  EXPECT_EQ(seen, (std::vector<std::string>{"card enter", "target enter", "card exit", "target exit"}));
  EXPECT_TRUE(b->touching().empty());
}

TEST(VisualChange, SettersThatChangeTheLookMarkTheScene) {
  auto scene = LoadUiScene(R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
    {"name":"Pic","components":[{"type":"Image"}]},{"name":"Label","components":[{"type":"Text","text":"a"}]}]}]})");
  auto* image = scene->FindPath("Canvas/Pic")->GetComponent<Image>();
  auto* text = scene->FindPath("Canvas/Label")->GetComponent<Text>();
  // Taking the mark also clears it. This result is thrown away so that whatever loading marked is
  // not blamed on the setters below.
  scene->TakeVisualChange();
  image->SetColor(image->color());
  text->SetText("a");
  EXPECT_FALSE(scene->TakeVisualChange()) << "setting the same value changes nothing";
  // Each entry has to set a value that differs from the current one, because setting an equal
  // value leaves no mark. A new setter that alters the look belongs in this list.
  const std::function<void()> changes[] = {
      [&] { image->SetAlpha(0.5f); }, [&] { image->SetSprite("image/x"); }, [&] { image->SetPreserveAspect(true); },
      [&] { text->SetText("b"); },    [&] { text->SetFontSize(40); },       [&] { text->SetAlignment(TextAnchor::MiddleCenter); },
      [&] { text->SetColor({1, 0, 0, 1}); }};
  for (size_t i = 0; i < std::size(changes); ++i) {
    changes[i]();
    // This call also resets the mark, so the next change is judged on its own.
    EXPECT_TRUE(scene->TakeVisualChange()) << "change " << i;
  }
}

TEST(Text, PreferredHeightGrowsWhenTheTextWraps) {
  auto scene = LoadUiScene(R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
    {"name":"Label","rect":{"size":[300,50]},"components":[{"type":"Text","fontSize":30}]}]}]})");
  auto* text = scene->FindPath("Canvas/Label")->GetComponent<Text>();
  text->SetText("事件");
  float one = text->PreferredHeight();
  // 26 full-width characters at size 30 need about 780 units, so a 300-unit box breaks them into
  // at least two lines.
  text->SetText("事件簿の謎を解くために、手がかりを一つずつ集めよう。");
  float many = text->PreferredHeight();
  EXPECT_GT(one, 0);
  // Measured against the height of one line rather than a fixed number, so the test does not
  // depend on the font's metrics.
  EXPECT_GE(many, one * 2);
}
