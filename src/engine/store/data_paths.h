#pragma once
// Where the game keeps its files: the persistent data folder ($XDG_DATA_HOME/grapple, by default
// ~/.local/share/grapple) and the temporary cache folder ($XDG_CACHE_HOME/grapple, by default
// ~/.cache/grapple). An unset, empty or relative variable means the default. Main thread only.
#include <filesystem>

namespace eng {

class DataPaths {
 public:
  // The folders, created with their parents when missing; a folder that cannot be made is
  // logged and still returned, so the write that follows fails and logs in its turn.
  static std::filesystem::path Data();
  static std::filesystem::path Cache();
  // The user's pictures folder, where the desktop game gives the player a shared picture:
  // $XDG_PICTURES_DIR, else the one ~/.config/user-dirs.dirs names, else ~/Pictures; under
  // --data-dir, dir/pictures. Created like the others.
  static std::filesystem::path Pictures();

  // --data-dir: data = dir, cache = dir/cache, pictures = dir/pictures from now on. An empty path returns to the
  // environment's folders.
  static void SetDataDir(const std::filesystem::path& dir);

  // After a write to the data folder: makes it last. Files on a disk already do; the browser
  // build copies the folder to the page's IndexedDB.
  static void Persist();
};

}  // namespace eng
