// The house ad's picture: a downloaded PNG or JPEG shown over the whole rect. The
// packaged-picture Image reads only the assets folder, so the downloaded bytes are
// decoded here and drawn as one texture.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

class HousePicture : public eng::Graphic {
 public:
  ~HousePicture() override;
  void OnDestroy() override;

  enum class Format { Png, Jpeg, Other };
  // From the first bytes (the files' signatures).
  static Format FormatOf(std::string_view bytes);
  // Decodes PNG or JPEG bytes; false (and no picture) for anything else.
  bool SetPicture(std::string_view bytes);
  bool HasPicture() const { return _surface != nullptr; }
  std::optional<eng::Vec2> NativeSize() const;
  void SetNativeSize();

  void Draw(eng::DrawContext& ctx) override;

 private:
  void Release();
  SDL_Surface* _surface = nullptr;
  SDL_Texture* _texture = nullptr;
  SDL_Renderer* _textureOwner = nullptr;
};
