// engine/scene: builds a Scene from JSON files under the assets folder.
//
//   { "objects": [ { "name": "Canvas", "active": true,
//                    "rect": { "anchorMin": [0,0], "anchorMax": [1,1], "pivot": [0.5,0.5],
//                              "pos": [0,0], "size": [0,0], "scale": [1,1,1], "rotation": 0 },
//                    "components": [ { "type": "Canvas", "field": value, ... } ],
//                    "children": [ { "include": "prefabs/header.json" }, ... ] } ] }
//
// "rect": { "fill": true } stretches over the parent. An include inlines the file's
// object (or list of objects); "name" and "active" beside "include" override them.
// An unknown field, type or include is an error naming the file and object path.
//
// A reference field names an object by its path from the scene root, or with "./"
// (or ".") from the root object of the file that writes it, so one prefab serves
// wherever and under whatever name it is placed: "content": "./explane/Text".
//
// A variant names its base and only what differs from it:
//   { "base": "scenes/case.json",
//     "remove":  [ "Canvas/Layers/Debug" ],
//     "replace": { "Canvas/Layers/PlayLayer": "prefabs/order/OrderPlayLayer.json",
//                  "Canvas/Layers/TopLayer:TopLayer": { "type": "OtherTop", ... } },
//     "add":     { "Canvas/Layers": [ "prefabs/extra.json", { "name": "Inline", ... } ] },
//     "set":     { "Canvas/Layers/TopLayer:TopLayer._isOpening": "Playtap",
//                  "Canvas/Title:name": "Caption", "Canvas/Title:active": false,
//                  "Canvas/Title:rect.pos": [0, 40] } }
// A prefab is a variant of another the same way, beside its own "name" and "active":
//   { "base": "prefabs/layers/NextLayer.json", "name": "KQNextLayer",
//     "replace": { ":NextLayer": { "type": "KQNextLayer", "_AD": "./AD" } },
//     "set": { "title:Text.text": "解答" } }
// The base is built first (a variant may have a variant as its base), then the
// objects are removed, replaced (by a prefab file or an object written in place;
// "Path:Type" puts another component in that component's place), added below the
// given parents, and the fields set. Paths of a scene variant start at the scene
// root, those of a prefab variant at the prefab's root ("" is the root itself).
// Every path names an object as the base built it (a rename in "set" comes last);
// references, resolved once the whole scene is built, name objects as they end up.
// A missing base or path, or a file that includes or bases itself, is an error.
#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class ComponentRegistry;
class Component;
class GameObject;
class Scene;
struct ObjectRef;

class SceneLoader {
 public:
  SceneLoader(const ComponentRegistry& registry, std::string assetsDir);

  // Loads `file` (relative to the assets folder) into `scene`; on failure the
  // scene is left empty and errors() says why.
  bool Load(const std::string& file, Scene& scene);
  // Builds a template file below `parent` (the scene's instantiator uses this).
  GameObject* Instantiate(const std::string& file, GameObject& parent);
  // Builds an object tree from JSON text (tests, prefabs kept in memory).
  bool LoadFromText(const std::string& text, const std::string& fileNameForMessages, Scene& scene);

  const std::vector<std::string>& errors() const { return _errors; }
  std::string ErrorText() const;

 private:
  // Where the objects being built come from: the file (for messages), how deep
  // in includes and bases it sits, and the object its "./" paths start from (the
  // file's own root object; null until that object is built).
  struct Source {
    std::string file;
    int depth;
    GameObject* top;
  };
  struct BuiltComponent {
    std::unique_ptr<Component> component;
    std::string type;
    std::optional<bool> enabled;
    bool ok = true;
  };
  bool ReadTextFile(const std::string& file, std::string& out);
  bool ReadJsonFile(const std::string& file, nlohmann::json& out);
  // Reads a file another one names ("include", "base") and marks it open until
  // the caller pops it; refuses a file that is already open (a cycle).
  bool OpenNamedFile(const std::string& where, const std::string& role, const std::string& file, int depth,
                     nlohmann::json& out);
  bool BuildScene(const nlohmann::json& doc, const Source& src, Scene& scene);
  bool BuildPrefabVariant(const nlohmann::json& desc, GameObject& parent, const Source& src, GameObject** built);
  // The edits of a variant, paths below `root` (the scene root or the prefab's root).
  bool ApplyVariant(const nlohmann::json& doc, const Source& src, GameObject& root);
  bool ApplyRemovals(const nlohmann::json& remove, const std::string& at, GameObject& root);
  bool ApplyReplacements(const nlohmann::json& replace, const std::string& at, const Source& src, GameObject& root);
  bool ReplaceComponent(GameObject& obj, const std::string& type, const nlohmann::json& with, const std::string& what,
                        const Source& src);
  bool ApplyAdditions(const nlohmann::json& add, const std::string& at, const Source& src, GameObject& root);
  bool ApplyOverrides(const nlohmann::json& set, const std::string& at, const Source& src, GameObject& root);
  bool SetComponentField(GameObject& obj, const std::string& member, const nlohmann::json& value,
                         const std::string& what, const Source& src);
  bool BuildObjects(const nlohmann::json& list, GameObject& parent, const Source& src);
  bool BuildObject(const nlohmann::json& desc, GameObject& parent, const Source& src, GameObject** built);
  bool BuildInclude(const nlohmann::json& desc, GameObject& parent, const Source& src, GameObject** built);
  BuiltComponent BuildComponent(const nlohmann::json& cd, const std::string& where, const Source& src);
  bool ApplyRect(const nlohmann::json& rect, GameObject& obj, const std::string& where);
  void DestroyNow(GameObject& obj);
  bool ResolveRefs(Scene& scene);
  void Error(const std::string& text);
  static GameObject* FindBelow(GameObject& root, const std::string& path);
  static std::string ChildPath(const GameObject& parent, const std::string& child);

  const ComponentRegistry& _registry;
  std::string _assetsDir;
  std::vector<std::string> _errors;
  std::vector<std::string> _openFiles;
  struct PendingRef {
    ObjectRef* ref;
    std::string where;
    const Component* owner;
    GameObject* top;   // where a "./" path starts
    std::string path;  // as it was when collected
  };
  std::vector<PendingRef> _refs;
};

}  // namespace eng
