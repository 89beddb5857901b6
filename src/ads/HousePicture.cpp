#include "ads/HousePicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

HousePicture::~HousePicture() { Release(); }

void HousePicture::OnDestroy() { Release(); }

void HousePicture::Release() {
  if (_texture) SDL_DestroyTexture(_texture);
  if (_surface) SDL_FreeSurface(_surface);
  _texture = nullptr;
  _surface = nullptr;
  _textureOwner = nullptr;
}

bool HousePicture::SetPicture(std::string_view bytes) {
  Release();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  if (!rw) return false;
  _surface = IMG_Load_RW(rw, 1);
  if (!_surface) {
    eng::LogWarning(std::string("HousePicture: the download is not a picture (") + IMG_GetError() + ")");
    return false;
  }
  gameObject().MarkVisualChange();
  return true;
}

std::optional<eng::Vec2> HousePicture::NativeSize() const {
  if (!_surface) return std::nullopt;
  return eng::Vec2{float(_surface->w), float(_surface->h)};
}

void HousePicture::SetNativeSize() {
  if (auto size = NativeSize()) rectTransform().SetSize(*size);
}

void HousePicture::Draw(eng::DrawContext& ctx) {
  if (!_surface || !ctx.sdl() || _color.a * ctx.alpha() <= 0) return;
  if (_texture && _textureOwner != ctx.sdl()) {
    SDL_DestroyTexture(_texture);
    _texture = nullptr;
  }
  if (!_texture) {
    _texture = SDL_CreateTextureFromSurface(ctx.sdl(), _surface);
    _textureOwner = ctx.sdl();
    if (!_texture) return;
  }
  ctx.DrawTexture(_texture, rectTransform(), rectTransform().LocalRect(), _color);
}
