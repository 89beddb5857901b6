// The content service as a component of a running headless app.
#include <gtest/gtest.h>

#include <filesystem>

#include "ContentTestSupport.h"
#include "content/RemoteDataManager.h"
#include "engine/app/App.h"
#include "engine/net/FakeTransport.h"
#include "engine/scene/Scene.h"
#include "tests/support/TempDir.h"

namespace {

// An app whose transport is replaced by a fake. Construction and Wake are separate so that a test
// can script answers in between: Wake starts the download at once.
struct RunningApp {
  std::unique_ptr<eng::App> app;
  eng::FakeTransport* fake = nullptr;
  RemoteDataManager* remote = nullptr;
  TempDir data{"jikenbo-content-scene-"};

  RunningApp() {
    // The manager keeps its state in statics, so whatever an earlier test left must go before the
    // app starts.
    RemoteDataManager::Reset();
    eng::AppConfig config;
    config.assetsDir = JIKENBO_ASSETS;
    config.dataDir = data.path.string();
    config.headless = true;
    app = std::make_unique<eng::App>(config);
    auto transport = std::make_unique<eng::FakeTransport>();
    fake = transport.get();
    app->SetHttpTransport(std::move(transport));
    EXPECT_TRUE(app->Init());
  }
  void Wake() {
    remote = app->scene().root().AddChild("RemoteDataManager")->AddComponent<RemoteDataManager>();
    app->scene().Begin();
  }
  // The app goes first, so its component is gone before the shared state is cleared. Left to
  // member order, data would be destroyed before the app that was given its path.
  ~RunningApp() {
    app.reset();
    RemoteDataManager::SetUrlOverride("");
    RemoteDataManager::Reset();
  }
};

}  // namespace

// The request is already recorded when Wake returns, without a single Advance.
TEST(RemoteDataManagerInAScene, WithoutAnOverrideItFetchesTheBundledDocumentOfTheSettings) {
  RunningApp run;
  run.Wake();
  std::string assets = std::filesystem::absolute(JIKENBO_ASSETS).lexically_normal().string();
  EXPECT_EQ(run.remote->RemoteUrl(), "file://" + assets + "/content/case.json");
  ASSERT_EQ(run.fake->Requested().size(), 1u);
  EXPECT_EQ(run.fake->Requested()[0], run.remote->RemoteUrl());
}

TEST(RemoteDataManagerInAScene, TheContentOverrideIsFetchedAndARetryStartsAnotherDownload) {
  const std::string url = "https://cdn.example/case.json";
  // Set before the app is built, and it survives the Reset in the constructor; that is why the
  // destructor clears it separately.
  RemoteDataManager::SetUrlOverride(url);
  RunningApp run;
  // Answers scripted for the same URL are used in turn: the first download fails and the retry
  // gets the document. Each takes 0.5 s, well within one Advance.
  run.fake->FailWith(url, "Could not resolve host: cdn.example", 0.5f);
  run.fake->Respond(url, 200, ReadFixture("content/two_cases.json"), 0.5f);
  run.Wake();
  run.app->Advance(1.0f);
  EXPECT_FALSE(RemoteDataManager::IsDone());
  run.remote->RetryDownload();
  run.app->Advance(1.0f);
  ASSERT_TRUE(RemoteDataManager::IsDone());
  EXPECT_EQ(RemoteDataManager::Instance()->GetData().size(), 2u);
  EXPECT_EQ(run.fake->Requested().size(), 2u);
}
