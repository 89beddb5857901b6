// Reads one value of a settings file of the game (assets/settings/*.json) of the
// running app. A missing file or key gives the default; a value of the wrong kind
// gives the default with a warning.
#pragma once
#include <string>

class SettingsFile {
 public:
  // `file` relative to the assets folder ("settings/HouseAd.json").
  static std::string GetString(const std::string& file, const std::string& key, const std::string& def = "");
  static double GetNumber(const std::string& file, const std::string& key, double def);
};
