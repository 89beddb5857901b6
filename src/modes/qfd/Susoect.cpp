/*
 * Shows a suspect on a card and tints the card while evidence lies on it. Start hooks the card's
 * UIContact, whose enter and exit reports count only when the other object has an Evidence
 * component. Setting or clearing the suspect also puts back the normal colour.
 */
#include "modes/qfd/Susoect.h"

#include <nlohmann/json.hpp>

#include "content/PicturePath.h"
#include "core/GameManager.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FieldSet.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIContact.h"
#include "modes/qfd/Evidence.h"

void Susoect::DeclareFields(eng::FieldSet& f) {
  f.AddCustom("_bg", [this](const nlohmann::json& v) -> std::string {
    if (!v.is_array() || v.size() < 2) return "expected two colours [normal, touched]";
    // Colours are gathered aside, so one bad entry leaves the earlier pair whole.
    std::vector<eng::Color> colours;
    for (const auto& c : v) {
      eng::Color colour;
      if (!c.is_string() || !eng::Color::FromHex(c.get<std::string>().c_str(), &colour))
        return "expected colours such as \"#F7EFDCFF\"";
      colours.push_back(colour);
    }
    _bg = std::move(colours);
    return "";
  });
}

void Susoect::Start() {
  auto* contact = gameObject().GetComponent<eng::UIContact>();
  // Without a UIContact the card can still show its suspect, but no contact is ever reported to
  // it.
  if (!contact) {
    eng::LogWarning("Susoect: " + gameObject().Path() + " has no UIContact; evidence cannot reach it");
    return;
  }
  contact->onEnter = [this](eng::UIContact& other) {
    if (other.gameObject().GetComponent<Evidence>()) OnContactEnter();
  };
  contact->onExit = [this](eng::UIContact& other) {
    if (other.gameObject().GetComponent<Evidence>()) OnContactExit();
  };
}

void Susoect::SetSuspectData(const QuenfoldSection& data) {
  // The card keeps its own copy and does not depend on the list the record came from.
  _data = data;
  SetColor(0);
  if (eng::GameObject* o = gameObject().Find("Image"))
    if (auto* image = o->GetComponent<eng::Image>()) image->SetSprite(PicturePath(PictureKind::Suspect, data.Illust));
  if (eng::GameObject* o = gameObject().Find("Text"))
    if (auto* text = o->GetComponent<eng::Text>()) text->SetText(data.SuspectName);
}

void Susoect::ClearSuspectData() {
  _data.reset();
  SetColor(0);
}

void Susoect::OnContactEnter() {
  // Only the haptic tap depends on isVivration; the colour changes either way.
  if (GameManager::Instance()->isVivration) app().platform().haptics().Impact();
  SetColor(1);
}

// Another card may still lie on this one.
void Susoect::OnContactExit() {
  if (auto* contact = gameObject().GetComponent<eng::UIContact>())
    for (eng::UIContact* other : contact->touching())
      if (other->gameObject().GetComponent<Evidence>()) return;
  SetColor(0);
}

eng::Color Susoect::CurrentColor() const {
  auto* image = gameObject().GetComponent<eng::Image>();
  // A card without an Image reports a default-constructed colour, not one of _bg.
  return image ? image->color() : eng::Color{};
}

void Susoect::SetColor(size_t index) {
  if (index >= _bg.size()) return;
  if (auto* image = gameObject().GetComponent<eng::Image>()) image->SetColor(_bg[index]);
}
