#pragma once
// SVG rasters kept in the cache folder between runs, so a start-up reads pixels instead of
// rasterising them again. A raster is found by the SVG's content hash and its size: a changed
// file or a new drawn size simply misses. Unreadable or unwritable files only cost a rasterising.
// Every window size adds a set of rasters, so the folder is kept under a budget: the first store
// of a run lets the least recently used rasters go.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/render/image.h"

namespace eng::raster_cache {

// A hash of the file's bytes that stays the same between runs and builds.
uint64_t ContentHash(std::string_view bytes);

// A hit counts as a use of that raster.
std::optional<Image> Load(uint64_t hash, int width, int height);
void Store(uint64_t hash, const Image& image);

// The budget Store keeps the folder under.
constexpr uint64_t kBudgetBytes = 128ull << 20;
// When the rasters take more than `budgetBytes`, removes the least recently used down to three
// quarters of it; half-written files left by a run that ended mid-write go too. Returns how many
// files were removed.
int Prune(uint64_t budgetBytes);

}  // namespace eng::raster_cache
