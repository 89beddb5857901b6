// Frames drawn only where they changed must be the very pixels a full draw gives.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/render/Damage.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/UiTestScene.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Canvas 750x1334: canvas (x, y) is target pixel (375 + x, 667 - y).
const char* kScene = R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
  {"name":"Bg","rect":{"fill":true},"components":[{"type":"Image","color":"#101830"}]},
  {"name":"Button","rect":{"pos":[0,300],"size":[300,120]},"components":[{"type":"Image","sprite":"image/button"}]},
  {"name":"Mover","rect":{"pos":[-250,0],"size":[80,80]},"components":[{"type":"Image","color":"#FF3300"}]},
  {"name":"Gone","rect":{"pos":[250,0],"size":[80,80]},"components":[{"type":"Image","color":"#33FF00"}]},
  {"name":"Group","rect":{"pos":[0,-150],"size":[200,100]},"components":[{"type":"CanvasGroup","alpha":0.8}],
   "children":[{"name":"White","rect":{"fill":true},"components":[{"type":"Image","color":"#FFFFFF"}]}]},
  {"name":"Label","rect":{"pos":[0,500],"size":[700,100]},
   "components":[{"type":"Text","text":"事件簿","fontSize":40,"alignment":"MiddleCenter","color":"#F4EAD5"}]},
  {"name":"Window","rect":{"pos":[0,-400],"size":[200,100]},"components":[{"type":"Mask","showMaskGraphic":false},{"type":"Image"}],
   "children":[{"name":"Inside","rect":{"size":[120,60]},"components":[{"type":"Image","color":"#00CCFF"}]}]},
  {"name":"Photo","rect":{"pos":[200,-550],"size":[170,90]},"components":[{"type":"Image","sprite":"image/photo"}]},
  {"name":"Turned","rect":{"pos":[-200,-550],"size":[160,80],"rotation":30},"components":[{"type":"Image","sprite":"image/button"}]}
]}]})";

// A small photo with a pattern a stretch shows: drawn at another size it is resampled.
void WritePhoto(const fs::path& file) {
  // At 37x23 the picture matches no size in the scene; its 170x90 rectangle forces a stretch.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      // Rows are pitch bytes apart, which may be more than width times 4, so the row offset must
      // use pitch.
      Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
      // Red rises to 36 * 7 = 252 and blue to 22 * 11 = 242, so neither wraps. Green flips between
      // 0 and 255 from pixel to pixel, which makes a resampling that starts at a different place
      // show up.
      p[0] = Uint8(x * 7), p[1] = Uint8((x + y) % 2 * 255), p[2] = Uint8(y * 11), p[3] = 255;
    }
  IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
}

struct Assets {
  // The process id keeps test processes running at once from sharing a folder, which each of them
  // deletes when it ends.
  fs::path root = fs::path(testing::TempDir()) / ("partial_draw_assets_" + std::to_string(getpid()));
  Assets() {
    fs::create_directories(root / "image");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before a renderer opens it.
    std::ofstream(root / "image/button.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="120">)"
                                                R"(<rect x="4" y="4" width="292" height="112" rx="30" fill="#e0a030"/>)"
                                                R"(<circle cx="150" cy="60" r="40" fill="#803010" opacity="0.6"/></svg>)";
    WritePhoto(root / "image/photo.png");
  }
  ~Assets() { fs::remove_all(root); }
};

// One scene drawn by its own renderer.
struct Screen {
  // The renderer comes first because the resources are built on its SDL renderer. Members go in
  // reverse order, so scene and resources are gone before it.
  std::unique_ptr<Renderer> renderer = Renderer::OpenHeadless(750, 1334);
  Resources res;
  std::unique_ptr<Scene> scene = LoadUiScene(kScene);
  explicit Screen(const Assets& a) : res(a.root.string(), renderer->sdl()) { renderer->SetResources(&res); }
  // The path starts below Canvas and must name an object of the scene, as the result is
  // dereferenced at once.
  GameObject& At(const char* path) { return *scene->FindPath(std::string("Canvas/") + path); }
};

}  // namespace

// Two copies of a scene take the same changes: one draws only what changed, the other
// draws everything; every frame they must be the same picture.
TEST(PartialDraw, EachFrameEqualsAFullDraw) {
  Assets assets;
  Screen partial(assets), full(assets);
  // The reference screen: it takes the same steps but never draws in part.
  full.renderer->SetPartialDraws(false);
  struct Step {
    const char* what;
    std::function<void(Screen&)> change;
  };
  // Steps build on each other, so their order matters: each starts from the scene that the ones
  // before it left.
  const Step steps[] = {
      {"a button pressed (a picture shrinking)", [](Screen& s) { s.At("Button").rect().SetLocalScale({0.92f, 0.92f, 1}); }},
      {"the button let go", [](Screen& s) { s.At("Button").rect().SetLocalScale({1, 1, 1}); }},
      {"a box moved", [](Screen& s) { s.At("Mover").rect().SetAnchoredPosition({-180, 40}); }},
      {"a box switched off", [](Screen& s) { s.At("Gone").SetActive(false); }},
      {"a group faded", [](Screen& s) { s.At("Group").GetComponent<CanvasGroup>()->SetAlpha(0.3f); }},
      {"a text changed", [](Screen& s) { s.At("Label").GetComponent<Text>()->SetText("事件簿 jikenbo"); }},
      {"a second line typed (the block moves up)", [](Screen& s) { s.At("Label").GetComponent<Text>()->SetText("事件簿 jikenbo\n事件"); }},
      {"a character typed on the last line", [](Screen& s) { s.At("Label").GetComponent<Text>()->SetText("事件簿 jikenbo\n事件簿"); }},
      {"a box under a mask moved half out", [](Screen& s) { s.At("Window/Inside").rect().SetAnchoredPosition({90, 30}); }},
      {"a box moved across a turned picture", [](Screen& s) { s.At("Mover").rect().SetAnchoredPosition({-200, -520}); }},
      {"a box moved across a stretched photo", [](Screen& s) { s.At("Mover").rect().SetAnchoredPosition({230, -520}); }},
      {"a box grown over all of the stretched photo but a strip",
       [](Screen& s) {
         // The photo spans canvas x 115 to 285. The box, 120 wide round 230, spans 170 to 290 and
         // is taller than the photo, so a strip 55 wide stays visible on the left.
         s.At("Mover").rect().SetSize({120, 120});
         s.At("Mover").rect().SetAnchoredPosition({230, -550});
       }},
      {"the turned picture turned further", [](Screen& s) { s.At("Turned").rect().SetRotation(45); }},
  };
  // Both begin with a whole frame, which gives DrawChanges something to compare the first step
  // with.
  partial.renderer->Draw(*partial.scene);
  full.renderer->Draw(*full.scene);
  const long long whole = 750LL * 1334;
  for (const Step& step : steps) {
    step.change(partial);
    step.change(full);
    // The change, then the draws that follow it until the screen is still (a picture
    // shown from a stand-in while it moved is shown exactly once it stops).
    bool drewPartly = false;
    // Four frames at most; the loop ends early once a draw finds nothing changed. The full screen
    // is drawn before that check, so both have drawn the same number of frames.
    for (int frame = 0; frame < 4; ++frame) {
      bool drew = partial.renderer->DrawChanges(*partial.scene);
      full.renderer->Draw(*full.scene);
      if (!drew) break;
      // One frame smaller than the whole target is enough. If all were drawn in full, the
      // comparison would hold without testing partial drawing.
      drewPartly = drewPartly || partial.renderer->lastDrawnArea() < whole;
      ASSERT_TRUE(partial.renderer->ReadTarget() == full.renderer->ReadTarget()) << step.what << ", frame " << frame;
    }
    EXPECT_TRUE(drewPartly) << step.what << ": drawn in full, so nothing was checked";
  }
}

TEST(PartialDraw, APictureAtANewSizeThatPushesOutASizeTheFrameDoesNotDrawIsDrawnOnlyWhereItChanged) {
  Assets assets;
  Screen s(assets);
  s.res.BeginFrame();  // frames counted, as the game counts them
  s.renderer->Draw(*s.scene);
  // The button's picture at more sizes, drawn nowhere now: with the one on screen,
  // as many as a picture keeps.
  for (int i = 0; i < Resources::kSizesPerPicture - 1; ++i) {
    // Each size is asked for in a counted frame of its own, so by the time the next picture is
    // drawn these belong to earlier frames.
    s.res.BeginFrame();
    // Widths 100, 110, 120 and so on at height 40, none of them the Button's 300x120.
    ASSERT_NE(s.res.Texture("image/button", {100.0f + 10 * float(i), 40}), nullptr);
  }
  s.res.BeginFrame();
  s.At("Gone").GetComponent<Image>()->SetSprite("image/button");  // one size more: an unseen one goes
  ASSERT_TRUE(s.renderer->DrawChanges(*s.scene));
  // A tenth of the target is 100050 pixels. The box that changed is 80x80, 6400 pixels, so a
  // partial draw stays far below the limit and a full one, 1000500, far above it.
  EXPECT_LT(s.renderer->lastDrawnArea(), 750LL * 1334 / 10) << "not listed again and drawn in full";
}

TEST(PartialDraw, NothingChangedDrawsNothing) {
  Assets assets;
  Screen s(assets);
  s.renderer->Draw(*s.scene);
  uint64_t draws = s.renderer->drawCount();
  s.At("Mover").rect().SetAnchoredPosition({-250, 0});  // where it already is
  // Marks the scene as changed even though nothing moved, so the renderer has to compare the draw
  // calls and find them equal before it can decline to draw.
  s.scene->MarkVisualChange();
  EXPECT_FALSE(s.renderer->DrawIfNeeded(*s.scene));
  EXPECT_EQ(s.renderer->drawCount(), draws);
}

namespace {

// Makes a solid rectangle in a target of 100x100. An alpha below 255 turns blending on, which
// makes the fill see-through and no cover for what lies under it; clipW narrows the clip without
// changing the shape.
DrawOp Fill(float x, float y, float w, float h, uint8_t alpha = 255, int clipW = 100) {
  DrawOp op;
  op.kind = DrawOp::Fill;
  op.dst[0] = x, op.dst[1] = y, op.dst[2] = w, op.dst[3] = h;
  op.rgba[3] = alpha;
  op.blend = alpha != 255;
  op.clip[2] = clipW, op.clip[3] = 100;
  return op;
}

}  // namespace

// Damage compares the calls shown with the next ones and gives the rectangles to draw again, one
// pixel larger on each side. For b, 50 to 60 becomes 49 to 61. A moved call covers its old and new
// place: 50 to 60 and 52 to 62 become 49 to 63. At the target's edge the margin is cut, so a grown
// box at 0 starts at 0.
TEST(PartialDraw, DamageIsTheAreaOfTheCallsThatDiffer) {
  const DrawOp a = Fill(0, 0, 10, 10), b = Fill(50, 50, 10, 10), c = Fill(80, 0, 10, 10), d = Fill(20, 80, 5, 5);
  struct Case {
    const char* what;
    std::vector<DrawOp> shown, next;
    std::vector<PixelRect> expected;
  };
  const Case cases[] = {
      {"the same calls", {a, b, c}, {a, b, c}, {}},
      {"one call inserted between two", {a, c}, {a, b, c}, {{49, 49, 61, 61}}},
      {"one call gone", {a, b, c}, {a, c}, {{49, 49, 61, 61}}},
      {"one call moved", {a, b, c}, {a, Fill(52, 50, 10, 10), c}, {{49, 49, 63, 61}}},
      {"two calls swapped in order: the one that moved ahead is drawn again", {a, b, c}, {a, c, b}, {{49, 49, 61, 61}}},
      {"changes at both ends", {a, b, c, d}, {Fill(0, 0, 10, 11), b, c, Fill(20, 80, 5, 6)},
       {{0, 0, 11, 12}, {19, 79, 26, 87}}},
  };
  for (const Case& c : cases) {
    std::vector<PixelRect> out;
    ASSERT_TRUE(Damage(c.shown, c.next, out)) << c.what;
    // The order of the rectangles is not part of what is checked, so both lists are sorted by
    // their corner first.
    auto sorted = [](std::vector<PixelRect> v) {
      std::sort(v.begin(), v.end(), [](auto& p, auto& q) { return std::tie(p.x0, p.y0) < std::tie(q.x0, q.y0); });
      return v;
    };
    EXPECT_EQ(sorted(out), sorted(c.expected)) << c.what;
  }
  std::vector<DrawOp> many, moved;
  // Each fill moves down by one pixel, so none of the 40 calls has an equal in the other list.
  for (int i = 0; i < 40; ++i) many.push_back(Fill(float(i), 0, 1, 1)), moved.push_back(Fill(float(i), 1, 1, 1));
  std::vector<PixelRect> out;
  // False means there is no usable list of rectangles; the limits passed here are small enough for
  // 40 differences to exceed them.
  EXPECT_FALSE(Damage(many, moved, out, 4, 16)) << "past the edits worth comparing, the frame is drawn in full";
}

// FirstVisibleOp gives the index of the last call that hides the whole area, and drawing can start
// there. In the first row the cover is call 2, so the clear and the small fill before it are
// skipped while call 3 is still drawn. Without such a cover the answer is 0, the clear.
TEST(PartialDraw, CallsUnderAnOpaqueCoverAreSkipped) {
  DrawOp clear;
  clear.kind = DrawOp::Clear;
  // A clear has no rectangle set here; its clip tells how far it reaches.
  clear.clip[2] = clear.clip[3] = 100;
  const PixelRect all{0, 0, 100, 100};
  struct Case {
    const char* what;
    std::vector<DrawOp> ops;
    size_t first;
  };
  // A cover must be opaque and reach every pixel of the area after clipping: a height of 99 leaves
  // one row open, and a clip of 60 leaves 40 columns.
  const Case cases[] = {
      {"an opaque fill over everything", {clear, Fill(0, 0, 50, 50), Fill(0, 0, 100, 100), Fill(5, 5, 5, 5)}, 2},
      {"the last of two covers", {clear, Fill(0, 0, 100, 100), Fill(0, 0, 100, 100)}, 2},
      {"a see-through fill hides nothing", {clear, Fill(0, 0, 100, 100, 200)}, 0},
      {"an opaque fill short of the area", {clear, Fill(0, 0, 100, 99)}, 0},
      {"an opaque fill clipped short of the area", {clear, Fill(0, 0, 100, 100, 255, 60)}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstVisibleOp(c.ops, all), c.first) << c.what;
}

// UncoveredPart cuts the call's shape, with its margin, to the area and then takes away what later
// opaque calls hide. The answer is a single rectangle, so a cover shortens it from a side but
// cannot cut a hole.
TEST(PartialDraw, ACallIsDrawnOnlyWhereNoLaterOpaqueOneCoversIt) {
  const PixelRect all{0, 0, 100, 100};
  struct Case {
    const char* what;
    std::vector<DrawOp> ops;  // where is ops[0] drawn?
    PixelRect area;
    // An empty rectangle means that the call need not be drawn at all.
    PixelRect drawn;  // a pixel of margin round its shape
  };
  // Second row: the fill spans x 10 to 70, with its margin 9 to 71. The cover ends at 60, which
  // leaves 60 to 71. In the fourth, a cover from 40 to 60 would leave two pieces, so all of it is
  // kept. With two covers, the first leaves y 30 to 51 of 9 to 51, and the second hides that.
  const Case cases[] = {
      {"under a later opaque fill: nowhere", {Fill(10, 10, 20, 20), Fill(0, 0, 60, 60)}, all, {}},
      {"reaching out from under it: the strip beside", {Fill(10, 10, 60, 20), Fill(0, 0, 60, 60)}, all, {60, 9, 71, 31}},
      {"reaching out below it: the strip below", {Fill(10, 10, 20, 70), Fill(0, 0, 60, 60)}, all, {9, 60, 31, 81}},
      {"out on both sides: all of it", {Fill(0, 10, 100, 20), Fill(40, 0, 20, 60)}, all, {0, 9, 100, 31}},
      {"under a see-through one: all of it", {Fill(10, 10, 20, 20), Fill(0, 0, 60, 60, 200)}, all, {9, 9, 31, 31}},
      {"only the part in the area counts", {Fill(10, 10, 60, 20), Fill(0, 0, 60, 60)}, {0, 0, 40, 40}, {}},
      {"outside the area altogether", {Fill(80, 80, 10, 10)}, {0, 0, 40, 40}, {}},
      {"two covers, each leaving what the other covers", {Fill(10, 10, 40, 40), Fill(0, 0, 100, 30), Fill(0, 25, 100, 75)}, all, {}},
      {"nothing over it: all of it", {Fill(10, 10, 20, 20), Fill(50, 50, 20, 20)}, all, {9, 9, 31, 31}},
  };
  // Index 0 asks about the first call, so the others in the row all come later and can cover it.
  for (const Case& c : cases) EXPECT_EQ(UncoveredPart(c.ops, 0, c.area), c.drawn) << c.what;
}
