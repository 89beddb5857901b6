// engine/scene: scene-set fields. A component lists the fields a scene file may
// set (`fields.Add("_isEffect", _isEffect)`); the loader applies the file's
// values and refuses any name the component did not list.
#pragma once
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class GameObject;
class Component;

// A reference to another object of the scene by its path from the scene root
// ("Canvas/Layers/TopLayer"); resolved once the whole scene has loaded.
struct ObjectRef {
  std::string path;
  GameObject* object = nullptr;
  GameObject* get() const { return object; }
  explicit operator bool() const { return object != nullptr; }
};

class FieldSet {
 public:
  // Applies a JSON value; returns an error text, empty on success.
  using Setter = std::function<std::string(const nlohmann::json&)>;

  void Add(std::string_view name, bool& v);
  void Add(std::string_view name, int& v);
  void Add(std::string_view name, float& v);
  void Add(std::string_view name, std::string& v);
  void Add(std::string_view name, std::vector<std::string>& v);
  void Add(std::string_view name, std::vector<int>& v);
  void Add(std::string_view name, std::vector<float>& v);
  void Add(std::string_view name, Vec2& v);
  void Add(std::string_view name, Vec3& v);
  void Add(std::string_view name, Color& v);
  void Add(std::string_view name, ObjectRef& v);
  void Add(std::string_view name, std::vector<ObjectRef>& v);
  // An enumeration written in the scene by name ("Startup") or by number.
  template <class E>
  void AddEnum(std::string_view name, E& v, std::vector<std::pair<std::string, E>> names) {
    AddEnumImpl(name, [&v](int i) { v = static_cast<E>(i); }, ToIntNames(names));
  }
  void AddCustom(std::string_view name, Setter setter);

  bool Has(std::string_view name) const { return _setters.count(std::string(name)) > 0; }
  // Empty string on success, else the error.
  std::string Apply(std::string_view name, const nlohmann::json& value) const;
  // Every ObjectRef added (single ones and the elements of lists), for the loader to resolve.
  std::vector<ObjectRef*> refs() const;

 private:
  template <class E>
  static std::vector<std::pair<std::string, int>> ToIntNames(const std::vector<std::pair<std::string, E>>& names) {
    std::vector<std::pair<std::string, int>> out;
    for (auto& [n, e] : names) out.emplace_back(n, static_cast<int>(e));
    return out;
  }
  void AddEnumImpl(std::string_view name, std::function<void(int)> set, std::vector<std::pair<std::string, int>> names);

  std::map<std::string, Setter, std::less<>> _setters;
  std::vector<ObjectRef*> _refs;
  std::vector<std::vector<ObjectRef>*> _refLists;
};

}  // namespace eng
