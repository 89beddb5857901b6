// engine/storage: ints and texts by key, kept in memory and written as one JSON file
// (crash-safe) on Flush. A key holds one kind of value: setting an int replaces a
// text of the same key and the other way round; asking for the other kind gives the
// default. Changes not flushed are lost on a crash: the game flushes when it must.
// Main thread only.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class PreferenceStore {
 public:
  PreferenceStore() = default;  // in memory only until Load names a file
  explicit PreferenceStore(std::string path) { Load(std::move(path)); }

  // Reads the store file at path and flushes there from now on. A missing file is an
  // empty store. A file that is not a store (corrupt, truncated) is moved aside to
  // path + ".corrupt" (".corrupt.2", ... when taken) with a log line, and the store
  // starts empty; entries of a wrong type are skipped with a log line. False when the
  // file was there but could not be used.
  bool Load(std::string path);

  int32_t GetInt(std::string_view key, int32_t def = 0) const;
  void SetInt(std::string_view key, int32_t value);
  std::string GetString(std::string_view key, std::string_view def = {}) const;
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the whole store to its file crash-safe. True when the file now holds every
  // change (also when nothing changed since the last good flush).
  bool Flush();

  const std::string& FilePath() const { return _path; }
  bool HasUnflushedChanges() const { return _dirty; }

 private:
  using Value = std::variant<int32_t, std::string>;
  void MoveAside() const;

  std::map<std::string, Value, std::less<>> _values;
  std::string _path;
  bool _dirty = false;
};

}  // namespace eng
