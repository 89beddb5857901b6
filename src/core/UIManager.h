// Dialogs by name with the dimmer behind them, the header bar and its back action.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/scene/FieldSet.h"

class DialogBase;
class Header;

class UIManager : public Singleton<UIManager> {
 public:
  enum class DialogType : int32_t { CaseBackground = 0, SiteCondition = 1, Suspect = 2, Special = 3 };
  enum class Advertisement : int32_t { FOOTER_BANNER = 0, RECTANGLE = 1 };
  enum class FlickDirection : int32_t { Right = 0, Left = 1 };

  void DeclareFields(eng::FieldSet& f) override;
  void Initialize();
  // Slides the header in (local y 609) or out of view (725) over HeaderDispTime.
  void IsHeader(bool shown);
  // What the header's back button does; every screen sets it on entry.
  void CallbackBtnBack(std::function<void()> callback);
  void ShowDialog(const std::string& name);
  void ShowNoAniDialog(const std::string& name);
  void HideDialog(const std::string& name, bool isFadeOut);
  DialogBase* GetDialog(const std::string& dialogname);
  // Shown and not hidden since.
  bool IsDialogShown(const std::string& name);
  std::vector<std::string> ShownDialogs() const;
  Header* header() const { return _headerComponent; }
  eng::GameObject* overFade() const { return OverFade.get(); }
  void SetHeaderItem() {}
  void FlickDialog(DialogType type, FlickDirection direction, int32_t num) {}

  float HeaderDispTime = 0.25f;
  float DialogDispTime = 0.5f;
  int32_t NowPage = 1;
  int32_t MaxPage = 4;
  eng::ObjectRef OverFade;

 private:
  void ShowDialogWithFade(const std::string& name, float overFadeAlpha, float overFadeTime, float dialogFadeAlpha,
                          float dialogFadeTime);
  std::vector<eng::ObjectRef> _dialogs;
  eng::ObjectRef _header, _dialogFade;
  Header* _headerComponent = nullptr;
  std::map<std::string, eng::GameObject*> _dialogsDictionary;
};
