// The top bar of the play screens: back, list and settings buttons.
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
  void FlickRightCallback();
  void FlickLeftCallback();

  std::function<void()> BackCallback;
  UIManager::DialogType _selectDialog = UIManager::DialogType::CaseBackground;

 private:
  eng::GameObject* FindButton(const char* name) const;
  eng::GameObject *_btnBack = nullptr, *_btnList = nullptr, *_btnSpecial = nullptr, *_btnConfig = nullptr,
                  *_btnQ = nullptr;
};
