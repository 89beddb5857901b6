// engine/ui: tweens of UI properties, owned by the object they move (dropped
// when it is destroyed). Durations in seconds; the default ease is OutQuad.
#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace eng {

class GameObject;
class Graphic;
class CanvasGroup;

TweenPtr DOLocalMove(GameObject& obj, Vec2 to, float duration);
TweenPtr DOLocalMoveY(GameObject& obj, float y, float duration);
TweenPtr DOAnchorPos(GameObject& obj, Vec2 to, float duration);
TweenPtr DOScale(GameObject& obj, Vec3 to, float duration);
TweenPtr DOScale(GameObject& obj, float to, float duration);
TweenPtr DORotateZ(GameObject& obj, float degrees, float duration);
TweenPtr DOSizeDelta(GameObject& obj, Vec2 to, float duration);
TweenPtr DOFade(Graphic& graphic, float alpha, float duration);
TweenPtr DOFade(CanvasGroup& group, float alpha, float duration);
TweenPtr DOColor(Graphic& graphic, Color to, float duration);
// Fades the object's CanvasGroup when it has one, else its Graphic.
TweenPtr DOFadeObject(GameObject& obj, float alpha, float duration);
void SetObjectAlpha(GameObject& obj, float alpha);
float ObjectAlpha(GameObject& obj);
TweenPtr DOShakePosition(GameObject& obj, float duration, float strength, int vibrato = 10);

}  // namespace eng
