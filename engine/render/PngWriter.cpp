/*
 * Turns RGBA pixels into a PNG built wholly in memory, then writes it through SDL in one call.
 * WritePng runs on the caller's thread; the background writer queues shots and has its one worker
 * call WritePng for each. The queue and the flags are shared under one mutex, with one condition
 * to wake the worker and another to tell a waiting Finish that nothing is left.
 */
#include "engine/render/PngWriter.h"

#include <SDL.h>
#include <zlib.h>

#include <vector>

#include "engine/core/Log.h"

namespace eng {

namespace {

// PNG stores integers high byte first: 800 (0x320) goes out as 00 00 03 20.
void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// The length counts only the data, while the checksum covers type and data, so `start` is taken
// after the length.
void PutChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
  PutBe32(out, uint32_t(size));
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  PutBe32(out, uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

bool AllOpaque(const uint8_t* pixels, int width, int height, int pitch) {
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = pixels + size_t(y) * size_t(pitch);
    for (int x = 0; x < width; ++x)
      if (row[x * 4 + 3] != 255) return false;
  }
  return true;
}

// The rows, each "Up" filtered (the difference to the row above), deflated.
bool Deflate(const uint8_t* pixels, int width, int height, int pitch, int channels, int level,
             std::vector<uint8_t>& out) {
  z_stream z{};
  if (deflateInit(&z, level) != Z_OK) return false;
  size_t rowBytes = size_t(width) * size_t(channels);
  // `previous` starts as zeros, so the first row is stored as its own values.
  std::vector<uint8_t> row(rowBytes + 1), previous(rowBytes, 0), current(rowBytes);
  // Room for the worst case up front lets the loop run without growing the output.
  out.resize(deflateBound(&z, uLong((rowBytes + 1) * size_t(height))));
  z.next_out = out.data();
  z.avail_out = uInt(out.size());
  bool ok = true;
  for (int y = 0; y < height && ok; ++y) {
    const uint8_t* src = pixels + size_t(y) * size_t(pitch);
    if (channels == 4) {
      std::copy(src, src + rowBytes, current.begin());
    } else {
      for (int x = 0; x < width; ++x)
        for (int c = 0; c < 3; ++c) current[size_t(x) * 3 + size_t(c)] = src[x * 4 + c];
    }
    row[0] = 2;  // Up
    // The difference wraps at 256: 3 under 5 gives 254, and a reader adding 5 gets 259, which is 3
    // again.
    for (size_t i = 0; i < rowBytes; ++i) row[i + 1] = uint8_t(current[i] - previous[i]);
    current.swap(previous);
    z.next_in = row.data();
    z.avail_in = uInt(row.size());
    // `row` is refilled on the next turn, so zlib must have taken all of it by now.
    ok = deflate(&z, y + 1 == height ? Z_FINISH : Z_NO_FLUSH) != Z_STREAM_ERROR && z.avail_in == 0;
  }
  // A completely full buffer counts as failure, as the stream may have been cut short.
  ok = ok && z.avail_out > 0;
  out.resize(out.size() - z.avail_out);
  deflateEnd(&z);
  return ok;
}

}  // namespace

bool WritePng(const std::string& path, const uint8_t* pixels, int width, int height, int pitch, int level) {
  if (!pixels || width <= 0 || height <= 0) return false;
  int channels = AllOpaque(pixels, width, height, pitch) ? 3 : 4;
  std::vector<uint8_t> deflated;
  if (!Deflate(pixels, width, height, pitch, channels, level, deflated)) {
    LogError("PngWriter: cannot compress " + path);
    return false;
  }
  std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> header;
  PutBe32(header, uint32_t(width));
  PutBe32(header, uint32_t(height));
  header.insert(header.end(), {8, uint8_t(channels == 4 ? 6 : 2), 0, 0, 0});  // 8 bits, RGBA or RGB
  PutChunk(file, "IHDR", header.data(), header.size());
  PutChunk(file, "IDAT", deflated.data(), deflated.size());
  PutChunk(file, "IEND", nullptr, 0);
  SDL_RWops* out = SDL_RWFromFile(path.c_str(), "wb");
  if (!out) {
    LogError("PngWriter: cannot write " + path + ": " + SDL_GetError());
    return false;
  }
  bool ok = SDL_RWwrite(out, file.data(), 1, file.size()) == file.size();
  // Closing comes first in the expression so that it happens even after a failed write; it can
  // also fail itself when buffered bytes are flushed.
  ok = SDL_RWclose(out) == 0 && ok;
  if (!ok) LogError("PngWriter: cannot write " + path + ": " + SDL_GetError());
  return ok;
}

// `_thread` is the last member declared, so the mutex, queue and flags Run uses exist before it
// starts.
BackgroundPngWriter::BackgroundPngWriter() : _thread([this] { Run(); }) {}

BackgroundPngWriter::~BackgroundPngWriter() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _stop = true;
  }
  _wake.notify_one();
  _thread.join();
}

bool BackgroundPngWriter::Write(const std::string& path, std::vector<uint8_t> rgba, int width, int height) {
  // Made now, so a shot that cannot be written fails where it was taken.
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
  if (!file) {
    LogError("PngWriter: cannot write " + path + ": " + SDL_GetError());
    return false;
  }
  // The file stays empty until the worker opens it again and fills it.
  SDL_RWclose(file);
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _queue.push_back({path, std::move(rgba), width, height});
  }
  _wake.notify_one();
  return true;
}

bool BackgroundPngWriter::Finish() {
  std::unique_lock<std::mutex> lock(_mutex);
  // Run takes a shot off the queue before writing it, so an empty queue alone does not mean done.
  _idle.wait(lock, [this] { return _queue.empty() && !_writing; });
  bool ok = !_failed;
  _failed = false;
  return ok;
}

void BackgroundPngWriter::Run() {
  std::unique_lock<std::mutex> lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _stop || !_queue.empty(); });
    // `_stop` ends the loop only once the queue is empty, which lets the destructor's join wait
    // for the remaining shots.
    if (_queue.empty()) return;  // stopped, and everything is written
    Shot shot = std::move(_queue.front());
    _queue.pop_front();
    _writing = true;
    // Unlocked while compressing, so Write can queue more shots meanwhile.
    lock.unlock();
    bool ok = WritePng(shot.path, shot.rgba.data(), shot.width, shot.height, shot.width * 4);
    // Frees the pixels before taking the lock or waiting for the next shot.
    shot = {};
    lock.lock();
    _writing = false;
    _failed = _failed || !ok;
    if (_queue.empty()) _idle.notify_all();
  }
}

}  // namespace eng
