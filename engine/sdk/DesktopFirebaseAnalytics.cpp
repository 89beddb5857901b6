/*
 * Passes named events to the shared event log and answers a dependency check with a status taken
 * from the settings. An event goes through two gates, the collection switch and then the name
 * check, and is stamped with the host's time before it is appended. The dependency answer is
 * posted on the host with this object as owner, so the destructor can cancel one still waiting.
 */
#include "engine/sdk/DesktopFirebaseAnalytics.h"

#include <cctype>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Matches against DependencyStatusName, so the spelling must be exact: "available" falls through
// to UnavailableOther. A new status has to join both this list and that switch.
DependencyStatus ParseStatus(const std::string& name) {
  for (auto s : {DependencyStatus::Available, DependencyStatus::UnavailableMissing,
                 DependencyStatus::UnavailableUpdateRequired, DependencyStatus::UnavailableOther})
    if (name == DependencyStatusName(s)) return s;
  LogWarning("AdSimulation.json: firebase.dependencyStatus '" + name + "' is unknown; reporting UnavailableOther");
  return DependencyStatus::UnavailableOther;
}

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "UnavailableOther";
}

DesktopFirebaseAnalytics::DesktopFirebaseAnalytics(SdkHost host, const AdSimulationSettings& settings,
                                                   EventLog& events)
    : _host(std::move(host)), _settings(settings), _events(events) {}

DesktopFirebaseAnalytics::~DesktopFirebaseAnalytics() { _host.CancelOwner(this); }

void DesktopFirebaseAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  // The status is fixed at the time of the call; only its delivery waits for the latency.
  DependencyStatus status = ParseStatus(_settings.firebaseDependencyStatus);
  _host.Post(this, _settings.firebaseDependencyLatency, [done = std::move(done), status] {
    if (done) done(status);
  });
}

// "Clear_4_2" passes, while "4_Clear" fails on its first character. The casts matter because the
// cctype functions are undefined for negative char values.
bool DesktopFirebaseAnalytics::IsValidEventName(const std::string& name) {
  if (name.empty() || name.size() > 40 || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

void DesktopFirebaseAnalytics::LogEvent(const std::string& name, const EventParams& params) {
  if (!_collecting) {
    Log("sdk/firebase: collection is off; dropped '" + name + "'");
    return;
  }
  if (!IsValidEventName(name)) {
    LogWarning("sdk/firebase: dropped the event '" + name +
               "': names are 1 to 40 letters, digits and '_', starting with a letter");
    return;
  }
  _events.Append(kService, name, params, _host.Now());
}

}  // namespace eng
