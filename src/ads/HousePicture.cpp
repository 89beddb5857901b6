/*
 * Turns downloaded bytes into a drawable picture in two stages: SetPicture decodes them into a
 * surface at once, and Draw makes a texture from it when a renderer is there. The surface is kept
 * afterwards, so the size can be read before any drawing and the texture can be rebuilt. This
 * object owns both and frees them together in Release.
 */
#include "ads/HousePicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

HousePicture::~HousePicture() { Release(); }

void HousePicture::OnDestroy() { Release(); }

// Clears the pointers after freeing, so a second run is harmless, as when the destructor follows
// OnDestroy.
void HousePicture::Release() {
  if (_texture) SDL_DestroyTexture(_texture);
  if (_surface) SDL_FreeSurface(_surface);
  _texture = nullptr;
  _surface = nullptr;
  _textureOwner = nullptr;
}

// substr stops at the end of the data, so short or empty input simply fails to match and ends as
// Other.
HousePicture::Format HousePicture::FormatOf(std::string_view bytes) {
  if (bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return Format::Png;
  if (bytes.substr(0, 3) == std::string_view("\xff\xd8\xff", 3)) return Format::Jpeg;
  return Format::Other;
}

bool HousePicture::SetPicture(std::string_view bytes) {
  Release();
  // A server's bytes reach only the PNG and JPEG decoders, never SDL_image's guess
  // among all the formats it knows.
  Format format = FormatOf(bytes);
  if (format == Format::Other) {
    eng::LogWarning("HousePicture: the download is neither PNG nor JPEG (" + std::to_string(bytes.size()) + " bytes)");
    return false;
  }
  // SDL takes the size as an int, so a larger buffer would not survive the cast below.
  if (bytes.size() > size_t(INT32_MAX)) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  if (!rw) return false;
  _surface = format == Format::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
  // The IMG_Load*_RW loaders leave the stream open. The surface has its own pixels, so the
  // caller's bytes need not outlive this call.
  SDL_RWclose(rw);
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
  // A texture works only with the renderer that made it, so a change of renderer drops it and a
  // new one is made from the surface.
  if (_texture && _textureOwner != ctx.sdl()) {
    SDL_DestroyTexture(_texture);
    _texture = nullptr;
  }
  if (!_texture) {
    _texture = SDL_CreateTextureFromSurface(ctx.sdl(), _surface);
    _textureOwner = ctx.sdl();
    // _texture is still null here, so the next Draw tries again.
    if (!_texture) return;
  }
  ctx.DrawTexture(_texture, rectTransform(), rectTransform().LocalRect(), _color);
}
