#include "engine/content/template.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"

namespace eng {

std::shared_ptr<Template> Template::LoadFromFile(const std::filesystem::path& path) {
  std::filesystem::path relative = path.lexically_relative(Resources::Root());
  bool underRoot = !relative.empty() && *relative.begin() != "..";
  std::string source = (underRoot ? relative : path).generic_string();
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    Log::Error("content: " + source + ": cannot read the file");
    return nullptr;
  }
  return Parse(text.str(), std::move(source));
}

std::shared_ptr<Template> Template::Parse(std::string_view text, std::string source) {
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // what() is "[json.exception.parse_error.101] parse error at line 1, column 14: ..."
    std::string what = e.what();
    size_t start = what.find("] ");
    Log::Error("content: " + source + ": " + (start == std::string::npos ? what : what.substr(start + 2)));
    return nullptr;
  }
  return FromJson(std::move(root), std::move(source));
}

std::shared_ptr<Template> Template::FromJson(nlohmann::json root, std::string source) {
  auto t = std::make_shared<Template>();
  t->m_root = std::make_shared<const nlohmann::json>(std::move(root));
  t->m_source = std::move(source);
  return t;
}

}  // namespace eng
