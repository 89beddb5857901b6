// engine/sdk: the look of the desktop test creatives, built in code in the
// scene's System layer (Canvas/System): dark grey views with a yellow "TEST"
// tag, each labelled with its network and unit id, so that nobody mistakes them
// for real ads and a screenshot says which placement showed what. A full-screen
// creative stays over every other view of the services while it is up: views
// drawn later go in below it.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/sdk/AdTypes.h"

namespace eng {

class GameObject;
class Scene;
class Text;

class TestCreative {
 public:
  static constexpr Color kBackground{0.16f, 0.16f, 0.18f, 1};
  static constexpr Color kBlocker{0.02f, 0.02f, 0.03f, 0.94f};
  static constexpr Color kTag{1.0f, 0.82f, 0.1f, 1};
  static constexpr Color kTitle{0.96f, 0.96f, 0.96f, 1};
  static constexpr Color kDetail{0.72f, 0.72f, 0.75f, 1};
  static constexpr const char* kCloseName = "btn_ad_close";

  // Canvas/System: the Canvas's child named "System", created as the Canvas's last
  // child when missing. Null when the scene has no Canvas.
  static GameObject* SystemLayer(Scene& scene);
  // The live (not destroyed) child of the System layer named `name`, or null.
  static GameObject* Find(Scene* scene, std::string_view name);
  // Destroys that child when it is there.
  static void Remove(Scene* scene, std::string_view name);

  // A view of `size` canvas units under `parent`: background, TEST tag, a title
  // line and detail lines ("txt_title", "txt_line0", ...), clickable when onClick.
  static GameObject* BuildView(GameObject& parent, const std::string& name, Vec2 size, const std::string& title,
                               const std::vector<std::string>& lines, std::function<void()> onClick = {});
  // BuildView in the System layer at a screen position, replacing an older view of
  // the same name, below the full-screen creatives that are up. Null when the scene
  // has no Canvas.
  static GameObject* BuildScreenView(Scene& scene, const std::string& name, Vec2 size, AdViewPosition position,
                                     Vec2 offset, const std::string& title, const std::vector<std::string>& lines,
                                     std::function<void()> onClick = {});
  // A full-screen creative: a blocker over the whole screen (takes every tap), a
  // card view in the middle and the close control (btn_ad_close) at the top right.
  // It goes over everything in the System layer, and views built while it is up go
  // below it.
  static GameObject* BuildFullScreen(Scene& scene, const std::string& name, const std::string& title,
                                     const std::vector<std::string>& lines, std::function<void()> onClick,
                                     std::function<void()> onClose);
  // A labelled control under `parent` that runs onClick when tapped.
  static GameObject* AddControl(GameObject& parent, const std::string& name, const std::string& label, Vec2 size,
                                Color color, std::function<void()> onClick);
  static Text* AddText(GameObject& parent, const std::string& name, const std::string& text, int fontSize,
                       Color color);
  // Moves `view`, a child of the System layer, below the first full-screen creative
  // that is up there (does nothing when none is).
  static void KeepBelowFullScreen(GameObject& view);
  // Places a view at one of the ad positions; `offset` is in canvas units (for
  // Custom: from the bottom-left corner; otherwise added to the position).
  static void Place(GameObject& view, AdViewPosition position, Vec2 offset = {});
  // The text of a labelled child (txt_title, txt_countdown, ...), "" when missing.
  static std::string TextOf(const GameObject* creative, std::string_view path);
};

}  // namespace eng
