#include "engine/content/instantiate.h"

#include <deque>
#include <exception>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/content/object_json.h"
#include "engine/content/template.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

// Sections: the loader's state (frames, overrides, pending references), building objects from
// template nodes, prefab instances and their overrides, resolving references, the entry points.

namespace eng {
namespace {

using nlohmann::json;

constexpr std::string_view kObjectKeys[] = {"tag", "layer", "active", "transform"};
constexpr std::string_view kNodeKeys[] = {"name", "tag", "layer", "active", "transform", "components", "children"};
constexpr std::string_view kInstanceKeys[] = {"prefab", "overrides"};

template <size_t N>
bool OneOf(std::string_view key, const std::string_view (&list)[N]) {
  for (std::string_view k : list)
    if (k == key) return true;
  return false;
}

// JSON Pointer escaping: override keys are paths themselves ("Hook/Pose" is "Hook~1Pose").
std::string EscapePointer(std::string_view part) {
  std::string out;
  for (char c : part) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

std::string Join(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

std::string BaseName(std::string_view resourceName) {
  size_t slash = resourceName.rfind('/');
  return std::string(slash == std::string_view::npos ? resourceName : resourceName.substr(slash + 1));
}

// Where the loader reads: the file (for error lines), the JSON path in it, and the object that
// the file's reference paths start from (its template's root as instantiated).
struct Frame {
  const std::string* source = nullptr;
  std::vector<std::string> path;
  GameObject* scopeRoot = nullptr;
};

// One entry of a prefab instance's "overrides", or the instance's own tag/layer/active/transform.
// It is read in the frame of the file that wrote it.
struct Override {
  const json* value;  // {"active": false, "Link": {"delayWin": 2}}; inside a template held by the load
  Frame where;
  std::string path;  // the object, relative to the instance root, as written
  bool instanceKeys = false;
  bool found = false;
  std::set<std::string, std::less<>> matched;  // component keys that met their component
};

// An override as seen from the template being built: `path` is relative to that template's root.
struct OverrideRef {
  Override* entry;
  std::string path;
};
// The outermost file first: where several set the same value, it wins.
using Overrides = std::vector<OverrideRef>;

struct PendingRef {
  std::string path;
  const ComponentType* named;
  std::function<Object*(GameObject&, const ComponentType*)> pick;
  std::function<void(Object*)> assign;
  Frame where;
};

class Loader final : public FieldReadContext {
 public:
  Loader(Scene& scene, const Template& top) : m_scene(scene), m_top(top) {}

  // A clone's references are scene paths; those under `originalPath` are remapped into the copy.
  void UseScenePaths(std::string originalPath) {
    m_scenePaths = true;
    m_originalPath = std::move(originalPath);
  }

  GameObject* Run(Transform* parent);

  void Fail(std::string_view message) override;
  void DeferReference(const json& ref, std::function<Object*(GameObject&, const ComponentType*)> pick,
                      std::function<void(Object*)> assign) override;
  void PushPath(std::string_view part) override { m_frame.path.emplace_back(part); }
  void PopPath() override { m_frame.path.pop_back(); }

 private:
  // Descends one JSON key for the lifetime of the guard.
  class Step {
   public:
    Step(Loader& loader, std::string_view part) : m_loader(loader) { loader.PushPath(part); }
    Step(Loader& loader, size_t index) : Step(loader, std::to_string(index)) {}
    ~Step() { m_loader.PopPath(); }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    Loader& m_loader;
  };

  template <class F>
  void In(const Frame& frame, F&& read) {
    Frame saved = std::move(m_frame);
    m_frame = frame;
    read();
    m_frame = std::move(saved);
  }

  std::shared_ptr<Template> PrefabOf(const json& node);
  std::string NameOf(const json& node, const Template* prefab, const std::string& fallback);
  void BuildChild(const json& node, Transform& parent, const Overrides& overrides, const std::string& parentPath);
  void FillNode(const json& node, const Template* prefab, GameObject& go, const Overrides& overrides,
                const std::string& path);
  void FillFromPrefab(const json& node, const Template& prefab, GameObject& go, const Overrides& overrides,
                      const std::string& path);
  void CheckOverridesMet(size_t first, const Template& prefab);
  void ApplyObjectKeys(const json& values, GameObject& go);
  void BuildComponent(const json& entry, GameObject& go, const Overrides& overrides, const std::string& path);
  void ReadComponentKey(Component& c, const std::string& key, const json& value);
  void ResolveReferences();
  GameObject* Locate(const std::string& path, GameObject& scopeRoot) const;

  Scene& m_scene;
  const Template& m_top;
  Frame m_frame;
  std::vector<const Template*> m_building;       // the chain of prefabs inside each other, for cycles
  std::vector<std::shared_ptr<Template>> m_held;  // frames and overrides point into these
  std::deque<Override> m_overrides;               // a deque: overrides are referred to by address
  std::vector<PendingRef> m_refs;
  GameObject* m_root = nullptr;
  int m_errors = 0;
  bool m_scenePaths = false;
  std::string m_originalPath;
};

void Loader::Fail(std::string_view message) {
  ++m_errors;
  std::string line = "content: " + *m_frame.source + ": ";
  if (!m_frame.path.empty()) {
    for (const std::string& part : m_frame.path) line.append(1, '/').append(EscapePointer(part));
    line += ": ";
  }
  Log::Error(line + std::string(message));
}

// ---- building objects ----

GameObject* Loader::Run(Transform* parent) {
  m_frame = Frame{&m_top.source(), {}, nullptr};
  m_building.push_back(&m_top);
  const json& root = m_top.root();
  if (!root.is_object()) {
    Fail("expected an object");
    return nullptr;
  }
  try {
    std::string fallback = m_top.name().empty() ? "GameObject" : BaseName(m_top.name());
    std::shared_ptr<Template> prefab = PrefabOf(root);
    m_root = &m_scene.CreateGameObject(NameOf(root, prefab.get(), fallback), parent, false);
    m_frame.scopeRoot = m_root;
    FillNode(root, prefab.get(), *m_root, {}, "");
    if (m_errors == 0) ResolveReferences();
  } catch (const std::exception& e) {
    Fail(std::string("unexpected error: ") + e.what());
  }
  if (m_errors > 0) {
    if (m_root) m_scene.DeleteUnwoken(*m_root);
    return nullptr;
  }
  m_scene.WakeTree(*m_root);
  return m_root;
}

// The object's name: its own, else its prefab's root's, else the prefab's file name.
std::string Loader::NameOf(const json& node, const Template* prefab, const std::string& fallback) {
  if (auto it = node.find("name"); it != node.end()) {
    if (it->is_string()) return it->get<std::string>();
    Step s(*this, "name");
    Fail("expected a string");
    return fallback;
  }
  if (!prefab) return fallback;
  auto name = prefab->root().find("name");
  return name != prefab->root().end() && name->is_string() ? name->get<std::string>() : BaseName(prefab->name());
}

void Loader::BuildChild(const json& node, Transform& parent, const Overrides& overrides,
                        const std::string& parentPath) {
  if (!node.is_object()) {
    Fail("expected an object");
    return;
  }
  std::shared_ptr<Template> prefab = PrefabOf(node);
  GameObject& go = m_scene.CreateGameObject(NameOf(node, prefab.get(), "GameObject"), &parent, false);
  FillNode(node, prefab.get(), go, overrides, Join(parentPath, go.name()));
}

// `path` is the object's path relative to the root of the template being built ("" for the root);
// `prefab` is the node's own prefab, null when it has none or it failed to load.
void Loader::FillNode(const json& node, const Template* prefab, GameObject& go, const Overrides& overrides,
                      const std::string& path) {
  bool instance = node.contains("prefab");
  for (auto it = node.begin(); it != node.end(); ++it) {
    if (OneOf(it.key(), kNodeKeys) || (instance && OneOf(it.key(), kInstanceKeys))) continue;
    Step s(*this, it.key());
    Fail("unknown key");
  }
  for (const OverrideRef& r : overrides)
    if (r.path == path) r.entry->found = true;

  if (instance) {
    if (prefab) FillFromPrefab(node, *prefab, go, overrides, path);  // with the instance's keys and overrides
  } else {
    ApplyObjectKeys(node, go);
    // Inner files first, so that the outermost one's values stay.
    for (auto r = overrides.rbegin(); r != overrides.rend(); ++r)
      if (r->path == path) In(r->entry->where, [&] { ApplyObjectKeys(*r->entry->value, go); });
  }

  if (auto it = node.find("components"); it != node.end()) {
    Step s(*this, "components");
    if (!it->is_array()) Fail("expected a list of components");
    else
      for (size_t i = 0; i < it->size(); ++i) {
        Step e(*this, i);
        BuildComponent((*it)[i], go, overrides, path);
      }
  }
  if (auto it = node.find("children"); it != node.end()) {
    Step s(*this, "children");
    if (!it->is_array()) Fail("expected a list of objects");
    else
      for (size_t i = 0; i < it->size(); ++i) {
        Step e(*this, i);
        BuildChild((*it)[i], go.transform(), overrides, path);
      }
  }
}

// ---- prefab instances ----

void Loader::FillFromPrefab(const json& node, const Template& prefab, GameObject& go, const Overrides& overrides,
                            const std::string& path) {
  // What the including files say about objects inside this instance, re-rooted at the instance.
  Overrides inner;
  for (const OverrideRef& r : overrides) {
    if (path.empty() || r.path == path) inner.push_back({r.entry, path.empty() ? r.path : ""});
    else if (r.path.starts_with(path + "/")) inner.push_back({r.entry, r.path.substr(path.size() + 1)});
  }
  size_t first = m_overrides.size();
  if (auto it = node.find("overrides"); it != node.end()) {
    Step s(*this, "overrides");
    if (!it->is_object()) Fail("expected an object of object paths");
    else
      for (auto o = it->begin(); o != it->end(); ++o) {
        Step k(*this, o.key());
        if (!o.value().is_object()) Fail("expected an object");
        else m_overrides.push_back(Override{&o.value(), m_frame, o.key(), false, false, {}});
      }
  }
  m_overrides.push_back(Override{&node, m_frame, "", true, false, {}});
  for (size_t i = first; i < m_overrides.size(); ++i) inner.push_back({&m_overrides[i], m_overrides[i].path});

  Frame outer = std::move(m_frame);
  m_frame = Frame{&prefab.source(), {}, &go};
  m_building.push_back(&prefab);
  if (!prefab.root().is_object()) {
    Fail("expected an object");
  } else {
    std::shared_ptr<Template> base = PrefabOf(prefab.root());  // the prefab may be an instance itself
    FillNode(prefab.root(), base.get(), go, inner, "");
  }
  m_building.pop_back();
  m_frame = std::move(outer);
  CheckOverridesMet(first, prefab);
}

// Loads the node's prefab once, reporting a missing or unreadable one and cycles.
std::shared_ptr<Template> Loader::PrefabOf(const json& node) {
  auto it = node.find("prefab");
  if (it == node.end()) return nullptr;
  const json& name = *it;
  Step s(*this, "prefab");
  if (!name.is_string()) {
    Fail("expected the name of a template");
    return nullptr;
  }
  const std::string& text = name.get_ref<const std::string&>();
  std::shared_ptr<Template> prefab = Resources::Load<Template>(text);
  if (!prefab) {
    // An unreadable file has said why already; this line says where it was used.
    bool exists = Resources::FindFile(text, Template::kFileExtensions).has_value();
    Fail(exists ? "template \"" + text + "\" cannot be read" : "no template \"" + text + "\"");
    return nullptr;
  }
  for (size_t i = 0; i < m_building.size(); ++i) {
    if (m_building[i] != prefab.get() && m_building[i]->name() != text) continue;
    std::string chain;
    for (size_t j = i; j < m_building.size(); ++j) chain += m_building[j]->DisplayName() + " -> ";
    Fail("prefab cycle: " + chain + text);
    return nullptr;
  }
  m_held.push_back(prefab);
  return prefab;
}

void Loader::CheckOverridesMet(size_t first, const Template& prefab) {
  for (size_t i = first; i < m_overrides.size(); ++i) {
    const Override& o = m_overrides[i];
    if (o.instanceKeys) continue;
    In(o.where, [&] {
      if (!o.found) {
        Fail("no object \"" + o.path + "\" in " + prefab.DisplayName());
        return;
      }
      for (auto it = o.value->begin(); it != o.value->end(); ++it) {
        if (OneOf(it.key(), kObjectKeys) || o.matched.contains(it.key())) continue;
        Step s(*this, it.key());
        if (!ComponentRegistry::Global().Find(it.key())) Fail("unknown component type \"" + it.key() + "\"");
        else Fail("no " + it.key() + " component on " + (o.path.empty() ? "the instance root" : "\"" + o.path + "\""));
      }
    });
  }
}

// ---- object keys and components ----

void Loader::ApplyObjectKeys(const json& values, GameObject& go) {
  for (std::string_view key : kObjectKeys) {
    auto it = values.find(key);
    if (it == values.end()) continue;
    Step s(*this, key);
    const json& v = *it;
    if (key == "tag") {
      if (v.is_string()) go.SetTag(v.get<std::string>());
      else Fail("expected a string");
    } else if (key == "layer") {
      if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() < 32) go.SetLayer(v.get<int>());
      else if (!v.is_string()) Fail("expected a layer name or a number 0..31");
      else if (int layer = LayerMask::NameToLayer(v.get<std::string>()); layer >= 0) go.SetLayer(layer);
      else Fail("unknown layer \"" + v.get<std::string>() + "\"");
    } else if (key == "active") {
      if (v.is_boolean()) go.SetActive(v.get<bool>());
      else Fail("expected bool");
    } else {
      FieldTableOf<Transform>().ReadObject(v, &go.transform(), *this);
    }
  }
}

void Loader::BuildComponent(const json& entry, GameObject& go, const Overrides& overrides, const std::string& path) {
  auto typeKey = entry.is_object() ? entry.find("component") : entry.end();
  if (!entry.is_object() || typeKey == entry.end() || !typeKey->is_string()) {
    Fail("expected {\"component\": \"Type\", ...fields}");
    return;
  }
  const std::string& typeName = typeKey->get_ref<const std::string&>();
  const ComponentType* type = ComponentRegistry::Global().Find(typeName);
  if (!type || !type->create || type == &TypeOf<Transform>()) {
    Step s(*this, "component");
    if (!type) Fail("unknown component type \"" + typeName + "\"");
    else if (type->create) Fail("the transform is set by the object's \"transform\" key");
    else Fail(typeName + " is abstract");
    return;
  }
  bool firstOfType = go.GetComponent(*type) == nullptr;
  Component& c = go.AddComponent(*type);

  // Overrides name a type and so reach the first component of that type on the object.
  std::vector<Override*> applying;
  if (firstOfType)
    for (const OverrideRef& r : overrides)
      if (r.path == path && !r.entry->instanceKeys && r.entry->value->contains(typeName)) {
        applying.push_back(r.entry);
        r.entry->matched.insert(typeName);
      }
  // Each value is read once, from the outermost file that sets it: reading a list of references
  // twice would leave the first reading's pending references pointing into a freed list.
  auto setAbove = [&](const std::string& key, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      const json& fields = applying[i]->value->at(typeName);
      if (fields.is_object() && fields.contains(key)) return true;
    }
    return false;
  };
  for (auto it = entry.begin(); it != entry.end(); ++it)
    if (it.key() != "component" && !setAbove(it.key(), applying.size())) ReadComponentKey(c, it.key(), it.value());
  for (size_t i = 0; i < applying.size(); ++i) {
    In(applying[i]->where, [&] {
      Step s(*this, typeName);
      const json& fields = applying[i]->value->at(typeName);
      if (!fields.is_object()) {
        Fail("expected an object of fields");
        return;
      }
      for (auto it = fields.begin(); it != fields.end(); ++it)
        if (!setAbove(it.key(), i)) ReadComponentKey(c, it.key(), it.value());
    });
  }
}

void Loader::ReadComponentKey(Component& c, const std::string& key, const json& value) {
  Step s(*this, key);
  if (key == "enabled") {
    if (value.is_boolean()) c.SetEnabled(value.get<bool>());
    else Fail("expected bool");
    return;
  }
  const FieldInfo* field = c.Type().fields->FindField(key);
  if (!field) {
    Fail("unknown field");
    return;
  }
  field->type->Read(value, field->address(c.Type().self(&c)), *this);
}

// ---- references ----

void Loader::DeferReference(const json& ref, std::function<Object*(GameObject&, const ComponentType*)> pick,
                            std::function<void(Object*)> assign) {
  bool wellFormed = ref.is_string() || (ref.is_object() && ref.contains("ref") && ref["ref"].is_string());
  if (!wellFormed) {
    Fail("expected a reference as \"Path/To/Object\" or {\"ref\": ...}");
    return;
  }
  const ComponentType* named = nullptr;
  if (ref.is_object()) {
    for (auto it = ref.begin(); it != ref.end(); ++it) {
      if (it.key() == "ref" || it.key() == "component") continue;
      Step s(*this, it.key());
      Fail("unknown key");
    }
    if (auto it = ref.find("component"); it != ref.end()) {
      Step s(*this, "component");
      if (!it->is_string()) {
        Fail("expected a component type name");
        return;
      }
      named = ComponentRegistry::Global().Find(it->get<std::string>());
      if (!named) {
        Fail("unknown component type \"" + it->get<std::string>() + "\"");
        return;
      }
    }
  }
  std::string path = ref.is_string() ? ref.get<std::string>() : ref["ref"].get<std::string>();
  m_refs.push_back({std::move(path), named, std::move(pick), std::move(assign), m_frame});
}

void Loader::ResolveReferences() {
  for (const PendingRef& r : m_refs) {
    In(r.where, [&] {
      GameObject* go = Locate(r.path, *r.where.scopeRoot);
      if (!go) {
        Fail("dangling reference \"" + r.path + "\": no such object");
        return;
      }
      Object* target = r.pick(*go, r.named);
      if (!target) {
        Fail("dangling reference \"" + r.path + "\": " +
             (r.named ? "no " + r.named->name + " component there" : "nothing of the field's type there"));
        return;
      }
      r.assign(target);
    });
  }
}

// Template paths start at the root of the file that wrote them ("" is that root itself).
GameObject* Loader::Locate(const std::string& path, GameObject& scopeRoot) const {
  if (m_scenePaths) {
    if (path == m_originalPath) return m_root;
    if (!path.starts_with(m_originalPath + "/")) return m_scene.Find(path);
    Transform* t = m_root->transform().Find(std::string_view(path).substr(m_originalPath.size() + 1));
    return t ? &t->gameObject() : nullptr;
  }
  Transform* t = scopeRoot.transform().Find(path);
  return t ? &t->gameObject() : nullptr;
}

Scene* TargetScene(Transform* parent) { return parent ? &parent->gameObject().scene() : Scene::Current(); }

}  // namespace

// ---- entry points ----

GameObject* Instantiate(const Template& tmpl, Transform* parent) {
  Scene* scene = TargetScene(parent);
  if (!scene) {
    Log::Error("content: " + tmpl.source() + ": no scene to instantiate into");
    return nullptr;
  }
  return Loader(*scene, tmpl).Run(parent);
}

GameObject* Instantiate(std::string_view name, Transform* parent) {
  std::shared_ptr<Template> tmpl = Resources::Load<Template>(name);
  if (tmpl) return Instantiate(*tmpl, parent);
  // An unreadable file has said why already.
  if (!Resources::FindFile(name, Template::kFileExtensions))
    Log::Error("content: no template \"" + std::string(name) + "\"");
  return nullptr;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
  std::string path = original.transform().Path();
  std::shared_ptr<Template> copy = Template::FromJson(detail::ObjectTemplateJson(original), "clone of " + path);
  Loader loader(parent ? parent->gameObject().scene() : original.scene(), *copy);
  loader.UseScenePaths(std::move(path));
  return loader.Run(parent);
}

}  // namespace eng
