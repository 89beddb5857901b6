// A running quiz build for the quiz-screen tests: the shipped quiz scene on the
// shipped quiz cases, with the ads quiet (no trap, no interstitial), a fresh
// data folder, and edits a test may make to the content and to scene fields
// before the scene loads.
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/HeadlessGame.h"

class QuizPlayLayer;

struct QuizOptions {
  std::function<void(nlohmann::json&)> content;  // the quiz document
  // Scene fields set over the quiz scene, as a scene variant writes them
  // ("Canvas/Layers/QuizPlayLayer:QuizPlayLayer.novelSpeed": 0.1).
  nlohmann::json set = nlohmann::json::object();
};

// Paths are below Canvas/; a tap lets 0.3 s pass unless told otherwise.
class QuizGame : public HeadlessGame {
 public:
  static constexpr const char* kPlay = "Layers/QuizPlayLayer/";
  static constexpr const char* kNovelSpeed = "Canvas/Layers/QuizPlayLayer:QuizPlayLayer.novelSpeed";
  static constexpr const char* kDebugMode = "Managers/GameManager:GameManager.isDebugMode";

  explicit QuizGame(QuizOptions options = {});

  QuizPlayLayer& play();
  // Puts the selection on case `stage`, section `section` and enters the quiz
  // screen from the casebook screen with the retry and next flags as given.
  // The tutorial counts as played unless `tutorialPlayed` is false.
  void Enter(int stage, int section, bool next = false, bool retry = false, bool tutorialPlayed = true);
  // Waits until the question is typed out and the choices have settled.
  bool WaitForChoices(float seconds = 12);
  std::string Typed();
  float ChoiceScale(int num);
  bool TapChoice(int num, float seconds = 0.1f);
  using HeadlessGame::Select;
  using HeadlessGame::SetLayer;
  using HeadlessGame::WaitForDialog;
  using HeadlessGame::WaitForLayer;

 private:
  std::string MakeAssets(const QuizOptions& options);
  std::string MakeContent(const QuizOptions& options);
};
