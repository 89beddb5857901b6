/*
 * Opens the share sheet a moment after it is asked for, and draws the game's own sheet when the
 * share service calls the presenter. Share collects text and link and schedules OpenSheet, which
 * calls the platform service. Awake hands Present to that service; Present builds the sheet from a
 * prefab and OfferCopy adds the copy button where it is supported.
 */
#include "tracking/ShareManager.h"

#include "content/RemoteDataManager.h"
#include "engine/core/Log.h"
#include "core/LayerBase.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "tracking/SettingsFile.h"

namespace {
constexpr const char* kSettings = "settings/Share.json";
}

void ShareManager::Awake() {
  if (!RegisterInstance()) return;
  // The presenter holds a raw pointer to this component, which is why OnDestroy replaces it with
  // an empty one.
  app().platform().share().SetPresenter([this](const eng::ShareRequest& r) { Present(r.text, r.link); });
}

void ShareManager::OnDestroy() {
  if (eng::App::Current() == &app()) app().platform().share().SetPresenter({});
  Singleton::OnDestroy();
}

void ShareManager::Present(const std::string& text, const std::string& link) {
  eng::Scene& scene = app().scene();
  eng::GameObject* system = scene.FindPath("Canvas/System");
  if (!system) return;
  // A sheet that is still open is removed first, so that sheets do not pile up.
  if (eng::GameObject* old = system->Find("ShareSheet")) scene.Destroy(old);
  eng::GameObject* sheet = scene.Instantiate(kSheetPrefab, system);
  if (!sheet) return;
  sheet->SetName("ShareSheet");
  std::string shown = text;  // the font has no glyph for a tab
  for (char& c : shown)
    if (c == '\t') c = ' ';
  if (auto* t = sheet->Find("Sheet/txt_text")) t->GetComponent<eng::Text>()->SetText(shown);
  if (auto* t = sheet->Find("Sheet/txt_link")) t->GetComponent<eng::Text>()->SetText(link);
  eng::GameObject* close = sheet->Find("Sheet/btn_close");
  if (close) Binding::AddButtonClick(*close, [sheet, &scene] { scene.Destroy(sheet); });
  // The copied text has the link on its own line; without a link no line break is added.
  OfferCopy(*sheet, close, link.empty() ? shown : shown + "\n" + link);
}

// In the page the drawn sheet is the fallback for a browser without a share menu:
// its copy button, left of the close button, puts the text on the clipboard.
void ShareManager::OfferCopy(eng::GameObject& sheet, eng::GameObject* close, const std::string& text) {
  eng::GameObject* copy = sheet.Find("Sheet/btn_copy");
  if (!copy || !eng::ShareSheet::OffersCopy()) return;
  copy->SetActive(true);
  // Mirrors the close button to the other side of the centre: with the copy button at x = -120 it
  // moves to 120 and keeps its height.
  if (close) close->rect().SetAnchoredPosition({-copy->rect().anchoredPosition().x, close->rect().anchoredPosition().y});
  Binding::AddButtonClick(*copy, [this, copy, text] {
    if (!app().platform().share().Copy(text)) return;
    if (eng::GameObject* label = copy->Find("label")) label->GetComponent<eng::Text>()->SetText("コピーしました");
  });
}

void ShareManager::Share(std::optional<std::string> message) {
  // Only an absent message selects the default text; an empty string is shared as it is.
  std::string text = message ? *message : DefaultShareText();
  std::string link = RemoteDataManager::GetStatus().ShareLink;
  // Text and link are captured by value, because these locals are gone when the delayed call runs.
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

// One pass over the format, so a "{1}" inside the case name is not replaced in turn. "{0} #{1}"
// with "Case" and 3 gives "Case #3"; other braces are copied unchanged. Adding 2 plus the loop's
// own step skips the three characters of a placeholder.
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
