#include "engine/content/template.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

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

namespace {

using nlohmann::json;

// Builds the document like json::parse, but keeps the path to the value being read, so an error
// the lexer finds inside a value (a number that overflows a double) names where it is.
class PathTrackingBuilder {
 public:
  explicit PathTrackingBuilder(json& root) : m_dom(root, false) {}

  bool null() { return Value() && m_dom.null(); }
  bool boolean(bool v) { return Value() && m_dom.boolean(v); }
  bool number_integer(json::number_integer_t v) { return Value() && m_dom.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return Value() && m_dom.number_unsigned(v); }
  bool number_float(json::number_float_t v, const json::string_t& s) {
    return Value() && m_dom.number_float(v, s);
  }
  bool string(json::string_t& v) { return Value() && m_dom.string(v); }
  bool binary(json::binary_t& v) { return Value() && m_dom.binary(v); }
  bool start_object(std::size_t n) {
    Value();
    m_levels.push_back({});
    return m_dom.start_object(n);
  }
  bool key(json::string_t& k) {
    m_levels.back().key = k;
    return m_dom.key(k);
  }
  bool end_object() {
    m_levels.pop_back();
    return m_dom.end_object();
  }
  bool start_array(std::size_t n) {
    Value();
    m_levels.push_back({true, -1, {}});
    return m_dom.start_array(n);
  }
  bool end_array() {
    m_levels.pop_back();
    return m_dom.end_array();
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    // what() is "[json.exception.parse_error.101] parse error at line 1, column 14: ..."
    std::string what = e.what();
    size_t start = what.find("] ");
    m_error = start == std::string::npos ? what : what.substr(start + 2);
    // A syntax error says its line and column; an error inside a value says where the value is.
    if (e.id / 100 != 1) m_error = PointerToNext() + ": " + m_error;
    return false;
  }

  const std::string& error() const { return m_error; }

 private:
  struct Level {
    bool inArray = false;
    long index = -1;  // of the last element begun, inside an array
    std::string key;  // the last key read, inside an object
  };

  bool Value() {
    if (!m_levels.empty() && m_levels.back().inArray) ++m_levels.back().index;
    return true;
  }

  // The pointer of the value the lexer was reading when it stopped.
  std::string PointerToNext() const {
    json::json_pointer pointer;
    for (size_t i = 0; i < m_levels.size(); ++i) {
      const Level& level = m_levels[i];
      bool innermost = i + 1 == m_levels.size();
      if (level.inArray)
        pointer /= static_cast<std::size_t>(level.index + (innermost ? 1 : 0));
      else
        pointer /= level.key;
    }
    return pointer.to_string();
  }

  nlohmann::detail::json_sax_dom_parser<json> m_dom;
  std::vector<Level> m_levels;
  std::string m_error;
};

}  // namespace

std::shared_ptr<Template> Template::Parse(std::string_view text, std::string source) {
  json root;
  PathTrackingBuilder builder(root);
  if (!json::sax_parse(text, &builder)) {
    Log::Error("content: " + source + ": " + builder.error());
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
