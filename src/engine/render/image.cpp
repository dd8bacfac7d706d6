/*
 * Loads, measures, rasterises, mirrors and saves pictures, with Image as the common form: tightly
 * packed RGBA bytes, row after row. Image files and SVG text both become an SDL surface first and
 * then pass through FromSurface. For an SVG, the root tag is found, split into attributes and
 * rebuilt with the wanted pixel size, and SDL_image draws the edited text, so the shapes are
 * rasterised at that size and not scaled afterwards. Loading, rasterising and saving log their
 * failures; SvgNominalSize returns nothing without a log line.
 */
#include "engine/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <cstring>
#include <memory>

#include "engine/core/log.h"

namespace eng {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The root element's opening tag: [begin, end) of "<svg ... >".
std::optional<std::pair<size_t, size_t>> RootTag(std::string_view svg) {
  for (size_t at = svg.find("<svg"); at != std::string_view::npos; at = svg.find("<svg", at + 4)) {
    // The name must end right after "<svg", so a longer one such as "<svgfoo" is passed over and
    // the search goes on.
    if (at + 4 < svg.size() && !std::isspace(static_cast<unsigned char>(svg[at + 4])) && svg[at + 4] != '>') continue;
    size_t end = svg.find('>', at);
    if (end == std::string_view::npos) return std::nullopt;
    return std::pair{at, end + 1};
  }
  return std::nullopt;
}

// The views point into the SVG text, which must outlive them. The quote is kept because a value in
// single quotes may hold double ones, and writing it back with the other kind would cut it short.
struct Attribute {
  std::string_view name, value;
  char quote;
};

// The attributes of a tag "<svg ...>", in order; parsing stops at anything malformed.
std::vector<Attribute> Attributes(std::string_view tag) {
  std::vector<Attribute> out;
  auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  size_t i = 4;  // past "<svg"
  while (i < tag.size()) {
    while (i < tag.size() && space(tag[i])) ++i;
    size_t start = i;
    while (i < tag.size() && !space(tag[i]) && tag[i] != '=' && tag[i] != '>' && tag[i] != '/') ++i;
    // An empty name is the normal way out, at the closing '>' or '/'.
    if (i == start) break;
    std::string_view name = tag.substr(start, i - start);
    while (i < tag.size() && space(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != '=') break;
    ++i;
    while (i < tag.size() && space(tag[i])) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) break;
    char quote = tag[i++];
    size_t end = tag.find(quote, i);
    if (end == std::string_view::npos) break;
    out.push_back({name, tag.substr(i, end - i), quote});
    i = end + 1;
  }
  return out;
}

std::optional<std::string> Find(const std::vector<Attribute>& attributes, std::string_view name) {
  // The first of two attributes with the same name wins.
  for (const Attribute& a : attributes)
    if (a.name == name) return std::string(a.value);
  return std::nullopt;
}

// A plain or "px" length; nothing for other units, which SDL_image converts at its own DPI.
std::optional<float> PixelLength(const std::string& value) {
  char* end = nullptr;
  float v = std::strtof(value.c_str(), &end);
  if (end == value.c_str()) return std::nullopt;
  // Whatever follows the number is its unit: "12px" and "12 " give 12, while "12mm" and "50%" give
  // nothing.
  std::string_view unit(end);
  while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.remove_suffix(1);
  if (!unit.empty() && unit != "px") return std::nullopt;
  return v;
}

// The viewBox's width and height.
std::optional<std::pair<float, float>> ViewBoxSize(const std::vector<Attribute>& attributes) {
  std::optional<std::string> box = Find(attributes, "viewBox");
  if (!box) return std::nullopt;
  // Numbers may be separated by commas or blanks; after this, "0,0,24,24" reads as four numbers.
  std::replace(box->begin(), box->end(), ',', ' ');
  std::istringstream in(*box);
  float x = 0, y = 0, w = 0, h = 0;
  if (!(in >> x >> y >> w >> h) || w <= 0 || h <= 0) return std::nullopt;
  return std::pair{w, h};
}

Image FromSurface(SDL_Surface* surface) {
  // RGBA32 means the bytes lie in the order r, g, b, a on any machine, which is the order At and
  // Set use. The caller keeps ownership of its surface; a failed conversion gives an empty image.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return {};
  Image image(rgba->w, rgba->h);
  SDL_LockSurface(rgba.get());
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  // Rows are copied one by one because SDL may pad each to a pitch above width * 4, while Image
  // has no padding.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&image.rgba[static_cast<size_t>(y) * rgba->w * 4], src + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba.get());
  return image;
}

}  // namespace

Rgba8 ToRgba8(Color c) {
  // Clamping first keeps the result within a byte, and rounding takes 0.5 to 127.5 and so to 128.
  auto channel = [](float v) { return static_cast<uint8_t>(std::lround(math::Clamp01(v) * 255.0f)); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Zero bytes make a new image fully transparent. The cast makes the product size_t from its first
// factor, so a large picture does not overflow int.
Image::Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

// There is no bounds check here or in Set: x must lie in 0..width-1 and y in 0..height-1.
Rgba8 Image::At(int x, int y) const {
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Rgba8 c) {
  uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

std::optional<Image> LoadImageFile(const std::string& path) {
  SurfacePtr surface(IMG_Load(path.c_str()));
  if (!surface) {
    Log::Error("render: cannot read image \"" + path + "\": " + IMG_GetError());
    return std::nullopt;
  }
  Image image = FromSurface(surface.get());
  if (image.empty()) {
    Log::Error("render: cannot convert image \"" + path + "\": " + SDL_GetError());
    return std::nullopt;
  }
  return image;
}

std::optional<std::pair<int, int>> SvgNominalSize(std::string_view svg) {
  std::optional<std::pair<size_t, size_t>> at = RootTag(svg);
  if (!at) return std::nullopt;
  std::vector<Attribute> attributes = Attributes(svg.substr(at->first, at->second - at->first));
  std::optional<std::pair<float, float>> box = ViewBoxSize(attributes);
  std::optional<std::string> w = Find(attributes, "width"), h = Find(attributes, "height");
  std::optional<float> width = w ? PixelLength(*w) : std::nullopt, height = h ? PixelLength(*h) : std::nullopt;
  // A size that is present but unreadable ends the attempt, even with a viewBox; only a missing
  // one is filled in from it. So a width of 48 with no height and a viewBox of "0 0 24 24" gives
  // 48 by 24.
  if ((w && !width) || (h && !height)) return std::nullopt;
  if (!width && box) width = box->first;
  if (!height && box) height = box->second;
  if (!width || !height || *width <= 0 || *height <= 0) return std::nullopt;
  // Rounded up so that a fractional size is not cut off: 23.2 becomes 24.
  return std::pair{static_cast<int>(std::ceil(*width)), static_cast<int>(std::ceil(*height))};
}

std::optional<Image> RasterizeSvg(std::string_view svg, int width, int height, const std::string& name) {
  std::optional<std::pair<size_t, size_t>> at = RootTag(svg);
  std::optional<std::pair<int, int>> nominal = SvgNominalSize(svg);
  if (!at || !nominal) {
    Log::Error("render: cannot read the size of SVG \"" + name + "\"");
    return std::nullopt;
  }
  // The root element is given the wanted size and told to stretch its viewBox over it.
  std::vector<Attribute> attributes = Attributes(svg.substr(at->first, at->second - at->first));
  std::string tag = "<svg width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
                    "\" preserveAspectRatio=\"none\"";
  // Without a viewBox the new size would only change the canvas and not scale the drawing. The
  // nominal size stands in for it, so a 24 by 24 picture asked for at 96 by 96 is drawn four times
  // as large.
  if (!ViewBoxSize(attributes))
    tag += " viewBox=\"0 0 " + std::to_string(nominal->first) + " " + std::to_string(nominal->second) + "\"";
  // The three attributes already written above are left out, since XML does not allow one twice in
  // a tag.
  for (const Attribute& a : attributes)
    if (a.name != "width" && a.name != "height" && a.name != "preserveAspectRatio")
      tag.append(" ").append(a.name).append("=").append(1, a.quote).append(a.value).append(1, a.quote);
  // The tag's end is one past '>', so two back is the character before it; a self-closed root
  // stays self-closed.
  tag += svg[at->second - 2] == '/' ? "/>" : ">";
  std::string text;
  text.reserve(svg.size() + tag.size());
  text.append(svg.substr(0, at->first)).append(tag).append(svg.substr(at->second));
  // The reader uses the bytes of text in place, so text must live until the load returns. The 1
  // has SDL_image close the reader, even on failure.
  SurfacePtr surface(IMG_LoadTyped_RW(SDL_RWFromConstMem(text.data(), static_cast<int>(text.size())), 1, "SVG"));
  Image image = surface ? FromSurface(surface.get()) : Image();
  if (image.empty()) {
    Log::Error("render: cannot rasterise SVG \"" + name + "\": " + IMG_GetError());
    return std::nullopt;
  }
  return image;
}

Image Mirrored(const Image& image, bool mirrorX, bool mirrorY) {
  if (!mirrorX && !mirrorY) return image;
  Image out(image.width, image.height);
  // Pixels are pushed to their mirrored place: in a picture 4 wide, column 0 goes to column 3.
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      out.Set(mirrorX ? image.width - 1 - x : x, mirrorY ? image.height - 1 - y : y, image.At(x, y));
  return out;
}

bool SavePng(const Image& image, const std::string& path, bool keepAlpha) {
  if (image.empty()) {
    Log::Error("render: cannot save an empty image to \"" + path + "\"");
    return false;
  }
  // This surface borrows the image's pixels, and SDL neither copies nor frees them. The const_cast
  // is only to suit SDL's signature, as the pixels are just read.
  SurfacePtr rgba(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                     image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32));
  // Converting to RGB24 drops the alpha channel. If the first surface failed, this one stays null
  // too, so the single test of out below covers both cases.
  SurfacePtr rgb = keepAlpha || !rgba ? nullptr : SurfacePtr(SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_RGB24, 0));
  SDL_Surface* out = keepAlpha ? rgba.get() : rgb.get();
  if (!out || IMG_SavePNG(out, path.c_str()) != 0) {
    Log::Error("render: cannot save \"" + path + "\": " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace eng
