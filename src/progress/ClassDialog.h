// Announces a new detective class: promotion or demotion background and the
// class picture.
#pragma once
#include <string>
#include <vector>

#include "core/DialogBase.h"

class ClassDialog : public DialogBase {
 public:
  void DeclareFields(eng::FieldSet& f) override;  // "_bgs", "_classImages"
  void Create() override;
  void SetImage(int bg, int classNumber);

 private:
  std::vector<std::string> _bgs, _classImages;
};
