// Debug output helpers and small text helpers of the game.
// DeviceLog always writes to the debug log. The coloured Debug* calls are for
// development builds: they write nothing unless EnableDebugOutput(true) was called.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

class ExUtils {
 public:
  static void DeviceLog(std::string_view msg);
  static void DebugLog(std::string_view msg);
  static void DebugRed(std::string_view msg);
  static void DebugCyan(std::string_view msg);
  static void DebugYellow(std::string_view msg);
  static void DebugBlue(std::string_view msg);
  static void EnableDebugOutput(bool on);
  static bool DebugOutputEnabled();

  // Replaces "{0}", "{1}", ... by the arguments; a placeholder without an argument
  // stays as written.
  static std::string Format(std::string_view text, std::initializer_list<std::string_view> args);
};
