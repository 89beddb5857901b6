/*
 * Compares a finished section's TurnID with the ids in the remote status and sends the matching
 * Tenjin or Adjust event if the preference store has no mark for it. Each sender checks the mark,
 * sends, then sets the mark. The state lives in the running app's preferences, so nothing is kept
 * in the class.
 */
#include "tracking/MilestoneTracker.h"

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "tracking/AdjustManager.h"
#include "tracking/TenjinManager.h"

namespace {

eng::PreferenceStore* Prefs() {
  eng::App* app = eng::App::Current();
  return app ? &app->prefs() : nullptr;
}

// The preference is set right after the send, so a send the service later loses is
// not repeated; it is flushed at once so that a crash does not send it twice.
void Remember(const std::string& key) {
  if (eng::PreferenceStore* prefs = Prefs()) {
    prefs->SetInt(key, 1);
    if (!prefs->Flush()) eng::LogWarning("### Milestone " + key + " could not be saved");
  }
}

// Without a running app there is no store, and a milestone then counts as not sent.
bool Sent(const std::string& key) {
  eng::PreferenceStore* prefs = Prefs();
  return prefs && prefs->GetInt(key, 0) != 0;
}

}  // namespace

void MilestoneTracker::OnSectionFinished(int64_t turnId) {
  SendTenjin(turnId, true);
  SendAdjust(turnId);
}

void MilestoneTracker::OnCushionEntry(int64_t turnId) { SendTenjin(turnId, false); }

// The result 0 means no section, and both senders ignore it because they require a TurnID above 0.
int64_t MilestoneTracker::CurrentTurnId() {
  if (!GameManager::Exists()) return 0;
  GameManager* gm = GameManager::Instance();
  std::vector<StageData>& data = RemoteDataManager::GetData();
  // The sign is tested before the cast, since a negative index would turn into a huge size_t.
  if (gm->SelectStageNumber < 0 || size_t(gm->SelectStageNumber) >= data.size()) return 0;
  const StageData& stage = data[size_t(gm->SelectStageNumber)];
  if (gm->CurrentSection < 0 || size_t(gm->CurrentSection) >= stage.Section.size()) return 0;
  return stage.Section[size_t(gm->CurrentSection)].TurnID;
}

void MilestoneTracker::SendTenjin(int64_t turnId, bool fullLog) {
  const Status& status = RemoteDataManager::GetStatus();
  if (fullLog) {
    eng::Log("### Tenjin Ready");
    eng::Log("### Tenjin TurnID :" + std::to_string(turnId) + " Tenjin Stage Id : " +
             std::to_string(status.TenjinStageId));
  }
  // The test for above 0 matters when the status id is 0 as well: "no section" would otherwise
  // match it.
  if (turnId > 0 && turnId == status.TenjinStageId) {
    if (fullLog) eng::Log("### Tenjin Same ID");
    std::string key = TenjinKey(turnId);
    if (!Sent(key)) {
      if (fullLog) eng::Log("### Tenjin Not Saved");
      if (auto* tenjin = TenjinManager::Instance()) tenjin->SendEventTenjin(int32_t(turnId));
      Remember(key);
      eng::Log("### Tenjin Sended = " + key);
    }
  }
  if (fullLog) eng::Log("### Tenjin Done");
}

void MilestoneTracker::SendAdjust(int64_t turnId) {
  const Status& status = RemoteDataManager::GetStatus();
  eng::Log("### Adjust Ready");
  // With 1st = 7 and 2nd = 12, TurnID 12 sends the second event under "ADJUST_CLEAR_12". If both
  // ids are the same, only the first event goes out, as the two would share one key.
  bool first = turnId > 0 && turnId == status.AdjustStageId1st;
  bool second = turnId > 0 && turnId == status.AdjustStageId2nd;
  std::string key = AdjustKey(turnId);
  if ((first || second) && !Sent(key)) {
    if (auto* adjust = AdjustManager::Instance()) {
      if (first)
        adjust->SendTrackEvent1st();
      else
        adjust->SendTrackEvent2nd();
    }
    Remember(key);
  }
  eng::Log("### Adjust Done");
}
