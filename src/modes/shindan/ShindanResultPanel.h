// The detective type on the diagnosis result screen: a panel inside the result
// screen that, whenever the screen opens, shows the type of the case just
// finished (its diagnosis, see ShindanSupport.h): the type's name, picture and
// description, which the scene gives for the answers A to D. Its children:
// "name" and "text" (texts), "picture" (image).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

class ShindanResultPanel : public eng::Component {
 public:
  void DeclareFields(eng::FieldSet& f) override;  // "_typeNames", "_typeTexts", "_typeImages"
  void OnEnable() override;
  // Shows the type of answer `num` (1 to 4); another number shows none.
  void Show(int32_t num);
  int32_t shownType() const { return _shown; }

 private:
  static const std::string& Entry(const std::vector<std::string>& list, int32_t num);
  std::vector<std::string> _typeNames, _typeTexts, _typeImages;
  int32_t _shown = 0;
};
