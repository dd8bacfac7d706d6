#include "engine/ui/font.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "engine/core/log.h"

namespace eng::ui::detail {
namespace {

struct CloseFont {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

struct DestroyConfig {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

struct FontFiles {
  // Our own configuration rather than fontconfig's global one, so that it is freed at exit.
  std::unique_ptr<FcConfig, DestroyConfig> config{FcInitLoadConfigAndFonts()};
  // Family and weight to the file fontconfig chose; nullopt when it had none.
  std::map<std::pair<std::string, bool>, std::optional<std::string>, std::less<>> files;
  std::map<std::tuple<std::string, int>, std::unique_ptr<TTF_Font, CloseFont>> open;  // file, size
};

FontFiles& Fonts() {
  static FontFiles fonts;
  return fonts;
}

bool HasFamily(FcPattern* match, std::string_view family) {
  FcChar8* name = nullptr;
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

TTF_Font* FindFont(std::string_view family, bool bold, int pixelSize) {
  if (pixelSize <= 0) return nullptr;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("ui: SDL2_ttf does not start: ") + TTF_GetError());
    return nullptr;
  }
  FontFiles& fonts = Fonts();
  auto key = std::make_pair(std::string(family), bold);
  auto it = fonts.files.find(key);
  if (it == fonts.files.end()) it = fonts.files.emplace(key, MatchFile(fonts.config.get(), key.first, bold)).first;
  if (!it->second) return nullptr;
  auto& slot = fonts.open[{*it->second, pixelSize}];
  if (!slot) {
    slot.reset(TTF_OpenFont(it->second->c_str(), pixelSize));
    if (!slot) {
      Log::Error("ui: cannot open the font " + *it->second + ": " + TTF_GetError());
      it->second.reset();  // report once, then draw no text in this family
      return nullptr;
    }
  }
  return slot.get();
}

}  // namespace eng::ui::detail
