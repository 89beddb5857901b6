/*
 * Launches the game with its shipped assets and follows two splash animations from the splash to
 * the title. The component pointers are taken while the splash shows and read again once the title
 * is up, so the splash layer has to be hidden, not destroyed, by then.
 */
#include <gtest/gtest.h>

#include "anim/ParaparaAnimation.h"
#include "anim/TextEffect.h"
#include "engine/scene/GameObject.h"
#include "tests/support/HeadlessGame.h"

namespace {

// The shipped scene with its own content and a fresh data folder.
struct ShippedGame : HeadlessGame {
  ShippedGame() : HeadlessGame("Canvas/Layers/", kOneFrame) {
    UseDataDir("", "jikenbo-anim-game-");
    Launch("", Config(JIKENBO_ASSETS, 7));
  }
  using HeadlessGame::LoadScene;
  using HeadlessGame::WaitForLayer;
  template <class T>
  T* Get(const std::string& path) {
    // A wrong path and a missing component both give null; the test asserts on the pointers before
    // it uses them.
    eng::GameObject* obj = Find(path);
    return obj ? obj->GetComponent<T>() : nullptr;
  }
};

}  // namespace

TEST(ShippedAnimations, TheSplashAnimatesWhileItShowsAndRestsOnceTheTitleIsUp) {
  ShippedGame game;
  ASSERT_TRUE(game.LoadScene());
  game.h().Step();
  auto* glint = game.Get<ParaparaAnimation>("SplashLayer/lens_glint");
  auto* loading = game.Get<TextEffect>("SplashLayer/txt_loading");
  ASSERT_TRUE(glint && loading);
  EXPECT_TRUE(glint->IsPassRunning());
  game.h().Advance(0.2f);
  EXPECT_TRUE(loading->IsBlinking());

  ASSERT_TRUE(game.WaitForLayer("TopLayer", 10));
  game.h().Step();
  EXPECT_FALSE(glint->IsPassRunning()) << "a flip-book on a hidden screen would keep waking the game";
  EXPECT_FALSE(loading->IsBlinking()) << "a blink on a hidden screen would keep the game drawing";
}
