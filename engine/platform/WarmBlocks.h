// engine/platform: where SDL's memory comes from. A picture's pixels are the costly
// blocks on the main thread: the pages of a fresh block fault in one by one as SDL
// clears it (about 3 ms for a 1500x1600 texture), and giving them back takes 1-2 ms
// more. So a block the caller knows is coming (the texture of a raster a worker has
// just made) can be readied by another thread, mapped with its pages in, and every
// large block is freed on a thread of this module's own. Only allocations made
// inside a TakeWarmBlocks scope take a readied block, so a worker's own surface of
// that size does not take the one readied for the texture.
//
// Every block carries a small header; InstallWarmBlocksForSdl makes these SDL's
// allocator, before SDL has allocated anything.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

class WarmBlocks {
 public:
  // Blocks of this size or more can be readied, and are freed on the thread.
  static constexpr size_t kLargeBytes = 1u << 20;
  // A readied block is taken within a frame or two; one not taken after this long
  // was for a raster nobody drew. At most this many bytes wait: a raster far larger
  // than a screen (a zoom's guess at a size past its end, most often) gets none.
  static constexpr std::chrono::milliseconds kReadiedLifetime{250};
  static constexpr size_t kMaxReadiedBytes = 16u << 20;

  WarmBlocks();
  ~WarmBlocks();  // frees what is readied or waiting to be freed
  WarmBlocks(const WarmBlocks&) = delete;
  WarmBlocks& operator=(const WarmBlocks&) = delete;

  void* Allocate(size_t bytes);
  void* AllocateZeroed(size_t count, size_t size);
  void* Reallocate(void* block, size_t bytes);
  void Free(void* block);

  // A block of about `bytes` will be asked for soon inside a TakeWarmBlocks scope:
  // maps one with its pages in, on the calling thread (a worker's, not the one that
  // will take it). Nothing for a small size, or past kMaxReadiedBytes waiting.
  void Ready(size_t bytes);

  struct Stats {
    size_t taken = 0;    // readied blocks taken by an allocation so far
    size_t waiting = 0;  // ready and not yet taken
  };
  Stats stats() const;
  // Waits until the thread has nothing left to free (tests).
  void Settle();

 private:
  struct Readied {
    void* base;
    size_t capacity;
    std::chrono::steady_clock::time_point at;
  };
  void* TakeReadied(size_t bytes);
  void Work();
  void DropStaleReadied(std::chrono::steady_clock::time_point now);

  mutable std::mutex _mutex;
  std::condition_variable _work, _settled;
  std::vector<void*> _toFree;  // bases
  std::vector<Readied> _readied;
  size_t _readiedBytes = 0;
  Stats _stats;
  bool _busy = false, _stop = false;
  std::thread _thread;
};

// While one is alive on a thread, that thread's allocations may take readied blocks.
class TakeWarmBlocks {
 public:
  TakeWarmBlocks();
  ~TakeWarmBlocks();
  TakeWarmBlocks(const TakeWarmBlocks&) = delete;
  TakeWarmBlocks& operator=(const TakeWarmBlocks&) = delete;
};

// Makes one process-wide WarmBlocks SDL's allocator. It must come before SDL's first
// allocation; false (logged) when SDL has allocated already, and in a build without
// threads. Calling it again is harmless.
bool InstallWarmBlocksForSdl();
// Readies a block on the installed one; nothing when none is installed.
void ReadyWarmBlock(size_t bytes);

}  // namespace eng
