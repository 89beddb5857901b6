// Analytics and attribution: what reaches events.jsonl, and the callbacks.
#include <gtest/gtest.h>

#include <fstream>

#include "SdkTestScene.h"
#include "engine/sdk/EventLog.h"

using namespace eng;
using sdktest::SdkScene;

namespace {

// Both latencies are half a second, which is why the tests below advance 0.55 to get an answer.
const char* kSettings = R"({"firebase": {"dependencyCheckLatency": 0.5, "dependencyStatus": "UnavailableMissing"},
                            "adjust": {"callbackLatency": 0.5}})";

// Reduces records to "service name" in file order, so a test can compare order and count without
// the parameters and times.
std::vector<std::string> Names(const std::vector<EventRecord>& records) {
  std::vector<std::string> out;
  for (auto& r : records) out.push_back(r.service + " " + r.name);
  return out;
}

// Only reported events are expected in the file: Connect, Start and Initialize leave no line. The
// times follow the Advance calls, 2 seconds before the first event and 1 more before the Tenjin
// one, hence 2.0 and 3.0.
TEST(Tracking, EveryReportedEventIsOneLineWithServiceNameParametersAndVirtualTime) {
  SdkScene s(kSettings);
  s.Advance(2);
  s.sdk->firebase().LogEvent("Play_1_1");
  s.sdk->firebase().LogEvent("Clear_4_2", {{"stage", "4"}});
  s.sdk->tenjin().Connect("TESTJIKENBODESKTOPAPIKEY00000000");
  s.Advance(1);
  s.sdk->tenjin().SendEvent("level_start_5");
  s.sdk->adjust().Start({"testandroid0"});
  s.sdk->adjust().TrackEvent("abc123");
  s.sdk->gameAnalytics().Initialize("game", "secret");
  s.sdk->gameAnalytics().AddDesignEvent("Tutorial:Done");

  std::string path = (s.root / "data" / EventLog::kFileName).string();
  // The file is read while the scene is still alive, so each event has to be on disk by then and
  // not wait for shutdown. The raw first line pins the written format, which the reader alone
  // would not.
  std::ifstream file(path);
  std::string first;
  std::getline(file, first);
  EXPECT_EQ(first, R"({"service":"firebase","name":"Play_1_1","params":{},"t":2.0})");

  auto records = EventLog::Read(path);
  EXPECT_EQ(Names(records), (std::vector<std::string>{"firebase Play_1_1", "firebase Clear_4_2", "tenjin level_start_5",
                                                      "adjust abc123", "gameanalytics Tutorial:Done"}));
  EXPECT_EQ(records[1].params, (EventParams{{"stage", "4"}}));
  EXPECT_NEAR(records[2].t, 3.0, 1e-6);
}

// An event logged while collection is off is lost, not held back until it is on again. The refused
// names are an empty one, one starting with a digit, one with a space and one of 43 characters.
TEST(Tracking, FirebaseDropsEventsWhileCollectionIsOffAndNamesItWouldRefuse) {
  SdkScene s(kSettings);
  IFirebaseAnalytics& firebase = s.sdk->firebase();
  firebase.SetAnalyticsCollectionEnabled(false);
  firebase.LogEvent("Top");
  firebase.SetAnalyticsCollectionEnabled(true);
  for (const char* bad : {"", "1_starts_with_a_digit", "has space", "a_name_that_is_longer_than_forty_characters"})
    firebase.LogEvent(bad);
  firebase.LogEvent(IFirebaseAnalytics::kEventAppOpen);
  EXPECT_EQ(Names(s.sdk->events().ReadAll()), std::vector<std::string>{"firebase app_open"});
}

TEST(Tracking, TheReaderSkipsALineCutShortByACrash) {
  SdkScene s(kSettings);
  s.sdk->firebase().LogEvent("Top");
  // The line ends without its closing brace or a newline. The next Append has to start a line of
  // its own, or its record would be glued to this stub and lost with it.
  std::ofstream(s.sdk->events().path(), std::ios::app) << R"({"service":"firebase","name":"Cl)";
  EventLog again(s.sdk->events().path());
  again.Append("firebase", "Play_1_1", {}, 1);
  EXPECT_EQ(Names(again.ReadAll()), (std::vector<std::string>{"firebase Top", "firebase Play_1_1"}))
      << "only the torn line is lost";
}

// The answer must not come from inside the call: the status is still empty right after it and is
// set only once time has moved past the latency.
TEST(Tracking, TheDependencyCheckAnswersOnATickWithTheConfiguredStatus) {
  SdkScene s(kSettings);
  std::string status;
  s.sdk->firebase().CheckAndFixDependencies([&](DependencyStatus st) { status = DependencyStatusName(st); });
  EXPECT_EQ(status, "");
  s.Advance(0.55f);
  EXPECT_EQ(status, "UnavailableMissing");
}

// The event tracked before Start gets neither an answer nor a record, so abc123 appears once in
// each list. The two failures differ: a malformed token is final, while an event sent offline is
// marked for retry.
TEST(Tracking, AdjustAnswersTheSessionAndEachEventThroughItsCallbacks) {
  SdkScene s(kSettings);
  std::vector<std::string> heard;
  AdjustConfig config;
  config.appToken = "testandroid0";
  config.environment = AdjustEnvironment::Sandbox;
  config.logDelegate = [&](const std::string& line) { heard.push_back("log " + line); };
  config.sessionSuccess = [&](const AdjustResponse& r) { heard.push_back("session " + r.message); };
  config.attributionChanged = [&](const AdjustAttribution& a) { heard.push_back("attribution " + a.trackerName); };
  config.eventSuccess = [&](const AdjustResponse& r) { heard.push_back("event ok " + r.eventToken); };
  config.eventFailure = [&](const AdjustResponse& r) {
    heard.push_back("event failed " + r.eventToken + (r.willRetry ? " retry" : ""));
  };
  s.sdk->adjust().TrackEvent("abc123");  // before Start: dropped
  s.sdk->adjust().Start(config);
  s.sdk->adjust().TrackEvent("abc123");
  s.sdk->adjust().TrackEvent("NOT-A-TOKEN");
  s.Advance(0.55f);
  // The scene's services read this switch through a callback. It is flipped after the first
  // answers have arrived and stays off until the last one, so the result doesn't depend on when
  // within a request it is read.
  s.online = false;
  s.sdk->adjust().TrackEvent("def456");
  s.Advance(0.55f);
  // Log lines are left out here, so that extra ones don't disturb the order of the answers being
  // compared.
  std::vector<std::string> answers;
  for (auto& h : heard)
    if (h.rfind("log ", 0) != 0) answers.push_back(h);
  EXPECT_EQ(answers, (std::vector<std::string>{"session Session tracked", "attribution Organic", "event ok abc123",
                                               "event failed NOT-A-TOKEN", "event failed def456 retry"}));
  EXPECT_EQ(heard.front(), "log [Adjust] started in the sandbox environment");
  EXPECT_EQ(Names(s.sdk->events().ReadAll()),
            (std::vector<std::string>{"adjust abc123", "adjust NOT-A-TOKEN", "adjust def456"}))
      << "a tracked event is recorded whatever its answer";
}

}  // namespace
