/*
 * Builds tweens that animate a UI object's transform, colour or opacity. The property tweens hand
 * the app's tween manager a getter, a setter, an end value and a duration, with the GameObject
 * passed along as owner. The closures hold plain pointers to the RectTransform, Graphic or
 * CanvasGroup, so that component has to exist for as long as the tween runs. The functions that
 * take a whole object for its alpha choose their target in one shared order, CanvasGroup first and
 * Graphic second.
 */
#include "engine/ui/UiTweens.h"

#include "engine/app/App.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace eng {
namespace {
// The object's scene must already belong to an app, since the app pointer is used directly.
TweenManager& Tweens(GameObject& obj) { return obj.scene().app()->tweens(); }
}  // namespace

TweenPtr DOLocalMove(GameObject& obj, Vec2 to, float duration) {
  RectTransform* rt = &obj.rect();
  return Tweens(obj).To(&obj, std::function<Vec2()>([rt] { return rt->LocalPosition(); }),
                        std::function<void(Vec2)>([rt](Vec2 v) { rt->SetLocalPosition(v); }), to, duration);
}

TweenPtr DOLocalMoveY(GameObject& obj, float y, float duration) {
  RectTransform* rt = &obj.rect();
  // The setter reads the current x again at each step and replaces only y, so something else may
  // move x during the tween.
  return Tweens(obj).To(&obj, std::function<float()>([rt] { return rt->LocalPosition().y; }),
                        std::function<void(float)>([rt](float v) { rt->SetLocalPosition({rt->LocalPosition().x, v}); }),
                        y, duration);
}

// Drives the same property as DOShakePosition, so running both on one object makes them overwrite
// each other's position.
TweenPtr DOAnchorPos(GameObject& obj, Vec2 to, float duration) {
  RectTransform* rt = &obj.rect();
  return Tweens(obj).To(&obj, std::function<Vec2()>([rt] { return rt->anchoredPosition(); }),
                        std::function<void(Vec2)>([rt](Vec2 v) { rt->SetAnchoredPosition(v); }), to, duration);
}

TweenPtr DOScale(GameObject& obj, Vec3 to, float duration) {
  RectTransform* rt = &obj.rect();
  return Tweens(obj).To(&obj, std::function<Vec3()>([rt] { return rt->localScale(); }),
                        std::function<void(Vec3)>([rt](Vec3 v) { rt->SetLocalScale(v); }), to, duration);
}

// Scales z along with x and y: 1.2 becomes {1.2, 1.2, 1.2}.
TweenPtr DOScale(GameObject& obj, float to, float duration) { return DOScale(obj, Vec3{to, to, to}, duration); }

TweenPtr DORotateZ(GameObject& obj, float degrees, float duration) {
  RectTransform* rt = &obj.rect();
  return Tweens(obj).To(&obj, std::function<float()>([rt] { return rt->rotation(); }),
                        std::function<void(float)>([rt](float v) { rt->SetRotation(v); }), degrees, duration);
}

TweenPtr DOSizeDelta(GameObject& obj, Vec2 to, float duration) {
  RectTransform* rt = &obj.rect();
  return Tweens(obj).To(&obj, std::function<Vec2()>([rt] { return rt->sizeDelta(); }),
                        std::function<void(Vec2)>([rt](Vec2 v) { rt->SetSizeDelta(v); }), to, duration);
}

TweenPtr DOFade(Graphic& g, float alpha, float duration) {
  Graphic* p = &g;
  return Tweens(g.gameObject()).To(&g.gameObject(), std::function<float()>([p] { return p->alpha(); }),
                                   std::function<void(float)>([p](float a) { p->SetAlpha(a); }), alpha, duration);
}

TweenPtr DOFade(CanvasGroup& group, float alpha, float duration) {
  CanvasGroup* p = &group;
  return Tweens(group.gameObject())
      .To(&group.gameObject(), std::function<float()>([p] { return p->alpha(); }),
          std::function<void(float)>([p](float a) { p->SetAlpha(a); }), alpha, duration);
}

TweenPtr DOColor(Graphic& g, Color to, float duration) {
  Graphic* p = &g;
  return Tweens(g.gameObject()).To(&g.gameObject(), std::function<Color()>([p] { return p->color(); }),
                                   std::function<void(Color)>([p](Color c) { p->SetColor(c); }), to, duration);
}

TweenPtr DOFadeObject(GameObject& obj, float alpha, float duration) {
  if (auto* group = obj.GetComponent<CanvasGroup>()) return DOFade(*group, alpha, duration);
  if (auto* g = obj.GetComponent<Graphic>()) return DOFade(*g, alpha, duration);
  // Nothing to fade: a value tween keeps the timing (and the completion callback).
  return Tweens(obj).Value(&obj, 0, 1, duration, [](float) {});
}

// Sets the alpha at once on the target DOFadeObject would pick, which makes it fit for preparing
// the start of a fade. An object with neither component is left alone.
void SetObjectAlpha(GameObject& obj, float alpha) {
  if (auto* group = obj.GetComponent<CanvasGroup>()) group->SetAlpha(alpha);
  else if (auto* g = obj.GetComponent<Graphic>()) g->SetAlpha(alpha);
}

// An object with neither component counts as fully opaque.
float ObjectAlpha(GameObject& obj) {
  if (auto* group = obj.GetComponent<CanvasGroup>()) return group->alpha();
  if (auto* g = obj.GetComponent<Graphic>()) return g->alpha();
  return 1;
}

// The shake works on a Vec3, so the anchored position gets z 0 going in and loses z coming out. A
// strength of 5 becomes {5, 5, 0}, which keeps the shake in the plane.
TweenPtr DOShakePosition(GameObject& obj, float duration, float strength, int vibrato) {
  RectTransform* rt = &obj.rect();
  return Tweens(obj).Shake(
      &obj, std::function<Vec3()>([rt] { Vec2 p = rt->anchoredPosition(); return Vec3{p.x, p.y, 0}; }),
      std::function<void(Vec3)>([rt](Vec3 v) { rt->SetAnchoredPosition({v.x, v.y}); }), duration,
      Vec3{strength, strength, 0}, vibrato);
}

}  // namespace eng
