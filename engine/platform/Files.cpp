/*
 * Reads, replaces and appends to files with POSIX calls, and cleans up after interrupted
 * replacements. WriteFileAtomic lets WriteTemp put the full text on disk under a temp name in the
 * same folder, then renames it over the target, so the target is touched only when the text is
 * complete. RemoveStaleTempFiles knows those temp files by their name pattern, so IsTempName and
 * WriteTemp must agree on it. Both writers call KeepCompletedWrites only after the text went out
 * in full.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/PersistentStorage.h"

namespace eng {
namespace {

std::string Reason() { return std::strerror(errno); }

void Fail(const std::string& path, std::string_view step) {
  LogError("WriteFileAtomic: cannot " + std::string(step) + " for '" + path + "': " + Reason());
}

// "save.txt" gives ".", "/save.txt" gives "/", and "/a/save.txt" gives "/a".
std::string FolderOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view text) {
  // write may take only part of the text, so the loop drops what went out and offers the rest; an
  // interrupted call is repeated.
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(size_t(n));
  }
  return true;
}

// Writes the temp file beside path; returns its name, or "" after logging the failure.
std::string WriteTemp(const std::string& path, std::string_view text) {
  std::string tmpl = path + ".tmp.XXXXXX";
  // mkostemp replaces the X letters in place, so it needs a writable, null-terminated buffer.
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    Fail(path, "create the temp file");
    return {};
  }
  std::string tmp(name.data());
  struct stat old {};
  // mkostemp creates the file with mode 0600, which the rename would carry over to the target.
  mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  const char* step = nullptr;
  if (::fchmod(fd, mode) != 0) step = "set the mode of the temp file";
  else if (!WriteAll(fd, text)) step = "write the temp file";
  else if (::fsync(fd) != 0) step = "fsync the temp file";
  // Logged before close, which could overwrite errno; only the first failed step is reported.
  if (step) Fail(path, step);
  if (::close(fd) != 0 && !step) {
    step = "close the temp file";
    Fail(path, step);
  }
  if (step) {
    ::unlink(tmp.c_str());
    return {};
  }
  return tmp;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view text) {
  if (path.empty()) {
    LogError("WriteFileAtomic: no path given");
    return false;
  }
  std::string tmp = WriteTemp(path, text);
  if (tmp.empty()) return false;
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    Fail(path, "rename the temp file over the target");
    ::unlink(tmp.c_str());
    return false;
  }
  // The new text is in place; the folder fsync only makes the rename durable.
  int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0 || ::fsync(dir) != 0)
    LogWarning("WriteFileAtomic: cannot fsync the folder of '" + path + "': " + Reason());
  if (dir >= 0) ::close(dir);
  KeepCompletedWrites();
  return true;
}

std::optional<std::string> ReadFile(const std::string& path, size_t maxBytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) LogError("ReadFile: cannot open '" + path + "': " + Reason());
    return std::nullopt;
  }
  struct stat st {};
  // Opening a folder read-only succeeds, so it has to be told apart here, before read fails on it.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    LogError("ReadFile: '" + path + "' is a folder");
    ::close(fd);
    return std::nullopt;
  }
  std::string text;
  char buf[64 * 1024];
  while (text.size() < maxBytes) {
    ssize_t n = ::read(fd, buf, std::min(sizeof buf, maxBytes - text.size()));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      LogError("ReadFile: cannot read '" + path + "': " + Reason());
      ::close(fd);
      return std::nullopt;
    }
    text.append(buf, size_t(n));
  }
  ::close(fd);
  return text;
}

bool AppendToFile(const std::string& path, std::string_view text, std::string* error) {
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    *error = Reason();
    return false;
  }
  // A single call, with no retry: a short write returns false, yet the bytes it wrote stay in the
  // file.
  ssize_t written = ::write(fd, text.data(), text.size());
  if (written != ssize_t(text.size())) *error = written < 0 ? Reason() : "short write";
  ::close(fd);
  if (written == ssize_t(text.size())) KeepCompletedWrites();
  return written == ssize_t(text.size());
}

namespace {

// The name WriteTemp gives: the target's name, ".tmp." and mkostemp's six letters.
bool IsTempName(const std::string& name) {
  auto at = name.rfind(".tmp.");
  // "save.json.tmp.a1B2c3" passes: the mark is at 9, and 9 + 5 + 6 is the length, 20. A name that
  // starts with the mark has no target and fails.
  if (at == std::string::npos || at == 0 || name.size() != at + 5 + 6) return false;
  for (size_t i = at + 5; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

}  // namespace

int RemoveStaleTempFiles(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  int removed = 0;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || !IsTempName(it->path().filename().string())) continue;
    if (fs::remove(it->path(), ec)) ++removed;
    else LogWarning("RemoveStaleTempFiles: cannot remove '" + it->path().string() + "': " + ec.message());
    // The loop stops on a set ec, so a file that could not be removed must not leave its error
    // behind.
    ec.clear();
  }
  if (removed > 0)
    Log("RemoveStaleTempFiles: removed " + std::to_string(removed) + " temp file(s) of interrupted writes in '" +
        folder + "'");
  return removed;
}

bool EndsMidLine(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // Stays a line end when the file is empty or the byte cannot be read, which gives false.
  char last = '\n';
  off_t size = ::lseek(fd, 0, SEEK_END);
  if (size > 0 && ::pread(fd, &last, 1, size - 1) != 1) last = '\n';
  ::close(fd);
  return last != '\n';
}

}  // namespace eng
