// Typed reading out of a parsed JSON tree (nested dictionaries and lists), for
// server answers read by key. A missing key or a value of the wrong type gives
// false, the default value and warning lines; most failures also dump the whole
// dictionary to the debug log so the answer can be read there.
//
//   int32_t funcId;
//   if (!JsonUtility_VX::GetData(answer, "func_id", funcId)) return;
#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

class JsonUtility_VX {
 public:
  enum class Kind { Bool, Int32, Int64, Float, Double, String, Dictionary, List };
  // nullable: an optional value type (bool, numbers); texts, dictionaries and lists
  // are reference types and take null anyway.
  struct Type {
    Kind kind;
    bool nullable = false;
  };

  // Reads data[key] as t into ret, as a JSON value of that kind (null = none).
  //  - missing key: "not found" warning, fail;
  //  - null: none for a reference or optional type, else a "value is null" warning, fail;
  //  - number or bool into a number or bool type: converted (a float into an integer
  //    rounds half to even; out of range is a conversion error: "fail ... e=" warning,
  //    default, false, no dump);
  //  - text into text, dictionary into dictionary, list into list: taken as it is;
  //  - anything else: "not match type" warning, fail.
  // Fail: "fail type=... key=[...]" warning, a dump of data, false.
  static bool GetData(Type t, const nlohmann::json& data, const std::string& key, nlohmann::json& ret);

  // The same with the type given by the result variable.
  static bool GetData(const nlohmann::json& data, const std::string& key, bool& ret);
  static bool GetData(const nlohmann::json& data, const std::string& key, int32_t& ret);
  static bool GetData(const nlohmann::json& data, const std::string& key, int64_t& ret);
  static bool GetData(const nlohmann::json& data, const std::string& key, float& ret);
  static bool GetData(const nlohmann::json& data, const std::string& key, double& ret);
  static bool GetData(const nlohmann::json& data, const std::string& key, std::string& ret);  // null: ""
  static bool GetData(const nlohmann::json& data, const std::string& key, std::optional<bool>& ret);
  static bool GetData(const nlohmann::json& data, const std::string& key, std::optional<int32_t>& ret);
  static bool GetData(const nlohmann::json& data, const std::string& key, std::optional<int64_t>& ret);
  static bool GetData(const nlohmann::json& data, const std::string& key, std::optional<float>& ret);
  static bool GetData(const nlohmann::json& data, const std::string& key, std::optional<double>& ret);
  static bool GetData(const nlohmann::json& data, const std::string& key, std::optional<std::string>& ret);

  // 0 or false for a value type, none (null) for an optional or reference type.
  static nlohmann::json GetDefaultValue(Type t);
  static bool IsNullable(Type t);
  // "int32", "int32?", "string", "dictionary", ...
  static std::string TypeName(Type t);

  // Writes the tree to the debug log, every line starting with `left`.
  static void DumpLog(const nlohmann::json& data, const std::string& left);
};
