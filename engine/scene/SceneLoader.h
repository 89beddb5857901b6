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
// A variant scene names its base and the fields it changes:
//   { "base": "scenes/case.json",
//     "set": { "Canvas/Layers/TopLayer:TopLayer._isOpening": "Playtap" } }
#pragma once
#include <nlohmann/json_fwd.hpp>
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
  bool ReadTextFile(const std::string& file, std::string& out);
  bool ReadJsonFile(const std::string& file, nlohmann::json& out);
  bool BuildScene(const nlohmann::json& doc, const std::string& file, Scene& scene, int depth);
  bool ApplyOverrides(const nlohmann::json& set, const std::string& file, Scene& scene);
  bool ApplyReplacements(const nlohmann::json& replace, const std::string& file, Scene& scene, int depth);
  bool ApplyAdditions(const nlohmann::json& add, const std::string& file, Scene& scene, int depth);
  bool BuildObjects(const nlohmann::json& list, GameObject& parent, const std::string& file, int depth);
  bool BuildObject(const nlohmann::json& desc, GameObject& parent, const std::string& file, int depth,
                   GameObject** built);
  bool ApplyRect(const nlohmann::json& rect, GameObject& obj, const std::string& where);
  bool ResolveRefs(Scene& scene, GameObject* localRoot);
  void Error(const std::string& text);

  const ComponentRegistry& _registry;
  std::string _assetsDir;
  std::vector<std::string> _errors;
  struct PendingRef {
    ObjectRef* ref;
    std::string where;
    const Component* owner;
  };
  std::vector<PendingRef> _refs;
};

}  // namespace eng
