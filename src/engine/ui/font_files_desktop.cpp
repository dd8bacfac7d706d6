/*
 * Asks fontconfig for the file that best fits a family and weight. The name is parsed into a
 * pattern, completed with the configuration's rules and defaults, and matched; the path is then
 * copied out of the answer. A different family in the answer is logged but still used, while a
 * failed step gives nullopt.
 */
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <memory>
#include <string_view>

#include "engine/core/log.h"
#include "engine/ui/font_files.h"

namespace eng::ui::detail {
namespace {

struct DestroyConfig {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

// Our own configuration rather than fontconfig's global one, so that it is freed at exit.
FcConfig* Config() {
  // Loaded on the first call only; if that fails, the null stays and each later match reports it.
  static std::unique_ptr<FcConfig, DestroyConfig> config{FcInitLoadConfigAndFonts()};
  return config.get();
}

bool HasFamily(FcPattern* match, std::string_view family) {
  FcChar8* name = nullptr;
  // One font may carry several family names, so all are tried. Case is ignored but length is not:
  // "dejavu sans" matches "DejaVu Sans", "DejaVu" does not.
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (family.size() == std::char_traits<char>::length(reinterpret_cast<char*>(name)) &&
        strncasecmp(reinterpret_cast<char*>(name), family.data(), family.size()) == 0)
      return true;
  return false;
}

// fontconfig always answers with some font: a family it lacks comes back as its default one,
// so the family of the answer is checked.
std::optional<std::string> MatchFile(FcConfig* config, const std::string& family, bool bold) {
  if (!config) {
    Log::Error("ui: fontconfig cannot load its configuration; no text is drawn");
    return std::nullopt;
  }
  std::string query = family + (bold ? ":bold" : "");
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(query.c_str()));
  if (!pattern) {
    Log::Error("ui: fontconfig cannot read the font name \"" + query + "\"");
    return std::nullopt;
  }
  // FcFontMatch expects both substitutions to have been made on the pattern first.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  FcChar8* file = nullptr;
  if (!match || FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) {
    Log::Error("ui: fontconfig has no font for \"" + query + "\"");
    if (match) FcPatternDestroy(match);
    return std::nullopt;
  }
  // Copied because the string belongs to the match and dies with it; the same holds for the family
  // name logged below, so the match is destroyed last.
  std::string path = reinterpret_cast<char*>(file);
  if (!HasFamily(match, family)) {
    FcChar8* got = nullptr;
    FcPatternGetString(match, FC_FAMILY, 0, &got);
    Log::Error("ui: no font family \"" + family + "\"; using \"" + (got ? reinterpret_cast<char*>(got) : "?") +
               "\" from " + path);
  }
  FcPatternDestroy(match);
  return path;
}

}  // namespace

std::optional<std::string> FontFile(const std::string& family, bool bold) {
  return MatchFile(Config(), family, bold);
}

}  // namespace eng::ui::detail
