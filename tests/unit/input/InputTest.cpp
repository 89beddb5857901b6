#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/UiTestScene.h"

using namespace eng;

namespace {

std::vector<std::string> g_events;

// Writes "<object> <event>" for every pointer event it gets.
class Recorder : public Component, public IPointerHandler {
 public:
  void Log(const char* what) { g_events.push_back(gameObject().name() + " " + what); }
  void OnPointerEnter(const PointerEvent&) override { Log("enter"); }
  void OnPointerExit(const PointerEvent&) override { Log("exit"); }
  void OnPointerDown(const PointerEvent&) override { Log("down"); }
  void OnPointerUp(const PointerEvent&) override { Log("up"); }
  void OnPointerClick(const PointerEvent&) override { Log("click"); }
};

void WithRecorder(ComponentRegistry& r) { r.Register<Recorder>("Recorder"); }

// Canvas at the reference size in a 375x667 window (half scale): canvas (x, y) is
// screen (187.5 + x/2, 333.5 + y/2).
struct Fixture {
  std::unique_ptr<Scene> scene;
  Input input;
  explicit Fixture(const std::string& children) {
    scene = LoadUiScene(R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[)" + children + "]}]}",
                        WithRecorder);
    Input::FindCanvas(*scene)->SetScreenSize({375, 667});
    g_events.clear();
  }
  Vec2 Screen(Vec2 canvas) { return Input::FindCanvas(*scene)->CanvasToScreen(canvas); }
  void Move(Vec2 c) { input.PointerMove(Screen(c)); input.Dispatch(*scene); }
  void Down(Vec2 c) { input.PointerDown(Screen(c)); input.Dispatch(*scene); }
  void Up(Vec2 c) { input.PointerUp(Screen(c)); input.Dispatch(*scene); }
  std::string HitName(Vec2 c) {
    GameObject* hit = Input::Raycast(*scene, c);
    return hit ? hit->name() : "-";
  }
};

using Events = std::vector<std::string>;

}  // namespace

TEST(Raycast, FindsTheTopmostTargetThatTakesTheRay) {
  Fixture f(R"(
    {"name":"Back","rect":{"size":[600,600]},"components":[{"type":"Image"}]},
    {"name":"Front","rect":{"pos":[100,0],"size":[200,200]},"components":[{"type":"Image"}]},
    {"name":"Hidden","active":false,"rect":{"size":[100,100]},"components":[{"type":"Image"}]},
    {"name":"Label","rect":{"pos":[-200,0],"size":[100,100]},"components":[{"type":"Text","text":"x"}]},
    {"name":"Glass","rect":{"pos":[0,200],"size":[100,100]},"components":[{"type":"Image","raycastTarget":false}]},
    {"name":"Passing","rect":{"pos":[-200,200],"size":[100,100]},
     "components":[{"type":"CanvasGroup","blocksRaycasts":false}],
     "children":[{"name":"InPassing","rect":{"size":[100,100]},"components":[{"type":"Image"}]}]},
    {"name":"Clip","rect":{"pos":[0,-200],"size":[100,100]},"components":[{"type":"Mask"}],
     "children":[{"name":"Wide","rect":{"size":[400,100]},"components":[{"type":"Image"}]}]}
  )");
  struct Case { Vec2 point; const char* expected; };
  const Case cases[] = {
      {{100, 0}, "Front"},       // the later sibling is drawn on top, so it wins
      {{-50, 0}, "Back"},        // an inactive object (Hidden) takes nothing
      {{-200, 0}, "Back"},       // texts are not targets by default
      {{0, 200}, "Back"},        // nor an image with raycastTarget off
      {{-200, 200}, "Back"},     // a group that does not block lets the ray through
      {{0, -200}, "Wide"},       // inside the mask
      {{150, -200}, "Back"},     // a child outside its mask is cut away
      {{0, 400}, "-"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(f.HitName(c.point), c.expected) << "at " << c.point.x << "," << c.point.y;
}

TEST(Raycast, HitsARotatedAndScaledRectWhereItIsDrawn) {
  Fixture f(R"({"name":"Bar","rect":{"size":[300,20],"rotation":90,"scale":[2,1,1]},"components":[{"type":"Image"}]})");
  EXPECT_EQ(f.HitName({0, 280}), "Bar");  // 600 long once scaled, standing upright
  EXPECT_EQ(f.HitName({100, 0}), "-");
}

TEST(Input, AClickNeedsDownAndUpOnTheSameControl) {
  Fixture f(R"(
    {"name":"A","rect":{"pos":[-150,0],"size":[200,200]},"components":[{"type":"Image"},{"type":"Recorder"}]},
    {"name":"B","rect":{"pos":[150,0],"size":[200,200]},"components":[{"type":"Image"},{"type":"Recorder"}]})");
  f.Down({-150, 0});
  f.Up({-140, 10});
  EXPECT_EQ(g_events, (Events{"A enter", "A down", "A up", "A click"}));

  g_events.clear();
  f.Down({-150, 0});
  f.Move({150, 0});
  f.Up({150, 0});  // pressed on A, let go over B: no click anywhere
  EXPECT_EQ(g_events, (Events{"A down", "A exit", "B enter", "A up"}));

  g_events.clear();
  f.Up({150, 0});  // a release without a press does nothing
  EXPECT_TRUE(g_events.empty());
}

TEST(Input, AControlThatSlidesFromUnderAStillFingerStillTakesTheTap) {
  Fixture f(R"(
    {"name":"Dialog","rect":{"pos":[0,-300],"size":[400,400]},"components":[{"type":"Image"}],
     "children":[{"name":"Ok","rect":{"size":[200,100]},"components":[{"type":"Image"},{"type":"Recorder"}]}]},
    {"name":"Cover","active":false,"rect":{"size":[750,1334]},"components":[{"type":"Image"},{"type":"Recorder"}]})");
  GameObject* dialog = f.scene->FindPath("Canvas/Dialog");
  // A dialog sliding in: pressed where Ok was, released after it moved on.
  f.Down({0, -300});
  dialog->rect().SetAnchoredPosition({0, -150});
  f.Up({0, -300});
  EXPECT_EQ(g_events, (Events{"Ok enter", "Ok down", "Ok exit", "Ok up", "Ok click"}));

  g_events.clear();  // the finger moved away: no tap
  dialog->rect().SetAnchoredPosition({0, 0});
  f.Down({0, 0});
  dialog->rect().SetAnchoredPosition({0, 40});
  f.Up({0, -60});
  EXPECT_EQ(g_events, (Events{"Ok enter", "Ok down", "Ok exit", "Ok up"}));

  g_events.clear();  // covered meanwhile: the cover keeps it
  dialog->rect().SetAnchoredPosition({0, 0});
  f.Down({0, 0});
  dialog->rect().SetAnchoredPosition({0, 20});
  f.scene->FindPath("Canvas/Cover")->SetActive(true);
  f.Up({0, 0});
  EXPECT_EQ(g_events, (Events{"Ok enter", "Ok down", "Ok exit", "Cover enter", "Ok up"}));
}

TEST(Input, EventsGoToTheNearestAncestorWithAHandler) {
  Fixture f(R"({"name":"Btn","rect":{"size":[300,100]},"components":[{"type":"Image"},{"type":"Button"},{"type":"Recorder"}],
    "children":[{"name":"Icon","rect":{"size":[50,50]},"components":[{"type":"Image"}]}]})");
  int clicks = 0;
  f.scene->FindPath("Canvas/Btn")->GetComponent<Button>()->AddOnClick([&] { ++clicks; });
  f.Down({0, 0});  // on the icon
  f.Up({0, 0});
  EXPECT_EQ(clicks, 1);  // every handler of the object gets the event
  EXPECT_EQ(g_events, (Events{"Btn enter", "Btn down", "Btn up", "Btn click"}));
}

TEST(Input, ANonInteractableGroupSwallowsTapsWithoutLettingThemThrough) {
  Fixture f(R"(
    {"name":"Below","rect":{"size":[400,400]},"components":[{"type":"Image"},{"type":"Recorder"}]},
    {"name":"Dialog","rect":{"size":[200,200]},"components":[{"type":"CanvasGroup","interactable":false}],
     "children":[{"name":"Ok","rect":{"size":[200,200]},"components":[{"type":"Image"},{"type":"Recorder"}]}]})");
  f.Down({0, 0});
  f.Up({0, 0});
  EXPECT_TRUE(g_events.empty());
  f.scene->FindPath("Canvas/Dialog")->GetComponent<CanvasGroup>()->SetInteractable(true);
  f.Down({0, 0});
  f.Up({0, 0});
  EXPECT_EQ(g_events, (Events{"Ok enter", "Ok down", "Ok up", "Ok click"}));
}

TEST(Input, ADragThatStartsOnAButtonMovesTheScrollViewAndCancelsTheClick) {
  // A 400-high viewport (y -200..200) over 1000 units of content; the item sits at
  // y -100..0 when scrolled to the top.
  Fixture f(R"({"name":"Scroll","rect":{"size":[600,400]},
    "components":[{"type":"Image"},{"type":"Mask"},{"type":"ScrollRect","content":"Canvas/Scroll/Content"}],
    "children":[{"name":"Content","rect":{"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"size":[0,1000]},
      "children":[{"name":"Item","rect":{"anchorMin":[0.5,1],"anchorMax":[0.5,1],"pivot":[0.5,1],"pos":[0,-200],"size":[500,100]},
                   "components":[{"type":"Image"},{"type":"Button"},{"type":"Recorder"}]}]}]})");
  auto* scroll = f.scene->FindPath("Canvas/Scroll")->GetComponent<ScrollRect>();
  int clicks = 0;
  f.scene->FindPath("Canvas/Scroll/Content/Item")->GetComponent<Button>()->AddOnClick([&] { ++clicks; });
  auto presses = [] {
    Events out;
    for (auto& e : g_events)
      if (e.find("enter") == std::string::npos && e.find("exit") == std::string::npos) out.push_back(e);
    return out;
  };

  f.Down({0, -50});
  f.Move({0, -44});  // under the drag threshold: still a press on the item
  EXPECT_FALSE(f.input.dragging());
  EXPECT_FLOAT_EQ(scroll->scrollOffset(), 0);
  f.Move({0, 50});
  EXPECT_TRUE(f.input.dragging());
  EXPECT_FLOAT_EQ(scroll->scrollOffset(), 100);  // the content follows the pointer from the press
  f.Move({0, 30});
  f.Up({0, 30});
  EXPECT_FLOAT_EQ(scroll->scrollOffset(), 80);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(presses(), (Events{"Item down", "Item up"}));  // let go when the drag began

  f.Down({0, 30});  // the item moved up with the content
  f.Up({0, 32});
  EXPECT_EQ(clicks, 1);
}

TEST(Input, PollingStateLastsOneFrame) {
  Fixture f(R"({"name":"A","rect":{"size":[100,100]},"components":[{"type":"Image"}]})");
  f.input.PointerDown(f.Screen({0, 0}));
  f.input.Dispatch(*f.scene);
  EXPECT_TRUE(f.input.GetMouseButtonDown());
  EXPECT_TRUE(f.input.GetMouseButton());
  f.input.Dispatch(*f.scene);
  EXPECT_FALSE(f.input.GetMouseButtonDown());
  EXPECT_TRUE(f.input.GetMouseButton());
  f.input.PointerUp(f.Screen({10, 0}));
  f.input.Dispatch(*f.scene);
  EXPECT_TRUE(f.input.GetMouseButtonUp());
  EXPECT_FALSE(f.input.GetMouseButton());
  EXPECT_EQ(f.input.mousePosition(), f.Screen({10, 0}));
  // A tap queued within one frame (the script runner) shows both edges in that frame.
  f.input.PointerDown(f.Screen({0, 0}));
  f.input.PointerUp(f.Screen({0, 0}));
  f.input.Dispatch(*f.scene);
  EXPECT_TRUE(f.input.GetMouseButtonDown());
  EXPECT_TRUE(f.input.GetMouseButtonUp());
}

TEST(Input, ForgetsAPressedObjectThatIsDestroyed) {
  Fixture f(R"({"name":"A","rect":{"size":[100,100]},"components":[{"type":"Image"},{"type":"Recorder"}]})");
  f.Down({0, 0});
  f.scene->Destroy(f.scene->FindPath("Canvas/A"));
  f.scene->EndFrame();
  EXPECT_EQ(f.input.pressed(), nullptr);
  EXPECT_EQ(f.input.hovered(), nullptr);
  f.Up({0, 0});
  EXPECT_EQ(g_events, (Events{"A enter", "A down"}));
}
