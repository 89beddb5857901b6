// JSON texts that nest far deeper than any reader accepts, for the tests of the
// readers of outside data.
#pragma once
#include <string>

// n arrays around inner: "[[[...inner...]]]".
inline std::string NestedArrays(size_t n, const std::string& inner = "1") {
  return std::string(n, '[') + inner + std::string(n, ']');
}

// An object whose member key holds n nested arrays ({"key":[[[1]]]}).
inline std::string ObjectWithDeepMember(const std::string& key, size_t n = 80000) {
  return "{\"" + key + "\":" + NestedArrays(n) + "}";
}
