#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/ui/font_files.h"

// The page bundles its fonts (there is no fontconfig in a browser) in /fonts, named as Debian
// names them: the family without spaces, "-Bold" for the bold weight.
namespace eng::ui::detail {
namespace {

constexpr const char* kFolder = "/fonts/";
constexpr const char* kFallback = "DejaVu Sans";

std::string FileOf(std::string family, bool bold) {
  family.erase(std::remove(family.begin(), family.end(), ' '), family.end());
  return kFolder + family + (bold ? "-Bold" : "") + ".ttf";
}

}  // namespace

std::optional<std::string> FontFile(const std::string& family, bool bold) {
  std::string path = FileOf(family, bold);
  std::error_code error;
  if (std::filesystem::exists(path, error)) return path;
  std::string fallback = FileOf(kFallback, bold);
  if (!std::filesystem::exists(fallback, error)) {
    Log::Error("ui: no bundled font for \"" + family + "\"; no text is drawn in it");
    return std::nullopt;
  }
  Log::Error("ui: no bundled font family \"" + family + "\"; using \"" + kFallback + "\"");
  return fallback;
}

}  // namespace eng::ui::detail
