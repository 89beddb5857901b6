// engine/render: values by string key, the least recently used leaving first once
// there are more than `capacity` of them or they come to more than `byteBudget`
// bytes. The newest always stays, even when it alone is over the budget.
#pragma once
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace eng {

template <typename Value>
class LruCache {
 public:
  LruCache(size_t capacity, size_t byteBudget) : _capacity(capacity), _byteBudget(byteBudget) {}

  // The value kept under `key`, now the most recently used; null when none is.
  const Value* Find(const std::string& key) {
    auto it = _index.find(key);
    if (it == _index.end()) return nullptr;
    _entries.splice(_entries.begin(), _entries, it->second);
    return &it->second->value;
  }

  void Add(std::string key, Value value, size_t bytes) {
    Remove(key);
    _entries.push_front({std::move(key), std::move(value), bytes});
    _index[_entries.front().key] = _entries.begin();
    _bytes += bytes;
    while (_entries.size() > 1 && (_entries.size() > _capacity || _bytes > _byteBudget)) {
      _bytes -= _entries.back().bytes;
      _index.erase(_entries.back().key);
      _entries.pop_back();
    }
  }

  void Remove(const std::string& key) {
    auto it = _index.find(key);
    if (it == _index.end()) return;
    _bytes -= it->second->bytes;
    _entries.erase(it->second);
    _index.erase(it);
  }

  void Clear() {
    _entries.clear();
    _index.clear();
    _bytes = 0;
  }

  size_t size() const { return _entries.size(); }

 private:
  struct Entry {
    std::string key;
    Value value;
    size_t bytes = 0;
  };

  size_t _capacity, _byteBudget;
  size_t _bytes = 0;
  std::list<Entry> _entries;  // most recently used first
  std::unordered_map<std::string, typename std::list<Entry>::iterator> _index;
};

}  // namespace eng
