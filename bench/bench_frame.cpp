// What a drawn frame of the busiest screens costs, against a floor measured in the
// same run: the same frame's SDL calls (the same textures, clips, colours and
// blend modes) replayed on bare SDL with no scene, layout or cache in between.
// Each screen is reached by a few script lines, then its frames are drawn in full
// every tick (a still screen's steady frame, or each frame of an animation) and
// each is replayed at once. Counters: median and p99 of the engine's frame and of
// the floor's, in ms, and ratio = engine median / floor median.
//
// Start-up: a window, the scene and its first presented frame, against the floor's
// window + renderer creation and one cleared, presented frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GameComponents.h"
#include "core/GameScriptHooks.h"
#include "engine/core/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Resources.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/testing/ScriptRunner.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

const eng::ComponentRegistry& Registry() {
  static eng::ComponentRegistry registry;
  if (registry.Names().empty()) RegisterGameComponents(registry);
  return registry;
}

eng::AppConfig Config(const std::string& build, uint32_t seed, bool headless) {
  eng::AppConfig c;
  c.assetsDir = JIKENBO_ASSETS;
  c.build = build;
  c.dataDir = (std::filesystem::temp_directory_path() / ("jikenbo_bench_" + build)).string();
  std::filesystem::remove_all(c.dataDir);
  c.headless = headless;
  c.windowWidth = 750;
  c.windowHeight = 1334;
  c.seed = seed;
  return c;
}

bool RunScript(eng::Harness& h, const std::string& text) {
  eng::ScriptRunner runner(h, MakeGameScriptHooks(), "");
  if (!runner.Parse(text)) {
    std::fprintf(stderr, "bench script: %s\n", runner.parseError().c_str());
    return false;
  }
  if (runner.Run()) return true;
  std::fprintf(stderr, "bench script: %s\n", runner.failure().c_str());
  return false;
}

// The frame's calls again, straight to SDL.
void Replay(SDL_Renderer* r, const std::vector<eng::DrawOp>& ops) {
  for (const eng::DrawOp& op : ops) {
    if (op.kind == eng::DrawOp::Clear) {
      SDL_RenderSetClipRect(r, nullptr);
      SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
      SDL_RenderClear(r);
      continue;
    }
    SDL_Rect clip{op.clip[0], op.clip[1], op.clip[2], op.clip[3]};
    SDL_RenderSetClipRect(r, &clip);
    SDL_FRect dst{op.dst[0], op.dst[1], op.dst[2], op.dst[3]};
    SDL_BlendMode mode = op.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    switch (op.kind) {
      case eng::DrawOp::Fill:
        SDL_SetRenderDrawBlendMode(r, mode);
        SDL_SetRenderDrawColor(r, op.rgba[0], op.rgba[1], op.rgba[2], op.rgba[3]);
        SDL_RenderFillRectF(r, &dst);
        break;
      case eng::DrawOp::Quad: {
        SDL_Color c{op.rgba[0], op.rgba[1], op.rgba[2], op.rgba[3]};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = {{op.quad[i * 2], op.quad[i * 2 + 1]}, c, {0, 0}};
        const int indices[6] = {0, 1, 2, 2, 1, 3};
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(r, nullptr, v, 4, indices, 6);
        break;
      }
      case eng::DrawOp::Copy:
      case eng::DrawOp::CopyEx:
        SDL_SetTextureBlendMode(op.texture, mode);
        SDL_SetTextureColorMod(op.texture, op.rgba[0], op.rgba[1], op.rgba[2]);
        SDL_SetTextureAlphaMod(op.texture, op.rgba[3]);
        if (op.kind == eng::DrawOp::Copy) SDL_RenderCopyF(r, op.texture, nullptr, &dst);
        else SDL_RenderCopyExF(r, op.texture, nullptr, &dst, op.angle, nullptr, SDL_RendererFlip(op.flip));
        break;
      default:
        break;
    }
  }
  SDL_RenderSetClipRect(r, nullptr);
  SDL_RenderPresent(r);
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

struct Screen {
  const char* build;
  uint32_t seed;
  std::string reach;   // script lines that bring the screen up
  std::string frames;  // script lines whose every tick is a measured frame
};

// Draws and replays every tick of `frames`; fills the counters.
void MeasureScreen(benchmark::State& state, const Screen& screen) {
  eng::SetLogQuiet(true);
  eng::Harness h(Config(screen.build, screen.seed, true));
  if (!h.LoadScene(std::string("scenes/") + screen.build + ".json", Registry()) || !RunScript(h, screen.reach)) {
    state.SkipWithError("the screen could not be reached");
    return;
  }
  eng::Renderer& renderer = h.app().renderer();
  std::vector<eng::DrawOp> ops;
  std::vector<double> engine, floor;
  // Scripts run headless without drawing: the screen as it stands is drawn once
  // first, so a still screen's frames are steady ones.
  renderer.SetAutoDraw(false);
  renderer.Draw(h.app().scene());
  h.app().SetAfterTick([&] {
    renderer.RecordDraws(&ops);
    auto t = Clock::now();
    renderer.Draw(h.app().scene());
    engine.push_back(MsSince(t));
    renderer.RecordDraws(nullptr);
    t = Clock::now();
    Replay(renderer.sdl(), ops);
    floor.push_back(MsSince(t));
  });
  size_t rasters = h.app().resources().loadCount(), texts = renderer.text().DrawCount();
  for (auto _ : state) {
    engine.clear(), floor.clear();
    if (!RunScript(h, screen.frames)) {
      state.SkipWithError("the frames' script failed");
      break;
    }
  }
  h.app().SetAfterTick(nullptr);
  double median = Percentile(engine, 0.5), floorMedian = Percentile(floor, 0.5);
  state.counters["frames"] = double(engine.size());
  // Pictures rasterised and text blocks drawn while the frames ran (all iterations).
  state.counters["rasters"] = double(h.app().resources().loadCount() - rasters);
  state.counters["texts"] = double(renderer.text().DrawCount() - texts);
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = Percentile(engine, 0.99);
  state.counters["floor_ms"] = floorMedian;
  state.counters["floor_p99_ms"] = Percentile(floor, 0.99);
  state.counters["ratio"] = floorMedian > 0 ? median / floorMedian : 0;
}

const std::string kToCaseList =
    "until layer TopLayer 10\nwait 0.5\ntap Canvas/Layers/TopLayer/btn_list\nuntil layer StageSelectLayer 5\nwait 0.5\n";
const std::string kToFirstCase = kToCaseList +
    "tap Canvas/Layers/StageSelectLayer/ScrollView/Viewport/Content/0/Button\nuntil layer PlayLayer 5\n";
const std::string kToQuestion = kToFirstCase + "until dialog QuestionDialog 15\nwait 0.6\n";
const std::string kToCasePlay = kToQuestion + "tap Canvas/Dialogs/QuestionDialog/btn_close\nwait 1\n";
const std::string kEvidenceDrag = "drag Canvas/Layers/PlayToolLayer/Evidence/3";

// The qfd play-through script's lines before `stop`, without its shots.
std::string QfdScriptUpTo(const std::string& stop) {
  std::string out;
  SDL_RWops* file = SDL_RWFromFile(JIKENBO_SCRIPTS "/qfd.txt", "rb");
  if (!file) return out;
  std::string text(size_t(SDL_RWsize(file)), '\0');
  SDL_RWread(file, text.data(), 1, text.size());
  SDL_RWclose(file);
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? text.size() : end + 1;
    if (line.rfind(stop, 0) == 0) break;
    if (line.rfind("shot ", 0) != 0) out += line + "\n";
  }
  return out;
}

}  // namespace

static void Frame_Title(benchmark::State& s) { MeasureScreen(s, {"case", 7, "until layer TopLayer 10\nwait 1\n", "wait 0.5\n"}); }
static void Frame_CasePlay(benchmark::State& s) { MeasureScreen(s, {"case", 7, kToCasePlay, "wait 0.5\n"}); }
// From the tap on the case to the question: the picture's zoom and the title plate.
static void Frame_CaseZoom(benchmark::State& s) {
  MeasureScreen(s, {"case", 7, kToCaseList, "tap Canvas/Layers/StageSelectLayer/ScrollView/Viewport/Content/0/Button\nwait 1.5\n"});
}
static void Frame_QuestionDialog(benchmark::State& s) { MeasureScreen(s, {"case", 7, kToQuestion, "wait 0.5\n"}); }
static void Frame_ResultRect(benchmark::State& s) {
  MeasureScreen(s, {"case", 7, kToCasePlay + "tap-picture 450 432\nuntil layer ClearLayer 3\nwait 2.5\n", "wait 0.5\n"});
}
// The question typed out character by character after the how-to-play dialog.
static void Frame_QuizTyping(benchmark::State& s) {
  MeasureScreen(s, {"quiz", 3, kToCaseList +
                    "tap Canvas/Layers/StageSelectLayer/ScrollView/Viewport/Content/0/Button\nuntil layer QuizPlayLayer 5\n"
                    "until dialog TutorialDialog 3\nwait 0.6\n",
                    "tap Canvas/Dialogs/TutorialDialog/btn_close\nwait 2\n"});
}
// A photo of the evidence board dragged across the suspects (the dragged card moves every frame).
static void Frame_EvidenceDrag(benchmark::State& s) {
  // The fifth section of the first case is the board; the sections before it are
  // answered as the qfd script answers them.
  MeasureScreen(s, {"qfd", 3, QfdScriptUpTo(kEvidenceDrag), "drag Canvas/Layers/PlayToolLayer/Evidence/3 0 340 1\n"});
}
BENCHMARK(Frame_Title)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Frame_CasePlay)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Frame_CaseZoom)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Frame_QuestionDialog)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Frame_ResultRect)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Frame_QuizTyping)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Frame_EvidenceDrag)->Iterations(1)->Unit(benchmark::kMillisecond);

// A window (the video driver the environment gives: x11 under a display, else the
// dummy one), the case scene loaded and its first frame presented.
static void Startup_FirstFrame(benchmark::State& state) {
  eng::SetLogQuiet(true);
  std::vector<double> engine, floor;
  for (auto _ : state) {
    auto t = Clock::now();
    {
      auto h = std::make_unique<eng::Harness>(Config("case", 7, false));
      if (!h->app().rendererIfAny() || !h->LoadScene("scenes/case.json", Registry())) {
        state.SkipWithError("no window");
        return;
      }
      h->Step();
      engine.push_back(MsSince(t));
    }
    t = Clock::now();
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* w = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 750, 1334, 0);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (w && !r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (r) {
      SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
      SDL_RenderClear(r);
      SDL_RenderPresent(r);
    }
    floor.push_back(MsSince(t));
    if (r) SDL_DestroyRenderer(r);
    if (w) SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  double median = Percentile(engine, 0.5), floorMedian = Percentile(floor, 0.5);
  state.counters["median_ms"] = median;
  state.counters["floor_ms"] = floorMedian;
  state.counters["ratio"] = floorMedian > 0 ? median / floorMedian : 0;
}
BENCHMARK(Startup_FirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

// Frames that change a small part of the screen, drawn as the game draws them (only
// where the frame differs from the one shown), against the floor's full frame: the
// same frame's calls replayed in full on bare SDL. Ticks with nothing new to draw
// are not counted. damaged = the share of the target drawn again (median).
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace {

void MeasureChanges(benchmark::State& state, const Screen& screen, const char* pressPath = nullptr) {
  eng::SetLogQuiet(true);
  eng::Harness h(Config(screen.build, screen.seed, true));
  if (!h.LoadScene(std::string("scenes/") + screen.build + ".json", Registry()) || !RunScript(h, screen.reach)) {
    state.SkipWithError("the screen could not be reached");
    return;
  }
  eng::Renderer& renderer = h.app().renderer();
  std::vector<eng::DrawOp> ops;
  std::vector<double> engine, floor, damaged;
  renderer.SetAutoDraw(false);
  renderer.Draw(h.app().scene());
  const double targetArea = double(renderer.OutputSize().x * renderer.OutputSize().y);
  h.app().SetAfterTick([&] {
    renderer.RecordDraws(&ops);
    auto t = Clock::now();
    bool drew = renderer.DrawChanges(h.app().scene());
    double ms = MsSince(t);
    renderer.RecordDraws(nullptr);
    if (!drew) return;
    engine.push_back(ms);
    damaged.push_back(double(renderer.lastDrawnArea()) / targetArea);
    t = Clock::now();
    Replay(renderer.sdl(), ops);
    floor.push_back(MsSince(t));
  });
  eng::Vec2 press{0, 0};
  if (pressPath) {
    eng::GameObject* button = h.app().scene().FindPath(pressPath);
    eng::Canvas* canvas = h.app().scene().FindObjectOfType<eng::Canvas>();
    if (!button || !canvas) {
      state.SkipWithError("no button to press");
      return;
    }
    press = canvas->CanvasToScreen(button->rect().CanvasBounds().Center());
  }
  for (auto _ : state) {
    engine.clear(), floor.clear(), damaged.clear();
    if (pressPath) h.app().input().PointerDown(press);
    bool ok = RunScript(h, screen.frames);
    if (pressPath) {
      // Let go off the button: pressed and released, never clicked.
      h.app().input().PointerMove({1, 1});
      h.app().input().PointerUp({1, 1});
      RunScript(h, "wait 0.5\n");
    }
    if (!ok) {
      state.SkipWithError("the frames' script failed");
      break;
    }
  }
  h.app().SetAfterTick(nullptr);
  double median = Percentile(engine, 0.5), floorMedian = Percentile(floor, 0.5);
  state.counters["frames"] = double(engine.size());
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = Percentile(engine, 0.99);
  state.counters["floor_ms"] = floorMedian;
  state.counters["damaged"] = Percentile(damaged, 0.5);
  state.counters["ratio"] = floorMedian > 0 ? median / floorMedian : 0;
}

}  // namespace

// A button on case play held down (it shrinks, then stays pressed).
static void Changes_PressedButton(benchmark::State& s) {
  MeasureChanges(s, {"case", 7, kToCasePlay, "wait 0.4\n"}, "Canvas/Layers/PlayLayer/btn_hint");
}
// The quiz question typed out character by character.
static void Changes_QuizTyping(benchmark::State& s) {
  MeasureChanges(s, {"quiz", 3, kToCaseList +
                     "tap Canvas/Layers/StageSelectLayer/ScrollView/Viewport/Content/0/Button\nuntil layer QuizPlayLayer 5\n"
                     "until dialog TutorialDialog 3\nwait 0.6\n",
                     "tap Canvas/Dialogs/TutorialDialog/btn_close\nwait 2\n"});
}
// The evidence board left alone: the pointing hand fades in and moves.
static void Changes_PointingHand(benchmark::State& s) {
  MeasureChanges(s, {"qfd", 3, QfdScriptUpTo(kEvidenceDrag), "wait 6\n"});
}
// A photo of the evidence board dragged across the suspects.
static void Changes_EvidenceDrag(benchmark::State& s) {
  MeasureChanges(s, {"qfd", 3, QfdScriptUpTo(kEvidenceDrag), "drag Canvas/Layers/PlayToolLayer/Evidence/3 0 340 1\n"});
}
BENCHMARK(Changes_PressedButton)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Changes_QuizTyping)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Changes_PointingHand)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Changes_EvidenceDrag)->Iterations(1)->Unit(benchmark::kMillisecond);
