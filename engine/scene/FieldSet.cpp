/*
 * Turns JSON values from a scene into writes on a component's own members. Each Add stores a
 * setter under the field's name, and that setter holds the member by reference, so the component
 * must outlive the set. Apply looks the setter up and runs it; the setter checks the JSON type and
 * answers with an error text, empty on success. Object references are also remembered by address,
 * so refs() can hand them out for resolving after their paths are applied.
 */
#include "engine/scene/FieldSet.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace eng {
namespace {
using json = nlohmann::json;

// Writes as it goes, so a bad third number leaves the first two in `out`. Callers therefore read
// into a local array and copy it to the member only when the error is empty.
std::string ReadFloats(const json& j, float* out, size_t n, const char* what) {
  if (!j.is_array() || j.size() != n) return std::string("expected an array of ") + std::to_string(n) + " numbers for " + what;
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) return std::string("expected numbers for ") + what;
    out[i] = j[i].get<float>();
  }
  return {};
}

std::string ReadInt(const json& j, int& v) {
  if (!j.is_number_integer()) return "expected an integer";
  // Read as 64 bits so the range check can see what an int cannot hold: 3000000000 is refused
  // instead of being cut down.
  auto i = j.get<int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return "integer out of range";
  v = int(i);
  return {};
}
}  // namespace

// Adding a name a second time replaces its setter.
void FieldSet::AddCustom(std::string_view name, Setter setter) { _setters[std::string(name)] = std::move(setter); }

void FieldSet::Add(std::string_view name, bool& v) {
  AddCustom(name, [&v](const json& j) -> std::string {
    if (!j.is_boolean()) return "expected true or false";
    v = j.get<bool>();
    return {};
  });
}

void FieldSet::Add(std::string_view name, int& v) {
  AddCustom(name, [&v](const json& j) { return ReadInt(j, v); });
}

void FieldSet::Add(std::string_view name, float& v) {
  AddCustom(name, [&v](const json& j) -> std::string {
    // Integers count as numbers here, so a field may be written 3 as well as 3.0.
    if (!j.is_number()) return "expected a number";
    v = j.get<float>();
    return {};
  });
}

void FieldSet::Add(std::string_view name, std::string& v) {
  AddCustom(name, [&v](const json& j) -> std::string {
    if (!j.is_string()) return "expected a text";
    v = j.get<std::string>();
    return {};
  });
}

void FieldSet::Add(std::string_view name, std::vector<std::string>& v) {
  AddCustom(name, [&v](const json& j) -> std::string {
    if (!j.is_array()) return "expected an array of texts";
    // The list is built aside and moved in at the end: a bad element leaves the member's old
    // content whole, and a good list replaces it rather than adding to it.
    std::vector<std::string> out;
    for (auto& e : j) {
      if (!e.is_string()) return "expected an array of texts";
      out.push_back(e.get<std::string>());
    }
    v = std::move(out);
    return {};
  });
}

void FieldSet::Add(std::string_view name, std::vector<int>& v) {
  AddCustom(name, [&v](const json& j) -> std::string {
    if (!j.is_array()) return "expected an array of integers";
    std::vector<int> out;
    for (auto& e : j) {
      int i = 0;
      if (auto err = ReadInt(e, i); !err.empty()) return err;
      out.push_back(i);
    }
    v = std::move(out);
    return {};
  });
}

void FieldSet::Add(std::string_view name, std::vector<float>& v) {
  AddCustom(name, [&v](const json& j) -> std::string {
    if (!j.is_array()) return "expected an array of numbers";
    std::vector<float> out;
    for (auto& e : j) {
      if (!e.is_number()) return "expected an array of numbers";
      out.push_back(e.get<float>());
    }
    v = std::move(out);
    return {};
  });
}

void FieldSet::Add(std::string_view name, Vec2& v) {
  AddCustom(name, [&v](const json& j) {
    float f[2];
    auto err = ReadFloats(j, f, 2, "a 2D vector");
    if (err.empty()) v = {f[0], f[1]};
    return err;
  });
}

void FieldSet::Add(std::string_view name, Vec3& v) {
  AddCustom(name, [&v](const json& j) {
    float f[3];
    auto err = ReadFloats(j, f, 3, "a 3D vector");
    if (err.empty()) v = {f[0], f[1], f[2]};
    return err;
  });
}

void FieldSet::Add(std::string_view name, Color& v) {
  AddCustom(name, [&v](const json& j) -> std::string {
    if (j.is_string()) {
      if (!Color::FromHex(j.get<std::string>().c_str(), &v)) return "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
      return {};
    }
    float f[4];
    // Three numbers make an opaque colour: [1, 0, 0] becomes (1, 0, 0, 1). Any other value that is
    // not a string goes to the four-number reader below, which also words the error.
    if (j.is_array() && j.size() == 3) {
      auto err = ReadFloats(j, f, 3, "a colour");
      if (err.empty()) v = {f[0], f[1], f[2], 1};
      return err;
    }
    auto err = ReadFloats(j, f, 4, "a colour");
    if (err.empty()) v = {f[0], f[1], f[2], f[3]};
    return err;
  });
}

void FieldSet::Add(std::string_view name, ObjectRef& v) {
  // Recorded on Add, not on Apply, so a reference the scene never sets is in refs() as well.
  _refs.push_back(&v);
  AddCustom(name, [&v](const json& j) -> std::string {
    // Null clears both the path and the resolved object.
    if (j.is_null()) { v = {}; return {}; }
    if (!j.is_string()) return "expected an object path";
    v.path = j.get<std::string>();
    return {};
  });
}

void FieldSet::Add(std::string_view name, std::vector<ObjectRef>& v) {
  // The list's own address is kept, not those of its elements, because the setter replaces the
  // elements.
  _refLists.push_back(&v);
  AddCustom(name, [&v](const json& j) -> std::string {
    if (!j.is_array()) return "expected an array of object paths";
    std::vector<ObjectRef> out;
    for (auto& e : j) {
      if (!e.is_string()) return "expected an array of object paths";
      out.push_back(ObjectRef{e.get<std::string>(), nullptr});
    }
    v = std::move(out);
    return {};
  });
}

// The pointers into lists hold only until those lists change, so ask for them after the values are
// applied.
std::vector<ObjectRef*> FieldSet::refs() const {
  std::vector<ObjectRef*> out = _refs;
  for (auto* list : _refLists)
    for (auto& r : *list) out.push_back(&r);
  return out;
}

void FieldSet::AddEnumImpl(std::string_view name, std::function<void(int)> set,
                           std::vector<std::pair<std::string, int>> names) {
  AddCustom(name, [set = std::move(set), names = std::move(names)](const json& j) -> std::string {
    if (j.is_number_integer()) {
      int i = j.get<int>();
      // A number must be one of the listed values: with 0 and 1 listed, 5 gives "no such value: 5"
      // and the member keeps its value.
      for (auto& [n, value] : names)
        if (value == i) { set(i); return {}; }
      return "no such value: " + std::to_string(i);
    }
    if (j.is_string()) {
      auto s = j.get<std::string>();
      // The match is exact, including upper and lower case.
      for (auto& [n, value] : names)
        if (n == s) { set(value); return {}; }
      std::string known;
      for (auto& [n, value] : names) known += (known.empty() ? "" : ", ") + n;
      return "unknown value \"" + s + "\" (known: " + known + ")";
    }
    return "expected a name or a number";
  });
}

std::string FieldSet::Apply(std::string_view name, const nlohmann::json& value) const {
  auto it = _setters.find(name);
  if (it == _setters.end()) return "unknown field";
  return it->second(value);
}

}  // namespace eng
