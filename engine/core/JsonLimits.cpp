/*
 * Guards the parsing of outside JSON against deep nesting and makes short previews of values.
 * ParseOutside runs the JsonTooDeep byte scan before nlohmann's parser, and turns either refusal
 * into a discarded value with a reason. Head prints with its own stack, and the public overloads
 * pass json and ordered_json to the same templates.
 */
#include "engine/core/JsonLimits.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace eng {
namespace {

template <class Json>
Json ParseOutside(std::string_view text, std::string* error) {
  std::string why = JsonTooDeep(text);
  if (why.empty()) {
    try {
      return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
      why = std::string("not valid JSON: ") + e.what();
    }
  }
  // Reached only on failure: after a success *error keeps its old text, so callers must test the
  // value and not the string.
  if (error) *error = why;
  return Json(nlohmann::json::value_t::discarded);
}

template <class Json>
std::string Compact(const Json& scalar) {
  // By default dump throws on invalid UTF-8; replace writes a substitute character instead.
  return scalar.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Drops a UTF-8 sequence the cut split in two.
void CutAt(std::string& s, size_t n) {
  // Past this check s[n] exists. While it is a continuation byte the cut moves back: a one-byte
  // letter followed by a two-byte one, cut at 2, is cut at 1.
  if (s.size() <= n) return;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  s.resize(n);
}

// Writes the compact text with a stack of open containers instead of recursion and
// stops once maxBytes are out.
template <class Json>
std::string Head(const Json& root, size_t maxBytes) {
  struct Open {
    typename Json::const_iterator at, end;
    bool object;
    bool first;
  };
  std::vector<Open> open;
  std::string out;
  auto write = [&](const Json& v) {
    if (v.is_object() || v.is_array()) {
      out += v.is_object() ? '{' : '[';
      open.push_back({v.cbegin(), v.cend(), v.is_object(), true});
    } else {
      out += Compact(v);
    }
  };
  write(root);
  while (!open.empty() && out.size() <= maxBytes) {
    Open& top = open.back();
    if (top.at == top.end) {
      out += top.object ? '}' : ']';
      open.pop_back();
      continue;
    }
    if (!top.first) out += ',';
    top.first = false;
    // Wrapping the key in a Json value gets it quoted and escaped.
    if (top.object) out += Compact(Json(top.at.key())) + ':';
    const Json& value = *top.at;
    ++top.at;
    write(value);  // may grow the stack: top is not used after this
  }
  if (out.size() > maxBytes || !open.empty()) {
    // Leaves room for the dots: a limit of 60 keeps at most 57 bytes of text.
    CutAt(out, maxBytes > 3 ? maxBytes - 3 : 0);
    out += "...";
  }
  return out;
}

template <class Json>
std::string TypeName(const Json& v) {
  if (v.is_object()) return "object";
  if (v.is_array()) return "array";
  if (v.is_string()) return "text";
  if (v.is_number()) return "number";
  if (v.is_boolean()) return "true or false";
  if (v.is_null()) return "null";
  // A discarded value, such as a refused parse returns, ends here.
  return "nothing";
}

}  // namespace

std::string JsonTooDeep(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // Skips the escaped character, so an escaped quote does not end the string and expose its
      // brackets to the count.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth)
        return "nests deeper than " + std::to_string(maxDepth) + " levels (at byte " + std::to_string(i) + ")";
    } else if ((c == ']' || c == '}') && depth > 0) {
      // Depth stays at 0 on a stray closer, which therefore cannot offset later openers.
      --depth;
    }
  }
  return {};
}

nlohmann::json ParseOutsideJson(std::string_view text, std::string* error) {
  return ParseOutside<nlohmann::json>(text, error);
}
nlohmann::ordered_json ParseOutsideOrderedJson(std::string_view text, std::string* error) {
  return ParseOutside<nlohmann::ordered_json>(text, error);
}

std::string JsonHead(const nlohmann::json& value, size_t maxBytes) { return Head(value, maxBytes); }
std::string JsonHead(const nlohmann::ordered_json& value, size_t maxBytes) { return Head(value, maxBytes); }
std::string JsonTypeName(const nlohmann::json& value) { return TypeName(value); }
std::string JsonTypeName(const nlohmann::ordered_json& value) { return TypeName(value); }

}  // namespace eng
