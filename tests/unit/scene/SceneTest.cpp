/*
 * Loads scenes from JSON text or from files in a temporary folder and checks the object tree, the
 * component fields, the lifecycle order and the error texts that result. Probe is the component
 * under observation: the loader fills its declared fields, and its lifecycle methods append to the
 * shared g_calls, which a test clears just before the step it wants to watch. A scene goes through
 * load, Begin, Update and EndFrame in that order. Later tests build on this with scene and prefab
 * variants, whose edits change a base, and with templates instantiated while the scene runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldSet.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "tests/support/TempDir.h"

using namespace eng;

namespace {
// Shared by every Probe in the process and not reset between tests, so a test that compares it
// must clear it first.
std::vector<std::string> g_calls;

// Has one field of each kind the loader is tested with: integer, bool, string, object reference
// and enum.
class Probe : public Component {
 public:
  int count = 0;
  bool flag = false;
  std::string label;
  // Written in the file as an object path and read with get() once the load has resolved it.
  ObjectRef target;
  enum class Mode { None, Startup, Playtap } mode = Mode::None;
  // The strings are the keys used in the JSON and in "set" edits such as "Canvas/A:Probe.mode".
  // The members are handed over so that the loader can write to them; a key not declared here is
  // an "unknown field" error.
  void DeclareFields(FieldSet& f) override {
    f.Add("count", count);
    f.Add("flag", flag);
    f.Add("label", label);
    f.Add("target", target);
    // The enum is written by name in the file; a name outside this table is refused, as the
    // "Sometimes" case shows.
    f.AddEnum("mode", mode, {{"None", Mode::None}, {"Startup", Mode::Startup}, {"Playtap", Mode::Playtap}});
  }
  // Each lifecycle method logs its own name and the object's, so one list shows the order across
  // objects as well as within one.
  void Awake() override { g_calls.push_back("Awake " + gameObject().name()); }
  void OnEnable() override { g_calls.push_back("OnEnable " + gameObject().name()); }
  void Start() override { g_calls.push_back("Start " + gameObject().name()); }
  void OnDisable() override { g_calls.push_back("OnDisable " + gameObject().name()); }
  void OnDestroy() override { g_calls.push_back("OnDestroy " + gameObject().name()); }
};

ComponentRegistry Registry() {
  ComponentRegistry r;
  // The name is what "type" must say in the JSON, and what error texts and "set" keys use for the
  // component.
  r.Register<Probe>("Probe");
  return r;
}

// A refers to C, which comes later in the text and sits under the inactive B. This one scene thus
// covers forward references, lookup through inactive objects and components that wake without
// being enabled.
const char* kScene = R"({ "objects": [
  { "name": "Canvas", "children": [
    { "name": "A", "components": [ { "type": "Probe", "count": 3, "label": "a", "target": "Canvas/B/C", "mode": "Playtap" } ] },
    { "name": "B", "active": false, "children": [ { "name": "C", "components": [ { "type": "Probe" } ] } ] } ] } ] })";
}  // namespace

TEST(SceneLoader, AppliesFieldsAndResolvesReferences) {
  auto reg = Registry();
  Scene scene;
  SceneLoader loader(reg, ".");
  // The text has no include or base, so no file is read; "test.json" only gives error messages a
  // name.
  ASSERT_TRUE(loader.LoadFromText(kScene, "test.json", scene)) << loader.ErrorText();
  auto* a = scene.FindPath("Canvas/A")->GetComponent<Probe>();
  EXPECT_EQ(a->count, 3);
  EXPECT_EQ(a->label, "a");
  EXPECT_EQ(a->mode, Probe::Mode::Playtap);
  // C did not exist yet when A was read, so references have to be resolved after the tree is
  // built.
  EXPECT_EQ(a->target.get(), scene.FindPath("Canvas/B/C"));
  // Find takes a bare name and looks below the top level, even under an inactive parent; FindPath
  // takes the full path.
  EXPECT_EQ(scene.Find("C"), scene.FindPath("Canvas/B/C"));
}

TEST(SceneLoader, ErrorsNameTheFileAndTheObjectPath) {
  struct Case { const char* text; const char* expected; };
  // Each text holds one mistake. 3000000000 is a valid JSON number but is above 2147483647, the
  // largest 32-bit int, so it has to be refused rather than wrapped. "enabled" is checked for type
  // although Probe does not declare it.
  const Case cases[] = {
      {R"({"objects":[{"name":"Canvas","children":[{"name":"X","components":[{"type":"Probe","cuont":1}]}]}]})",
       "test.json: Canvas/X: Probe.cuont: unknown field"},
      {R"({"objects":[{"name":"Canvas","components":[{"type":"Nope"}]}]})", "test.json: Canvas: unknown component type \"Nope\""},
      {R"({"objects":[{"name":"Canvas","children":[{"include":"prefabs/missing.json"}]}]})", "prefabs/missing.json: file not found"},
      {R"({"objects":[{"name":"Canvas","components":[{"type":"Probe","count":"three"}]}]})", "Probe.count: expected an integer"},
      {R"({"objects":[{"name":"Canvas","components":[{"type":"Probe","count":3000000000}]}]})", "Probe.count: integer out of range"},
      {R"({"objects":[{"name":"Canvas","components":[{"type":"Probe","target":"Canvas/None"}]}]})", "no object at \"Canvas/None\""},
      {R"({"objects":[{"name":"Canvas","components":[{"type":"Probe","mode":"Sometimes"}]}]})", "unknown value \"Sometimes\""},
      {R"({"objects":[{"name":"Canvas","children":[{"include":"../etc/passwd"}]}]})", "not a file name inside the assets folder"},
      {R"({"objects":[{"name":"Canvas","components":[{"type":"Probe","enabled":"no"}]}]})", "Probe.enabled: expected true or false"},
  };
  auto reg = Registry();
  for (auto& c : cases) {
    // A new scene and loader for each case, so nothing built or reported by one can satisfy the
    // next.
    Scene scene;
    SceneLoader loader(reg, ".");
    EXPECT_FALSE(loader.LoadFromText(c.text, "test.json", scene)) << c.text;
    // Searches for a part of the text, since some cases give only the end of the message.
    EXPECT_NE(loader.ErrorText().find(c.expected), std::string::npos) << loader.ErrorText();
  }
}

TEST(Scene, LifecycleRunsAwakeForAllThenEnableStartAndDeferredDestroy) {
  auto reg = Registry();
  Scene scene;
  SceneLoader loader(reg, ".");
  ASSERT_TRUE(loader.LoadFromText(kScene, "test.json", scene));
  g_calls.clear();
  scene.Begin();
  // Awake reaches C under the inactive B and is finished for both probes before the first
  // OnEnable, so OnEnable may rely on other components being awake. C is not enabled while its
  // parent is off.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Awake A", "Awake C", "OnEnable A"}));
  g_calls.clear();
  scene.Update();
  // Start waits for the first Update after the component is enabled.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Start A"}));
  g_calls.clear();
  // Switching on the parent enables the probe on its child. Awake is not repeated: it ran in
  // Begin.
  scene.FindPath("Canvas/B")->SetActive(true);
  scene.Update();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"OnEnable C", "Start C"}));
  g_calls.clear();
  // Fetched before Destroy, because the path stops finding the object as soon as it is marked.
  GameObject* b = scene.FindPath("Canvas/B");
  scene.Destroy(b);
  EXPECT_TRUE(g_calls.empty());  // nothing happens until the frame ends
  EXPECT_EQ(scene.FindPath("Canvas/B"), nullptr);  // but it is no longer found
  scene.EndFrame();
  // The probe is on the child, so destroying B takes its whole subtree along, with OnDisable
  // before OnDestroy.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"OnDisable C", "OnDestroy C"}));
  EXPECT_EQ(scene.FindPath("Canvas/B"), nullptr);
}

TEST(Scene, SendMessageCallsEveryHandlerOfThatName) {
  Scene scene;
  GameObject* o = scene.root().AddChild("Ads");
  int n = 0;
  // The handlers add 1 and 10, so the sum of 11 shows that both ran once, in whichever order.
  o->RegisterMessage("ShowVXAD", [&] { ++n; });
  o->RegisterMessage("ShowVXAD", [&] { n += 10; });
  EXPECT_TRUE(o->SendMessage("ShowVXAD"));
  // False means that no handler of that name is registered on the object.
  EXPECT_FALSE(o->SendMessage("Other"));
  EXPECT_EQ(n, 11);
}

TEST(RectTransform, AnchorsPivotAndCanvasPoints) {
  Scene scene;
  GameObject* canvas = scene.root().AddChild("Canvas");
  // Canvas points have their origin at the centre with y upwards, so this canvas reaches from -375
  // to 375 and from -667 to 667.
  canvas->rect().SetSizeDelta({750, 1334});
  GameObject* header = canvas->AddChild("Header");
  header->rect().SetAnchors({0, 1}, {1, 1});  // stretched along the top edge
  header->rect().SetPivot({0.5f, 1});
  // The size delta is added to the span between the anchors: 750 + 0 wide and 0 + 116 high.
  header->rect().SetSizeDelta({0, 116});
  EXPECT_EQ(header->rect().Size(), (Vec2{750, 116}));
  // The position is that of the pivot, here the middle of the top edge, hence y 667. The header
  // hangs down from there to 551.
  EXPECT_EQ(header->rect().LocalPosition(), (Vec2{0, 667}));
  Rect b = header->rect().CanvasBounds();
  EXPECT_FLOAT_EQ(b.y, 667 - 116);
  // The left edge itself counts as inside, and 600 lies between 551 and 667; 500 in the next check
  // is below the header.
  EXPECT_TRUE(header->rect().ContainsCanvasPoint({-375, 600}));
  EXPECT_FALSE(header->rect().ContainsCanvasPoint({0, 500}));

  GameObject* dialog = canvas->AddChild("Dialog");
  dialog->rect().SetLocalPosition({0, -2000});
  // With the default anchors the anchored position and the local position are the same.
  EXPECT_EQ(dialog->rect().anchoredPosition(), (Vec2{0, -2000}));
  dialog->rect().SetLocalScale({0.9f, 0.9f, 1});
  dialog->rect().SetRotation(90);
  // Undoes the transform step by step: relative to the dialog the point is (-10, 0), turned back
  // by 90 degrees it is (0, 10), and divided by the scale 0.9 it is (0, 11.1).
  Vec2 local = dialog->rect().CanvasToLocal({-10, -2000});
  EXPECT_NEAR(local.x, 0, 1e-3);
  EXPECT_NEAR(local.y, 10 / 0.9f, 1e-3);

  // A button popped down to nothing takes no tap, not even at the canvas centre.
  GameObject* popped = canvas->AddChild("Popped");
  popped->rect().SetSizeDelta({200, 100});
  popped->rect().SetLocalScale({0, 0, 1});
  EXPECT_FALSE(popped->rect().ContainsCanvasPoint({0, 0}));
  // One flattened axis is enough to leave no area; a zero scale cannot be divided out, so it needs
  // its own answer.
  popped->rect().SetLocalScale({1, 0, 1});
  EXPECT_FALSE(popped->rect().ContainsCanvasPoint({0, 0}));
}

TEST(SceneLoader, AVariantSetsFieldsOfItsBaseScene) {
  namespace fs = std::filesystem;
  TempDir temp("jikenbo_variant_test-");
  const fs::path& dir = temp.path;
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes/base.json") << kScene;
  // A "set" key is the object's path, a colon, the component type, a dot and the field. The
  // references are changed the same way as plain values.
  std::ofstream(dir / "scenes/variant.json")
      << R"({"base":"scenes/base.json","set":{"Canvas/A:Probe.mode":"Startup","Canvas/A:Probe.target":"Canvas/A"}})";
  std::ofstream(dir / "scenes/bad.json") << R"({"base":"scenes/base.json","set":{"Canvas/A:Probe.nope":1}})";
  auto reg = Registry();
  {
    Scene scene;
    SceneLoader loader(reg, dir.string());
    ASSERT_TRUE(loader.Load("scenes/variant.json", scene)) << loader.ErrorText();
    auto* a = scene.FindPath("Canvas/A")->GetComponent<Probe>();
    EXPECT_EQ(a->mode, Probe::Mode::Startup);
    EXPECT_EQ(a->count, 3);  // the base's own value stays
    EXPECT_EQ(a->target.get(), scene.FindPath("Canvas/A"));
  }
  Scene scene;
  SceneLoader loader(reg, dir.string());
  EXPECT_FALSE(loader.Load("scenes/bad.json", scene));
  // The message names the variant, where the wrong key stands, and not the base it was applied to.
  EXPECT_NE(loader.ErrorText().find("scenes/bad.json: set \"Canvas/A:Probe.nope\": unknown field"), std::string::npos)
      << loader.ErrorText();
}

TEST(SceneLoader, AVariantReplacesAndAddsObjectsOfItsBaseByPrefabs) {
  namespace fs = std::filesystem;
  TempDir temp("jikenbo_replace_test-");
  const fs::path& dir = temp.path;
  fs::create_directories(dir / "scenes");
  fs::create_directories(dir / "prefabs");
  std::ofstream(dir / "scenes/base.json") << kScene;
  std::ofstream(dir / "prefabs/a2.json")
      << R"({"name":"A2","components":[{"type":"Probe","count":7,"target":"Canvas/B"}]})";
  std::ofstream(dir / "prefabs/d.json") << R"({"name":"D","components":[{"type":"Probe","target":"Canvas/A2"}]})";
  // The "set" keys name A2 and D, which exist only after "replace" and "add" have run, so "set"
  // has to be applied last.
  std::ofstream(dir / "scenes/variant.json") << R"({"base":"scenes/base.json",
      "replace":{"Canvas/A":"prefabs/a2.json"},"add":{"Canvas":["prefabs/d.json"]},
      "set":{"Canvas/A2:Probe.label":"set","Canvas/D:Probe.count":4}})";
  std::ofstream(dir / "scenes/bad.json") << R"({"base":"scenes/base.json","replace":{"Canvas/Nope":"prefabs/a2.json"}})";
  std::ofstream(dir / "scenes/bad_add.json") << R"({"base":"scenes/base.json","add":{"Canvas/Nope":["prefabs/d.json"]}})";
  auto reg = Registry();
  {
    g_calls.clear();
    Scene scene;
    SceneLoader loader(reg, dir.string());
    ASSERT_TRUE(loader.Load("scenes/variant.json", scene)) << loader.ErrorText();
    EXPECT_EQ(scene.FindPath("Canvas/A"), nullptr);
    GameObject* a2 = scene.FindPath("Canvas/A2");
    ASSERT_NE(a2, nullptr);
    // The replacement takes the place of A among its siblings instead of going to the end.
    EXPECT_EQ(a2->SiblingIndex(), 0);
    auto* probe = a2->GetComponent<Probe>();
    EXPECT_EQ(probe->count, 7);
    EXPECT_EQ(probe->label, "set");
    EXPECT_EQ(probe->target.get(), scene.FindPath("Canvas/B"));
    GameObject* added = scene.FindPath("Canvas/D");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->SiblingIndex(), 2);  // after A2 and B
    EXPECT_EQ(added->GetComponent<Probe>()->count, 4);
    // The prefab of D names an object from another prefab by its full path, which is found because
    // references are resolved in the finished tree.
    EXPECT_EQ(added->GetComponent<Probe>()->target.get(), a2);
    scene.Begin();
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "Awake A"), 0);
    // A was taken out while loading, before the scene began, so its probe must neither wake nor
    // receive OnDestroy.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "OnDestroy A"), 0);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "Awake A2"), 1);
  }
  Scene scene;
  SceneLoader loader(reg, dir.string());
  EXPECT_FALSE(loader.Load("scenes/bad.json", scene));
  EXPECT_NE(loader.ErrorText().find("scenes/bad.json: replace \"Canvas/Nope\": no object at that path"), std::string::npos)
      << loader.ErrorText();
  Scene other;
  // The same loader is used again after a failure; its error text must then tell of this load.
  EXPECT_FALSE(loader.Load("scenes/bad_add.json", other));
  EXPECT_NE(loader.ErrorText().find("scenes/bad_add.json: add \"Canvas/Nope\": no object at that path"), std::string::npos)
      << loader.ErrorText();
}

TEST(SceneLoader, AComponentSwitchedOffInTheFileWakesButIsNotEnabled) {
  auto reg = Registry();
  Scene scene;
  SceneLoader loader(reg, ".");
  ASSERT_TRUE(loader.LoadFromText(R"({"objects":[{"name":"Off","components":[{"type":"Probe","enabled":false}]}]})",
                                  "test.json", scene))
      << loader.ErrorText();
  g_calls.clear();
  scene.Begin();
  EXPECT_FALSE(scene.FindPath("Off")->GetComponent<Probe>()->enabled());
  // Awake runs even for a component that starts disabled, but OnEnable does not follow it.
  EXPECT_EQ(g_calls, std::vector<std::string>{"Awake Off"});
}

namespace {
// Looks for its child at the moment of Awake. sawChild starts as false, so waking before the
// children are attached shows as a failure.
class FindsChildOnAwake : public Component {
 public:
  bool sawChild = false;
  void Awake() override { sawChild = gameObject().Find("inner") != nullptr; }
};
}  // namespace

TEST(Scene, AnInstantiatedTemplateWakesOnceItsWholeTreeIsBuilt) {
  namespace fs = std::filesystem;
  TempDir temp("jikenbo_instantiate_test-");
  const fs::path& dir = temp.path;
  fs::create_directories(dir / "prefabs");
  std::ofstream(dir / "prefabs/overlay.json")
      << R"({"name":"Overlay","components":[{"type":"FindsChildOnAwake"}],"children":[{"name":"inner"}]})";
  ComponentRegistry reg;
  reg.Register<FindsChildOnAwake>("FindsChildOnAwake");
  Scene scene;
  SceneLoader loader(reg, dir.string());
  ASSERT_TRUE(loader.LoadFromText(R"({"objects":[{"name":"Canvas"}]})", "s.json", scene));
  // The scene does not read files itself: it passes the path and the parent to this function. The
  // loader is captured by reference and must outlive every call.
  scene.SetInstantiator([&](const std::string& p, GameObject* parent) { return loader.Instantiate(p, *parent); });
  scene.Begin();
  // The scene has already begun and no Update follows, so Awake must have run by the time this
  // returns.
  GameObject* o = scene.Instantiate("prefabs/overlay.json", scene.FindPath("Canvas"));
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(o->GetComponent<FindsChildOnAwake>()->sawChild);
}

namespace {
// n objects, each the only child of the one before.
std::string NestedObjects(int n) {
  // For n = 1 the text is {"objects":[{"name":"o","children":[]}]}. The outer object and list make
  // two levels and each object adds two more, so n objects nest 2n + 2 levels deep.
  std::string text = R"({"objects":[)";
  for (int i = 0; i < n; ++i) text += R"({"name":"o","children":[)";
  for (int i = 0; i < n; ++i) text += "]}";
  return text + "]}";
}
}  // namespace

TEST(SceneLoader, ChildrenNestedTooDeepAreRefusedBeforeAnyObjectIsBuilt) {
  namespace fs = std::filesystem;
  TempDir temp("jikenbo_deep_scene-");
  fs::create_directories(temp.path / "prefabs");
  // 80002 levels, far more than a recursive reader could be expected to hold on its stack.
  std::ofstream(temp.path / "prefabs/deep.json") << NestedObjects(40000);
  auto reg = Registry();
  {
    Scene scene;
    SceneLoader loader(reg, temp.path.string());
    EXPECT_FALSE(loader.LoadFromText(NestedObjects(40000), "deep.json", scene));
    EXPECT_NE(loader.ErrorText().find("deep.json: nests deeper than 64 levels"), std::string::npos) << loader.ErrorText();
    // The refusal comes before the first object is made, so the scene is left empty rather than
    // half built.
    EXPECT_TRUE(scene.root().children().empty());
  }
  {
    Scene scene;
    SceneLoader loader(reg, temp.path.string());
    // The limit is checked for an included file as well, and the error names that file, not the
    // scene that includes it.
    EXPECT_FALSE(loader.LoadFromText(R"({"objects":[{"name":"Canvas","children":[{"include":"prefabs/deep.json"}]}]})",
                                     "s.json", scene));
    EXPECT_NE(loader.ErrorText().find("prefabs/deep.json: nests deeper"), std::string::npos) << loader.ErrorText();
  }
  Scene scene;
  SceneLoader loader(reg, temp.path.string());
  // 31 objects make 2 * 31 + 2 = 64 levels, the deepest text accepted; one more object would make
  // 66.
  EXPECT_TRUE(loader.LoadFromText(NestedObjects(31), "deepest.json", scene)) << loader.ErrorText();
}

namespace {
// A layout prefab, a variant of it with another root component, and a scene that
// holds both: the base's "./" references must find each copy's own objects.
const char* kLayerPrefab = R"({"name":"Layer","components":[{"type":"Probe","count":1,"target":"./Body/Hint"}],
  "children":[{"name":"Title","components":[{"type":"Probe","label":"t","target":"./Body"}]},
              {"name":"Body","rect":{"pos":[1,2],"size":[30,40]},
               "children":[{"name":"Hint","active":false},{"name":"Extra"}]},
              {"name":"Share","components":[{"type":"Probe"}]},
              {"name":"Footer"}]})";
// Paths here start at the prefab's own root, not at the scene: ":Probe" has an empty path and so
// means the root's component. An entry of "replace" or "add" may be written in place instead of
// naming a file. Title is renamed, yet "Title:Probe.label" still finds it.
const char* kOtherLayer = R"({"base":"prefabs/layer.json","name":"Other",
  "remove":["Body/Extra"],
  "replace":{":Probe":{"type":"OtherProbe","count":2,"target":"./Caption"},
             "Share":{"name":"Again","components":[{"type":"Probe","target":"./Footer"}]}},
  "add":{"Body":[{"name":"Added","components":[{"type":"Probe","target":"."}]}]},
  "set":{"Title:name":"Caption","Title:Probe.label":"caption","Body/Hint:active":true,"Body:rect.pos":[5,6]}})";
// (Edits name the base's objects, a rename comes last; references, resolved once
// everything is built, name objects as they end up: "./Caption".)

ComponentRegistry RegistryWithOther() {
  ComponentRegistry r = Registry();
  // The same class under a second name: GetComponent<Probe> finds either, so a test must ask
  // typeName to tell which one was built.
  r.Register<Probe>("OtherProbe");
  return r;
}

void WriteFiles(const std::filesystem::path& dir, const std::vector<std::pair<std::string, std::string>>& files) {
  for (auto& [name, text] : files) {
    // The folders come from the file names, so a list of files needs no separate setup.
    std::filesystem::create_directories((dir / name).parent_path());
    std::ofstream(dir / name) << text;
  }
}
}  // namespace

TEST(SceneLoader, APrefabVariantBuildsItsBaseThenChangesOnlyWhatItNames) {
  TempDir temp("jikenbo_prefab_variant-");
  WriteFiles(temp.path, {{"prefabs/layer.json", kLayerPrefab},
                         {"prefabs/other.json", kOtherLayer},
                         {"scenes/base.json", R"({"objects":[{"name":"Canvas","children":[
                            {"include":"prefabs/layer.json"},{"include":"prefabs/other.json"}]}]})"},
                         // A scene variant that sets a field of the prefab variant's root component:
                         // the component's other references still start from the prefab's root.
                         {"scenes/variant.json", R"({"base":"scenes/base.json","set":{"Canvas/Other:OtherProbe.count":9}})"}});
  auto reg = RegistryWithOther();
  Scene scene;
  SceneLoader loader(reg, temp.path.string());
  ASSERT_TRUE(loader.Load("scenes/variant.json", scene)) << loader.ErrorText();

  GameObject* layer = scene.FindPath("Canvas/Layer");
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->GetComponent<Probe>()->target.get(), scene.FindPath("Canvas/Layer/Body/Hint"));
  EXPECT_EQ(scene.FindPath("Canvas/Layer/Title")->GetComponent<Probe>()->target.get(), scene.FindPath("Canvas/Layer/Body"));

  GameObject* other = scene.FindPath("Canvas/Other");
  ASSERT_NE(other, nullptr);
  // The replaced component is gone and not merely joined by the new one.
  ASSERT_EQ(other->components().size(), 1u);
  EXPECT_EQ(other->components()[0]->typeName(), "OtherProbe");
  auto* root = other->GetComponent<Probe>();
  // Three layers set this field: the base prefab says 1, its variant 2 and the scene variant 9.
  // The last one applied wins.
  EXPECT_EQ(root->count, 9);
  // Setting the count from the scene must not change where "./" begins: it is still the prefab's
  // root, and Caption is the name after the renaming.
  EXPECT_EQ(root->target.get(), scene.FindPath("Canvas/Other/Caption"));

  std::vector<std::string> names;
  for (auto& c : other->children()) names.push_back(c->name());
  // Caption and Again keep the places of Title and Share, which they came from.
  EXPECT_EQ(names, (std::vector<std::string>{"Caption", "Body", "Again", "Footer"}));
  auto* caption = scene.FindPath("Canvas/Other/Caption")->GetComponent<Probe>();
  EXPECT_EQ(caption->label, "caption");
  // This target comes unchanged from the base, where it is "./Body". In the copy it must lead to
  // the copy's own Body and not to the one in Layer.
  EXPECT_EQ(caption->target.get(), scene.FindPath("Canvas/Other/Body"));
  EXPECT_EQ(scene.FindPath("Canvas/Other/Again")->GetComponent<Probe>()->target.get(), scene.FindPath("Canvas/Other/Footer"));

  GameObject* body = scene.FindPath("Canvas/Other/Body");
  EXPECT_EQ(scene.FindPath("Canvas/Other/Body/Extra"), nullptr);
  EXPECT_TRUE(scene.FindPath("Canvas/Other/Body/Hint")->activeSelf());
  EXPECT_EQ(body->rect().anchoredPosition().x, 5);
  EXPECT_EQ(body->rect().sizeDelta().y, 40);  // the base's own value stays
  GameObject* added = scene.FindPath("Canvas/Other/Body/Added");
  ASSERT_NE(added, nullptr);
  // "." is the root of the prefab, not the object that carries the reference.
  EXPECT_EQ(added->GetComponent<Probe>()->target.get(), other);
  EXPECT_FALSE(scene.FindPath("Canvas/Layer/Body/Hint")->activeSelf());  // the base itself is untouched
}

TEST(SceneLoader, ABrokenPrefabVariantIsAnErrorNamingTheFileAndPath) {
  struct Case {
    const char* variant;  // prefabs/v.json, included by the scene as its only object
    const char* expected;
  };
  // Messages give the file, the object reached so far and the edit that failed. While the base
  // cannot be read the object has no name, so "<variant>" stands in; otherwise the base's name,
  // Layer, is used. A full scene path such as "Canvas/Layer/Title" fails because edits start at
  // the prefab's root. Loops are reported with the whole chain of files, whether a file names
  // itself or gets back through another.
  const Case cases[] = {
      {R"({"base":"prefabs/none.json"})", "prefabs/v.json: Canvas/<variant>: base \"prefabs/none.json\" could not be read"},
      {R"({"base":"prefabs/layer.json","set":{"Nope:Probe.count":1}})",
       "prefabs/v.json: Canvas/Layer: set \"Nope:Probe.count\": no object at Nope"},
      {R"({"base":"prefabs/layer.json","set":{"Canvas/Layer/Title:Probe.count":1}})",
       "set \"Canvas/Layer/Title:Probe.count\": no object at"},
      {R"({"base":"prefabs/layer.json","set":{"Footer:Probe.count":1}})", "set \"Footer:Probe.count\": no Probe at Canvas/Layer/Footer"},
      {R"({"base":"prefabs/layer.json","remove":["Body/Nope"]})", "prefabs/v.json: Canvas/Layer: remove \"Body/Nope\": no object at that path"},
      {R"({"base":"prefabs/layer.json","remove":[""]})", "remove \"\": the variant's own root stays"},
      {R"({"base":"prefabs/layer.json","replace":{"Nope":{"name":"X"}}})", "replace \"Nope\": no object at that path"},
      {R"({"base":"prefabs/layer.json","replace":{"Footer:Probe":{"type":"Probe"}}})", "replace \"Footer:Probe\": no Probe at that path"},
      {R"({"base":"prefabs/layer.json","replace":{":Probe":{"type":"Nope"}}})", "unknown component type \"Nope\""},
      {R"({"base":"prefabs/layer.json","add":{"Nope":[{"name":"X"}]}})", "add \"Nope\": no object at that path"},
      {R"({"base":"prefabs/layer.json","children":[]})", "prefabs/v.json: Canvas/Layer: unknown key \"children\" beside \"base\""},
      {R"({"base":"prefabs/v.json"})", "base \"prefabs/v.json\" leads back to itself (prefabs/v.json -> prefabs/v.json)"},
      {R"({"base":"prefabs/loop.json"})",
       "base \"prefabs/v.json\" leads back to itself (prefabs/v.json -> prefabs/loop.json -> prefabs/v.json)"},
      {R"({"base":"prefabs/list.json"})", "base \"prefabs/list.json\" must hold one object, not a list"},
      {R"({"name":"V","children":[{"include":"prefabs/v.json"}]})", "include \"prefabs/v.json\" leads back to itself"},
  };
  auto reg = Registry();
  for (auto& c : cases) {
    // Each case writes its own v.json, so each gets a new folder together with the helper files
    // that some of the variants refer to.
    TempDir temp("jikenbo_prefab_variant_error-");
    WriteFiles(temp.path, {{"prefabs/layer.json", kLayerPrefab},
                           {"prefabs/loop.json", R"({"base":"prefabs/v.json"})"},
                           {"prefabs/list.json", R"([{"name":"A"}])"},
                           {"prefabs/v.json", c.variant}});
    Scene scene;
    SceneLoader loader(reg, temp.path.string());
    EXPECT_FALSE(loader.LoadFromText(R"({"objects":[{"name":"Canvas","children":[{"include":"prefabs/v.json"}]}]})",
                                     "s.json", scene))
        << c.variant;
    EXPECT_NE(loader.ErrorText().find(c.expected), std::string::npos) << c.variant << "\n" << loader.ErrorText();
    // Canvas itself is valid, but an error inside its include must leave the scene without it.
    EXPECT_TRUE(scene.root().children().empty());
  }
}

TEST(Scene, APrefabVariantInstantiatedMidFrameLeavesTheFrameItsOtherDestroyedObjects) {
  TempDir temp("jikenbo_instantiate_variant-");
  WriteFiles(temp.path, {{"prefabs/layer.json", kLayerPrefab}, {"prefabs/other.json", kOtherLayer}});
  auto reg = RegistryWithOther();
  Scene scene;
  SceneLoader loader(reg, temp.path.string());
  ASSERT_TRUE(loader.LoadFromText(R"({"objects":[{"name":"Canvas","children":[{"name":"Doomed"}]}]})", "s.json", scene));
  scene.SetInstantiator([&](const std::string& p, GameObject* parent) { return loader.Instantiate(p, *parent); });
  scene.Begin();
  GameObject* canvas = scene.FindPath("Canvas");
  // Only marked here. The instantiation that follows removes an object of its own, Body/Extra, and
  // must do so without carrying out this pending destruction early.
  scene.Destroy(scene.FindPath("Canvas/Doomed"));
  GameObject* other = scene.Instantiate("prefabs/other.json", canvas);
  ASSERT_NE(other, nullptr) << loader.ErrorText();
  EXPECT_EQ(canvas->childCount(), 2u);  // Doomed is still there until the frame ends
  // The variant's own removal is done at once and does not wait for the end of the frame.
  EXPECT_EQ(other->Find("Body/Extra"), nullptr);
  // References inside the new copy are already resolved when Instantiate returns.
  EXPECT_EQ(other->GetComponent<Probe>()->target.get(), other->Find("Caption"));
  scene.EndFrame();
  EXPECT_EQ(canvas->childCount(), 1u);
  // childCount still counts objects waiting to be destroyed, so this also shows that Extra is
  // really gone and not just hidden from Find.
  EXPECT_EQ(other->Find("Body")->childCount(), 2u);  // Hint and Added
}
