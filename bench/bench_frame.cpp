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
#include <thread>
#include <vector>

#include "core/GameComponents.h"
#include "core/GameScriptHooks.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/DrawContext.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "engine/render/TextRasterizer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/testing/ScriptRunner.h"
#include "engine/ui/Canvas.h"
#include "modes/quiz/QuizPlayLayer.h"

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

// Full: every tick drawn in full. Changes: drawn as the game draws, only where the
// frame differs from the one shown; `damaged` is the median share of the target
// drawn again. Either way a tick the game does not draw (nothing new, or a frame
// held while a new screen's pictures are made on the workers) is not counted.
enum class Drawn { Full, Changes };

// Draws and replays every tick of `frames`; fills the counters. With `pressPath`,
// that control is held down while the frames run and let go off it after.
void MeasureFrames(benchmark::State& state, const Screen& screen, Drawn drawn, const char* pressPath = nullptr) {
  eng::SetLogQuiet(true);
  eng::Harness h(Config(screen.build, screen.seed, true));
  // The rasters a window of this size keeps, not the headless default.
  h.app().resources().SetByteBudget(eng::Resources::ScreensBudget(h.app().renderer().OutputSize()));
  if (!h.LoadScene(std::string("scenes/") + screen.build + ".json", Registry()) || !RunScript(h, screen.reach)) {
    state.SkipWithError("the screen could not be reached");
    return;
  }
  eng::Renderer& renderer = h.app().renderer();
  std::vector<eng::DrawOp> ops;
  std::vector<double> engine, floor, damaged;
  // Scripts run headless without drawing: the screen as it stands is drawn once
  // first, so a still screen's frames are steady ones.
  renderer.SetAutoDraw(false);
  renderer.SetPartialDraws(drawn == Drawn::Changes);
  renderer.Draw(h.app().scene());
  const double targetArea = double(renderer.OutputSize().x * renderer.OutputSize().y);
  h.app().SetAfterTick([&] {
    renderer.RecordDraws(&ops);
    auto tick = Clock::now();
    bool drew = renderer.DrawChanges(h.app().scene());
    double ms = MsSince(tick);
    renderer.RecordDraws(nullptr);
    if (drew) {
      engine.push_back(ms);
      damaged.push_back(double(renderer.lastDrawnArea()) / targetArea);
      auto t = Clock::now();
      Replay(renderer.sdl(), ops);
      floor.push_back(MsSince(t));
    }
    // Ticks come at the game's pace, a sixtieth of a second apart, as in a window:
    // the pictures' workers have the rest of each tick.
    std::this_thread::sleep_until(tick + std::chrono::microseconds(16667));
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
  size_t rasters = h.app().resources().loadCount(), texts = renderer.text().DrawCount();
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
  // Pictures rasterised and text blocks drawn while the frames ran (all iterations).
  state.counters["rasters"] = double(h.app().resources().loadCount() - rasters);
  state.counters["texts"] = double(renderer.text().DrawCount() - texts);
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = Percentile(engine, 0.99);
  state.counters["floor_ms"] = floorMedian;
  state.counters["floor_p99_ms"] = Percentile(floor, 0.99);
  state.counters["ratio"] = floorMedian > 0 ? median / floorMedian : 0;
  // How far the slow frames stand above the usual one, here and in the floor's
  // replay of the same calls (a zoom's frames grow with the pixels it scales).
  state.counters["spread"] = median > 0 ? Percentile(engine, 0.99) / median : 0;
  state.counters["floor_spread"] = floorMedian > 0 ? Percentile(floor, 0.99) / floorMedian : 0;
  if (drawn == Drawn::Changes) state.counters["damaged"] = Percentile(damaged, 0.5);
}

void MeasureScreen(benchmark::State& state, const Screen& screen) { MeasureFrames(state, screen, Drawn::Full); }
void MeasureChanges(benchmark::State& state, const Screen& screen, const char* pressPath = nullptr) {
  MeasureFrames(state, screen, Drawn::Changes, pressPath);
}

const std::string kToCaseList =
    "until layer TopLayer 10\nwait 0.5\ntap Canvas/Layers/TopLayer/btn_list\nuntil layer StageSelectLayer 5\nwait 0.5\n";
const std::string kToFirstCase = kToCaseList +
    "tap Canvas/Layers/StageSelectLayer/ScrollView/Viewport/Content/0/Button\nuntil layer PlayLayer 5\n";
const std::string kToQuestion = kToFirstCase + "until dialog QuestionDialog 15\nwait 0.6\n";
const std::string kToCasePlay = kToQuestion + "tap Canvas/Dialogs/QuestionDialog/btn_close\nwait 1\n";
const std::string kEvidenceDrag = "drag Canvas/Layers/PlayToolLayer/Evidence/3";
// The fifth section of the qfd build's first case is the evidence board: the sections
// before it are answered as the qfd script answers them, then a photo is dragged.
const std::string kDragEvidenceFrames = kEvidenceDrag + " 0 340 1\n";
// The quiz's first question, its how-to-play dialog up; closing it starts the typing.
const std::string kToQuizTutorial = kToCaseList +
    "tap Canvas/Layers/StageSelectLayer/ScrollView/Viewport/Content/0/Button\nuntil layer QuizPlayLayer 5\n"
    "until dialog TutorialDialog 3\nwait 0.6\n";
const std::string kCloseQuizTutorial = "tap Canvas/Dialogs/TutorialDialog/btn_close\nwait 0.5\n";
const std::string kTypeQuizQuestion = "wait 5\n";  // once the dialog has gone: most of the question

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
const std::string kTapFirstCase = "tap Canvas/Layers/StageSelectLayer/ScrollView/Viewport/Content/0/Button\n";
static void Frame_CaseZoom(benchmark::State& s) { MeasureScreen(s, {"case", 7, kToCaseList, kTapFirstCase + "wait 1.5\n"}); }
// The zoom alone (0.7 s): the picture growing over the list, without the play screen after it.
static void Frame_CaseZoomAlone(benchmark::State& s) { MeasureScreen(s, {"case", 7, kToCaseList, kTapFirstCase + "wait 0.7\n"}); }
static void Frame_QuestionDialog(benchmark::State& s) { MeasureScreen(s, {"case", 7, kToQuestion, "wait 0.5\n"}); }
static void Frame_ResultRect(benchmark::State& s) {
  MeasureScreen(s, {"case", 7, kToCasePlay + "tap-picture 450 432\nuntil layer ClearLayer 3\nwait 2.5\n", "wait 0.5\n"});
}
// The question typed out character by character, once the how-to-play dialog has gone.
static void Frame_QuizTyping(benchmark::State& s) {
  MeasureScreen(s, {"quiz", 3, kToQuizTutorial + kCloseQuizTutorial, kTypeQuizQuestion});
}
// The how-to-play dialog closing over the quiz: it shrinks away, then the dimmer fades.
static void Frame_DialogClose(benchmark::State& s) {
  MeasureScreen(s, {"quiz", 3, kToQuizTutorial, kCloseQuizTutorial});
}
// A photo of the evidence board dragged across the suspects (the dragged card moves every frame).
static void Frame_EvidenceDrag(benchmark::State& s) {
  MeasureScreen(s, {"qfd", 3, QfdScriptUpTo(kEvidenceDrag), kDragEvidenceFrames});
}
BENCHMARK(Frame_Title)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Frame_CasePlay)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Frame_CaseZoom)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Frame_CaseZoomAlone)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Frame_QuestionDialog)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Frame_ResultRect)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Frame_QuizTyping)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Frame_DialogClose)->Iterations(1)->Unit(benchmark::kMillisecond);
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

// Frames that change a small part of the screen, drawn as the game draws them,
// against the floor's full frame: the same frame's calls replayed in full on bare SDL.

// A button on case play held down (it shrinks, then stays pressed).
static void Changes_PressedButton(benchmark::State& s) {
  MeasureChanges(s, {"case", 7, kToCasePlay, "wait 0.4\n"}, "Canvas/Layers/PlayLayer/btn_hint");
}
// The quiz question typed out character by character.
static void Changes_QuizTyping(benchmark::State& s) {
  MeasureChanges(s, {"quiz", 3, kToQuizTutorial + kCloseQuizTutorial, kTypeQuizQuestion});
}
// The evidence board left alone: the pointing hand fades in and moves.
static void Changes_PointingHand(benchmark::State& s) {
  MeasureChanges(s, {"qfd", 3, QfdScriptUpTo(kEvidenceDrag), "wait 6\n"});
}
// A photo of the evidence board dragged across the suspects.
static void Changes_EvidenceDrag(benchmark::State& s) {
  MeasureChanges(s, {"qfd", 3, QfdScriptUpTo(kEvidenceDrag), kDragEvidenceFrames});
}
BENCHMARK(Changes_PressedButton)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Changes_QuizTyping)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Changes_PointingHand)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Changes_EvidenceDrag)->Iterations(1)->Unit(benchmark::kMillisecond);

// The quiz question typed out: a frame that shows a new character against the
// frames between characters, and how many runs of glyphs SDL_ttf draws for each
// character (a run is one line's text of one style).
static void Frame_QuizTypingPerCharacter(benchmark::State& state) {
  eng::SetLogQuiet(true);
  eng::Harness h(Config("quiz", 3, true));
  if (!h.LoadScene("scenes/quiz.json", Registry()) || !RunScript(h, kToQuizTutorial)) {
    state.SkipWithError("the screen could not be reached");
    return;
  }
  eng::Renderer& renderer = h.app().renderer();
  eng::TextRasterizer& text = renderer.text();
  renderer.SetAutoDraw(false);
  renderer.Draw(h.app().scene());
  std::vector<double> typed, between;
  h.app().SetAfterTick([&] {
    size_t blocks = text.DrawCount();
    auto t = Clock::now();
    renderer.Draw(h.app().scene());
    (text.DrawCount() > blocks ? typed : between).push_back(MsSince(t));
  });
  size_t runs = text.RunDrawCount();
  for (auto _ : state)
    if (!RunScript(h, "tap Canvas/Dialogs/TutorialDialog/btn_close\nwait 4\n")) state.SkipWithError("the frames' script failed");
  h.app().SetAfterTick(nullptr);
  double chars = double(std::max<size_t>(typed.size(), 1));
  state.counters["chars"] = double(typed.size());
  state.counters["runs_per_char"] = double(text.RunDrawCount() - runs) / chars;
  state.counters["typed_median_ms"] = Percentile(typed, 0.5);
  state.counters["typed_p99_ms"] = Percentile(typed, 0.99);
  state.counters["between_median_ms"] = Percentile(between, 0.5);
}
BENCHMARK(Frame_QuizTypingPerCharacter)->Iterations(1)->Unit(benchmark::kMillisecond);

// The first quiz question typed into the rasterizer with the question box's
// settings, one character per Render, at the output scale of a window Arg px wide.
static void Text_TypeQuizQuestion(benchmark::State& state) {
  const std::string question =
      "夜じゅう降った雪は、朝六時にやんだ。七時、庭の奥の離れで金庫が開けられているのが見つかった。"
      "雪の上には、母屋から離れへ向かう足あとが一人分。帰りの足あとはない。離れの出入り口は一つきりで、"
      "窓には内側から鍵がかかっている。足あとの主は、いまどこにいる？\n\n1　母屋\n2　離れの中\n3　庭の物置\n4　もう帰った";
  eng::FontLibrary fonts;
  eng::TextRasterizer rasterizer(fonts);
  eng::TextRequest request;
  request.size = 32, request.width = 620, request.height = 572;
  request.lineSpacing = 1.2f, request.richText = false;
  request.scale = float(state.range(0)) / 750;
  size_t chars = 0, runs = rasterizer.RunDrawCount();
  for (auto _ : state) {
    rasterizer.Clear();
    fonts.Release();  // measured widths go too: each question is typed from nothing
    for (size_t end = 0; end < question.size();) {
      end = QuizPlayLayer::NextCharacterEnd(question, end);
      request.text = question.substr(0, end);
      benchmark::DoNotOptimize(rasterizer.Render(request));
      ++chars;
    }
  }
  state.counters["runs_per_char"] = double(rasterizer.RunDrawCount() - runs) / double(std::max<size_t>(chars, 1));
  state.counters["time_per_char"] = benchmark::Counter(double(chars), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(Text_TypeQuizQuestion)->Arg(750)->Arg(432)->Unit(benchmark::kMillisecond);
