/*
 * Turns a family, weight and pixel size into an open SDL2_ttf font in two cached steps: family and
 * weight to a file, then file and size to a font. Families that lead to the same file share its
 * open fonts. The cache owns the fonts, so callers must not close them.
 */
#include "engine/ui/font.h"

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "engine/core/log.h"
#include "engine/ui/font_files.h"

namespace eng::ui::detail {
namespace {

struct CloseFont {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

struct FontFiles {
  // Family and weight to the file the platform chose; nullopt when it had none.
  std::map<std::pair<std::string, bool>, std::optional<std::string>, std::less<>> files;
  std::map<std::tuple<std::string, int>, std::unique_ptr<TTF_Font, CloseFont>> open;  // file, size
};

FontFiles& Fonts() {
  static FontFiles fonts;
  return fonts;
}

}  // namespace

TTF_Font* FindFont(std::string_view family, bool bold, int pixelSize) {
  if (pixelSize <= 0) return nullptr;
  // Started on first use. A failure is not remembered, so the next call tries again.
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("ui: SDL2_ttf does not start: ") + TTF_GetError());
    return nullptr;
  }
  FontFiles& fonts = Fonts();
  auto key = std::make_pair(std::string(family), bold);
  auto it = fonts.files.find(key);
  // A missing file is stored as nullopt too, so the platform is asked once per family and weight.
  if (it == fonts.files.end()) it = fonts.files.emplace(key, FontFile(key.first, bold)).first;
  if (!it->second) return nullptr;
  auto& slot = fonts.open[{*it->second, pixelSize}];
  // Null when operator[] has just made the entry or an earlier open failed.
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
