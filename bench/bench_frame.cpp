// What one frame of the game costs: the title screen standing still (logic only,
// as a still window ticks), and drawing it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/GameComponents.h"
#include "core/GameManager.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

namespace {
std::unique_ptr<eng::Harness> TitleScreen() {
  eng::AppConfig c;
  c.assetsDir = JIKENBO_ASSETS;
  c.dataDir = (std::filesystem::temp_directory_path() / "jikenbo_bench").string();
  c.headless = true;
  c.windowWidth = 750;
  c.windowHeight = 1334;
  auto h = std::make_unique<eng::Harness>(c);
  static eng::ComponentRegistry registry;
  if (registry.Names().empty()) RegisterGameComponents(registry);
  h->LoadScene("scenes/case.json", registry);
  h->Advance(25);  // splash, title and the first-launch opening are over
  return h;
}
}  // namespace

static void StillTitleTick(benchmark::State& state) {
  auto h = TitleScreen();
  for (auto _ : state) h->Step();
}
BENCHMARK(StillTitleTick);

static void DrawTitle(benchmark::State& state) {
  auto h = TitleScreen();
  auto& renderer = h->app().renderer();
  for (auto _ : state) renderer.Draw(h->app().scene());
}
BENCHMARK(DrawTitle)->Unit(benchmark::kMillisecond);
