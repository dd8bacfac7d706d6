/*
 * Locates asset files under one root folder and keeps loaded assets in a single cache for the
 * whole process. The root is picked on first use unless SetRoot came earlier. Assets are stored
 * without their static type, so Cached and Store must be given the same type index for the same
 * kind of asset.
 */
#include "engine/content/resources.h"

#include <cstdlib>
#include <system_error>

namespace eng {
namespace {

struct Cache {
  std::filesystem::path root;
  bool rootChosen = false;
  bool keepUnused = false;
  // Keyed by type, then name, so one name can hold assets of several types; std::less<> allows
  // lookup by string_view.
  std::map<std::type_index, std::map<std::string, std::shared_ptr<void>, std::less<>>> assets;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

bool IsFolder(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

// The assets of an installed program (<prefix>/bin/grapple: <prefix>/share/grapple/assets)
// come first, so an install never reads the source tree it was built from; then the build tree's.
std::filesystem::path DefaultRoot() {
  // A non-empty value is taken without checking that the folder exists.
  if (const char* env = std::getenv("GRAPPLE_ASSETS_DIR"); env && *env) return env;
  std::error_code ec;
  // If the link cannot be read the path is empty, and the candidates built from it become relative
  // to the working directory.
  std::filesystem::path exeDir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  if (std::filesystem::path installed = exeDir.parent_path() / "share" / "grapple" / "assets"; IsFolder(installed))
    return installed;
  if (IsFolder(GRAPPLE_DEFAULT_ASSETS_DIR)) return GRAPPLE_DEFAULT_ASSETS_DIR;
  if (IsFolder(exeDir / "assets")) return exeDir / "assets";
  return exeDir.parent_path() / "assets";
}

}  // namespace

const std::filesystem::path& Resources::Root() {
  Cache& c = TheCache();
  if (!c.rootChosen) {
    c.root = DefaultRoot();
    c.rootChosen = true;
  }
  return c.root;
}

// Cached assets came from the old root, where the same name may mean another file; existing
// holders keep theirs alive.
void Resources::SetRoot(std::filesystem::path root) {
  Cache& c = TheCache();
  c.root = std::move(root);
  c.rootChosen = true;
  c.assets.clear();
}

std::optional<std::filesystem::path> Resources::FindFile(std::string_view name,
                                                         std::span<const std::string_view> extensions) {
  if (name.empty()) return std::nullopt;
  for (std::string_view ext : extensions) {
    // The extension is appended as text, so "a.b" with ".json" gives "a.b.json"; the first
    // extension with a file wins.
    std::filesystem::path path = Root() / (std::string(name) + std::string(ext));
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  return std::nullopt;
}

void Resources::KeepUnusedAssets(bool keep) { TheCache().keepUnused = keep; }

void Resources::Unload(std::string_view name) {
  for (auto& [type, byName] : TheCache().assets)
    if (auto it = byName.find(name); it != byName.end()) byName.erase(it);
}

void Resources::UnloadUnusedAssets() {
  if (TheCache().keepUnused) return;
  // A count of 1 means only the cache holds the asset. This is one pass: an asset visited before
  // its last holder is erased stays until the next call.
  for (auto& [type, byName] : TheCache().assets)
    std::erase_if(byName, [](const auto& entry) { return entry.second.use_count() == 1; });
}

std::shared_ptr<void> Resources::Cached(std::type_index type, std::string_view name) {
  auto& assets = TheCache().assets;
  auto byType = assets.find(type);
  if (byType == assets.end()) return nullptr;
  auto it = byType->second.find(name);
  return it == byType->second.end() ? nullptr : it->second;
}

void Resources::Store(std::type_index type, std::string_view name, std::shared_ptr<void> asset) {
  TheCache().assets[type].insert_or_assign(std::string(name), std::move(asset));
}

}  // namespace eng
