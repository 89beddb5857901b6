/*
 * Builds a headless quiz run from temporary folders and drives its play screen for the tests. The
 * constructor prepares the assets and the content document first, launches the app on them, then
 * loads the variant scene and waits for the top screen. Tests check the loaded flag before
 * anything else, then use Enter to reach a question and the remaining helpers to read or tap what
 * is on show.
 */
#include "QuizGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "modes/quiz/QuizPlayLayer.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

QuizGame::QuizGame(QuizOptions options) : HeadlessGame("Canvas/", 0.3f) {
  UseDataDir("", "jikenbo_quiz_data_");
  eng::AppConfig c = Config(MakeAssets(options), 1);
  c.windowWidth = 540;
  c.windowHeight = 960;
  Launch("file://" + MakeContent(options), c);
  _loaded = LoadScene("scenes/quiz_test.json") && WaitForGame(5);
  WaitForLayer("TopLayer", 5);
  h().Advance(0.5f);
}

// The shipped assets with one more scene: the quiz scene with the test's fields.
std::string QuizGame::MakeAssets(const QuizOptions& options) {
  fs::path dir = FreshTempFolder("jikenbo_quiz_assets_");
  RemoveAtEnd(dir.string());
  LinkShippedAssets(dir, {"scenes"});
  // The scenes folder is a real one with a link per file. Were the folder itself a link, the
  // variant scene would be written into the shipped assets.
  fs::create_directories(dir / "scenes");
  for (const auto& entry : fs::directory_iterator(fs::path(JIKENBO_ASSETS) / "scenes"))
    fs::create_symlink(entry.path(), dir / "scenes" / entry.path().filename());
  WriteJsonFile(dir / "scenes" / "quiz_test.json", {{"base", "scenes/quiz.json"}, {"set", options.set}});
  return dir.string();
}

std::string QuizGame::MakeContent(const QuizOptions& options) {
  fs::path dir = FreshTempFolder("jikenbo_quiz_content_");
  RemoveAtEnd(dir.string());
  nlohmann::json doc = ReadJsonFile(fs::path(JIKENBO_ASSETS) / "content" / "quiz.json");
  doc["status_android"]["trap_on"] = 0;
  doc["status_android"]["interstitial_count"] = 100;
  doc["status_android"]["review_count"] = 100;
  // The test's edits come after the quiet defaults, so a test can set its own review count over
  // the 100 above.
  if (options.content) options.content(doc);
  WriteJsonFile(dir / "quiz.json", doc);
  return (dir / "quiz.json").string();
}

QuizPlayLayer& QuizGame::play() {
  auto* p = dynamic_cast<QuizPlayLayer*>(LayerManager::Instance()->GetLayer("QuizPlayLayer"));
  EXPECT_NE(p, nullptr);
  return *p;
}

// Going through the list screen makes each call a fresh entry, even from the quiz screen itself.
// The flags are set last before the switch because the play screen acts on them as it is entered.
void QuizGame::Enter(int stage, int section, bool next, bool retry, bool tutorialPlayed) {
  SetLayer("ListLayer");
  Select(stage, section);
  gm().IsNext = next;
  gm().IsRetry = retry;
  gm().IsTutorialPlayed = tutorialPlayed;
  SetLayer("QuizPlayLayer");
}

std::string QuizGame::Typed() { return TextAt(std::string(kPlay) + "question/questionText"); }

float QuizGame::ChoiceScale(int num) {
  eng::GameObject* c = play().choice(num);
  EXPECT_NE(c, nullptr) << "choice " << num;
  return c ? c->rect().localScale().x : -1;
}

bool QuizGame::WaitForChoices(float seconds) {
  return h().AdvanceUntil(
      [this] {
        for (int n = 1; n <= QuizPlayLayer::kChoiceCount; ++n)
          if (std::fabs(ChoiceScale(n) - 1.0f) > 1e-4f) return false;
        return play().currentSection() && Typed() == play().currentSection()->Question;
      },
      seconds);
}

bool QuizGame::TapChoice(int num, float seconds) {
  return Tap(std::string(kPlay) + "choice/choice" + std::to_string(num), seconds);
}
