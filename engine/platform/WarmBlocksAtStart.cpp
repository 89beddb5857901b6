// Linked into each desktop program (the game, its tests and benchmarks): SDL takes
// its memory from the warm blocks from its first allocation on, before main runs.
#include "engine/platform/WarmBlocks.h"

namespace {
const bool kWarmBlocksInstalled = eng::InstallWarmBlocksForSdl();
}
