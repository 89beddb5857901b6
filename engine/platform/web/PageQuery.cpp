/*
 * Reads the page's query from the browser and turns it into a map of options. The text crosses
 * from JavaScript as a heap string that PageSearch copies and frees; ParseQuery then splits it and
 * decodes each piece.
 */
#include "engine/platform/web/PageQuery.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

EM_JS(char*, jikenbo_page_search, (), {
  var s = (typeof location !== 'undefined' && location.search) ? location.search.substring(1) : "";
  var n = lengthBytesUTF8(s) + 1;
  var p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});

namespace eng::web {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Decode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
      out += char(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

std::string PageSearch() {
  char* raw = jikenbo_page_search();
  std::string s = raw ? raw : "";
  std::free(raw);
  return s;
}

std::map<std::string, std::string> ParseQuery(const std::string& search) {
  std::map<std::string, std::string> out;
  size_t start = 0;
  while (start <= search.size()) {
    size_t end = search.find('&', start);
    if (end == std::string::npos) end = search.size();
    std::string part = search.substr(start, end - start);
    if (!part.empty()) {
      size_t eq = part.find('=');
      // Decoding comes after the split, so an escaped & or = stays part of its text. Only the
      // first = divides: "a=b=c" gives a the value "b=c".
      std::string key = Decode(part.substr(0, eq));
      std::string value = eq == std::string::npos ? "" : Decode(part.substr(eq + 1));
      if (!key.empty()) out[key] = value;
    }
    start = end + 1;
  }
  return out;
}

std::map<std::string, std::string> PageQuery() { return ParseQuery(PageSearch()); }

}  // namespace eng::web
