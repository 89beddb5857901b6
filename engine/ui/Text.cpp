/*
 * Holds the text's settings and turns them into requests for the rasteriser, which does the layout
 * and the glyphs. Request is the common path: the Preferred functions use it at scale 1 to measure
 * in canvas units, and Draw uses it at the on-screen scale, then places the resulting image.
 * Setters only mark the object changed; no layout is stored here.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/app/App.h"
#include "engine/render/DrawContext.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/scene/FieldSet.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {

std::vector<std::pair<std::string, TextAnchor>> AnchorNames() {
  std::vector<std::pair<std::string, TextAnchor>> names;
  // Relies on the anchors being numbered without gaps from 0, with LowerRight last.
  for (int i = 0; i <= int(TextAnchor::LowerRight); ++i)
    names.emplace_back(TextAnchorName(TextAnchor(i)), TextAnchor(i));
  return names;
}

// Measuring before any renderer exists (a scene built in a test) still needs a font.
TextRasterizer& FallbackRasterizer() {
  // Never deleted, so both stay usable while other static objects are being destroyed.
  static FontLibrary* fonts = new FontLibrary();
  static TextRasterizer* text = new TextRasterizer(*fonts, 8);
  return *text;
}

}  // namespace

void Text::DeclareFields(FieldSet& f) {
  Graphic::DeclareFields(f);
  f.Add("text", _text);
  f.Add("fontSize", _fontSize);
  f.AddEnum("alignment", _alignment, AnchorNames());
  f.Add("lineSpacing", _lineSpacing);
  f.Add("richText", _richText);
  f.Add("wrap", _wrap);
  f.Add("bold", _bold);
}

void Text::SetText(const std::string& text) {
  // An equal value returns early so that writing the same text every frame does not mark a change;
  // the other setters do likewise.
  if (text == _text) return;
  _text = text;
  gameObject().MarkVisualChange();
}

void Text::SetFontSize(int size) {
  if (size == _fontSize) return;
  _fontSize = size;
  gameObject().MarkVisualChange();
}

void Text::SetAlignment(TextAnchor a) {
  if (a == _alignment) return;
  _alignment = a;
  gameObject().MarkVisualChange();
}

void Text::SetLineSpacing(float spacing) {
  if (spacing == _lineSpacing) return;
  _lineSpacing = spacing;
  gameObject().MarkVisualChange();
}

void Text::SetRichText(bool on) {
  if (on == _richText) return;
  _richText = on;
  gameObject().MarkVisualChange();
}

void Text::SetWrap(bool on) {
  if (on == _wrap) return;
  _wrap = on;
  gameObject().MarkVisualChange();
}

TextRasterizer& Text::Rasterizer() const {
  App* app = gameObject().scene().app();
  Renderer* renderer = app ? app->rendererIfAny() : nullptr;
  return renderer ? renderer->text() : FallbackRasterizer();
}

TextRequest Text::Request(float pixelsPerUnit, bool* tinted, bool cheapTint) const {
  Vec2 size = rectTransform().Size();
  TextRequest r;
  r.text = _text;
  r.size = std::max(1, _fontSize);
  // Without colour tags the text is drawn white and tinted by the texture, so a
  // colour animation does not rasterise it again (a fade never does: alpha is the
  // texture's). Where tinting is slow, the text is drawn in its colour instead.
  bool plain = cheapTint && (!_richText || _text.find("<color") == std::string::npos);
  *tinted = plain;
  // With colour tags the base colour has to be drawn in: tinting the whole texture would also
  // shift the tagged parts. Alpha is kept at 1 either way, because Draw applies it.
  r.color = plain ? Color(1, 1, 1, 1) : Color(_color.r, _color.g, _color.b, 1);
  r.width = size.x;
  r.height = size.y;
  r.alignment = _alignment;
  r.lineSpacing = _lineSpacing;
  r.wrap = _wrap;
  r.richText = _richText;
  r.scale = pixelsPerUnit;
  return r;
}

float Text::PreferredHeight() {
  bool tinted = false;
  // Depends on the rect's current width when wrapping, so set the width before asking for the
  // height.
  return Rasterizer().Layout(Request(1, &tinted)).height;
}

float Text::PreferredWidth() {
  bool tinted = false;
  return Rasterizer().Layout(Request(1, &tinted)).width;
}

void Text::Draw(DrawContext& ctx) {
  if (_text.empty() || _color.a * ctx.alpha() <= 0) return;
  const RectTransform& rect = rectTransform();
  Vec2 sf = rect.LocalToCanvas().ScaleFactors();
  // The larger axis decides, so a stretched text has enough pixels both ways: canvas scale 1.5 and
  // object scales 1 and 2 give 3. Mirrored objects have negative factors, hence fabs.
  float pixelsPerUnit = ctx.canvasScale() * std::max(std::fabs(sf.x), std::fabs(sf.y));
  if (pixelsPerUnit <= 0.001f) return;
  bool tinted = false;
  PlacedText placed = ctx.text().Render(Request(pixelsPerUnit, &tinted, ctx.renderer().TintsCheaply()));
  // Colour already in the glyphs must not be multiplied in again, so only the alpha remains.
  Color tint = tinted ? _color : Color(1, 1, 1, _color.a);
  if (!placed.image) return;
  // The image is in pixels and the rect in local units; the factor 1 / pixelsPerUnit takes it
  // back.
  ctx.DrawText(*placed.image, rect, rect.LocalRect(), {float(placed.x), float(placed.y)}, 1 / pixelsPerUnit, tint);
}

}  // namespace eng
