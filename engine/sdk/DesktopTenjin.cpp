/*
 * Counts connections and appends named events to the shared event log with the host's time.
 */
#include "engine/sdk/DesktopTenjin.h"

#include "engine/core/Log.h"
#include "engine/sdk/IdShapes.h"

namespace eng {

void DesktopTenjin::Connect(const std::string& apiKey) {
  // A key of the wrong shape is only warned about; it is still stored and counted.
  if (!IdShapes::IsTenjinApiKey(apiKey))
    LogWarning("sdk/tenjin: the API key is not 32 upper-case letters and digits (check AdvertisementData.json)");
  _apiKey = apiKey;
  // Repeated calls count too, so connecting twice gives 2.
  ++_connects;
  Log("sdk/tenjin: connected (" + std::to_string(_connects) + ")");
}

void DesktopTenjin::SendEvent(const std::string& name) {
  if (name.empty()) {
    LogWarning("sdk/tenjin: SendEvent with an empty name; dropped");
    return;
  }
  if (_apiKey.empty()) LogWarning("sdk/tenjin: '" + name + "' sent before Connect; queued until the client connects");
  _events.Append(kService, name, {}, _host.Now());
}

}  // namespace eng
