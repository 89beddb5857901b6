// engine/render: writes screenshots as PNG with a fast deflate level. Screens are
// mostly flat colour, so a low level ("Up" filtered rows) is nearly as small as
// the default one at a fraction of the time. Nothing here knows the game.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

// `pixels`: `height` rows of `width` RGBA bytes, `pitch` bytes apart. An alpha that
// is 255 everywhere is left out of the file (RGB); the decoded pixels are the same.
// `level`: zlib's 1 (fastest) .. 9. False (and a log line) when it cannot be written.
bool WritePng(const std::string& path, const uint8_t* pixels, int width, int height, int pitch, int level = 2);

// Writes PNG files on a thread of its own, in the order they are handed in: a
// scripted play takes dozens of screenshots and need not wait for the deflating.
class BackgroundPngWriter {
 public:
  BackgroundPngWriter();
  ~BackgroundPngWriter();  // writes what is queued first
  BackgroundPngWriter(const BackgroundPngWriter&) = delete;
  BackgroundPngWriter& operator=(const BackgroundPngWriter&) = delete;

  // Takes `rgba`: `height` rows of `width` RGBA pixels. False, with a log line, when
  // the file cannot be created; a later failure shows in Finish. The thread makes
  // and frees no SDL surface: the pixel format records SDL shares are not its to touch.
  bool Write(const std::string& path, std::vector<uint8_t> rgba, int width, int height);
  // Waits until every file handed in is written; false when one since the last
  // Finish could not be.
  bool Finish();

 private:
  void Run();

  std::mutex _mutex;
  std::condition_variable _wake, _idle;
  struct Shot {
    std::string path;
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
  };
  std::deque<Shot> _queue;
  bool _writing = false, _stop = false, _failed = false;
  std::thread _thread;
};

}  // namespace eng
