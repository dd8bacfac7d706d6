/*
 * Works out the data, cache and pictures folders and creates them on each request. A folder set
 * through SetDataDir overrides the environment for all three; otherwise each comes from its XDG
 * variable or a default under the home folder. Nothing but that override is remembered, so a
 * changed variable or override takes effect at the next call.
 */
#include "engine/store/data_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/log.h"

namespace eng {
namespace {

// Empty while the environment decides; otherwise the root of all three folders.
std::filesystem::path g_dataDir;

// An absolute path from the variable, or nothing: XDG says to ignore relative ones.
std::filesystem::path AbsoluteFromEnv(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return {};
  std::filesystem::path path(value);
  return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path Home() {
  std::filesystem::path home = AbsoluteFromEnv("HOME");
  if (!home.empty()) return home;
  // Without a usable HOME, the user database still knows the account's home folder.
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  Log::Error("store: no home folder, using the current folder");
  std::error_code ignored;
  return std::filesystem::current_path(ignored);
}

// The game's own subfolder is added to either base: with the variable unset and home /home/me,
// ".cache" gives /home/me/.cache/grapple.
std::filesystem::path Resolve(const char* variable, const char* homeRelativeDefault) {
  std::filesystem::path base = AbsoluteFromEnv(variable);
  if (base.empty()) base = Home() / homeRelativeDefault;
  return base / "grapple";
}

// XDG_PICTURES_DIR as the desktop's user-dirs.dirs sets it: a line XDG_PICTURES_DIR="$HOME/..."
// or with an absolute path; nothing when the file or the line is missing.
std::filesystem::path PicturesFromUserDirs() {
  std::filesystem::path config = AbsoluteFromEnv("XDG_CONFIG_HOME");
  if (config.empty()) config = Home() / ".config";
  std::ifstream in(config / "user-dirs.dirs");
  const std::string prefix = "XDG_PICTURES_DIR=\"";
  for (std::string line; std::getline(in, line);) {
    // The match starts at the first character, so commented-out or indented lines are passed over.
    if (!line.starts_with(prefix) || !line.ends_with('"')) continue;
    std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
    // The file is read as plain text with no shell to expand $HOME, so its six characters "$HOME/"
    // are cut off and the rest joined to the home folder.
    if (value.starts_with("$HOME/")) return Home() / value.substr(6);
    std::filesystem::path path(value);
    if (path.is_absolute()) return path;
  }
  return {};
}

std::filesystem::path Created(std::filesystem::path folder) {
  // With an error code the call reports a failure here instead of throwing; a folder that already
  // exists is no error.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) Log::Error("store: cannot create \"" + folder.string() + "\": " + error.message());
  return folder;
}

}  // namespace

std::filesystem::path DataPaths::Data() {
  return Created(g_dataDir.empty() ? Resolve("XDG_DATA_HOME", ".local/share") : g_dataDir);
}

std::filesystem::path DataPaths::Cache() {
  return Created(g_dataDir.empty() ? Resolve("XDG_CACHE_HOME", ".cache") : g_dataDir / "cache");
}

std::filesystem::path DataPaths::Pictures() {
  if (!g_dataDir.empty()) return Created(g_dataDir / "pictures");
  std::filesystem::path pictures = AbsoluteFromEnv("XDG_PICTURES_DIR");
  if (pictures.empty()) pictures = PicturesFromUserDirs();
  // No game subfolder is added here, unlike data and cache.
  return Created(pictures.empty() ? Home() / "Pictures" : pictures);
}

void DataPaths::SetDataDir(const std::filesystem::path& dir) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(dir, error);
  // Kept absolute so a later change of the working directory does not move the folders; if that
  // fails, the path stays as given.
  g_dataDir = dir.empty() || error ? dir : absolute;
}

}  // namespace eng
