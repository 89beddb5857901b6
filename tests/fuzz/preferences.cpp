// The preference file. Properties: a file that loads survives a flush and a reload
// unchanged; a refused file starts an empty store and is kept aside byte for byte.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/platform/Files.h"
#include "engine/storage/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text = fuzz::Text(data, size);
  const std::filesystem::path& dir = fuzz::Folder();
  std::error_code ec;
  for (auto& entry : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove(entry.path(), ec);
  std::string path = (dir / "prefs.json").string();
  FUZZ_CHECK(eng::WriteFileAtomic(path, text));

  eng::PreferenceStore store;
  bool loaded = store.Load(path);
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!loaded) {
    FUZZ_CHECK(eng::ReadFile(path + ".corrupt") == std::string(text));
    if (doc.is_object())
      for (auto& item : doc.items()) FUZZ_CHECK(!store.HasKey(item.key()));
    return 0;
  }
  // Every entry of the right kind is there with its value.
  for (auto& item : doc.items()) {
    const nlohmann::json& v = item.value();
    bool fitsInt = v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t(INT32_MAX)
                                          : v.is_number_integer() && v.get<int64_t>() >= INT32_MIN &&
                                                v.get<int64_t>() <= INT32_MAX;
    if (v.is_string()) FUZZ_CHECK(store.GetString(item.key()) == v.get<std::string>());
    else if (fitsInt) FUZZ_CHECK(store.GetInt(item.key()) == int32_t(v.get<int64_t>()));
    else FUZZ_CHECK(!store.HasKey(item.key()));
  }
  store.SetInt("__touched__", 1);  // makes the flush write
  FUZZ_CHECK(store.Flush());
  std::optional<std::string> written = eng::ReadFile(path);
  FUZZ_CHECK(written.has_value());
  eng::PreferenceStore reloaded(path);
  FUZZ_CHECK(reloaded.GetInt("__touched__") == 1);
  // A change and its undoing make the next flush write: the same entries, the same text.
  reloaded.SetInt("__touched__", 2);
  reloaded.SetInt("__touched__", 1);
  FUZZ_CHECK(reloaded.Flush());
  FUZZ_CHECK(eng::ReadFile(path) == written);
  return 0;
}
