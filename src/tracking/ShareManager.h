// The share routine: after one second the system share sheet opens with the text
// and Status.ShareLink; a failed call is tried once more, and if that fails too the
// sheet opens with the text alone. No message: the default share text. The sheet
// itself is drawn over everything ("ShareSheet" in the System layer) until closed.
#pragma once
#include <optional>
#include <string>

#include "core/Singleton.h"

namespace eng {
class GameObject;
}

class ShareManager : public Singleton<ShareManager> {
 public:
  static constexpr float kDelay = 1.0f;
  static constexpr const char* kSheetPrefab = "prefabs/overlays/share_sheet.json";

  // Draws the engine's share sheet in the System layer when it opens.
  void Awake() override;
  void OnDestroy() override;

  // Starts the routine and returns at once.
  void Share(std::optional<std::string> message = std::nullopt);

  // "あなたのレビューで事件は早期解決する" TAB " #ミミズク探偵団 " + the promotional link.
  static std::string DefaultShareText();
  // SHARE_TEXT with {0} = the case name and {1} = the section number.
  static std::string FormatShareText(const std::string& format, const std::string& stageName, int32_t section);

 private:
  void OpenSheet(const std::string& text, const std::string& link);
  void Present(const std::string& text, const std::string& link);
  void OfferCopy(eng::GameObject& sheet, eng::GameObject* close, const std::string& text);
};
