// The settings packaged with the game in assets/settings/EditorSettingData.json:
// links, the share and review texts, the notification texts and the address of the
// content document. A key missing from the file keeps the built-in value below; a
// value of the wrong type is logged and skipped.
#pragma once
#include <cstdint>
#include <string>

struct EditorSettingData {
  static constexpr const char* kResource = "settings/EditorSettingData.json";
  // Where the content document comes from when the settings do not say.
  static constexpr const char* kDefaultRemoteUrl = "file://bundled/content/case.json";

  std::string TARGET_DIRECTORY_NAME;
  int32_t TARGET_DIRECTORY_NUMBER = 0;
  std::string PRIVACY_POLICY;
  std::string REMOTE_URL = kDefaultRemoteUrl;
  std::string SHARE_TEXT;           // {0} the case name, {1} the section number
  std::string REVIEW_DEFAULT_TEXT;
  std::string REVIEW_HINT_TEXT;
  std::string PUSH_TEXT_48H;
  std::string PUSH_TEXT_168H;
  std::string RECRUIT_URL;

  // Reads <assetsDir>/settings/EditorSettingData.json. A missing or unreadable
  // file gives the built-in values, with a log line.
  static EditorSettingData Load(const std::string& assetsDir);
  // Parses the settings text (the same rules as Load); `source` names it in log lines.
  static EditorSettingData Parse(const std::string& text, const std::string& source);
  // The settings of the running game (its assets folder), read once and kept.
  static const EditorSettingData& Get();
};
