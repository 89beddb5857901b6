/*
 * Builds object trees from JSON descriptions, following files that include or vary other files.
 * Load and LoadFromText fill a scene, Instantiate adds one prefab below a parent, and both paths
 * meet in BuildObject, which hands over to BuildInclude or BuildPrefabVariant when a description
 * names another file. References between objects are queued in _refs and bound by ResolveRefs at
 * the end, since their targets may not exist earlier. _openFiles holds the chain of files being
 * built, to catch loops. Errors gather in _errors and building mostly carries on, so one run can
 * report several mistakes.
 */
#include "engine/scene/SceneLoader.h"

#include <algorithm>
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
// The first file has depth 0 and a file at depth 16 is refused, so a chain holds at most 16 files.
constexpr int kMaxIncludeDepth = 16;

// Compares whole segments: "a/../b" is refused, while "a..b/c" passes.
bool IsSafeAssetPath(const std::string& p) {
  if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos) return false;
  std::stringstream ss(p);
  std::string part;
  while (std::getline(ss, part, '/'))
    if (part == "..") return false;
  return true;
}

// Demands exactly n numbers. On false, `out` may already be partly written, so callers must use it
// only after true.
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
  // A discarded value marks text that did not parse, with the reason in `why`. A valid JSON null
  // is not discarded and passes.
  if (out.is_discarded()) {
    Error(file + ": " + why);
    return false;
  }
  return true;
}

bool SceneLoader::Load(const std::string& file, Scene& scene) {
  // Cleared here as well as in LoadFromText, because a failed read returns before that call and
  // would report old errors too.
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
  // A failed run skips ResolveRefs and leaves its entries behind. They point into components that
  // may be gone, so they must not reach this run.
  _refs.clear();
  _openFiles.clear();
  std::string why;
  json doc = ParseOutsideJson(text, &why);
  if (doc.is_discarded()) {
    Error(file + ": " + why);
    // The scene has not been touched yet at this point, so unlike a failed build this needs no
    // Shutdown.
    return false;
  }
  scene.SetName(file);
  _openFiles.push_back(file);
  // References are resolved only once the whole tree was built without error; otherwise missing
  // targets would add follow-on messages. The scene root is the start for "./" paths here.
  bool ok = BuildScene(doc, {file, 0, &scene.root()}, scene) && ResolveRefs(scene);
  _openFiles.clear();
  if (!ok) {
    // Empties the half-built tree, so the caller is not left with part of a scene.
    scene.Shutdown();
    for (auto& e : _errors) LogError("scene: " + e);
  }
  return ok;
}

GameObject* SceneLoader::Instantiate(const std::string& file, GameObject& parent) {
  _errors.clear();
  _refs.clear();
  // The prefab itself opens the chain, so one that includes itself is caught at the first include.
  _openFiles = {file};
  json desc;
  GameObject* built = nullptr;
  // The null top makes BuildObject use the object it creates as the start for "./" paths.
  bool ok = ReadJsonFile(file, desc) && desc.is_object() && BuildObject(desc, parent, {file, 0, nullptr}, &built) &&
            ResolveRefs(parent.scene());
  _openFiles.clear();
  if (!ok) {
    // BuildObject hands out its object before it can fail on the contents, so a half-built one may
    // hang below the parent. Destroy only queues it until EndFrame; switching it off keeps it out
    // of updates meanwhile.
    if (built) {
      parent.scene().Destroy(built);
      built->SetActive(false);
    }
    for (auto& e : _errors) LogError("Instantiate: " + e);
    return nullptr;
  }
  return built;
}

// On success `file` is pushed onto _openFiles, and the caller must pop it when that file's content
// is built. Because of the pop, a file may be included twice side by side, just not from within
// itself.
bool SceneLoader::OpenNamedFile(const std::string& where, const std::string& role, const std::string& file,
                                int depth, json& out) {
  if (std::find(_openFiles.begin(), _openFiles.end(), file) != _openFiles.end()) {
    std::string chain;
    // The chain starts at the first use of the file: if a.json includes b.json and that includes
    // a.json, the text is "a.json -> b.json -> a.json".
    for (auto it = std::find(_openFiles.begin(), _openFiles.end(), file); it != _openFiles.end(); ++it)
      chain += *it + " -> ";
    Error(where + ": " + role + " \"" + file + "\" leads back to itself (" + chain + file + ")");
    return false;
  }
  if (depth >= kMaxIncludeDepth) {
    Error(where + ": " + role + " \"" + file + "\": files nest too deep");
    return false;
  }
  if (!ReadJsonFile(file, out)) {
    // ReadJsonFile has already reported the cause; this second message tells which object or file
    // asked for it.
    Error(where + ": " + role + " \"" + file + "\" could not be read");
    return false;
  }
  _openFiles.push_back(file);
  return true;
}

// Without a "base", the document is a list of objects, a single object, or an object holding them
// under "objects". With one, the base is built first into the same root and this document then
// edits the result. A base may have a base of its own, so the innermost file is built first.
bool SceneLoader::BuildScene(const json& doc, const Source& src, Scene& scene) {
  if (!doc.is_object() || !doc.contains("base")) {
    const json* objects = &doc;
    if (doc.is_object() && doc.contains("objects")) objects = &doc["objects"];
    return BuildObjects(*objects, scene.root(), src);
  }
  if (!doc["base"].is_string()) {
    Error(src.file + ": \"base\" must name another scene file");
    return false;
  }
  std::string baseFile = doc["base"].get<std::string>();
  json base;
  if (!OpenNamedFile(src.file, "base", baseFile, src.depth + 1, base)) return false;
  bool ok = BuildScene(base, {baseFile, src.depth + 1, &scene.root()}, scene);
  // Popped whether or not the build worked, to match the push in OpenNamedFile. After a failed
  // base the edits are skipped, since they could name objects that were never made.
  _openFiles.pop_back();
  return ok && ApplyVariant(doc, src, scene.root());
}

// Builds the base prefab as a normal object, then applies this description's edits to it. `built`
// receives the object even when an edit fails, so that Instantiate can remove it.
bool SceneLoader::BuildPrefabVariant(const json& desc, GameObject& parent, const Source& src, GameObject** built) {
  std::string where = src.file + ": " + ChildPath(parent, "<variant>");
  if (!desc["base"].is_string()) {
    Error(where + ": \"base\" must name the prefab file this one varies");
    return false;
  }
  std::string baseFile = desc["base"].get<std::string>();
  json base;
  if (!OpenNamedFile(where, "base", baseFile, src.depth + 1, base)) return false;
  if (!base.is_object()) {
    _openFiles.pop_back();
    Error(where + ": base \"" + baseFile + "\" must hold one object, not a list");
    return false;
  }
  // Written into the base's description before building, so the object is created under its final
  // name. If the base is a variant or an include too, the same step there passes the values
  // further down.
  for (const char* key : {"name", "active"})
    if (desc.contains(key)) base[key] = desc[key];
  GameObject* root = nullptr;
  // The null top lets "./" paths written in the base start at the base's own object. The edits
  // below name that object explicitly as their top.
  bool ok = BuildObject(base, parent, {baseFile, src.depth + 1, nullptr}, &root);
  _openFiles.pop_back();
  if (built) *built = root;
  return ok && root && ApplyVariant(desc, {src.file, src.depth, root}, *root);
}

namespace {
// An object counts as within itself, so references asked for by the removed object's own
// components are dropped as well.
bool IsWithin(const GameObject& obj, const GameObject& top) {
  for (const GameObject* o = &obj; o; o = o->parent())
    if (o == &top) return true;
  return false;
}

// JSON has no comments, so keys that start with "//" or equal "_comment" serve as notes and are
// passed over.
bool IsNote(const std::string& key) { return key.rfind("//", 0) == 0 || key == "_comment"; }
}  // namespace

// An empty path or "." is the root itself, and "./A/B" is looked up as "A/B". The empty form lets
// a key such as ":active" address the variant's own root.
GameObject* SceneLoader::FindBelow(GameObject& root, const std::string& path) {
  if (path.empty() || path == ".") return &root;
  return root.Find(path.rfind("./", 0) == 0 ? path.substr(2) : path);
}

// The parent's path can be empty; joining without this check would give "/child" in messages.
std::string SceneLoader::ChildPath(const GameObject& parent, const std::string& child) {
  return parent.Path().empty() ? child : parent.Path() + "/" + child;
}

bool SceneLoader::ApplyVariant(const json& doc, const Source& src, GameObject& root) {
  // The objects it takes away, those it replaces, those it adds below objects of the
  // base, then the fields it sets (which may name what was replaced or added).
  std::string at = root.IsSceneRoot() ? src.file : src.file + ": " + root.Path();
  bool ok = true;
  for (auto& [key, value] : doc.items()) {
    // "name" and "active" are accepted for a prefab variant, where BuildPrefabVariant has already
    // used them. A scene variant edits the scene root, so there they count as unknown.
    bool known = key == "base" || key == "remove" || key == "replace" || key == "add" || key == "set" || IsNote(key) ||
                 (!root.IsSceneRoot() && (key == "name" || key == "active"));
    if (!known) {
      Error(at + ": unknown key \"" + key + "\" beside \"base\"");
      ok = false;
    }
  }
  // The call stands before `&& ok` on purpose: the other way round, an earlier error would skip
  // this section and hide its mistakes.
  if (doc.contains("remove")) ok = ApplyRemovals(doc["remove"], at, root) && ok;
  if (doc.contains("replace")) ok = ApplyReplacements(doc["replace"], at, src, root) && ok;
  if (doc.contains("add")) ok = ApplyAdditions(doc["add"], at, src, root) && ok;
  if (doc.contains("set")) ok = ApplyOverrides(doc["set"], at, src, root) && ok;
  return ok;
}

// Pending references hold plain pointers to their owners, and the test reads through them, so they
// must be dropped before EndFrame can free those components.
void SceneLoader::DestroyNow(GameObject& obj) {
  // The references its components asked for go with it.
  std::erase_if(_refs, [&obj](const PendingRef& p) { return IsWithin(p.owner->gameObject(), obj); });
  Scene& scene = obj.scene();
  scene.Destroy(&obj);
  // While a scene loads it goes at once. A template instantiated mid-frame must not
  // end the frame for the whole scene: its object, unseen by lookups and switched
  // off, goes with the frame's other destroyed objects.
  if (scene.live()) obj.SetActive(false);
  else scene.EndFrame();
}

bool SceneLoader::ApplyRemovals(const json& remove, const std::string& at, GameObject& root) {
  if (!remove.is_array()) {
    Error(at + ": \"remove\" must be a list of object paths");
    return false;
  }
  bool ok = true;
  for (auto& path : remove) {
    GameObject* obj = path.is_string() ? FindBelow(root, path.get<std::string>()) : nullptr;
    // The root must survive, because the later sections of the variant still work on it.
    if (!obj || obj == &root) {
      Error(at + ": remove " + path.dump() + ": " +
            (!path.is_string() ? "expected an object path" : obj ? "the variant's own root stays" : "no object at that path"));
      ok = false;
      continue;
    }
    DestroyNow(*obj);
  }
  return ok;
}

// A key with a colon replaces one component, a key without replaces a whole object:
// "Panel/Title:Label" splits into the path "Panel/Title" and the type "Label".
bool SceneLoader::ApplyReplacements(const json& replace, const std::string& at, const Source& src, GameObject& root) {
  if (!replace.is_object()) {
    Error(at + ": \"replace\" must be an object of \"Object/Path\": prefab file or object, "
               "\"Object/Path:Type\": component");
    return false;
  }
  bool ok = true;
  for (auto& [key, with] : replace.items()) {
    std::string what = at + ": replace \"" + key + "\"";
    size_t colon = key.find(':');
    // Without a colon, substr runs to the end and the whole key is the path.
    GameObject* old = FindBelow(root, key.substr(0, colon));
    if (!old) {
      Error(what + ": no object at that path");
      ok = false;
    } else if (colon != std::string::npos) {
      ok = ReplaceComponent(*old, key.substr(colon + 1), with, what, src) && ok;
    } else if (old == &root || !(with.is_string() || with.is_object())) {
      Error(what + ": " + (old == &root ? "the variant's own root cannot be replaced" : "expected a prefab file name or an object"));
      ok = false;
    } else {
      // Parent and position are read first, because DestroyNow may free the old object at once.
      GameObject& parent = *old->parent();
      int index = old->SiblingIndex();
      DestroyNow(*old);
      GameObject* built = nullptr;
      // A plain file name is shorthand for {"include": file}. A file that holds a list leaves
      // `built` null and so counts as a failure: one object can only be replaced by one object.
      if (!BuildObject(with.is_string() ? json{{"include", with}} : with, parent, src, &built) || !built) {
        ok = false;
        continue;
      }
      // A new child does not arrive at the old one's position by itself, so it is moved there to
      // keep the sibling order.
      built->SetSiblingIndex(index);
    }
  }
  return ok;
}

bool SceneLoader::ReplaceComponent(GameObject& obj, const std::string& type, const json& with, const std::string& what,
                                   const Source& src) {
  Component* old = obj.GetComponentByTypeName(type);
  if (!old || !with.is_object()) {
    Error(what + ": " + (old ? "expected a component (an object with a \"type\")" : "no " + type + " at that path"));
    return false;
  }
  // The old component's references go before the new one is built, so that ResolveRefs will not
  // write into a component that has been replaced.
  std::erase_if(_refs, [old](const PendingRef& p) { return p.owner == old; });
  BuiltComponent made = BuildComponent(with, what, src);
  if (!made.component) return false;
  // Kept for comparison only: ownership moves away in the next call, and after a refusal the
  // pointer must not be followed.
  const Component* fresh = made.component.get();
  Component* placed = obj.ReplaceComponent(*old, std::move(made.component), made.type);
  if (!placed) {
    // BuildComponent queued these for a component that was not placed; leaving them would make
    // ResolveRefs write through dangling pointers.
    std::erase_if(_refs, [fresh](const PendingRef& p) { return p.owner == fresh; });
    Error(what + ": the " + type + " is already awake and cannot be replaced");
    return false;
  }
  // Like in BuildObject, the enabled state waits until the component belongs to an object.
  if (made.enabled) placed->SetEnabled(*made.enabled);
  return made.ok;
}

bool SceneLoader::ApplyAdditions(const json& add, const std::string& at, const Source& src, GameObject& root) {
  if (!add.is_object()) {
    Error(at + ": \"add\" must be an object of \"Parent/Path\": [prefab file or object, ...]");
    return false;
  }
  bool ok = true;
  // Each key names a parent below the variant's root, and each list entry becomes a child of it. A
  // bad entry is reported and the rest are still built.
  for (auto& [path, prefabs] : add.items()) {
    GameObject* parent = FindBelow(root, path);
    if (!parent || !prefabs.is_array()) {
      Error(at + ": add \"" + path + "\": " + (prefabs.is_array() ? "no object at that path" : "expected a list of prefab files"));
      ok = false;
      continue;
    }
    for (auto& prefab : prefabs) {
      if (!prefab.is_string() && !prefab.is_object()) {
        Error(at + ": add \"" + path + "\": expected a list of prefab files or objects");
        ok = false;
        continue;
      }
      // An inline object shares this variant's start for "./" paths, while an included object file
      // gets its own.
      ok = BuildObject(prefab.is_string() ? json{{"include", prefab}} : prefab, *parent, src, nullptr) && ok;
    }
  }
  return ok;
}

// Each key is split at its first colon into an object path and a member. The member is "name",
// "active", "rect." plus a rect key, or a component type plus a field; the first three are matched
// before component types are considered.
bool SceneLoader::ApplyOverrides(const json& set, const std::string& at, const Source& src, GameObject& root) {
  if (!set.is_object()) {
    Error(at + ": \"set\" must be an object of \"Object/Path:Type.field\": value");
    return false;
  }
  bool ok = true;
  std::vector<std::pair<GameObject*, std::string>> renames;  // last, so every key names the base's objects
  // nlohmann::json keeps object keys sorted, so the settings apply in key order and not in the
  // order they were written.
  for (auto& [key, value] : set.items()) {
    std::string what = at + ": set \"" + key + "\"";
    size_t colon = key.find(':');
    if (colon == std::string::npos) {
      Error(what + ": expected \"Object/Path:Type.field\"");
      ok = false;
      continue;
    }
    std::string path = key.substr(0, colon), member = key.substr(colon + 1);
    GameObject* obj = FindBelow(root, path);
    if (!obj) {
      Error(what + ": no object at " + (path.empty() ? "<root>" : path));
      ok = false;
    } else if (member == "name") {
      // A slash separates path steps, so a name that contains one could not be reached by a path.
      if (value.is_string() && !value.get<std::string>().empty() && value.get<std::string>().find('/') == std::string::npos)
        renames.emplace_back(obj, value.get<std::string>());
      else {
        Error(what + ": a name must be a non-empty text without \"/\"");
        ok = false;
      }
    } else if (member == "active") {
      if (value.is_boolean()) obj->SetActive(value.get<bool>());
      else {
        Error(what + ": expected true or false");
        ok = false;
      }
    } else if (member.rfind("rect.", 0) == 0) {
      // "rect.pos" becomes the one-key object {"pos": value}, so single settings follow the same
      // rules as a full "rect".
      ok = ApplyRect(json{{member.substr(5), value}}, *obj, what) && ok;
    } else {
      ok = SetComponentField(*obj, member, value, what, src) && ok;
    }
  }
  // With "A:name" set to "B" and "A:rect.pos" in the same block, both keys still find the object
  // as "A".
  for (auto& [obj, name] : renames) obj->SetName(name);
  return ok;
}

bool SceneLoader::SetComponentField(GameObject& obj, const std::string& member, const json& value,
                                    const std::string& what, const Source& src) {
  // Split at the last dot, so a type name may contain dots itself: "ui.Label.text" gives the type
  // "ui.Label" and the field "text".
  size_t dot = member.rfind('.');
  if (dot == std::string::npos) {
    Error(what + ": expected \"Object/Path:Type.field\"");
    return false;
  }
  std::string type = member.substr(0, dot), field = member.substr(dot + 1);
  Component* comp = obj.GetComponentByTypeName(type);
  if (!comp) {
    Error(what + ": no " + type + " at " + (obj.Path().empty() ? "<root>" : obj.Path()));
    return false;
  }
  FieldSet fields;
  comp->DeclareFields(fields);
  std::string err = fields.Apply(field, value);
  // No return here: the component's queued references are rebuilt below even when the value was
  // refused.
  if (!err.empty()) Error(what + ": " + err);
  // The field may have been a reference or a list of them: the component's
  // references are collected anew, those the set left alone keep where they came from.
  std::vector<PendingRef> before;
  // Takes the component's entries out of the queue but keeps them in `before`, so that unchanged
  // ones can be put back as they were.
  std::erase_if(_refs, [&](const PendingRef& p) {
    if (p.owner != comp) return false;
    before.push_back(p);
    return true;
  });
  for (ObjectRef* r : fields.refs()) {
    // An empty path asks for no object, so there is nothing to resolve.
    if (r->path.empty()) continue;
    // An entry is kept only if both the reference and its path match. It then retains its own top,
    // which matters for a "./" path from an included file: that path must still start at that
    // file's object. A changed path gets this variant's top and message text.
    auto kept = std::find_if(before.begin(), before.end(),
                             [r](const PendingRef& p) { return p.ref == r && p.path == r->path; });
    _refs.push_back(kept != before.end() ? *kept : PendingRef{r, what, comp, src.top, r->path});
  }
  return err.empty();
}

bool SceneLoader::BuildObjects(const json& list, GameObject& parent, const Source& src) {
  // A lone object is taken as a list of one.
  if (list.is_object()) return BuildObject(list, parent, src, nullptr);
  if (!list.is_array()) {
    Error(src.file + ": " + (parent.Path().empty() ? "<root>" : parent.Path()) + ": expected an object or a list of objects");
    return false;
  }
  bool ok = true;
  for (auto& desc : list) ok = BuildObject(desc, parent, src, nullptr) && ok;
  return ok;
}

bool SceneLoader::BuildInclude(const json& desc, GameObject& parent, const Source& src, GameObject** built) {
  if (!desc["include"].is_string()) {
    Error(src.file + ": " + ChildPath(parent, "<include>") + ": the include must be a file name");
    return false;
  }
  std::string inc = desc["include"].get<std::string>();
  json included;
  if (!OpenNamedFile(src.file + ": " + ChildPath(parent, "<include " + inc + ">"), "include", inc, src.depth + 1, included))
    return false;
  bool ok;
  if (included.is_object()) {
    // Values beside the include win over those in the file, so one prefab can be placed several
    // times under different names.
    for (const char* key : {"name", "active"})
      if (desc.contains(key)) included[key] = desc[key];
    ok = BuildObject(included, parent, {inc, src.depth + 1, nullptr}, built);
  } else {
    // A list has no single object to hand back, so `built` stays as it was, and "./" paths in the
    // file start at the parent the objects are placed under.
    ok = BuildObjects(included, parent, {inc, src.depth + 1, &parent});
  }
  _openFiles.pop_back();
  return ok;
}

// Creates the object first and then applies its keys, rect, components and children in that order.
// An error in one part does not stop the others, so `false` can come with an object already in the
// tree; callers that must clean up use `built`.
bool SceneLoader::BuildObject(const json& desc, GameObject& parent, const Source& src, GameObject** built) {
  if (!desc.is_object()) {
    Error(src.file + ": " + ChildPath(parent, "<child>") + ": expected an object");
    return false;
  }
  // Tested before "base", so a description with both keys is treated as an include.
  if (desc.contains("include")) return BuildInclude(desc, parent, src, built);
  if (desc.contains("base")) return BuildPrefabVariant(desc, parent, src, built);

  if (!desc.contains("name") || !desc["name"].is_string()) {
    Error(src.file + ": " + ChildPath(parent, "<unnamed>") + ": every object needs a \"name\"");
    return false;
  }
  GameObject* obj = parent.AddChild(desc["name"].get<std::string>());
  // Handed out before the contents are read, so the caller can remove the object if they turn out
  // wrong.
  if (built) *built = obj;
  Source here = src;
  if (!here.top) here.top = obj;  // the file's own root: "./" paths below start here
  std::string where = src.file + ": " + obj->Path();
  bool ok = true;
  for (auto& [key, value] : desc.items()) {
    if (key == "name" || key == "children" || key == "components" || key == "rect" || IsNote(key)) continue;
    if (key == "active") {
      if (!value.is_boolean()) { Error(where + ": \"active\" must be true or false"); ok = false; }
      else obj->SetActive(value.get<bool>());
      continue;
    }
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
        // A component with a bad field comes back with ok false but still exists. It is attached
        // anyway, and the failed result makes the caller discard the tree.
        BuiltComponent made = BuildComponent(cd, where, here);
        ok = made.ok && ok;
        if (!made.component) continue;
        Component* attached = obj->AttachComponent(std::move(made.component), made.type);
        if (made.enabled) attached->SetEnabled(*made.enabled);
      }
    }
  }
  // `here` carries the top down, so descendants written in the same file share one start for their
  // "./" paths.
  if (desc.contains("children")) ok = BuildObjects(desc["children"], *obj, here) && ok;
  return ok;
}

// Creates a component and fills its fields before it sits on any object, so that both BuildObject
// and ReplaceComponent can place the result. A null component means there is nothing to place; a
// component with ok false had at least one bad value.
SceneLoader::BuiltComponent SceneLoader::BuildComponent(const json& cd, const std::string& where, const Source& src) {
  BuiltComponent out;
  if (!cd.is_object() || !cd.contains("type") || !cd["type"].is_string()) {
    Error(where + ": every component needs a \"type\"");
    out.ok = false;
    return out;
  }
  out.type = cd["type"].get<std::string>();
  out.component = _registry.Create(out.type);
  if (!out.component) {
    Error(where + ": unknown component type \"" + out.type + "\"");
    out.ok = false;
    return out;
  }
  FieldSet fields;
  out.component->DeclareFields(fields);
  for (auto& [key, value] : cd.items()) {
    if (key == "type" || key.rfind("//", 0) == 0) continue;
    if (key == "enabled") {
      if (value.is_boolean()) {
        out.enabled = value.get<bool>();  // applied once the component sits on its object
      } else {
        Error(where + ": " + out.type + ".enabled: expected true or false");
        out.ok = false;
      }
      continue;
    }
    // An empty string means the value was accepted. Otherwise the loop goes on, so each bad field
    // of the component gets its own message.
    std::string err = fields.Apply(key, value);
    if (!err.empty()) {
      Error(where + ": " + out.type + "." + key + ": " + err);
      out.ok = false;
    }
  }
  // Queued after the loop, when the paths have been filled in. The entries point into the
  // component itself, which stays where it is when its owning pointer is moved to the object.
  for (ObjectRef* r : fields.refs())
    if (!r->path.empty()) _refs.push_back({r, where + ": " + out.type, out.component.get(), src.top, r->path});
  return out;
}

bool SceneLoader::ApplyRect(const json& r, GameObject& obj, const std::string& where) {
  if (!r.is_object()) {
    Error(where + ": \"rect\" must be an object");
    return false;
  }
  auto& rt = obj.rect();
  bool ok = true;
  // Keys come in sorted order, so "fill" overrides the anchor keys and "size" is applied after it.
  // "fill": true with "size": [-20, -20] in a parent 200 wide gives 0 to 1 anchors and a width of
  // 180.
  for (auto& [key, value] : r.items()) {
    float v[3];
    if (key == "fill") {
      // Only a literal true has an effect; "fill": false leaves the rect as it is.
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

// Binds the queued references once the tree is complete, so an object may refer to one that is
// built after it. The loop does not stop at a missing target, so one run reports each of them.
bool SceneLoader::ResolveRefs(Scene& scene) {
  bool ok = true;
  for (auto& p : _refs) {
    const std::string& path = p.ref->path;
    GameObject* top = p.top ? p.top : &scene.root();
    // "./Title" is looked up below the top recorded with the reference, "Canvas/Title" from the
    // scene root.
    GameObject* target = path == "." || path.rfind("./", 0) == 0 ? FindBelow(*top, path) : scene.FindPath(path);
    if (!target) {
      Error(p.where + ": no object at \"" + path + "\"");
      ok = false;
    }
    // Also written for a miss, which leaves the reference null and not at some earlier target.
    p.ref->object = target;
  }
  // The entries are plain pointers into components and must not outlast this run.
  _refs.clear();
  return ok;
}

}  // namespace eng
