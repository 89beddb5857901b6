/*
 * Climbs from the parent, not the object itself, until a SendMessage returns true, and logs a
 * warning when the root is passed.
 */
#include "modes/case/PictureTap.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldSet.h"
#include "engine/scene/GameObject.h"

void PictureTap::DeclareFields(eng::FieldSet& f) { f.Add("message", _message); }

void PictureTap::OnPointerClick(const eng::PointerEvent&) {
  for (eng::GameObject* o = gameObject().parent(); o; o = o->parent())
    if (o->SendMessage(_message)) return;
  eng::LogWarning("PictureTap: nothing above '" + gameObject().Path() + "' handles " + _message);
}
