#pragma once
// On the desktop, sharing gives the player the picture itself: a copy in their pictures folder.
#include <filesystem>
#include <optional>
#include <string>

namespace game {

// Copies `picture` into the pictures folder as "grapple-level-07-20261225-045812.png" (the
// level, then the local date and time). The copy's path, or nothing after an error line.
std::optional<std::filesystem::path> CopyToPictures(const std::filesystem::path& picture, int level);
// What the toast says: the folder on one line, the home folder written "~", the name on the next.
std::string SavedPictureMessage(const std::filesystem::path& copy);

}  // namespace game
