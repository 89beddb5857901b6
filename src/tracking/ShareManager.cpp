#include "tracking/ShareManager.h"

#include "content/RemoteDataManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "tracking/SettingsFile.h"

namespace {
constexpr const char* kSettings = "settings/Share.json";
}

void ShareManager::Share(std::optional<std::string> message) {
  std::string text = message ? *message : DefaultShareText();
  std::string link = RemoteDataManager::GetStatus().ShareLink;
  app().Invoke(&gameObject(), kDelay, [this, text, link] { OpenSheet(text, link); });
}

// A platform error gets one more try with the same request, then the text alone.
void ShareManager::OpenSheet(const std::string& text, const std::string& link) {
  eng::ShareSheet& sheet = app().platform().share();
  if (sheet.Share(text, link)) return;
  eng::LogWarning("### Share failed, trying once more");
  if (sheet.Share(text, link)) return;
  eng::LogWarning("### Share failed again, sharing the text alone");
  sheet.Share(text);
}

std::string ShareManager::DefaultShareText() {
  return std::string("あなたのレビューで事件は早期解決する") + "\t" + " #ミミズク探偵団 " +
         SettingsFile::GetString(kSettings, "PROMOTION_LINK");
}

std::string ShareManager::FormatShareText(const std::string& format, const std::string& stageName,
                                          int32_t section) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format.compare(i, 3, "{0}") == 0) {
      out += stageName;
      i += 2;
    } else if (format.compare(i, 3, "{1}") == 0) {
      out += std::to_string(section);
      i += 2;
    } else {
      out += format[i];
    }
  }
  return out;
}
