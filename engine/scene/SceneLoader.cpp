#include "engine/scene/SceneLoader.h"

#include <optional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/platform/AssetFiles.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldSet.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {
using json = nlohmann::json;
constexpr int kMaxIncludeDepth = 16;

bool IsSafeAssetPath(const std::string& p) {
  if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos) return false;
  std::stringstream ss(p);
  std::string part;
  while (std::getline(ss, part, '/'))
    if (part == "..") return false;
  return true;
}

bool ReadVec(const json& j, float* out, size_t n) {
  if (!j.is_array() || j.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}
}  // namespace

SceneLoader::SceneLoader(const ComponentRegistry& registry, std::string assetsDir)
    : _registry(registry), _assetsDir(std::move(assetsDir)) {}

void SceneLoader::Error(const std::string& text) { _errors.push_back(text); }

std::string SceneLoader::ErrorText() const {
  std::string out;
  for (auto& e : _errors) out += (out.empty() ? "" : "\n") + e;
  return out;
}

bool SceneLoader::ReadTextFile(const std::string& file, std::string& out) {
  if (!IsSafeAssetPath(file)) {
    Error(file + ": not a file name inside the assets folder");
    return false;
  }
  auto text = ReadAssetFile(_assetsDir + "/" + file);
  if (!text) {
    Error(file + ": file not found under " + _assetsDir);
    return false;
  }
  out = std::move(*text);
  return true;
}

bool SceneLoader::ReadJsonFile(const std::string& file, json& out) {
  std::string text;
  if (!ReadTextFile(file, text)) return false;
  std::string why;
  out = ParseOutsideJson(text, &why);
  if (out.is_discarded()) {
    Error(file + ": " + why);
    return false;
  }
  return true;
}

bool SceneLoader::Load(const std::string& file, Scene& scene) {
  _errors.clear();
  std::string text;
  if (!ReadTextFile(file, text)) {
    LogError("scene: " + ErrorText());
    return false;
  }
  return LoadFromText(text, file, scene);
}

bool SceneLoader::LoadFromText(const std::string& text, const std::string& file, Scene& scene) {
  _errors.clear();
  _refs.clear();
  std::string why;
  json doc = ParseOutsideJson(text, &why);
  if (doc.is_discarded()) {
    Error(file + ": " + why);
    return false;
  }
  scene.SetName(file);
  bool ok = BuildScene(doc, file, scene, 0) && ResolveRefs(scene, nullptr);
  if (!ok) {
    scene.Shutdown();
    for (auto& e : _errors) LogError("scene: " + e);
  }
  return ok;
}

bool SceneLoader::BuildScene(const json& doc, const std::string& file, Scene& scene, int depth) {
  if (doc.is_object() && doc.contains("base")) {
    // A variant: the base scene, the objects it replaces by prefabs of its own, the
    // prefabs it adds below objects of the base, then the fields it sets (which may
    // name what was replaced or added).
    if (!doc["base"].is_string() || depth >= kMaxIncludeDepth) {
      Error(file + ": \"base\" must name another scene file");
      return false;
    }
    std::string baseFile = doc["base"].get<std::string>();
    json base;
    if (!ReadJsonFile(baseFile, base) || !BuildScene(base, baseFile, scene, depth + 1)) return false;
    if (doc.contains("replace") && !ApplyReplacements(doc["replace"], file, scene, depth)) return false;
    if (doc.contains("add") && !ApplyAdditions(doc["add"], file, scene, depth)) return false;
    return !doc.contains("set") || ApplyOverrides(doc["set"], file, scene);
  }
  const json* objects = &doc;
  if (doc.is_object() && doc.contains("objects")) objects = &doc["objects"];
  return BuildObjects(*objects, scene.root(), file, depth);
}

bool SceneLoader::ApplyOverrides(const json& set, const std::string& file, Scene& scene) {
  if (!set.is_object()) {
    Error(file + ": \"set\" must be an object of \"Object/Path:Type.field\": value");
    return false;
  }
  bool ok = true;
  for (auto& [key, value] : set.items()) {
    size_t colon = key.find(':'), dot = key.rfind('.');
    if (colon == std::string::npos || dot == std::string::npos || dot < colon) {
      Error(file + ": set \"" + key + "\": expected \"Object/Path:Type.field\"");
      ok = false;
      continue;
    }
    std::string path = key.substr(0, colon), type = key.substr(colon + 1, dot - colon - 1), field = key.substr(dot + 1);
    GameObject* obj = scene.FindPath(path);
    Component* comp = obj ? obj->GetComponentByTypeName(type) : nullptr;
    if (!comp) {
      Error(file + ": set \"" + key + "\": no " + type + " at " + path);
      ok = false;
      continue;
    }
    FieldSet fields;
    comp->DeclareFields(fields);
    std::string err = fields.Apply(field, value);
    if (!err.empty()) {
      Error(file + ": set \"" + key + "\": " + err);
      ok = false;
    }
    // A list of references may have been replaced: collect this component's anew.
    std::erase_if(_refs, [comp](const PendingRef& p) { return p.owner == comp; });
    for (ObjectRef* r : fields.refs())
      if (!r->path.empty()) _refs.push_back({r, file + ": " + key, comp});
  }
  return ok;
}

namespace {
bool IsWithin(const GameObject& obj, const GameObject& top) {
  for (const GameObject* o = &obj; o; o = o->parent())
    if (o == &top) return true;
  return false;
}
}  // namespace

bool SceneLoader::ApplyReplacements(const json& replace, const std::string& file, Scene& scene, int depth) {
  if (!replace.is_object()) {
    Error(file + ": \"replace\" must be an object of \"Object/Path\": \"prefab file\"");
    return false;
  }
  bool ok = true;
  for (auto& [path, prefab] : replace.items()) {
    GameObject* old = scene.FindPath(path);
    if (!old || old->IsSceneRoot() || !prefab.is_string()) {
      Error(file + ": replace \"" + path + "\": " + (prefab.is_string() ? "no object at that path" : "expected a prefab file name"));
      ok = false;
      continue;
    }
    GameObject& parent = *old->parent();
    int index = old->SiblingIndex();
    // The references the old object's components asked for go with it.
    std::erase_if(_refs, [old](const PendingRef& p) { return IsWithin(p.owner->gameObject(), *old); });
    scene.Destroy(old);
    scene.EndFrame();
    GameObject* built = nullptr;
    if (!BuildObject(json{{"include", prefab}}, parent, file, depth + 1, &built) || !built) {
      ok = false;
      continue;
    }
    built->SetSiblingIndex(index);
  }
  return ok;
}

bool SceneLoader::ApplyAdditions(const json& add, const std::string& file, Scene& scene, int depth) {
  if (!add.is_object()) {
    Error(file + ": \"add\" must be an object of \"Parent/Path\": [\"prefab file\", ...]");
    return false;
  }
  bool ok = true;
  for (auto& [path, prefabs] : add.items()) {
    GameObject* parent = scene.FindPath(path);
    if (!parent || !prefabs.is_array()) {
      Error(file + ": add \"" + path + "\": " + (prefabs.is_array() ? "no object at that path" : "expected a list of prefab files"));
      ok = false;
      continue;
    }
    for (auto& prefab : prefabs) {
      if (!prefab.is_string()) {
        Error(file + ": add \"" + path + "\": expected a list of prefab files");
        ok = false;
        continue;
      }
      ok = BuildObject(json{{"include", prefab}}, *parent, file, depth + 1, nullptr) && ok;
    }
  }
  return ok;
}

GameObject* SceneLoader::Instantiate(const std::string& file, GameObject& parent) {
  _errors.clear();
  _refs.clear();
  json desc;
  if (!ReadJsonFile(file, desc)) {
    for (auto& e : _errors) LogError("Instantiate: " + e);
    return nullptr;
  }
  GameObject* built = nullptr;
  if (!desc.is_object() || !BuildObject(desc, parent, file, 0, &built) || !ResolveRefs(parent.scene(), built)) {
    if (built) {
      parent.scene().Destroy(built);
      built->SetActive(false);
    }
    for (auto& e : _errors) LogError("Instantiate: " + e);
    return nullptr;
  }
  return built;
}

bool SceneLoader::BuildObjects(const json& list, GameObject& parent, const std::string& file, int depth) {
  if (list.is_object()) return BuildObject(list, parent, file, depth, nullptr);
  if (!list.is_array()) {
    Error(file + ": " + (parent.Path().empty() ? "<root>" : parent.Path()) + ": expected an object or a list of objects");
    return false;
  }
  bool ok = true;
  for (auto& desc : list) ok = BuildObject(desc, parent, file, depth, nullptr) && ok;
  return ok;
}

bool SceneLoader::BuildObject(const json& desc, GameObject& parent, const std::string& file, int depth,
                              GameObject** built) {
  std::string parentPath = parent.Path().empty() ? "" : parent.Path() + "/";
  if (!desc.is_object()) {
    Error(file + ": " + parentPath + "<child>: expected an object");
    return false;
  }
  if (desc.contains("include")) {
    if (!desc["include"].is_string()) {
      Error(file + ": " + parentPath + "<include>: the include must be a file name");
      return false;
    }
    std::string inc = desc["include"].get<std::string>();
    if (depth >= kMaxIncludeDepth) {
      Error(file + ": " + parentPath + "<include " + inc + ">: includes nest too deep (a cycle?)");
      return false;
    }
    json included;
    if (!ReadJsonFile(inc, included)) {
      Error(file + ": " + parentPath + "<include " + inc + ">: the include could not be read");
      return false;
    }
    if (included.is_object()) {
      for (const char* key : {"name", "active"})
        if (desc.contains(key)) included[key] = desc[key];
      return BuildObject(included, parent, inc, depth + 1, built);
    }
    return BuildObjects(included, parent, inc, depth + 1);
  }

  if (!desc.contains("name") || !desc["name"].is_string()) {
    Error(file + ": " + parentPath + "<unnamed>: every object needs a \"name\"");
    return false;
  }
  GameObject* obj = parent.AddChild(desc["name"].get<std::string>());
  if (built) *built = obj;
  std::string where = file + ": " + obj->Path();
  bool ok = true;
  for (auto& [key, value] : desc.items()) {
    if (key == "name" || key == "children" || key == "components" || key == "rect") continue;
    if (key == "active") {
      if (!value.is_boolean()) { Error(where + ": \"active\" must be true or false"); ok = false; }
      else obj->SetActive(value.get<bool>());
      continue;
    }
    if (key.rfind("//", 0) == 0 || key == "_comment") continue;  // notes for authors
    Error(where + ": unknown key \"" + key + "\"");
    ok = false;
  }
  if (desc.contains("rect")) ok = ApplyRect(desc["rect"], *obj, where) && ok;

  if (desc.contains("components")) {
    const json& comps = desc["components"];
    if (!comps.is_array()) {
      Error(where + ": \"components\" must be a list");
      ok = false;
    } else {
      for (auto& cd : comps) {
        if (!cd.is_object() || !cd.contains("type") || !cd["type"].is_string()) {
          Error(where + ": every component needs a \"type\"");
          ok = false;
          continue;
        }
        std::string type = cd["type"].get<std::string>();
        auto comp = _registry.Create(type);
        if (!comp) {
          Error(where + ": unknown component type \"" + type + "\"");
          ok = false;
          continue;
        }
        FieldSet fields;
        comp->DeclareFields(fields);
        std::optional<bool> enabled;  // applied once the component sits on its object
        for (auto& [key, value] : cd.items()) {
          if (key == "type" || key.rfind("//", 0) == 0) continue;
          if (key == "enabled") {
            if (value.is_boolean()) {
              enabled = value.get<bool>();
            } else {
              Error(where + ": " + type + ".enabled: expected true or false");
              ok = false;
            }
            continue;
          }
          std::string err = fields.Apply(key, value);
          if (!err.empty()) {
            Error(where + ": " + type + "." + key + ": " + err);
            ok = false;
          }
        }
        for (ObjectRef* r : fields.refs())
          if (!r->path.empty()) _refs.push_back({r, where + ": " + type, comp.get()});
        Component* attached = obj->AttachComponent(std::move(comp), type);
        if (enabled) attached->SetEnabled(*enabled);
      }
    }
  }
  if (desc.contains("children")) ok = BuildObjects(desc["children"], *obj, file, depth) && ok;
  return ok;
}

bool SceneLoader::ApplyRect(const json& r, GameObject& obj, const std::string& where) {
  if (!r.is_object()) {
    Error(where + ": \"rect\" must be an object");
    return false;
  }
  auto& rt = obj.rect();
  bool ok = true;
  for (auto& [key, value] : r.items()) {
    float v[3];
    if (key == "fill") {
      if (value == true) {
        rt.SetAnchors({0, 0}, {1, 1});
        rt.SetSizeDelta({0, 0});
      }
    } else if (key == "anchorMin" && ReadVec(value, v, 2)) rt.SetAnchorMin({v[0], v[1]});
    else if (key == "anchorMax" && ReadVec(value, v, 2)) rt.SetAnchorMax({v[0], v[1]});
    else if (key == "anchor" && ReadVec(value, v, 2)) rt.SetAnchors({v[0], v[1]}, {v[0], v[1]});
    else if (key == "pivot" && ReadVec(value, v, 2)) rt.SetPivot({v[0], v[1]});
    else if (key == "pos" && ReadVec(value, v, 2)) rt.SetAnchoredPosition({v[0], v[1]});
    else if (key == "size" && ReadVec(value, v, 2)) rt.SetSizeDelta({v[0], v[1]});
    else if (key == "scale" && ReadVec(value, v, 3)) rt.SetLocalScale({v[0], v[1], v[2]});
    else if (key == "scale" && ReadVec(value, v, 2)) rt.SetLocalScale({v[0], v[1], 1});
    else if (key == "rotation" && value.is_number()) rt.SetRotation(value.get<float>());
    else {
      Error(where + ": rect." + key + ": unknown key or wrong value");
      ok = false;
    }
  }
  return ok;
}

bool SceneLoader::ResolveRefs(Scene& scene, GameObject* localRoot) {
  bool ok = true;
  for (auto& p : _refs) {
    const std::string& path = p.ref->path;
    GameObject* target = nullptr;
    if (path.rfind("./", 0) == 0 && localRoot) target = localRoot->Find(path.substr(2));
    else if (path == "." && localRoot) target = localRoot;
    else target = scene.FindPath(path);
    if (!target) {
      Error(p.where + ": no object at \"" + path + "\"");
      ok = false;
    }
    p.ref->object = target;
  }
  _refs.clear();
  return ok;
}

}  // namespace eng
