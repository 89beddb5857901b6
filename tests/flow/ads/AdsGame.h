// The shipped case scene with the ad, trap and tracking managers, on a content
// document and ad simulation that each test adjusts, in virtual time.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/HeadlessGame.h"

namespace eng {
class IAdMediation;
}

struct AdsGameOptions {
  // Merged into "status_android" of tests/fixtures/ads/content/answer_video.json.
  nlohmann::json status = nlohmann::json::object();
  // Merged into the shipped AdSimulation.json (JSON merge patch).
  nlohmann::json simulation = nlohmann::json::object();
  // Scene fields of the GameManager object.
  nlohmann::json gameManagerFields = nlohmann::json::object();
  uint32_t seed = 1;
  // Wait for the document and the mediation service before the test starts.
  bool waitForStart = true;
};

class AdsGame : public HeadlessGame {
 public:
  explicit AdsGame(AdsGameOptions options = {});

  eng::App& app() { return h().app(); }
  Status& status() { return platform(); }
  eng::IAdMediation& mediation();

  // Virtual time now, in seconds.
  double Now();
  // How many log lines since the start contain `text`.
  int CountLog(const std::string& text) const;
  // How many log lines are exactly `line`.
  int CountLine(const std::string& line) const;
  // Steps for `seconds` and returns the virtual time of every new line that is exactly `line`.
  std::vector<double> TimesOfLine(const std::string& line, float seconds);
  // The audio service's record ("pause:bgk_music", ...).
  std::vector<std::string> AudioHistory();

 private:
  std::string MakeAssets(const AdsGameOptions& options);

  std::string _root;
};
