// engine/core: reading JSON that comes from outside the program (a server's answer,
// files in the data folder, files an author edits). nlohmann builds and prints values
// recursively, so a document nesting thousands of arrays would overflow the stack:
// outside text is refused past kJsonMaxDepth levels before anything is built, and
// log lines show a value through JsonHead, which writes without recursion.
#pragma once
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace eng {

// Far above what the game's own documents need (about 11 levels).
inline constexpr int kJsonMaxDepth = 64;

// Empty when the arrays and objects of text nest at most maxDepth levels; else why
// not ("nests deeper than 64 levels (at byte 812)"). One pass over the bytes that
// skips strings; text that is not JSON at all passes (the parser refuses it).
std::string JsonTooDeep(std::string_view text, int maxDepth = kJsonMaxDepth);

// The value of outside text, or a discarded value with *error (when given) saying
// why: too deep, or not JSON (with the parser's message).
nlohmann::json ParseOutsideJson(std::string_view text, std::string* error = nullptr);
nlohmann::ordered_json ParseOutsideOrderedJson(std::string_view text, std::string* error = nullptr);

// The first bytes of the value's compact text (cut on a character boundary, "..."
// when cut), for log lines; never recurses, whatever the value.
std::string JsonHead(const nlohmann::json& value, size_t maxBytes = 60);
std::string JsonHead(const nlohmann::ordered_json& value, size_t maxBytes = 60);
// "object", "array", "text", "number", "true or false", "null".
std::string JsonTypeName(const nlohmann::json& value);
std::string JsonTypeName(const nlohmann::ordered_json& value);

}  // namespace eng
