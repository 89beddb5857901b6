// The overlays and dialogs between choosing a case and its first question.
#include <gtest/gtest.h>

#include "CaseFlowGame.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "modes/case/FrontispieceLayer.h"
#include "modes/case/PlayTitleLayer.h"
#include "modes/case/RestartDialog.h"

namespace {

// As the play screen does: the template under OverUI.
template <class T>
T* Create(CaseFlowGame& game, const std::string& prefab) {
  // The component is looked for on the root object of the prefab. The result is null when either
  // the instance or the component is missing, which the callers assert on before use.
  eng::GameObject* o = game.h().app().scene().Instantiate(prefab, game.h().Find("Canvas/OverUI"));
  return o ? o->GetComponent<T>() : nullptr;
}

bool Gone(CaseFlowGame& game, const std::string& name) { return game.h().Find("Canvas/OverUI/" + name) == nullptr; }

}  // namespace

TEST(IntroFlow, TheCaseTitleShowsTheTwoDigitNumberAndHandsOverToTheQuestionOnce) {
  CaseFlowGame game;
  ASSERT_TRUE(game.loaded());
  // Play is switched on first so that the check after SetText proves the title itself switches it
  // off.
  game.gm().isPlaying = true;
  PlayTitleLayer* title = Create<PlayTitleLayer>(game, "prefabs/overlays/playtitle.json");
  ASSERT_NE(title, nullptr);
  title->SetText(7, "画家のアトリエ");
  EXPECT_FALSE(game.gm().isPlaying);
  EXPECT_TRUE(game.Active("OverFade"));
  EXPECT_EQ(game.TextAt("OverUI/PlayTitleLayer/Plate/StageText"), "CASE 07");
  EXPECT_EQ(game.TextAt("OverUI/PlayTitleLayer/Plate/Text"), "画家のアトリエ");

  // The two waits bracket the hand-over: no question 2.3 s after SetText, exactly one at 2.7 s.
  game.h().Advance(2.3f);
  EXPECT_EQ(ProbeLayer::QuestionsShown(), 0);
  game.h().Advance(0.4f);
  EXPECT_EQ(ProbeLayer::QuestionsShown(), 1);
  EXPECT_TRUE(Gone(game, "PlayTitleLayer"));
  // Three more seconds with the count still at 1 show that the hand-over does not repeat.
  game.h().Advance(3);
  EXPECT_EQ(ProbeLayer::QuestionsShown(), 1);
}

TEST(IntroFlow, WithTheStartCardTheQuestionComesOneAndAHalfSecondsAfterItAndTheFade) {
  // Switching on _isStartImage in the title prefab puts StartDialog between the title and the
  // question.
  CaseFlowGame game({.fields = {{"prefabs/overlays/playtitle.json", "_isStartImage", true}}});
  ASSERT_TRUE(game.loaded());
  Create<PlayTitleLayer>(game, "prefabs/overlays/playtitle.json")->SetText(1, "雨の日の訪問者");
  // Waiting for the card itself makes the times below count from its appearance, whatever the
  // title took.
  ASSERT_TRUE(game.h().AdvanceUntil([&] { return game.DialogShown("StartDialog"); }, 3));
  EXPECT_TRUE(Gone(game, "PlayTitleLayer"));
  EXPECT_EQ(game.TextAt("Dialogs/StartDialog/txt_case"), "CASE 01");
  // The steps straddle the 1.5 s mark: at 1.45 s play is still off, at 1.55 s the card is closed
  // and play is on.
  game.h().Advance(1.45f);
  EXPECT_FALSE(game.gm().isPlaying);
  game.h().Advance(0.1f);
  EXPECT_FALSE(game.DialogShown("StartDialog"));
  EXPECT_TRUE(game.gm().isPlaying);
  EXPECT_EQ(ProbeLayer::QuestionsShown(), 0) << "the dimmer fades first";
  // The fade gets until 1.9 s after the card appeared, and the question must have come by then.
  game.h().Advance(0.35f);
  EXPECT_EQ(ProbeLayer::QuestionsShown(), 1);
}

TEST(IntroFlow, TheFrontispieceShowsItsPictureAndStartsTheQuestionWhenItCloses) {
  CaseFlowGame game;
  ASSERT_TRUE(game.loaded());
  FrontispieceLayer* front = Create<FrontispieceLayer>(game, "prefabs/overlays/frontispiece.json");
  ASSERT_NE(front, nullptr);
  // The index counts from zero and the picture names from one, so 2 shows opening_3.
  front->SetImage(2);
  auto* image = game.h().Find("Canvas/OverUI/FrontispieceLayer/Image")->GetComponent<eng::Image>();
  EXPECT_EQ(image->sprite(), "image/opening_3");
  front->SetImage(99);  // no such picture: logged, the one shown stays
  EXPECT_EQ(image->sprite(), "image/opening_3");
  // Two closes before the next step must count as one, so the question below is shown once and not
  // twice.
  front->Close();
  front->Close();
  game.h().Step();
  EXPECT_EQ(ProbeLayer::QuestionsShown(), 1);
  EXPECT_TRUE(Gone(game, "FrontispieceLayer"));
}

TEST(IntroFlow, TheRestartDialogRunsTheCallbackOfTheChoiceAndItsCloseArmsPlayHalfASecondLater) {
  CaseFlowGame game;
  ASSERT_TRUE(game.loaded());
  // GetDialog hands back a general dialog, so the cast also checks its type: null means the dialog
  // is absent or is something other than a RestartDialog.
  auto* dialog = dynamic_cast<RestartDialog*>(UIManager::Instance()->GetDialog("RestartDialog"));
  ASSERT_NE(dialog, nullptr);
  std::vector<std::string> ran;
  // Both callbacks append to one list, which lets a single comparison check which ones ran, how
  // often and in what order.
  dialog->continueCallback = [&] { ran.push_back("continue"); };
  dialog->restartCallback = [&] { ran.push_back("restart"); };
  auto open = [&] {
    UIManager::Instance()->ShowDialog("RestartDialog");
    game.h().Advance(0.6f);
  };
  auto tap = [&](const std::string& button) {
    EXPECT_TRUE(game.h().Tap("Canvas/Dialogs/RestartDialog/" + button)) << game.h().lastError();
    game.h().Step();
  };

  open();
  tap("btn_continue");
  EXPECT_TRUE(dialog->PlayContinue);
  EXPECT_FALSE(game.DialogShown("RestartDialog"));
  game.h().Advance(0.6f);
  open();
  tap("btn_redo");
  EXPECT_FALSE(dialog->PlayContinue);
  EXPECT_EQ(ran, (std::vector<std::string>{"continue", "restart"}));

  // The wait lets the previous close run out before isPlaying is cleared by hand. Without it a
  // delayed arming from that close could set the flag during the checks below and be taken for the
  // work of btn_close.
  game.h().Advance(0.6f);
  game.gm().isPlaying = false;
  open();
  tap("btn_close");
  EXPECT_FALSE(game.DialogShown("RestartDialog"));
  // The waits straddle the half second: play is still off after 0.4 s and on after 0.6 s.
  game.h().Advance(0.4f);
  EXPECT_FALSE(game.gm().isPlaying);
  game.h().Advance(0.2f);
  EXPECT_TRUE(game.gm().isPlaying);
  // The close button runs neither callback, so the list keeps its two entries.
  EXPECT_EQ(ran.size(), 2u);
}
