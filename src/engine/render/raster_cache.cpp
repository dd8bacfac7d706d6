/*
 * Keeps rasterised pictures on disk as a small header and raw RGBA bytes, one file per content
 * hash and pixel size. Load treats anything absent, short or mismatched as a miss. Store writes a
 * temporary file and renames it, and the first Store of a process runs Prune. File modification
 * times link the two ends: Load refreshes them, and Prune removes the oldest first.
 */
#include "engine/render/raster_cache.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/store/data_paths.h"

namespace eng::raster_cache {
namespace {

constexpr std::array<char, 4> kMagic = {'G', 'R', 'S', '1'};

constexpr auto kPartialAge = std::chrono::minutes(10);  // a .part older than this has no writer left
constexpr auto kUseResolution = std::chrono::hours(24);

std::filesystem::path Folder() { return DataPaths::Cache() / "rasters"; }

// The size is part of the name, so one source can be kept at several sizes: hash 0x2a at 64×32
// becomes "000000000000002a-64x32.rgba".
std::filesystem::path PathFor(uint64_t hash, int width, int height) {
  char name[64];
  std::snprintf(name, sizeof name, "%016llx-%dx%d.rgba", static_cast<unsigned long long>(hash), width, height);
  return Folder() / name;
}

// Written and read as raw memory, in the machine's own byte order. A change to the layout or to
// the pixel format needs a new kMagic, or old files would still be accepted.
struct Header {
  std::array<char, 4> magic;
  int32_t width, height;
};

}  // namespace

uint64_t ContentHash(std::string_view bytes) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a
  // The bytes must be unsigned: a sign-extended one would flip the upper bits of the hash. The
  // multiplication wraps at 64 bits, as the algorithm intends. The result names files, so changing
  // it orphans those already stored.
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::optional<Image> Load(uint64_t hash, int width, int height) {
  const std::filesystem::path path = PathFor(hash, width, height);
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  Header header{};
  in.read(reinterpret_cast<char*>(&header), sizeof header);
  // A file shorter than the header fails the stream and ends here too.
  if (!in || header.magic != kMagic || header.width != width || header.height != height) return std::nullopt;
  Image image(width, height);
  in.read(reinterpret_cast<char*>(image.rgba.data()), static_cast<std::streamsize>(image.rgba.size()));
  // A truncated file counts as a miss: 64×32 needs all of its 8192 bytes.
  if (in.gcount() != static_cast<std::streamsize>(image.rgba.size())) return std::nullopt;
  // The time of last use is the file's: brought up to date at most once a day, so a start that
  // reads a hundred rasters does not also write a hundred inodes.
  std::error_code ec;
  const auto now = std::filesystem::file_time_type::clock::now();
  if (now - std::filesystem::last_write_time(path, ec) > kUseResolution && !ec)
    std::filesystem::last_write_time(path, now, ec);
  return image;
}

int Prune(uint64_t budgetBytes) {
  struct Entry {
    std::filesystem::file_time_type used;
    uint64_t bytes;
    std::filesystem::path path;
  };
  std::vector<Entry> rasters;
  uint64_t total = 0;
  int removed = 0;
  std::error_code ec;
  const auto now = std::filesystem::file_time_type::clock::now();
  // A folder that does not exist sets ec at once, so the loop is skipped and the total stays 0.
  for (auto it = std::filesystem::directory_iterator(Folder(), ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    // An error code for each entry, so a file that another run removes meanwhile does not end the
    // walk.
    std::error_code entryEc;
    const auto used = it->last_write_time(entryEc);
    const uint64_t bytes = it->file_size(entryEc);
    if (entryEc) continue;
    if (it->path().extension() == ".part") {
      // A younger one may still be in the middle of being written. Partial files never count
      // towards the total.
      if (now - used > kPartialAge && std::filesystem::remove(it->path(), entryEc)) ++removed;
      continue;
    }
    rasters.push_back({used, bytes, it->path()});
    total += bytes;
  }
  if (total <= budgetBytes) return removed;
  std::sort(rasters.begin(), rasters.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
  const uint64_t before = total;
  for (const Entry& e : rasters) {
    // Goes on below the budget to leave room for new rasters: with a budget of 100 MB and 120 MB
    // in files of 10 MB, five go and 70 MB stay.
    if (total <= budgetBytes / 4 * 3) break;
    std::error_code entryEc;
    // A file that could not be removed stays in the total, and the next oldest is tried instead.
    if (!std::filesystem::remove(e.path, entryEc)) continue;
    total -= e.bytes;
    ++removed;
  }
  Log::Info(fmt::format("render: the raster cache held {:.1f} MB, over its {:.0f} MB: let the least recently used "
                        "go, {:.1f} MB left",
                        static_cast<double>(before) / (1 << 20), static_cast<double>(budgetBytes) / (1 << 20),
                        static_cast<double>(total) / (1 << 20)));
  return removed;
}

void Store(uint64_t hash, const Image& image) {
  static std::once_flag pruned;
  // Runs before this raster is written, and not again in this process, so the folder may outgrow
  // the budget until a later run stores something.
  std::call_once(pruned, [] { Prune(kBudgetBytes); });
  std::filesystem::path path = PathFor(hash, image.width, image.height);
  std::error_code ec;
  // A failure here needs no check: the file below then cannot be opened, and that is reported.
  std::filesystem::create_directories(path.parent_path(), ec);
  // Written beside under a name of its own and renamed into place, so a reader (another run
  // sharing the folder) never sees half a raster.
  static std::atomic<unsigned> serial{0};
  // The process id keeps runs apart and the serial keeps the threads of one run apart. The ".part"
  // ending is what Prune recognises if a writer dies before the rename.
  std::filesystem::path partial = path;
  partial += "." + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".part";
  {
    // The enclosing block closes the stream, and so flushes it, before the rename.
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
  // Replaces a raster already stored under this name. If the rename fails, the picture is merely
  // not cached, and the partial file waits for a later Prune.
  std::filesystem::rename(partial, path, ec);
}

}  // namespace eng::raster_cache
