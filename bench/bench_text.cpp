// Laying out a Japanese explanation (the longest texts the game shows).
#include <benchmark/benchmark.h>

#include "engine/render/FontLibrary.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

static void LayoutExplanation(benchmark::State& state) {
  const std::string text =
      "傘立ての傘のうち、一本だけが濡れていました。<color=#C9A24A>雨の中を歩いてきたのは</color>、"
      "その傘の持ち主だけです。「今朝から一歩も外に出ていない」という証言は、これで崩れました。"
      "床に残った水のあとも、玄関から書斎までまっすぐに続いています。";
  auto runs = eng::RichText::Parse(text, 30, {0.16f, 0.16f, 0.2f, 1});
  eng::LayoutSettings settings;
  settings.width = 560;
  eng::TextMeasurer measurer;
  measurer.width = [](std::string_view s, int size) { return float(s.size() / 3 * size); };
  for (auto _ : state) benchmark::DoNotOptimize(eng::TextLayout::Layout(runs, settings, measurer));
}
BENCHMARK(LayoutExplanation);

// Drawing a laid-out explanation at the canvas' own size (the floor) and at the
// output scales of 360, 540 and 1080 px wide windows, where each line is fitted
// into its line box.
static void DrawExplanation(benchmark::State& state) {
  eng::FontLibrary fonts;
  eng::TextRasterizer rasterizer(fonts);
  eng::TextRequest request;
  request.text =
      "傘立ての傘のうち、一本だけが濡れていました。<color=#C9A24A>雨の中を歩いてきたのは</color>、"
      "その傘の持ち主だけです。「今朝から一歩も外に出ていない」という証言は、これで崩れました。";
  request.size = 30;
  request.width = 560;
  eng::TextBlock block = rasterizer.Layout(request);
  float scale = float(state.range(0)) / 750;
  for (auto _ : state) {
    rasterizer.Clear();  // the runs a block drew are kept: each draw starts from nothing
    benchmark::DoNotOptimize(rasterizer.Draw(block, scale));
  }
}
BENCHMARK(DrawExplanation)->Arg(750)->Arg(360)->Arg(540)->Arg(1080)->Unit(benchmark::kMicrosecond);
