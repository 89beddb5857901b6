// engine/ui: UTF-8 text with the Japanese font, rich text (<size=N>,
// <color=#RRGGBB>), Unicode line breaking with the Japanese rules, alignment.
#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
 public:
  Text() { _raycastTarget = false; }
  // "text", "fontSize", "alignment", "lineSpacing", "richText", "wrap", "bold"
  void DeclareFields(FieldSet& f) override;
  const std::string& text() const { return _text; }
  void SetText(const std::string& text);
  int fontSize() const { return _fontSize; }
  void SetFontSize(int size);
  TextAnchor alignment() const { return _alignment; }
  void SetAlignment(TextAnchor a);
  // Height the text needs at the rect's width (for scroll content).
  float PreferredHeight();
  void Draw(DrawContext& ctx) override;

 private:
  std::string _text;
  int _fontSize = 32;
  TextAnchor _alignment = TextAnchor::UpperLeft;
  float _lineSpacing = 1.0f;
  bool _richText = true;
  bool _wrap = true;
};

}  // namespace eng
