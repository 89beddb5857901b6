/*
 * Starts the before-and-after game on a temporary copy of its shipped content and gives tests the
 * means to enter a section, close its question and tap the picture. Enter prepares the selection
 * and flags that the play screen opens with. AnswerCentre supplies a picture position that
 * TapPicture turns into a canvas tap, and the cover readers report the second image laid over the
 * section's own.
 */
#include "KQGame.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "core/GameScriptHooks.h"
#include "core/LayerManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "modes/case/CaseFlow.h"
#include "modes/kq/KQPlayLayer.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

KQGame::KQGame(std::function<void(nlohmann::json&)> content) : HeadlessGame("Canvas/", 0.3f) {
  UseDataDir("", "jikenbo_kq_data_");
  fs::path dir = FreshTempFolder("jikenbo_kq_content_");
  RemoveAtEnd(dir.string());
  nlohmann::json doc = ReadJsonFile(fs::path(JIKENBO_ASSETS) / "content" / "kq.json");
  doc["status_android"]["trap_on"] = 0;
  doc["status_android"]["interstitial_count"] = 100;
  doc["status_android"]["rectangle_on"] = 0;
  doc["status"]["review_count"] = 100;
  // Runs after the defaults, so a test can switch the rectangle or the interstitials back on.
  if (content) content(doc);
  WriteJsonFile(dir / "kq.json", doc);
  eng::AppConfig c = Config(JIKENBO_ASSETS, 1);
  c.windowWidth = 540;
  c.windowHeight = 960;
  Launch("file://" + (dir / "kq.json").string(), c);
  _loaded = LoadScene("scenes/kq.json") && WaitForGame(5);
  WaitForLayer("KQTopLayer", 5);
  h().Advance(0.5f);
}

KQPlayLayer& KQGame::play() {
  auto* p = dynamic_cast<KQPlayLayer*>(LayerManager::Instance()->GetLayer("KQPlayLayer"));
  EXPECT_NE(p, nullptr);
  return *p;
}

void KQGame::Enter(int stage, int section, const std::string& from, bool retry, bool next) {
  // The starting layer comes first so that play is entered from it. Selection and flags must be
  // set before the last call opens play.
  SetLayer(from);
  Select(stage, section);
  gm().IsRetry = retry;
  gm().IsNext = next;
  SetLayer("KQPlayLayer");
}

bool KQGame::CloseQuestion() {
  if (!WaitForDialog("QuestionDialog", 8)) return false;
  h().Advance(0.6f);  // the dialog slides in
  if (!Tap("Dialogs/QuestionDialog/btn_close", 0.7f)) return false;
  return gm().isPlaying;
}

bool KQGame::TapPicture(eng::Vec2 pixel) {
  // Gives no value when the current screen has no picture; the test then records a failure and
  // nothing is tapped.
  auto canvas = MakeGameScriptHooks().picturePixelToCanvas(pixel);
  EXPECT_TRUE(canvas.has_value()) << "the current screen shows no picture";
  if (!canvas) return false;
  h().TapAtCanvas(*canvas);
  return true;
}

eng::Vec2 KQGame::AnswerCentre() {
  const Section* s = CaseFlow::CurrentSectionData("test");
  // The coordinates are picture pixels, as TapPicture expects. Without a current section the
  // result is 0, 0.
  return s ? eng::Vec2{float(s->AnswerX), float(s->AnswerY)} : eng::Vec2{0, 0};
}

float KQGame::CoverAlpha() {
  eng::Image* cover = play().stageImage2();
  // -1 lies outside the range of an opacity, so a missing cover cannot pass for one that has faded
  // to 0.
  return cover ? cover->alpha() : -1;
}

std::string KQGame::CoverSprite() {
  eng::Image* cover = play().stageImage2();
  return cover ? cover->sprite() : "(no StageImage2)";
}

std::string KQGame::SpriteAt(const std::string& path) {
  eng::GameObject* o = Find(path);
  auto* image = o ? o->GetComponent<eng::Image>() : nullptr;
  return image ? image->sprite() : "(no image at " + path + ")";
}
