#include "tracking/LocalPushManager.h"

#include "content/EditorSettingData.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace {
constexpr int kFirstId = 1;
constexpr int kSecondId = 2;
}  // namespace

// The desktop service needs no permission; on a phone this is where it is asked for.
void LocalPushManager::Awake() { eng::Log("### LocalPush Initialize"); }

void LocalPushManager::OnApplicationPause(bool paused) {
  eng::LocalNotifications& notifications = app().platform().notifications();
  if (!paused) {
    notifications.CancelAll();
    return;
  }
  const EditorSettingData& texts = EditorSettingData::Get();
  double now = app().clock().timePrecise();
  notifications.Schedule(kFirstId, kTitle, texts.PUSH_TEXT_48H, DELAY_TIME3, now);
  notifications.Schedule(kSecondId, kTitle, texts.PUSH_TEXT_168H, DELAY_TIME7, now);
}
