/*
 * Reads, writes and runs lists of bound component methods. Reading settles an entry in two stages:
 * ReadAction looks the method up at once from the component type, while the target stays null
 * until the read context resolves the deferred path and stores the component. Write turns live
 * targets back into paths, and Invoke calls whatever entries have both halves.
 */
#include "engine/content/action_list.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"

namespace eng {

using nlohmann::json;

class ActionList::Type final : public FieldType {
 public:
  std::string Name() const override { return "ActionList"; }

  bool Read(const json& j, void* member, FieldReadContext& ctx) const override {
    std::vector<Action>& actions = static_cast<ActionList*>(member)->m_actions;
    // Clearing before the resize gives every entry fresh null fields, so nothing of an earlier
    // list survives; input that is not an array leaves the list empty.
    actions.clear();
    if (!j.is_array()) {
      ctx.Fail("expected a list of actions");
      return false;
    }
    // Sized once: the pending references below point at the elements.
    actions.resize(j.size());
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
      ctx.PushPath(std::to_string(i));
      // ReadAction stands left of && so that it still runs after a failure and each bad entry is
      // reported.
      ok = ReadAction(j[i], actions[i], ctx) && ok;
      ctx.PopPath();
    }
    return ok;
  }

  json Write(const void* member) const override {
    json out = json::array();
    for (const Action& a : static_cast<const ActionList*>(member)->m_actions) {
      Component* c = a.target.Get();
      // A dead or empty entry is written as null, which ReadAction accepts, so the others keep
      // their index: a lost second target of three gives [{...}, null, {...}].
      if (!c || !a.method) out.push_back(nullptr);
      else out.push_back({{"ref", c->transform().Path()}, {"component", c->Type().name}, {"method", a.method->name}});
    }
    return out;
  }

 private:
  static bool ReadAction(const json& e, Action& action, FieldReadContext& ctx) {
    if (e.is_null()) return true;
    auto isText = [&e](const char* key) { return e.contains(key) && e[key].is_string(); };
    if (!e.is_object() || !isText("ref") || !isText("component") || !isText("method")) {
      ctx.Fail(R"(expected an action as {"ref": "Path", "component": "Type", "method": "Name"})");
      return false;
    }
    bool ok = true;
    // An unknown key fails the entry but does not return, so a wrong method name is reported in
    // the same load.
    for (auto it = e.begin(); it != e.end(); ++it) {
      if (it.key() == "ref" || it.key() == "component" || it.key() == "method") continue;
      ctx.PushPath(it.key());
      ctx.Fail("unknown key");
      ctx.PopPath();
      ok = false;
    }
    std::string typeName = e["component"].get<std::string>();
    std::string methodName = e["method"].get<std::string>();
    const ComponentType* type = ComponentRegistry::Global().Find(typeName);
    const MethodInfo* method = type ? type->fields->FindMethod(methodName) : nullptr;
    if (type && !method) {
      ctx.PushPath("method");
      ctx.Fail(typeName + " has no method \"" + methodName + "\"");
      ctx.PopPath();
      return false;
    }
    action.method = method;
    // The loader reports an unknown component type, and resolves the path.
    ctx.DeferReference(
        json{{"ref", e["ref"]}, {"component", e["component"]}},
        [](GameObject& go, const ComponentType* named) -> Object* { return named ? go.GetComponent(*named) : nullptr; },
        [target = &action.target](Object* found) { *target = static_cast<Component*>(found); });
    return ok && type;
  }
};

const FieldType& ActionList::AuthoredType() {
  static const Type type;
  return type;
}

void ActionList::Invoke() const {
  // Nothing can add to the list during the calls, so a plain walk is safe.
  for (const Action& a : m_actions) {
    // Fetched just before its own call, so that a destruction by an earlier action is seen.
    Component* c = a.target.Get();
    if (c && a.method && !c->IsDestroyed()) a.method->call(c->Type().self(c));
  }
}

}  // namespace eng
