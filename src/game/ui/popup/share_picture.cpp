/*
 * Copies a picture file into the pictures folder under a name built from level and local time, and
 * words the message that tells the player where it went. Failure is reported by an empty result
 * and a log line.
 */
#include "game/ui/popup/share_picture.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/store/data_paths.h"

namespace game {

std::optional<std::filesystem::path> CopyToPictures(const std::filesystem::path& picture, int level) {
  const auto seconds = static_cast<std::time_t>(eng::Time::WallClock());
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  char name[64];
  // %02d pads to two digits but does not cut: 7 becomes 07 and 123 stays 123. The stamp has 15
  // characters, so the whole name fits the buffer for any int.
  std::snprintf(name, sizeof name, "grapple-level-%02d-%s.png", level, stamp);
  const std::filesystem::path copy = eng::DataPaths::Pictures() / name;
  std::error_code error;
  // Two copies of a level within one second share a name, and the later replaces the earlier. The
  // error_code overload reports a failed copy through `error` instead of throwing.
  std::filesystem::copy_file(picture, copy, std::filesystem::copy_options::overwrite_existing, error);
  if (error) {
    eng::Log::Error("share: cannot copy \"" + picture.string() + "\" to \"" + copy.string() +
                    "\": " + error.message());
    return std::nullopt;
  }
  eng::Log::Info("share: saved " + copy.string());
  return copy;
}

std::string SavedPictureMessage(const std::filesystem::path& copy) {
  std::string folder = copy.parent_path().string() + "/";
  const char* home = std::getenv("HOME");
  // The closing slash makes the match end at a folder boundary: /home/ab/ does not match
  // /home/abc/. An unset or empty HOME gives an empty prefix, which the next line must rule out
  // because every string starts with it.
  const std::string prefix = home && *home ? std::string(home) + "/" : "";
  if (!prefix.empty() && folder.starts_with(prefix)) folder = "~/" + folder.substr(prefix.size());
  return "Picture saved in " + folder + "\n" + copy.filename().string();
}

}  // namespace game
