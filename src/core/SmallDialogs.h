// The five small dialogs: offline and network notices, help, information, tutorial.
#pragma once
#include <functional>
#include <string>

#include "core/DialogBase.h"

class OffLineDialog : public DialogBase {
 public:
  void Create() override;
};

class NetworkDialog : public DialogBase {
 public:
  void Create() override;
};

class HelpDialog : public DialogBase {
 public:
  void Create() override;
  // What a watched reset video grants: every cleared case opens again.
  void ResetProgress();
};

class InfomationDialog : public DialogBase {
 public:
  void Create() override;
  void Initialize() override;
  void SetText(const std::string& tex);
  void SetIsPlaying();
};

class TutorialDialog : public DialogBase {
 public:
  void Create() override;
  void SetIsPlaying();
  std::function<void()> callback;
};
