/*
 * Probes the disk for each folder and extension pair in turn and returns the first path that is a
 * regular file.
 */
#include "engine/render/asset_files.h"

#include <filesystem>

namespace eng::detail {

std::string FindAssetFile(std::string_view name, std::initializer_list<std::string_view> folders,
                          std::initializer_list<std::string_view> extensions) {
  if (name.empty() || name.find("..") != std::string_view::npos) return "";
  for (std::string_view folder : folders)
    for (std::string_view ext : extensions) {
      std::string path = std::string(GRAPPLE_ASSET_DIR "/").append(folder).append(name).append(".").append(ext);
      std::error_code ec;
      // The error_code overload returns false on a failed probe instead of throwing, so the search
      // goes on.
      if (std::filesystem::is_regular_file(path, ec)) return path;
    }
  return "";
}

}  // namespace eng::detail
