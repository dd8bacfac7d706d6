#include "engine/render/raster_cache.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/store/data_paths.h"

namespace eng::raster_cache {
namespace {

constexpr std::array<char, 4> kMagic = {'G', 'R', 'S', '1'};

std::filesystem::path PathFor(uint64_t hash, int width, int height) {
  char name[64];
  std::snprintf(name, sizeof name, "%016llx-%dx%d.rgba", static_cast<unsigned long long>(hash), width, height);
  return DataPaths::Cache() / "rasters" / name;
}

struct Header {
  std::array<char, 4> magic;
  int32_t width, height;
};

}  // namespace

uint64_t ContentHash(std::string_view bytes) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::optional<Image> Load(uint64_t hash, int width, int height) {
  std::ifstream in(PathFor(hash, width, height), std::ios::binary);
  if (!in) return std::nullopt;
  Header header{};
  in.read(reinterpret_cast<char*>(&header), sizeof header);
  if (!in || header.magic != kMagic || header.width != width || header.height != height) return std::nullopt;
  Image image(width, height);
  in.read(reinterpret_cast<char*>(image.rgba.data()), static_cast<std::streamsize>(image.rgba.size()));
  if (in.gcount() != static_cast<std::streamsize>(image.rgba.size())) return std::nullopt;
  return image;
}

void Store(uint64_t hash, const Image& image) {
  std::filesystem::path path = PathFor(hash, image.width, image.height);
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  // Written beside under a name of its own and renamed into place, so a reader (another run
  // sharing the folder) never sees half a raster.
  static std::atomic<unsigned> serial{0};
  std::filesystem::path partial = path;
  partial += "." + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    Header header{kMagic, image.width, image.height};
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(image.rgba.data()), static_cast<std::streamsize>(image.rgba.size()));
    if (!out) {
      static bool reported = false;  // once: every new raster would say the same
      if (!reported) Log::Warning("render: cannot keep rasters in \"" + path.parent_path().string() + "\"");
      reported = true;
      out.close();
      std::filesystem::remove(partial, ec);
      return;
    }
  }
  std::filesystem::rename(partial, path, ec);
}

}  // namespace eng::raster_cache
