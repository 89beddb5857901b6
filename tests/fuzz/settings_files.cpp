// The settings files an author edits. Properties: whatever the text, every value
// read is one the game can use (ranges kept, a content address always named), and
// a text that is not an object gives the built-in values.
#include <cstdint>

#include "FuzzSupport.h"
#include "content/EditorSettingData.h"
#include "engine/core/JsonLimits.h"
#include "engine/sdk/AdSimulationSettings.h"
#include "engine/sdk/AdvertisementData.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text = fuzz::Text(data, size);
  nlohmann::json doc = eng::ParseOutsideJson(text);
  bool object = doc.is_object();

  EditorSettingData editor = EditorSettingData::Parse(std::string(text), "fuzz.json");
  FUZZ_CHECK(!editor.REMOTE_URL.empty());
  if (!object) FUZZ_CHECK(editor.REMOTE_URL == EditorSettingData::kDefaultRemoteUrl);

  eng::AdSimulationSettings sim = eng::AdSimulationSettings::Parse(text);
  FUZZ_CHECK(sim.platform == "IOS" || sim.platform == "ANDROID");
  FUZZ_CHECK(sim.unitsPerPoint >= 0.1f && sim.unitsPerPoint <= 10);
  FUZZ_CHECK(sim.rewardedCountdownSeconds >= 0 && sim.rewardedCountdownSeconds <= 600);
  FUZZ_CHECK(sim.bannerRetrySeconds >= 0.1f && sim.bannerRetrySeconds <= 3600);

  std::optional<eng::AdvertisementData> ads = eng::AdvertisementData::Parse(text);
  FUZZ_CHECK(ads.has_value() == object);
  return 0;
}
