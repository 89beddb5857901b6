// The top bar of the play screens: back, list, settings and 「?」 buttons. The
// 「?」 asks the current screen (message "OnPointerClickBtnQ"): the play screens
// show their question again, the case list its how-to panel.
#pragma once
#include <functional>

#include "core/DialogBase.h"
#include "core/UIManager.h"

class Header : public DialogBase {
 public:
  void Create() override;
  void OnPointerClickBtnBack();
  void OnPointerClickBtnList();
  void OnPointerBtnConfig();
  void OnPointerClickBtnSpecial() {}
  void OnPointerClickBtnQ();
  void FlickRightCallback();
  void FlickLeftCallback();

  std::function<void()> BackCallback;
  UIManager::DialogType _selectDialog = UIManager::DialogType::CaseBackground;

 private:
  eng::GameObject* FindButton(const char* name) const;
  eng::GameObject *_btnBack = nullptr, *_btnList = nullptr, *_btnSpecial = nullptr, *_btnConfig = nullptr,
                  *_btnQ = nullptr;
};
