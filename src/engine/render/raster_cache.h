#pragma once
// SVG rasters kept in the cache folder between runs, so a start-up reads pixels instead of
// rasterising them again. A raster is found by the SVG's content hash and its size: a changed
// file or a new drawn size simply misses. Unreadable or unwritable files only cost a rasterising.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/render/image.h"

namespace eng::raster_cache {

// A hash of the file's bytes that stays the same between runs and builds.
uint64_t ContentHash(std::string_view bytes);

std::optional<Image> Load(uint64_t hash, int width, int height);
void Store(uint64_t hash, const Image& image);

}  // namespace eng::raster_cache
