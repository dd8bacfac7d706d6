#pragma once
// Assets loaded by name from one folder ("Levels/Level7" is <root>/Levels/Level7.json), each
// loaded once and shared until UnloadUnusedAssets. Main thread only, like the object model.
//
// An asset class A makes itself loadable by declaring the extensions it reads and a file loader:
//   class Sprite final : public eng::Asset {
//    public:
//     static constexpr std::string_view kFileExtensions[] = {".svg", ".png"};  // tried in order
//     static std::shared_ptr<Sprite> LoadFromFile(const std::filesystem::path& path);  // null on failure
//     static std::shared_ptr<Sprite> LoadAsset(std::string_view name) { return Resources::Load<Sprite>(name); }
//   };
// LoadAsset is what lets a field of type std::shared_ptr<Sprite> be authored by name.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/core/fields.h"

namespace eng {

class Resources {
 public:
  // Until SetRoot is called: $GRAPPLE_ASSETS_DIR, else the source tree's assets/ folder when it
  // exists, else <exe dir>/assets or <exe dir>/../assets.
  static const std::filesystem::path& Root();
  // Also empties the cache: names now mean other files.
  static void SetRoot(std::filesystem::path root);

  // The file for `name` with the first of `extensions` (".json") that exists, if any.
  static std::optional<std::filesystem::path> FindFile(std::string_view name,
                                                       std::span<const std::string_view> extensions);

  // The cached T of that name, or T::LoadFromFile on the first request. Null when no file has
  // the name (quietly: the caller reports it with its own context) or the loader fails (the
  // loader reports why). Failures are not cached.
  template <class T>
  static std::shared_ptr<T> Load(std::string_view name);

  // Drops the cached assets of this name, of every type, so the next Load reads the file again
  // (a file changed on disk); whoever holds one keeps it.
  static void Unload(std::string_view name);
  // Drops every cached asset that nothing outside the cache holds (nothing while kept).
  static void UnloadUnusedAssets();
  // Batch runs that play many sessions one after another keep what they loaded for the next.
  static void KeepUnusedAssets(bool keep);

 private:
  static std::shared_ptr<void> Cached(std::type_index type, std::string_view name);
  static void Store(std::type_index type, std::string_view name, std::shared_ptr<void> asset);
};

template <class T>
std::shared_ptr<T> Resources::Load(std::string_view name) {
  if (std::shared_ptr<void> hit = Cached(typeid(T), name)) return std::static_pointer_cast<T>(hit);
  std::optional<std::filesystem::path> path = FindFile(name, T::kFileExtensions);
  if (!path) return nullptr;
  std::shared_ptr<T> asset = T::LoadFromFile(*path);
  if (!asset) return nullptr;
  if constexpr (std::is_base_of_v<Asset, T>) asset->SetName(std::string(name));
  Store(typeid(T), name, asset);
  return asset;
}

}  // namespace eng
