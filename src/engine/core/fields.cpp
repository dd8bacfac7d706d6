/*
 * Converts authored members between JSON and memory through type-erased addresses. A FieldTable
 * walks the JSON keys or its own fields, finds each member's address and hands it to the FieldType
 * recorded for it; lists and structs repeat this one level down. A wrong value is reported through
 * the context and reading goes on, so one load can report several errors. References are assigned
 * only later, so member addresses must stay valid until then.
 */
#include "engine/core/fields.h"

#include <cxxabi.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"

namespace eng {

using nlohmann::json;

const FieldInfo* FieldTable::FindField(std::string_view name) const {
  for (const FieldInfo& f : m_fields)
    if (f.name == name) return &f;
  return nullptr;
}

const MethodInfo* FieldTable::FindMethod(std::string_view name) const {
  for (const MethodInfo& m : m_methods)
    if (m.name == name) return &m;
  return nullptr;
}

bool FieldTable::ReadObject(const json& j, void* self, FieldReadContext& ctx) const {
  if (!j.is_object()) {
    ctx.Fail("expected an object of fields");
    return false;
  }
  bool ok = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    ctx.PushPath(it.key());
    // Read stands before && ok so that it still runs after an earlier failure; swapped, the first
    // error would hide later ones. Members whose keys are absent stay as they are.
    if (const FieldInfo* f = FindField(it.key())) ok = f->type->Read(it.value(), f->address(self), ctx) && ok;
    else ctx.Fail("unknown field"), ok = false;
    ctx.PopPath();
  }
  return ok;
}

json FieldTable::WriteObject(const void* self) const {
  json out = json::object();
  for (const FieldInfo& f : m_fields) out[f.name] = f.type->Write(f.address(const_cast<void*>(self)));
  return out;
}

namespace detail {

std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  // Strip namespaces outside template arguments: "game::SingletonServices<game::X>" keeps "<...>".
  int depth = 0;
  size_t start = 0;
  // The bound keeps i + 1 in range and, unlike size() - 1, cannot wrap on an empty name. For
  // "a::b::C" start becomes 3, then 6, which leaves "C".
  for (size_t i = 0; i + 1 < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    else if (name[i] == '>') --depth;
    else if (depth == 0 && name[i] == ':' && name[i + 1] == ':') start = i + 2;
  }
  return name.substr(start);
}

const FieldTable& EmptyFieldTable() {
  static const FieldTable table;
  return table;
}

namespace {

template <class T>
class ScalarType final : public FieldType {
 public:
  using Check = bool (*)(const json&);
  ScalarType(const char* name, Check check) : m_name(name), m_check(check) {}
  std::string Name() const override { return m_name; }
  bool Read(const json& j, void* member, FieldReadContext& ctx) const override {
    // The check must come first: get throws on a value of the wrong JSON kind, and a failed read
    // has to leave the member as it was.
    if (!m_check(j)) {
      ctx.Fail("expected " + m_name);
      return false;
    }
    *static_cast<T*>(member) = j.get<T>();
    return true;
  }
  json Write(const void* member) const override { return *static_cast<const T*>(member); }

 private:
  std::string m_name;
  Check m_check;
};

// A JSON number such as 1e39 is a valid double but would turn into an infinite float, which
// poisons every position and size computed from it.
bool IsFloat(const json& j) {
  if (!j.is_number()) return false;
  double v = j.get<double>();
  return std::isfinite(v) && std::fabs(v) <= FLT_MAX;
}

// In the object form a key's position in keys is its slot: "y" in "xyz" fills slot 1. An object
// may name any subset, so {"x": 3} over (1, 2) gives (3, 2); min applies to arrays only. Slots
// filled before a bad entry stay changed, so callers pass a scratch array.
bool ReadFloats(const json& j, float* out, size_t min, size_t max, const char* keys) {
  if (j.is_array()) {
    if (j.size() < min || j.size() > max) return false;
    for (size_t i = 0; i < j.size(); ++i) {
      if (!IsFloat(j[i])) return false;
      out[i] = j[i].get<float>();
    }
    return true;
  }
  if (!j.is_object()) return false;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const char* at = std::strchr(keys, it.key().size() == 1 ? it.key()[0] : '?');
    // strchr also matches the terminator, so a key made of one zero character needs the second
    // test.
    if (!at || *at == '\0' || !IsFloat(it.value()) || static_cast<size_t>(at - keys) >= max) return false;
    out[at - keys] = it.value().get<float>();
  }
  return true;
}

class Vector2Type final : public FieldType {
 public:
  std::string Name() const override { return "Vector2"; }
  bool Read(const json& j, void* member, FieldReadContext& ctx) const override {
    Vector2 v = *static_cast<Vector2*>(member);
    float xy[2] = {v.x, v.y};
    if (!ReadFloats(j, xy, 2, 2, "xy")) {
      ctx.Fail("expected Vector2 as [x, y] or {\"x\":, \"y\":}");
      return false;
    }
    *static_cast<Vector2*>(member) = {xy[0], xy[1]};
    return true;
  }
  json Write(const void* m) const override {
    auto v = *static_cast<const Vector2*>(m);
    return json::array({v.x, v.y});
  }
};

class Vector3Type final : public FieldType {
 public:
  std::string Name() const override { return "Vector3"; }
  bool Read(const json& j, void* member, FieldReadContext& ctx) const override {
    Vector3 v = *static_cast<Vector3*>(member);
    // An array replaces the whole vector, so [1, 2] gives z = 0, while an object without "z" keeps
    // the current z.
    float xyz[3] = {v.x, v.y, j.is_array() ? 0.0f : v.z};
    if (!ReadFloats(j, xyz, 2, 3, "xyz")) {
      ctx.Fail("expected Vector3 as [x, y] or [x, y, z]");
      return false;
    }
    *static_cast<Vector3*>(member) = {xyz[0], xyz[1], xyz[2]};
    return true;
  }
  json Write(const void* m) const override {
    auto v = *static_cast<const Vector3*>(m);
    return json::array({v.x, v.y, v.z});
  }
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Each pair of digits is one channel: "#FF8000" gives 255/255, 128/255 and 0/255, and alpha stays
// 1 without a fourth pair. out is written only once every digit has proved valid.
bool ParseHexColor(const std::string& s, Color& out) {
  if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
  float ch[4] = {1, 1, 1, 1};
  for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
    if (hi < 0 || lo < 0) return false;
    ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {ch[0], ch[1], ch[2], ch[3]};
  return true;
}

class ColorType final : public FieldType {
 public:
  std::string Name() const override { return "Color"; }
  bool Read(const json& j, void* member, FieldReadContext& ctx) const override {
    Color& c = *static_cast<Color*>(member);
    if (j.is_string() && ParseHexColor(j.get<std::string>(), c)) return true;
    // Alpha starts at 1, not at the member's current alpha, so [1, 0, 0] is opaque whatever the
    // default was. The is_array test keeps out the object form that ReadFloats would accept.
    float rgba[4] = {c.r, c.g, c.b, 1};
    if (j.is_array() && ReadFloats(j, rgba, 3, 4, "rgba")) {
      c = {rgba[0], rgba[1], rgba[2], rgba[3]};
      return true;
    }
    ctx.Fail("expected Color as \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] in 0..1");
    return false;
  }
  json Write(const void* m) const override {
    auto c = *static_cast<const Color*>(m);
    return json::array({c.r, c.g, c.b, c.a});
  }
};

}  // namespace

const FieldType& BoolType() {
  static const ScalarType<bool> t("bool", [](const json& j) { return j.is_boolean(); });
  return t;
}
const FieldType& IntType() {
  static const ScalarType<int> t("int", [](const json& j) {
    // The JSON library holds 2.0 as a float, so it is refused here; 3000000000 is an integer but
    // exceeds INT32_MAX.
    return j.is_number_integer() && j.get<int64_t>() >= INT32_MIN && j.get<int64_t>() <= INT32_MAX;
  });
  return t;
}
const FieldType& FloatType() {
  static const ScalarType<float> t("float", IsFloat);
  return t;
}
const FieldType& DoubleType() {
  static const ScalarType<double> t("double", [](const json& j) { return j.is_number(); });
  return t;
}
const FieldType& StringType() {
  static const ScalarType<std::string> t("string", [](const json& j) { return j.is_string(); });
  return t;
}
const FieldType& Vector2Type() {
  // The word class is needed: this function has the same name and would otherwise hide the type.
  static const class Vector2Type t;
  return t;
}
const FieldType& Vector3Type() {
  static const class Vector3Type t;
  return t;
}
const FieldType& ColorType() {
  static const class ColorType t;
  return t;
}

namespace {
// Widens with sign whatever the enum's underlying type: an unsigned one-byte 200 comes back as
// -56, and the cast to the enum in m_toName turns it into 200 again.
int64_t LoadInt(const void* p, size_t size) {
  switch (size) {
    case 1: { int8_t v; std::memcpy(&v, p, 1); return v; }
    case 2: { int16_t v; std::memcpy(&v, p, 2); return v; }
    case 4: { int32_t v; std::memcpy(&v, p, 4); return v; }
    default: { int64_t v; std::memcpy(&v, p, 8); return v; }
  }
}
void StoreInt(void* p, size_t size, int64_t value) {
  switch (size) {
    case 1: { auto v = static_cast<int8_t>(value); std::memcpy(p, &v, 1); break; }
    case 2: { auto v = static_cast<int16_t>(value); std::memcpy(p, &v, 2); break; }
    case 4: { auto v = static_cast<int32_t>(value); std::memcpy(p, &v, 4); break; }
    default: std::memcpy(p, &value, 8);
  }
}
}  // namespace

bool EnumFieldType::Read(const json& j, void* member, FieldReadContext& ctx) const {
  int64_t value = 0;
  // A JSON integer is stored without looking for a member of that value; text goes through
  // m_parse, which takes a member name or a decimal number.
  if (j.is_number_integer()) value = j.get<int64_t>();
  else if (!j.is_string() || !m_parse(j.get<std::string>(), value)) {
    ctx.Fail("expected a member name of " + m_name);
    return false;
  }
  StoreInt(member, m_size, value);
  return true;
}

json EnumFieldType::Write(const void* member) const { return m_toName(LoadInt(member, m_size)); }

std::string VectorFieldType::Name() const { return "list of " + m_element.Name(); }

bool VectorFieldType::Read(const json& j, void* member, FieldReadContext& ctx) const {
  if (!j.is_array()) {
    ctx.Fail("expected a list");
    return false;
  }
  // Sized once, before any element is read: a reference inside an element keeps that element's
  // address for later, and another resize could move the storage.
  Resize(member, j.size());
  bool ok = true;
  for (size_t i = 0; i < j.size(); ++i) {
    ctx.PushPath(std::to_string(i));
    ok = m_element.Read(j[i], At(member, i), ctx) && ok;
    ctx.PopPath();
  }
  return ok;
}

json VectorFieldType::Write(const void* member) const {
  json out = json::array();
  for (size_t i = 0, n = Size(member); i < n; ++i) out.push_back(m_element.Write(At(member, i)));
  return out;
}

// The handle is emptied first, so it stays empty on null or malformed JSON and until a well-formed
// reference is resolved.
bool HandleFieldType::Read(const json& j, void* member, FieldReadContext& ctx) const {
  *static_cast<Handle<Object>*>(member) = nullptr;
  if (j.is_null()) return true;
  bool wellFormed = j.is_string() || (j.is_object() && j.contains("ref") && j["ref"].is_string());
  if (!wellFormed) {
    ctx.Fail("expected a reference to " + m_name + " as \"Path/To/Object\" or {\"ref\": ...}");
    return false;
  }
  // The target may not exist yet, so one closure picks it on the found scene object and the other
  // stores it. Both hold raw pointers: the member must not move, nor this type go away, before
  // they run.
  ctx.DeferReference(j, [this](GameObject& go, const ComponentType* named) { return Pick(go, named); },
                     [member](Object* target) {
    *static_cast<Handle<Object>*>(member) = Handle<Object>(target);
  });
  return true;
}

// A named component that is missing or of the wrong type gives null, with no fallback to another
// match. Without a name, the first match in the order of Components wins.
Object* HandleFieldType::Pick(GameObject& go, const ComponentType* named) const {
  if (m_toObject) return &go;
  if (named) {
    Component* c = go.GetComponent(*named);
    return c && m_isTarget(c) ? c : nullptr;
  }
  for (const auto& c : go.Components())
    if (!c->IsDestroyed() && m_isTarget(c.get())) return c.get();
  return nullptr;
}

json HandleFieldType::Write(const void* member) const {
  Object* target = static_cast<const Handle<Object>*>(member)->Get();
  if (!target) return nullptr;
  if (auto* go = dynamic_cast<GameObject*>(target)) return json{{"ref", go->transform().Path()}};
  // Read fills a handle with either a GameObject or a component, so whatever is not the former is
  // cast without a check.
  auto* c = static_cast<Component*>(target);
  return json{{"ref", c->transform().Path()}, {"component", c->Type().name}};
}

bool AssetFieldType::Read(const json& j, void* member, FieldReadContext& ctx) const {
  if (j.is_null()) {
    Clear(member);
    return true;
  }
  if (!j.is_string()) {
    ctx.Fail("expected the name of a " + m_name);
    return false;
  }
  if (!Load(j.get<std::string>(), member)) {
    ctx.Fail("no " + m_name + " named \"" + j.get<std::string>() + "\"");
    return false;
  }
  return true;
}

json AssetFieldType::Write(const void* member) const {
  const Asset* a = Get(member);
  return a ? json(a->name()) : json(nullptr);
}

// Passes on the same context, so error paths extend into the nested object and its references join
// the same second phase.
bool StructFieldType::Read(const json& j, void* member, FieldReadContext& ctx) const {
  return m_table.ReadObject(j, member, ctx);
}

json StructFieldType::Write(const void* member) const { return m_table.WriteObject(member); }

}  // namespace detail
}  // namespace eng
