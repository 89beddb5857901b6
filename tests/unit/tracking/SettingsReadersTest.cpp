// The settings files an author edits are read like any outside text: one nested too
// deep is refused with a log line and the built-in values apply.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/EditorSettingData.h"
#include "engine/sdk/AdSimulationSettings.h"
#include "engine/sdk/AdvertisementData.h"
#include "engine/testing/Harness.h"
#include "tests/support/DeepJson.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"
#include "tracking/SettingsFile.h"

namespace {

TEST(SettingsReaders, ASettingsTextNestedTooDeepGivesTheBuiltInValues) {
  for (const std::string& text : {NestedArrays(80000), ObjectWithDeepMember("REMOTE_URL")}) {
    // Made anew for each text, so a message logged for the first cannot satisfy the check for the
    // second.
    QuietLogCapture log;
    EXPECT_EQ(EditorSettingData::Parse(text, "EditorSettingData.json").REMOTE_URL, EditorSettingData::kDefaultRemoteUrl);
    // Checked before the other two parsers run, so the message can only come from
    // EditorSettingData::Parse.
    EXPECT_TRUE(log.Has("nests deeper than 64 levels")) << log.All();
    // Compared with a default-constructed object, so the test follows the built-in platform if it
    // changes.
    EXPECT_EQ(eng::AdSimulationSettings::Parse(text).platform, eng::AdSimulationSettings{}.platform);
    // This parser has no built-in values to fall back on; its result simply tests false.
    EXPECT_FALSE(eng::AdvertisementData::Parse(text));
  }
}

TEST(SettingsReaders, ASettingsFileNestedTooDeepGivesTheDefault) {
  TempDir dir;
  std::filesystem::create_directories(dir.path / "settings");
  WriteText(dir / "settings/HouseAd.json", ObjectWithDeepMember("baseUrl"));
  eng::AppConfig config;
  config.assetsDir = dir.path.string();
  config.dataDir = dir / "data";
  config.headless = true;
  eng::Harness harness(config);
  // Capturing starts after the harness is up, which keeps its start-up messages out of the log.
  // The values expected below are the fallbacks passed in.
  QuietLogCapture log;
  EXPECT_EQ(SettingsFile::GetString("settings/HouseAd.json", "baseUrl", "none"), "none");
  EXPECT_EQ(SettingsFile::GetNumber("settings/HouseAd.json", "funcId", 4), 4);
  EXPECT_TRUE(log.Has("settings/HouseAd.json: not a JSON object (nests deeper than 64 levels")) << log.All();
}

}  // namespace
