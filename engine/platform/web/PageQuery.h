// engine/platform/web: the page's address query (?scene=quiz&seed=3), decoded. The
// browser build takes its options from here as the desktop takes them from argv.
#pragma once
#include <map>
#include <string>

namespace eng::web {

// Every key of the query with its value ("" for a bare key); a key given twice keeps
// the last value.
std::map<std::string, std::string> PageQuery();

// The query's raw text without the '?', e.g. "scene=quiz&seed=3".
std::string PageSearch();

// Splits and percent-decodes a query text ('+' is a space); exposed for tests.
std::map<std::string, std::string> ParseQuery(const std::string& search);

}  // namespace eng::web
