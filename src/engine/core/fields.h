#pragma once
// Authored fields: each class declares its fields and bindable methods once, in
//   static void Describe(eng::Fields<T>& f) { f.Field("speed", &T::speed).Method("Go", &T::Go); }
// and that one table drives the template loader, the state dump and the level checker.
// Sections: FieldReadContext (what a loader offers while reading), FieldType (how one C++ type
// reads and writes JSON), FieldTable/Fields<T> (the per-class table), FieldTypeOf<M> (the type map).
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

class GameObject;
class Component;
struct ComponentType;
class FieldTable;

// What a template loader offers a field while it reads. References are resolved in a second
// phase, after every object of the template exists.
class FieldReadContext {
 public:
  virtual ~FieldReadContext() = default;
  // Records a load error at the current JSON path; the field then keeps its default.
  virtual void Fail(std::string_view message) = 0;
  // `ref` is the JSON of the reference ({"ref": "A/B", "component": "Type"} or "A/B").
  // `pick` chooses the referenced object on the found scene object (null when it has none);
  // `assign` receives it once the whole template exists.
  virtual void DeferReference(const nlohmann::json& ref,
                              std::function<Object*(GameObject&, const ComponentType*)> pick,
                              std::function<void(Object*)> assign) = 0;
  // Descends into a member or array element, for error paths ("/children/2/components/Link").
  virtual void PushPath(std::string_view part) = 0;
  virtual void PopPath() = 0;
};

class FieldType {
 public:
  virtual ~FieldType() = default;
  virtual std::string Name() const = 0;
  // Reads `json` into the member at `member`; on a wrong value calls ctx.Fail and returns false.
  virtual bool Read(const nlohmann::json& json, void* member, FieldReadContext& ctx) const = 0;
  virtual nlohmann::json Write(const void* member) const = 0;
};

struct FieldInfo {
  std::string name;
  const FieldType* type;
  std::function<void*(void*)> address;  // from the owner (as its own type) to the member
};

struct MethodInfo {
  std::string name;
  std::function<void(void*)> call;  // on the owner, as its own type
};

class FieldTable {
 public:
  const std::vector<FieldInfo>& FieldList() const { return m_fields; }
  const std::vector<MethodInfo>& Methods() const { return m_methods; }
  const FieldInfo* FindField(std::string_view name) const;
  const MethodInfo* FindMethod(std::string_view name) const;

  // Reads every member of a JSON object; unknown keys are load errors.
  bool ReadObject(const nlohmann::json& json, void* self, FieldReadContext& ctx) const;
  nlohmann::json WriteObject(const void* self) const;

  void AddField(FieldInfo info) { m_fields.push_back(std::move(info)); }
  void AddMethod(MethodInfo info) { m_methods.push_back(std::move(info)); }

 private:
  std::vector<FieldInfo> m_fields;
  std::vector<MethodInfo> m_methods;
};

template <class M>
const FieldType& FieldTypeOf();

template <class T>
class Fields {
 public:
  explicit Fields(FieldTable& table) : m_table(table) {}

  template <class M, class C>
    requires std::is_base_of_v<C, T>
  Fields& Field(std::string name, M C::*member) {
    m_table.AddField({std::move(name), &FieldTypeOf<M>(),
                      [member](void* self) -> void* { return &(static_cast<T*>(self)->*member); }});
    return *this;
  }

  template <class C>
    requires std::is_base_of_v<C, T>
  Fields& Method(std::string name, void (C::*method)()) {
    m_table.AddMethod({std::move(name), [method](void* self) { (static_cast<T*>(self)->*method)(); }});
    return *this;
  }

  // Takes over the fields and methods a base class declares in its own Describe.
  template <class B>
    requires std::is_base_of_v<B, T>
  Fields& Inherit() {
    FieldTable base;
    Fields<B> fb(base);
    B::Describe(fb);
    for (const FieldInfo& f : base.FieldList())
      m_table.AddField({f.name, f.type, [a = f.address](void* self) {
                          return a(static_cast<B*>(static_cast<T*>(self)));
                        }});
    for (const MethodInfo& m : base.Methods())
      m_table.AddMethod(
          {m.name, [c = m.call](void* self) { c(static_cast<B*>(static_cast<T*>(self))); }});
    return *this;
  }

 private:
  FieldTable& m_table;
};

template <class T>
concept Describable = requires(Fields<T>& f) { T::Describe(f); };

template <Describable T>
const FieldTable& FieldTableOf() {
  static const FieldTable table = [] {
    FieldTable t;
    Fields<T> f(t);
    T::Describe(f);
    return t;
  }();
  return table;
}

// Named assets (sprites, clips, materials, templates) are authored by name and shared. An asset
// class A provides `static std::shared_ptr<A> LoadAsset(std::string_view name)` (usually through
// the Resources cache) so that fields of type std::shared_ptr<A> can be authored by name.
class Asset {
 public:
  virtual ~Asset() = default;
  const std::string& name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }

 private:
  std::string m_name;
};

// ---- the field type map ----

namespace detail {

// The class name without namespaces: "game::Link" is "Link".
std::string ShortTypeName(const std::type_info& type);

const FieldType& BoolType();
const FieldType& IntType();
const FieldType& FloatType();
const FieldType& DoubleType();
const FieldType& StringType();
const FieldType& Vector2Type();
const FieldType& Vector3Type();
const FieldType& ColorType();

class EnumFieldType : public FieldType {
 public:
  using ToName = std::string (*)(int64_t);
  using Parse = bool (*)(std::string_view, int64_t&);
  EnumFieldType(std::string name, size_t size, ToName toName, Parse parse)
      : m_name(std::move(name)), m_size(size), m_toName(toName), m_parse(parse) {}
  std::string Name() const override { return m_name; }
  bool Read(const nlohmann::json& json, void* member, FieldReadContext& ctx) const override;
  nlohmann::json Write(const void* member) const override;

 private:
  std::string m_name;
  size_t m_size;  // bytes of the enum's underlying type
  ToName m_toName;
  Parse m_parse;
};

class VectorFieldType : public FieldType {
 public:
  explicit VectorFieldType(const FieldType& element) : m_element(element) {}
  std::string Name() const override;
  bool Read(const nlohmann::json& json, void* member, FieldReadContext& ctx) const override;
  nlohmann::json Write(const void* member) const override;

 protected:
  virtual size_t Size(const void* vec) const = 0;
  virtual void Resize(void* vec, size_t n) const = 0;
  virtual void* At(void* vec, size_t i) const = 0;
  virtual const void* At(const void* vec, size_t i) const = 0;

 private:
  const FieldType& m_element;
};

template <class E>
class VectorFieldTypeOf final : public VectorFieldType {
 public:
  VectorFieldTypeOf() : VectorFieldType(FieldTypeOf<E>()) {}

 private:
  using V = std::vector<E>;
  size_t Size(const void* v) const override { return static_cast<const V*>(v)->size(); }
  void Resize(void* v, size_t n) const override { static_cast<V*>(v)->resize(n); }
  void* At(void* v, size_t i) const override { return &(*static_cast<V*>(v))[i]; }
  const void* At(const void* v, size_t i) const override {
    return &(*static_cast<const V*>(v))[i];
  }
};

// Handles of every target type share one layout; only the check of the target's type differs.
class HandleFieldType : public FieldType {
 public:
  using IsTarget = bool (*)(Object*);
  // `toObject`: the handle names a GameObject, else a component passing `isTarget`.
  HandleFieldType(std::string name, bool toObject, IsTarget isTarget)
      : m_name(std::move(name)), m_toObject(toObject), m_isTarget(isTarget) {}
  std::string Name() const override { return m_name; }
  bool Read(const nlohmann::json& json, void* member, FieldReadContext& ctx) const override;
  nlohmann::json Write(const void* member) const override;

 private:
  // The target on a found object: the object itself, or its component of the named type (when
  // the reference names one), else its first component of the handle's type.
  Object* Pick(GameObject& go, const ComponentType* named) const;

  std::string m_name;
  bool m_toObject;
  IsTarget m_isTarget;
};

class AssetFieldType : public FieldType {
 public:
  explicit AssetFieldType(std::string name) : m_name(std::move(name)) {}
  std::string Name() const override { return m_name; }
  bool Read(const nlohmann::json& json, void* member, FieldReadContext& ctx) const override;
  nlohmann::json Write(const void* member) const override;

 protected:
  // Loads by name into the member; false when there is no such asset.
  virtual bool Load(std::string_view name, void* member) const = 0;
  virtual void Clear(void* member) const = 0;
  virtual const Asset* Get(const void* member) const = 0;

 private:
  std::string m_name;
};

template <class A>
class AssetFieldTypeOf final : public AssetFieldType {
 public:
  AssetFieldTypeOf() : AssetFieldType(ShortTypeName(typeid(A))) {}

 private:
  using P = std::shared_ptr<A>;
  bool Load(std::string_view name, void* m) const override {
    *static_cast<P*>(m) = A::LoadAsset(name);
    return *static_cast<P*>(m) != nullptr;
  }
  void Clear(void* m) const override { static_cast<P*>(m)->reset(); }
  const Asset* Get(const void* m) const override { return static_cast<const P*>(m)->get(); }
};

class StructFieldType : public FieldType {
 public:
  StructFieldType(std::string name, const FieldTable& table) : m_name(std::move(name)), m_table(table) {}
  std::string Name() const override { return m_name; }
  bool Read(const nlohmann::json& json, void* member, FieldReadContext& ctx) const override;
  nlohmann::json Write(const void* member) const override;

 private:
  std::string m_name;
  const FieldTable& m_table;
};

template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {
  using Element = E;
};
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {
  using Target = T;
};

}  // namespace detail

template <class M>
const FieldType& FieldTypeOf() {
  using namespace detail;
  if constexpr (std::is_same_v<M, bool>) {
    return BoolType();
  } else if constexpr (std::is_same_v<M, int> || std::is_same_v<M, int32_t>) {
    return IntType();
  } else if constexpr (std::is_same_v<M, float>) {
    return FloatType();
  } else if constexpr (std::is_same_v<M, double>) {
    return DoubleType();
  } else if constexpr (std::is_same_v<M, std::string>) {
    return StringType();
  } else if constexpr (std::is_same_v<M, Vector2>) {
    return Vector2Type();
  } else if constexpr (std::is_same_v<M, Vector3>) {
    return Vector3Type();
  } else if constexpr (std::is_same_v<M, Color>) {
    return ColorType();
  } else if constexpr (NamedEnum<M>) {
    static const EnumFieldType type(
        ShortTypeName(typeid(M)), sizeof(M),
        [](int64_t v) { return EnumToString(static_cast<M>(v)); },
        [](std::string_view text, int64_t& out) {
          M m{};
          if (!EnumTryParse(text, m)) return false;
          out = static_cast<int64_t>(m);
          return true;
        });
    return type;
  } else if constexpr (IsVector<M>::value) {
    static const VectorFieldTypeOf<typename IsVector<M>::Element> type;
    return type;
  } else if constexpr (IsHandle<M>::value) {
    using T = typename IsHandle<M>::Target;
    static const HandleFieldType type(ShortTypeName(typeid(T)), std::is_same_v<T, GameObject>, [](Object* o) {
      if constexpr (std::is_same_v<T, GameObject>) return false;
      else return dynamic_cast<T*>(o) != nullptr;
    });
    return type;
  } else if constexpr (IsShared<M>::value) {
    using A = typename IsShared<M>::Target;
    static_assert(std::is_base_of_v<Asset, A>, "shared fields must hold named assets");
    static const AssetFieldTypeOf<A> type;
    return type;
  } else if constexpr (requires { { M::AuthoredType() } -> std::same_as<const FieldType&>; }) {
    return M::AuthoredType();  // a type that reads and writes itself (event lists, curves, ...)
  } else if constexpr (Describable<M>) {
    static const StructFieldType type(ShortTypeName(typeid(M)), FieldTableOf<M>());
    return type;
  } else {
    static_assert(sizeof(M) == 0, "this member type cannot be an authored field");
  }
}

}  // namespace eng
