// The questionnaire file packaged with the game (settings/questionnaire.json):
//   { "data": [ { "mes": "推理小説は好きですか?", "yes": "はい", "no": "いいえ" }, ... ] }
// "mes" is the question; "yes" and "no" label the two answer buttons and are shown
// back as the result of the answer chosen.
#pragma once
#include <optional>
#include <random>
#include <string>
#include <vector>

struct QandAJson {
  std::string mes;
  std::string yes;
  std::string no;
};

// The file's root record.
struct InputJson {
  static constexpr const char* kDefaultResource = "settings/questionnaire.json";

  std::vector<QandAJson> data;

  // Reads the file's text. A record without a text "mes", "yes" or "no" is
  // skipped with a log line; text that is not such an object gives nullopt and a
  // log line. `source` names the file in those lines.
  static std::optional<InputJson> Parse(const std::string& text, const std::string& source);
  // Reads <assetsDir>/<resource>.
  static std::optional<InputJson> Load(const std::string& assetsDir, const std::string& resource);
  // One record, each equally likely; the same one can come again. Null when empty.
  const QandAJson* Pick(std::mt19937& random) const;
};
