// engine/ui: UTF-8 text with the Japanese font, rich text (<size=N>,
// <color=#RRGGBB>), Unicode line breaking with the Japanese rules, alignment.
// The font size is in canvas units and so is the layout: a text breaks into the
// same lines in every window. Only the drawing follows the window: the glyphs are
// rasterised at the pixel size they have on screen so they stay sharp, and a still
// text is neither laid out nor rasterised again (the rasteriser's cache, the
// renderer's texture cache).
#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace eng {

class TextRasterizer;
struct TextRequest;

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
  float lineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float spacing);
  bool richText() const { return _richText; }
  void SetRichText(bool on);
  bool wrap() const { return _wrap; }
  void SetWrap(bool on);
  // Height the text needs at the rect's width, in canvas units (for scroll content).
  float PreferredHeight();
  // Width of the widest line when laid out at the rect's width.
  float PreferredWidth();
  void Draw(DrawContext& ctx) override;

 private:
  // The request for a box of the rect's size at `pixelsPerUnit`; `tinted` says the
  // colour is left to the texture's colour modulation (no <color> tags to keep).
  // `cheapTint`: the renderer tints a texture as fast as it copies one, so plain
  // text is rasterised white and tinted (*tinted); otherwise in its own colour.
  TextRequest Request(float pixelsPerUnit, bool* tinted, bool cheapTint = true) const;
  TextRasterizer& Rasterizer() const;

  std::string _text;
  int _fontSize = 32;
  TextAnchor _alignment = TextAnchor::UpperLeft;
  float _lineSpacing = 1.0f;
  bool _richText = true;
  bool _wrap = true;
  bool _bold = false;  // accepted from scenes; the Japanese font has one weight
};

}  // namespace eng
