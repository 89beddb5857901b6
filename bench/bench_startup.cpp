// The real game binary in a window, against a bare SDL process in the same run:
// - Startup_GameFirstFrame: exec to the first presented frame, on the second start
//   (and the first on a fresh data folder and the third, as first_start_ms and
//   third_start_ms). The game says so on its --verbose log ("App: first frame on
//   screen ..."); the time is taken here, when the line arrives. The floor is this
//   program run again as a bare window: SDL video, a 750x1334 window, a renderer,
//   one cleared frame presented. fitted:0 asks for a 750x1334 window; fitted:1
//   starts as a player does, fitted to the screen, then as the window was left.
// - PeakRss_FullPlay: the peak resident memory of the scripted full play (the
//   play_all script with its arguments, in real time: it takes minutes) against
//   the bare window's.
// Both need a display (xvfb-run -n 77 -s "-screen 0 1366x768x24" bench_startup).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kBareWindowVar = "JIKENBO_BENCH_BARE_WINDOW";
constexpr const char* kBarePresented = "bare window: presented";
constexpr const char* kGamePresented = "App: first frame on screen";
constexpr int kFirstStartMs = 1000;  // the first start runs this long after its first frame

// Run as the floor: a window and renderer as the game makes them, one frame, then
// events until told to stop (or two seconds).
int RunBareWindow() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 750, 1334,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (w && !r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  if (!r) return 1;
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
  std::fprintf(stderr, "%s\n", kBarePresented);
  for (uint32_t start = SDL_GetTicks(); SDL_GetTicks() - start < 2000;) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, 50) && e.type == SDL_QUIT) break;
  }
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}

// This program doubles as the floor's process: it is started again with the
// variable set and never reaches the benchmarks.
const bool kIsBareWindow = [] {
  if (std::getenv(kBareWindowVar)) std::_Exit(RunBareWindow());
  return false;
}();

bool HasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

struct Child {
  pid_t pid = -1;
  int err = -1;  // the read end of its stderr
};

Child Spawn(const std::vector<std::string>& argv, bool bare) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], STDERR_FILENO);
    int devNull = ::open("/dev/null", O_WRONLY);
    if (devNull >= 0) dup2(devNull, STDOUT_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    if (bare) setenv(kBareWindowVar, "1", 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(pipeFds[1]);
  if (pid < 0) {
    close(pipeFds[0]);
    return {};
  }
  return {pid, pipeFds[0]};
}

// Reads the child's stderr until a line holds `marker`; false at its end or after `timeoutMs`.
bool WaitForLine(const Child& c, const char* marker, int timeoutMs) {
  std::string pending;
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  char buf[4096];
  while (Clock::now() < deadline) {
    pollfd p{c.err, POLLIN, 0};
    int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    if (poll(&p, 1, std::max(left, 1)) <= 0) continue;
    ssize_t n = read(c.err, buf, sizeof buf);
    if (n <= 0) return false;
    pending.append(buf, size_t(n));
    if (pending.find(marker) != std::string::npos) return true;
    if (size_t nl = pending.rfind('\n'); nl != std::string::npos && pending.size() > 8192) pending.erase(0, nl + 1);
  }
  return false;
}

// Stops the child (SIGTERM: a window closes as when the player closes it) and
// returns its peak resident memory in MB.
double Finish(Child& c, bool stop, int* exitCode = nullptr) {
  if (c.pid <= 0) return 0;
  if (stop) kill(c.pid, SIGTERM);
  // Drain its stderr so it never blocks on a full pipe while closing.
  char buf[4096];
  while (read(c.err, buf, sizeof buf) > 0) {
  }
  close(c.err);
  int status = 0;
  rusage usage{};
  wait4(c.pid, &status, 0, &usage);
  c.pid = -1;
  if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return double(usage.ru_maxrss) / 1024.0;  // Linux gives KB
}

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::string FreshDataDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("jikenbo_bench_startup_" + name);
  std::filesystem::remove_all(dir);
  return dir.string();
}

// $JIKENBO_BENCH_GAME runs another build of the game (an older one, to compare).
std::vector<std::string> GameArgs(const std::string& dataDir, bool fitted = false) {
  const char* other = std::getenv("JIKENBO_BENCH_GAME");
  std::vector<std::string> args{other && *other ? other : JIKENBO_GAME, "--data-dir", dataDir};
  if (!fitted) args.insert(args.end(), {"--window", "750x1334"});
  return args;
}

// The time from fork to `marker` on the child's stderr, in ms (negative: it never came).
// The child runs `lingerMs` more before it is stopped.
double TimeToLine(const std::vector<std::string>& argv, bool bare, const char* marker, int lingerMs = 0) {
  auto t = Clock::now();
  Child c = Spawn(argv, bare);
  if (c.pid <= 0) return -1;
  bool seen = WaitForLine(c, marker, 20000);
  double ms = MsSince(t);
  if (seen && lingerMs > 0) WaitForLine(c, "\n\n\n", lingerMs);  // reads what it writes meanwhile
  Finish(c, true);
  return seen ? ms : -1;
}

std::vector<std::string> ScriptArgs(const std::string& name) {
  std::vector<std::string> out;
  std::ifstream in(std::string(JIKENBO_SCRIPTS) + "/" + name + ".args");
  std::string word;
  while (in >> word) out.push_back(word);
  return out;
}

}  // namespace

static void Startup_GameFirstFrame(benchmark::State& state) {
  if (!HasDisplay()) {
    state.SkipWithError("no display: run under xvfb-run -a -s \"-screen 0 1366x768x24\"");
    return;
  }
  bool fitted = state.range(0) != 0;
  std::vector<double> cold, warm, third, floor;
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  for (auto _ : state) {
    // A first start on a fresh data folder, then a second and a third one on the
    // same folder (the usual start: the first frame's pictures are kept from the
    // one before; the second must not lag behind the third). The first runs on a
    // second, as a player's does: a fitted window settles its size meanwhile.
    std::vector<std::string> args = GameArgs(FreshDataDir("first_frame"), fitted);
    args.push_back("--verbose");
    double c = TimeToLine(args, false, kGamePresented, kFirstStartMs);
    double w = TimeToLine(args, false, kGamePresented);
    double t = TimeToLine(args, false, kGamePresented);
    double f = TimeToLine({self}, true, kBarePresented);
    if (c < 0 || w < 0 || t < 0 || f < 0) {
      state.SkipWithError(f < 0 ? "the bare window showed no frame" : "the game showed no first frame");
      return;
    }
    cold.push_back(c);
    warm.push_back(w);
    third.push_back(t);
    floor.push_back(f);
  }
  double c = Median(cold), w = Median(warm), t = Median(third), f = Median(floor);
  state.counters["median_ms"] = w;
  state.counters["first_start_ms"] = c;
  state.counters["third_start_ms"] = t;
  state.counters["floor_ms"] = f;
  state.counters["ratio"] = f > 0 ? w / f : 0;
  std::printf("first frame (%s): game %.0f ms (first start on a fresh data folder %.0f ms, third %.0f ms), bare window %.0f ms, "
              "ratio %.2f\n",
              fitted ? "fitted window" : "750x1334", w, c, t, f, f > 0 ? w / f : 0);
}
BENCHMARK(Startup_GameFirstFrame)->ArgName("fitted")->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

static void PeakRss_FullPlay(benchmark::State& state) {
  if (!HasDisplay()) {
    state.SkipWithError("no display: run under xvfb-run -a -s \"-screen 0 1366x768x24\"");
    return;
  }
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  double game = 0, floor = 0;
  for (auto _ : state) {
    std::vector<std::string> args = GameArgs(FreshDataDir("full_play"));
    for (const std::string& a : ScriptArgs("play_all")) args.push_back(a);
    args.push_back("--script");
    args.push_back(std::string(JIKENBO_SCRIPTS) + "/play_all.txt");
    Child c = Spawn(args, false);
    if (c.pid <= 0) {
      state.SkipWithError("the game could not be started");
      return;
    }
    int exitCode = 0;
    game = Finish(c, false, &exitCode);
    if (exitCode != 0) {
      state.SkipWithError("the full play's script failed");
      return;
    }
    Child bare = Spawn({self}, true);
    WaitForLine(bare, kBarePresented, 20000);
    floor = Finish(bare, true);
  }
  state.counters["peak_rss_mb"] = game;
  state.counters["floor_rss_mb"] = floor;
  state.counters["ratio"] = floor > 0 ? game / floor : 0;
  std::printf("peak RSS: game %.0f MB, bare window %.0f MB, ratio %.2f\n", game, floor, floor > 0 ? game / floor : 0);
}
BENCHMARK(PeakRss_FullPlay)->Iterations(1)->Unit(benchmark::kSecond);
