#include "engine/platform/WarmBlocks.h"

#include <SDL.h>
#if defined(__unix__)
#include <sys/mman.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"

namespace eng {

namespace {

// Before each block: its usable size and a mark, 16 bytes, so the block keeps the
// 16-byte alignment malloc gives.
struct alignas(16) Header {
  size_t capacity;
  size_t mark;
};
constexpr size_t kMark = 0x7761726d626c6b73;        // "warmblks": from malloc
constexpr size_t kMappedMark = 0x7761726d6d617073;  // "warmmaps": mapped on its own
// A readied block has room for SDL's alignment padding on top of the bytes asked for.
constexpr size_t kReadySlack = 4096;

Header* HeaderOf(void* block) { return static_cast<Header*>(block) - 1; }
void* BlockOf(void* base) { return static_cast<Header*>(base) + 1; }

void* Marked(void* base, size_t capacity, size_t mark = kMark) {
  if (!base) return nullptr;
  *static_cast<Header*>(base) = {capacity, mark};
  return BlockOf(base);
}

thread_local int tTakingWarm = 0;

#if defined(MAP_POPULATE)
constexpr int kPopulate = MAP_POPULATE;  // the kernel faults the pages in
#else
constexpr int kPopulate = 0;
#endif

// A readied block is mapped on its own, its pages faulted in by the kernel, and
// unmapped when freed: from the C library's heaps, a freed one's pages could stay
// (glibc keeps large blocks there after its first large free) and the window's peak
// RSS grew by 15-20 MB so.
void* MapReadied(size_t bytes) {
#if defined(__unix__)
  void* base = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | kPopulate, -1, 0);
  if (base == MAP_FAILED) return nullptr;
#else
  void* base = std::malloc(bytes);
  if (!base) return nullptr;
#endif
  if (kPopulate == 0) {  // a write to each page is what faults it in
    auto* bytesAt = static_cast<volatile unsigned char*>(base);
    for (size_t at = 0; at < bytes; at += 4096) bytesAt[at] = 1;
  }
  return base;
}

void FreeBase(void* base) {
  const Header* header = static_cast<const Header*>(base);
#if defined(__unix__)
  if (header->mark == kMappedMark) {
    munmap(base, sizeof(Header) + header->capacity);
    return;
  }
#endif
  std::free(base);
}

}  // namespace

WarmBlocks::WarmBlocks() : _thread([this] { Work(); }) {}

WarmBlocks::~WarmBlocks() {
  {
    std::lock_guard lock(_mutex);
    _stop = true;
  }
  _work.notify_all();
  _thread.join();
  for (const Readied& r : _readied) FreeBase(r.base);
  for (void* base : _toFree) FreeBase(base);
}

void* WarmBlocks::Allocate(size_t bytes) {
  if (bytes >= kLargeBytes && tTakingWarm > 0)
    if (void* block = TakeReadied(bytes)) return block;
  if (bytes > SIZE_MAX - sizeof(Header)) return nullptr;
  return Marked(std::malloc(sizeof(Header) + bytes), bytes);
}

void* WarmBlocks::AllocateZeroed(size_t count, size_t size) {
  if (size != 0 && count > SIZE_MAX / size) return nullptr;
  size_t bytes = count * size;
  if (bytes >= kLargeBytes && tTakingWarm > 0)
    if (void* block = TakeReadied(bytes)) return std::memset(block, 0, bytes);
  if (bytes > SIZE_MAX - sizeof(Header)) return nullptr;
  return Marked(std::calloc(1, sizeof(Header) + bytes), bytes);
}

void* WarmBlocks::Reallocate(void* block, size_t bytes) {
  if (!block) return Allocate(bytes);
  const Header* header = HeaderOf(block);
  if (header->mark == kMark) {
    // The C library's own: it grows a large block by moving its pages, not a copy.
    if (bytes > SIZE_MAX - sizeof(Header)) return nullptr;
    return Marked(std::realloc(HeaderOf(block), sizeof(Header) + bytes), bytes);
  }
  size_t old = header->capacity;  // a readied block, mapped on its own
  void* moved = Allocate(bytes);
  if (!moved) return nullptr;  // the old block stays, as realloc leaves it
  std::memcpy(moved, block, std::min(old, bytes));
  Free(block);
  return moved;
}

void WarmBlocks::Free(void* block) {
  if (!block) return;
  Header* header = HeaderOf(block);
  if (header->capacity < kLargeBytes) {
    std::free(header);
    return;
  }
  {
    std::lock_guard lock(_mutex);
    _toFree.push_back(header);
  }
  _work.notify_one();
}

void WarmBlocks::Ready(size_t bytes) {
  if (bytes < kLargeBytes) return;
  const size_t capacity = bytes + kReadySlack;
  {
    std::lock_guard lock(_mutex);
    if (_readiedBytes + capacity > kMaxReadiedBytes) return;
    _readiedBytes += capacity;  // counted from now, so readies side by side stay under the cap
  }
  void* base = MapReadied(sizeof(Header) + capacity);
  std::lock_guard lock(_mutex);
  if (!base) {
    _readiedBytes -= capacity;
    return;
  }
  Marked(base, capacity, kMappedMark);
  _readied.push_back({base, capacity, std::chrono::steady_clock::now()});
  _work.notify_one();  // the thread now watches for it to grow stale
}

void* WarmBlocks::TakeReadied(size_t bytes) {
  std::lock_guard lock(_mutex);
  // The smallest readied block that holds it without wasting more than a quarter.
  auto best = _readied.end();
  for (auto it = _readied.begin(); it != _readied.end(); ++it)
    if (it->capacity >= bytes && it->capacity - bytes <= bytes / 4 + kReadySlack &&
        (best == _readied.end() || it->capacity < best->capacity))
      best = it;
  if (best == _readied.end()) return nullptr;
  void* block = BlockOf(best->base);
  _readiedBytes -= best->capacity;
  _readied.erase(best);
  ++_stats.taken;
  return block;
}

WarmBlocks::Stats WarmBlocks::stats() const {
  std::lock_guard lock(_mutex);
  Stats s = _stats;
  s.waiting = _readied.size();
  return s;
}

void WarmBlocks::Settle() {
  std::unique_lock lock(_mutex);
  _settled.wait(lock, [&] { return !_busy && _toFree.empty(); });
}

void WarmBlocks::DropStaleReadied(std::chrono::steady_clock::time_point now) {
  for (auto it = _readied.begin(); it != _readied.end();) {
    if (now - it->at < kReadiedLifetime) {
      ++it;
      continue;
    }
    _readiedBytes -= it->capacity;
    _toFree.push_back(it->base);
    it = _readied.erase(it);
  }
}

void WarmBlocks::Work() {
  std::unique_lock lock(_mutex);
  while (true) {
    auto hasWork = [&] { return _stop || !_toFree.empty(); };
    // Awake only while readied blocks may grow stale.
    if (_readied.empty()) _work.wait(lock, [&] { return hasWork() || !_readied.empty(); });
    else _work.wait_for(lock, kReadiedLifetime, hasWork);
    if (_stop) return;  // the destructor frees what is left
    DropStaleReadied(std::chrono::steady_clock::now());
    std::vector<void*> frees = std::exchange(_toFree, {});
    _busy = true;
    lock.unlock();
    for (void* base : frees) FreeBase(base);
    lock.lock();
    _busy = false;
    _settled.notify_all();
  }
}

TakeWarmBlocks::TakeWarmBlocks() { ++tTakingWarm; }
TakeWarmBlocks::~TakeWarmBlocks() { --tTakingWarm; }

namespace {

// Never destroyed: SDL may free a block while the program's statics go.
WarmBlocks* gInstalled = nullptr;

void* SDLCALL WarmMalloc(size_t bytes) { return gInstalled->Allocate(bytes); }
void* SDLCALL WarmCalloc(size_t count, size_t size) { return gInstalled->AllocateZeroed(count, size); }
void* SDLCALL WarmRealloc(void* block, size_t bytes) { return gInstalled->Reallocate(block, bytes); }
void SDLCALL WarmFree(void* block) { gInstalled->Free(block); }

}  // namespace

bool InstallWarmBlocksForSdl() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return false;
#else
  if (gInstalled) return true;
  if (SDL_GetNumAllocations() > 0) {
    LogWarning("WarmBlocks: SDL has allocated already; its memory stays with the C library");
    return false;
  }
  gInstalled = new WarmBlocks();
  if (SDL_SetMemoryFunctions(WarmMalloc, WarmCalloc, WarmRealloc, WarmFree) == 0) return true;
  LogWarning(std::string("WarmBlocks: SDL keeps its own allocator: ") + SDL_GetError());
  delete std::exchange(gInstalled, nullptr);
  return false;
#endif
}

void ReadyWarmBlock(size_t bytes) {
  if (gInstalled) gInstalled->Ready(bytes);
}

}  // namespace eng
