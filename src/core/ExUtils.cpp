/*
 * Forwards log messages, the debug ones only while one shared flag is on, and fills numbered
 * placeholders in texts. Colour names become a plain tag such as "[red] " before the message.
 */
#include "core/ExUtils.h"

#include <cctype>
#include <vector>

#include "engine/core/Log.h"

namespace {
bool g_debugOutput = false;

void Coloured(std::string_view colour, std::string_view msg) {
  if (!g_debugOutput) return;
  std::string line = "[";
  line.append(colour).append("] ").append(msg);
  eng::Log(line);
}
}  // namespace

void ExUtils::DeviceLog(std::string_view msg) { eng::Log(msg); }
void ExUtils::DebugLog(std::string_view msg) {
  if (g_debugOutput) eng::Log(msg);
}
void ExUtils::DebugRed(std::string_view msg) { Coloured("red", msg); }
void ExUtils::DebugCyan(std::string_view msg) { Coloured("cyan", msg); }
void ExUtils::DebugYellow(std::string_view msg) { Coloured("yellow", msg); }
void ExUtils::DebugBlue(std::string_view msg) { Coloured("blue", msg); }
void ExUtils::EnableDebugOutput(bool on) { g_debugOutput = on; }
bool ExUtils::DebugOutputEnabled() { return g_debugOutput; }

std::string ExUtils::Format(std::string_view text, std::initializer_list<std::string_view> args) {
  std::vector<std::string_view> list(args);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '{') {
      size_t end = text.find('}', i + 1);
      // Accepts one to three digits: "{123}" has end - i = 4. This keeps stoul from overflowing,
      // and from throwing on the empty "{}".
      if (end != std::string_view::npos && end > i + 1 && end - i <= 4) {
        std::string_view digits = text.substr(i + 1, end - i - 1);
        bool numeric = true;
        for (char c : digits) numeric = numeric && std::isdigit(static_cast<unsigned char>(c));
        // A non-numeric name gets list.size(), which fails the range test below, so "{x}" stays in
        // the text as it is.
        size_t index = numeric ? std::stoul(std::string(digits)) : list.size();
        if (index < list.size()) {
          // Inserted text is not scanned again, so braces inside an argument stay literal.
          out.append(list[index]);
          i = end + 1;
          continue;
        }
      }
    }
    // Only one character is copied, so scanning resumes right after a rejected brace: "{{0}" gives
    // "{" followed by argument 0.
    out.push_back(text[i++]);
  }
  return out;
}
