#pragma once
// A template: the JSON of an object tree (a level, a prefab, a screen), loaded by name through
// Resources and made into scene objects by Instantiate. docs/templates.md describes the format.
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/content/resources.h"
#include "engine/core/fields.h"

namespace eng {

class Template final : public Asset {
 public:
  static constexpr std::string_view kFileExtensions[] = {".json"};

  static std::shared_ptr<Template> LoadAsset(std::string_view name) { return Resources::Load<Template>(name); }
  // Null, with an error line, when the file cannot be read or is not JSON.
  static std::shared_ptr<Template> LoadFromFile(const std::filesystem::path& path);
  // `source` names the template in error lines ("Levels/Level3.json").
  static std::shared_ptr<Template> Parse(std::string_view text, std::string source);
  static std::shared_ptr<Template> FromJson(nlohmann::json root, std::string source);

  const nlohmann::json& root() const { return *m_root; }
  const std::string& source() const { return m_source; }
  // The resource name when loaded by name, else the source.
  const std::string& DisplayName() const { return name().empty() ? m_source : name(); }

 private:
  std::shared_ptr<const nlohmann::json> m_root;
  std::string m_source;
};

}  // namespace eng
