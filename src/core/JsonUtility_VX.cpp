/*
 * Reads one key of a JSON dictionary as a requested kind and reports failures in the log. The
 * typed overloads pass through ReadValue or ReadOptional into the general GetData, which sets a
 * default, looks the key up and then converts or copies the value. Numbers and bools convert among
 * each other, while texts, dictionaries and lists must match exactly. Failures other than
 * conversion errors go through Fail, which dumps the data. No state is kept between calls.
 */
#include "core/JsonUtility_VX.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"

using nlohmann::json;
using Kind = JsonUtility_VX::Kind;
using Type = JsonUtility_VX::Type;

namespace {

// The kinds that numbers and bools convert into. For these a null is a failure unless the type is
// nullable.
bool IsValueKind(Kind k) { return k != Kind::String && k != Kind::Dictionary && k != Kind::List; }

std::string ValueTypeName(const json& v) {
  switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "bool";
    case json::value_t::number_integer: return "int64";
    // The parser stores non-negative integers as unsigned, so a plain 5 arrives here and is still
    // named int64. Only values above INT64_MAX are named uint64.
    case json::value_t::number_unsigned: return v.get<uint64_t>() > uint64_t(INT64_MAX) ? "uint64" : "int64";
    case json::value_t::number_float: return "double";
    case json::value_t::string: return "string";
    case json::value_t::object: return "dictionary";
    case json::value_t::array: return "list";
    default: return "unknown";
  }
}

std::string ValueText(const json& v) {
  if (v.is_null()) return "";
  if (v.is_string()) return v.get<std::string>();
  // Dictionaries and lists get the small limit because DumpLog writes their entries on lines of
  // their own, down to its depth limit.
  return eng::JsonHead(v, v.is_structured() ? 60 : 4096);
}

template <class I>
I ToInteger(const json& v, const char* name) {
  if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
  auto tooBig = [name] {
    return std::overflow_error(std::string("Value was either too large or too small for an ") + name + ".");
  };
  // Has to come before the signed test: is_number_integer is also true for unsigned values, and
  // one above INT64_MAX read as int64_t would come out wrong.
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    // For Int32, 3000000000 is above 2147483647 and throws; GetData catches this and returns the
    // default.
    if (u > uint64_t(std::numeric_limits<I>::max())) throw tooBig();
    return I(u);
  }
  if (v.is_number_integer()) {
    int64_t i = v.get<int64_t>();
    if (i < int64_t(std::numeric_limits<I>::min()) || i > int64_t(std::numeric_limits<I>::max())) throw tooBig();
    return I(i);
  }
  // 2.5 becomes 2 and 3.5 becomes 4. NaN stays NaN and fails both comparisons of the range test,
  // which is written as a negation so that NaN throws as well.
  double d = std::nearbyint(v.get<double>());  // the default rounding: half to even
  // The upper bound of int64 is not exactly representable; compare against 2^63.
  if (!(d >= double(std::numeric_limits<I>::min()) && d < -double(std::numeric_limits<I>::min()))) throw tooBig();
  return I(d);
}

// Converts a number or bool to the value kind k.
json Convert(const json& v, Kind k) {
  switch (k) {
    // Every number except zero counts as true, so 0.5 gives true.
    case Kind::Bool: return v.is_boolean() ? v.get<bool>() : v.get<double>() != 0;
    case Kind::Int32: return ToInteger<int32_t>(v, "Int32");
    case Kind::Int64: return ToInteger<int64_t>(v, "Int64");
    // Goes through float on purpose of the kind: the stored double carries single precision, so
    // 0.1 comes back as about 0.100000001.
    case Kind::Float: return double(v.is_boolean() ? float(v.get<bool>()) : float(v.get<double>()));
    case Kind::Double: return v.is_boolean() ? double(v.get<bool>()) : v.get<double>();
    default: return nullptr;
  }
}

// Texts are never parsed: "12" asked for as Int32 is not usable and ends as a type mismatch.
bool Usable(const json& v, Kind k) {
  return (k == Kind::String && v.is_string()) || (k == Kind::Dictionary && v.is_object()) ||
         (k == Kind::List && v.is_array());
}

// Returns false in every case, so GetData can log, dump and leave in one statement.
bool Fail(Type t, const json& data, const std::string& key) {
  eng::LogWarning("JsonUtility#GetData fail type=" + JsonUtility_VX::TypeName(t) + "  key=[" + key + "]");
  JsonUtility_VX::DumpLog(data, "");
  return false;
}

// The caller's variable is overwritten on failure too, with the default, so an earlier value in it
// does not survive. A null, which a text can have with a true result, becomes T{}.
template <class T>
bool ReadValue(Kind k, const json& data, const std::string& key, T& ret) {
  json v;
  bool ok = JsonUtility_VX::GetData(Type{k}, data, key, v);
  ret = v.is_null() ? T{} : v.get<T>();
  return ok;
}

// An empty optional can mean two things, and the return value tells them apart: true for a null in
// the data, false for a missing key or a failed read.
template <class T>
bool ReadOptional(Kind k, const json& data, const std::string& key, std::optional<T>& ret) {
  json v;
  bool ok = JsonUtility_VX::GetData(Type{k, true}, data, key, v);
  if (v.is_null()) ret.reset();
  else ret = v.get<T>();
  return ok;
}

}  // namespace

bool JsonUtility_VX::GetData(Type t, const json& data, const std::string& key, json& ret) {
  // Set first, so the failing paths below leave a defined value. For the same reason ret must not
  // be data or a part of it: it would be overwritten before the lookup.
  ret = GetDefaultValue(t);
  // Data that is not a dictionary, such as a list or a text, is treated like a missing key.
  auto it = data.is_object() ? data.find(key) : data.end();
  if (!data.is_object() || it == data.end()) {
    eng::LogWarning("JsonUtility#GetData not found key=[" + key + "]");
    return Fail(t, data, key);
  }
  const json& v = *it;
  if (v.is_null()) {
    // Here a null is a valid answer, so the call succeeds with null and logs nothing.
    if (!IsValueKind(t.kind) || t.nullable) {
      ret = nullptr;
      return true;
    }
    eng::LogWarning("JsonUtility#GetData value is null. needType=" + TypeName(t) + " key=[" + key + "]");
    return Fail(t, data, key);
  }
  bool primitive = v.is_number() || v.is_boolean();
  if (primitive && IsValueKind(t.kind)) {
    try {
      ret = Convert(v, t.kind);
      return true;
    } catch (const std::exception& e) {
      ret = GetDefaultValue(t);
      eng::LogWarning("JsonUtility#GetData fail type=" + TypeName(t) + " key=[" + key + "] e=" + e.what());
      return false;
    }
  }
  if (Usable(v, t.kind)) {
    // A deep copy, so ret stays valid when data is changed or destroyed.
    ret = v;
    return true;
  }
  eng::LogWarning("JsonUtility#GetData not match type. needType=" + TypeName(t) + " valueType=" + ValueTypeName(v) +
                  " key=[" + key + "]");
  return Fail(t, data, key);
}

// In these overloads the Kind has to fit the C++ type. The range check is made for the Kind, and
// the later get<T>() narrows without a check, so Int64 paired with int32_t could cut a value
// silently.
bool JsonUtility_VX::GetData(const json& data, const std::string& key, bool& ret) {
  return ReadValue(Kind::Bool, data, key, ret);
}
bool JsonUtility_VX::GetData(const json& data, const std::string& key, int32_t& ret) {
  return ReadValue(Kind::Int32, data, key, ret);
}
bool JsonUtility_VX::GetData(const json& data, const std::string& key, int64_t& ret) {
  return ReadValue(Kind::Int64, data, key, ret);
}
bool JsonUtility_VX::GetData(const json& data, const std::string& key, float& ret) {
  return ReadValue(Kind::Float, data, key, ret);
}
bool JsonUtility_VX::GetData(const json& data, const std::string& key, double& ret) {
  return ReadValue(Kind::Double, data, key, ret);
}
bool JsonUtility_VX::GetData(const json& data, const std::string& key, std::string& ret) {
  return ReadValue(Kind::String, data, key, ret);
}
// The optional overloads ask for a nullable type, so their default is null and a failed read
// empties the optional.
bool JsonUtility_VX::GetData(const json& data, const std::string& key, std::optional<bool>& ret) {
  return ReadOptional(Kind::Bool, data, key, ret);
}
bool JsonUtility_VX::GetData(const json& data, const std::string& key, std::optional<int32_t>& ret) {
  return ReadOptional(Kind::Int32, data, key, ret);
}
bool JsonUtility_VX::GetData(const json& data, const std::string& key, std::optional<int64_t>& ret) {
  return ReadOptional(Kind::Int64, data, key, ret);
}
bool JsonUtility_VX::GetData(const json& data, const std::string& key, std::optional<float>& ret) {
  return ReadOptional(Kind::Float, data, key, ret);
}
bool JsonUtility_VX::GetData(const json& data, const std::string& key, std::optional<double>& ret) {
  return ReadOptional(Kind::Double, data, key, ret);
}
bool JsonUtility_VX::GetData(const json& data, const std::string& key, std::optional<std::string>& ret) {
  return ReadOptional(Kind::String, data, key, ret);
}

json JsonUtility_VX::GetDefaultValue(Type t) {
  // Tested before the kind, so an optional bool defaults to null and not to false.
  if (t.nullable) return nullptr;
  switch (t.kind) {
    case Kind::Bool: return false;
    case Kind::Int32:
    case Kind::Int64: return 0;
    case Kind::Float:
    case Kind::Double: return 0.0;
    default: return nullptr;
  }
}

// The flag alone is not enough: a String marked nullable gives false here, and its name is
// "string" without the question mark.
bool JsonUtility_VX::IsNullable(Type t) { return t.nullable && IsValueKind(t.kind); }

std::string JsonUtility_VX::TypeName(Type t) {
  // Indexed by the number of the Kind, so the order must follow the enum; a new Kind needs its
  // name at the same position.
  static const char* names[] = {"bool", "int32", "int64", "float", "double", "string", "dictionary", "list"};
  std::string name = names[int(t.kind)];
  if (IsNullable(t)) name += "?";
  return name;
}

// The dump often shows a server's answer: it descends a few levels and lists the
// first entries of each, so a hostile answer gives a few lines, not a flood.
void JsonUtility_VX::DumpLog(const json& data, const std::string& left) {
  // The indent doubles as the depth counter. Each level adds four spaces, so nesting continues
  // while left is shorter than 24 characters: starting from "", six levels are opened below the
  // top one. A caller that passes a longer prefix gets fewer levels.
  constexpr size_t kLevels = 6, kEntries = 40;
  eng::Log(left + (left.empty() ? "===== START =========================" : "----- start -------------------------"));
  auto line = [&](const std::string& head, const json& v) {
    eng::Log(left + head + " = [" + ValueText(v) + "] " + ValueTypeName(v));
    if (v.is_structured() && left.size() < 4 * kLevels) DumpLog(v, left + "    ");
  };
  // Shared by both loops and the closing count: with 45 entries, 40 are listed and the last line
  // says 5 more.
  size_t shown = 0;
  if (data.is_object())
    for (auto it = data.begin(); it != data.end() && shown < kEntries; ++it, ++shown)
      line("  key[" + it.key() + "]", it.value());
  else if (data.is_array())
    for (; shown < data.size() && shown < kEntries; ++shown) line("  " + std::to_string(shown), data[shown]);
  if (data.is_structured() && data.size() > shown)
    eng::Log(left + "  ... " + std::to_string(data.size() - shown) + " more");
  eng::Log(left + (left.empty() ? "====== END ========================" : "----- end -------------------------"));
}
