/*
 * Reads material files and answers lookups of named parameters. LoadAsset asks Resources for the
 * shared material and names it, while LoadFromFile builds a new one through Parse. Parsing reports
 * trouble by throwing, and LoadFromFile turns the exception into one logged line and a null, so a
 * half-read material never gets out. Parameters sit in flat name/value lists, and the Resolve
 * methods search a renderer's block before the material's own.
 */
#include "engine/render/material.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"

namespace eng {
namespace {

// Replaces in place, so a name occurs at most once and Find's first match is the only one. Adding
// a new name can move the storage, which invalidates pointers Find returned earlier.
template <class V>
void Set(std::vector<std::pair<std::string, V>>& list, std::string_view name, V value) {
  for (auto& [key, v] : list)
    if (key == name) {
      v = value;
      return;
    }
  list.emplace_back(std::string(name), value);
}

template <class V>
const V* Find(const std::vector<std::pair<std::string, V>>& list, std::string_view name) {
  for (const auto& [key, v] : list)
    if (key == name) return &v;
  return nullptr;
}

// Colours are read by the same rules as authored Color fields.
class ThrowOnFail final : public FieldReadContext {
 public:
  // Throwing puts a malformed colour on the same route as every other parse error, out to the
  // catch in LoadFromFile.
  void Fail(std::string_view message) override { throw std::runtime_error(std::string(message)); }
  void DeferReference(const nlohmann::json&, std::function<Object*(GameObject&, const ComponentType*)>,
                      std::function<void(Object*)>) override {}
  void PushPath(std::string_view) override {}
  void PopPath() override {}
};

Color ReadColor(const nlohmann::json& j) {
  Color c;
  ThrowOnFail ctx;
  FieldTypeOf<Color>().Read(j, &c, ctx);
  return c;
}

// A key left out keeps Material's default. An unknown key throws, so a misspelt one fails the load
// instead of being silently ignored.
std::shared_ptr<Material> Parse(const nlohmann::json& j) {
  auto m = std::make_shared<Material>();
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (key == "shader") {
      std::string shader = it->get<std::string>();
      if (shader == "Default") m->shader = Shader::Default;
      else if (shader == "Outline") m->shader = Shader::Outline;
      else throw std::runtime_error("unknown shader \"" + shader + "\"");
    } else if (key == "color") {
      m->color = ReadColor(*it);
    } else if (key == "texture") {
      // The assignment is also the test: a sprite that fails to load rejects the whole material.
      // An explicit null is accepted and means no texture.
      if (!it->is_null() && !(m->texture = Sprite::LoadAsset(it->get<std::string>())))
        throw std::runtime_error("no texture \"" + it->get<std::string>() + "\"");
    } else if (key == "floats") {
      for (auto f = it->begin(); f != it->end(); ++f) m->SetFloat(f.key(), f->get<float>());
    } else if (key == "colors") {
      for (auto c = it->begin(); c != it->end(); ++c) m->SetColor(c.key(), ReadColor(*c));
    } else {
      throw std::runtime_error("unknown key \"" + key + "\"");
    }
  }
  return m;
}

}  // namespace

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) { Set(m_floats, name, value); }
void MaterialPropertyBlock::SetColor(std::string_view name, Color value) { Set(m_colors, name, value); }
const float* MaterialPropertyBlock::FindFloat(std::string_view name) const { return Find(m_floats, name); }
const Color* MaterialPropertyBlock::FindColor(std::string_view name) const { return Find(m_colors, name); }

// An unset name and a stored 0 read alike here; HasFloat tells them apart.
float MaterialPropertyBlock::GetFloat(std::string_view name) const {
  const float* v = FindFloat(name);
  return v ? *v : 0.0f;
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const {
  const Color* v = FindColor(name);
  return v ? *v : Color{0, 0, 0, 0};
}

void MaterialPropertyBlock::Clear() {
  m_floats.clear();
  m_colors.clear();
}

std::shared_ptr<Material> Material::LoadAsset(std::string_view name) {
  std::string resource = "Materials/" + std::string(name);
  std::shared_ptr<Material> m = Resources::Load<Material>(resource);
  // A file that exists but does not parse has its error line from LoadFromFile already, so only
  // one that cannot be found is reported here.
  if (m) m->SetName(std::string(name));  // the authored name, not the resource path
  else if (!Resources::FindFile(resource, kFileExtensions)) Log::Error("render: no material \"" + std::string(name) + "\"");
  return m;
}

std::shared_ptr<Material> Material::LoadFromFile(const std::filesystem::path& path) {
  try {
    std::ifstream in(path);
    return Parse(nlohmann::json::parse(in));
  } catch (const std::exception& e) {
    Log::Error("render: bad material \"" + path.string() + "\": " + e.what());
    return nullptr;
  }
}

const Material& Material::Fallback() {
  static const Material plain;
  return plain;
}

// Tests whether a value is present, not whether it is non-zero: with "_OutlineSize" 6 in the
// material and 0 in the block, the result is 0. The fallback serves only when neither has the
// name.
float Material::ResolveFloat(std::string_view name, const MaterialPropertyBlock& block, float fallback) const {
  if (const float* v = block.FindFloat(name)) return *v;
  if (const float* v = m_properties.FindFloat(name)) return *v;
  return fallback;
}

Color Material::ResolveColor(std::string_view name, const MaterialPropertyBlock& block, Color fallback) const {
  if (const Color* v = block.FindColor(name)) return *v;
  if (const Color* v = m_properties.FindColor(name)) return *v;
  return fallback;
}

}  // namespace eng
