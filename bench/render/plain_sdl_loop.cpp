// plain_sdl_loop [--frames N] [--empty]
// The baseline for the engine's drawing overhead: a bare SDL2 loop on the same headless software
// renderer issuing the draw calls the sandbox scene needs (300 rotated sprites of the same three
// pictures, 6 of them with an outline copy under them, 10 thick lines as triangle strips, a
// 120-particle burst), with no scene, no components and no sorting.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// One picture worked out before the frame loop starts. The rect is its unrotated box in pixels,
// the angle is in degrees, and the texture is shared by many entries and belongs to the renderer.
struct Placed {
  SDL_Texture* texture;
  SDL_FRect rect;
  double angle;
  bool outline;
};

// Returns null when the picture cannot be read. The surface can go at once because the texture
// holds its own copy of the pixels.
SDL_Texture* Load(SDL_Renderer* r, const char* file) {
  SDL_Surface* s = IMG_Load((std::string(GRAPPLE_ASSET_DIR "/Sprites/Demo/") + file).c_str());
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  return t;
}

// Turns the line's direction a quarter turn and scales it to half of w, which gives the offset
// from each end to its two corners. From (0, 0) to (10, 0) with w 4 the offset is (0, 2), so the
// corners are (0, 2), (0, -2), (10, 2) and (10, -2). The two ends must differ, since the length is
// a divisor.
void ThickLine(SDL_Renderer* r, float x0, float y0, float x1, float y1, float w, SDL_Color c) {
  float dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
  float nx = -dy / len * w / 2, ny = dx / len * w / 2;
  SDL_Vertex v[4] = {{{x0 + nx, y0 + ny}, c, {0, 0}}, {{x0 - nx, y0 - ny}, c, {0, 0}},
                     {{x1 + nx, y1 + ny}, c, {0, 0}}, {{x1 - nx, y1 - ny}, c, {0, 0}}};
  // The two triangles share the edge from corner 1 to corner 2.
  const int idx[6] = {0, 1, 2, 1, 3, 2};
  SDL_RenderGeometry(r, nullptr, v, 4, idx, 6);
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 20;
  bool empty = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
    else if (arg == "--empty") empty = true;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  if (!r) return 1;
  SDL_Texture* art[3] = {Load(r, "Ring.svg"), Load(r, "Peg.svg"), Load(r, "Spikes.svg")};
  SDL_Texture* spark = Load(r, "Spark.svg");
  // The fixed seed makes each run draw the same load. The sprites take their numbers first, so
  // another call to uniform among them would also change the particles.
  std::mt19937 rng(12345);
  auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };

  std::vector<Placed> sprites;
  for (int i = 0; i < (empty ? 0 : 300); ++i) {
    float size = uniform(0.35f, 0.8f) * 96;
    // Half the size is taken off so that the random point is the sprite's centre.
    sprites.push_back({art[i % 3], {uniform(20, 520) - size / 2, uniform(40, 920) - size / 2, size, size},
                       uniform(-30, 30), i % 50 == 0});
  }
  struct Particle { float x, y, vx, vy; };
  std::vector<Particle> particles;
  for (int i = 0; i < (empty ? 0 : 120); ++i) {
    float a = uniform(0, 6.283f), s = uniform(1.5f, 4) * 96;
    // Speeds are in pixels per second, from 144 to 384, in a random direction.
    particles.push_back({270, 336, std::cos(a) * s, std::sin(a) * s});
  }

  for (int f = 0; f < frames; ++f) {
    SDL_SetRenderDrawColor(r, 0xBD, 0xE0, 0xFE, 255);
    SDL_RenderClear(r);
    for (const Placed& p : sprites) {
      if (p.outline) {
        SDL_SetTextureColorMod(p.texture, 255, 255, 255);
        // Three pixels more on each side keep the centre where it was, so the same angle lines
        // both copies up. The grown copy is drawn first and the sprite then covers all but its
        // rim.
        SDL_FRect grown{p.rect.x - 3, p.rect.y - 3, p.rect.w + 6, p.rect.h + 6};
        SDL_RenderCopyExF(r, p.texture, nullptr, &grown, p.angle, nullptr, SDL_FLIP_NONE);
      }
      SDL_RenderCopyExF(r, p.texture, nullptr, &p.rect, p.angle, nullptr, SDL_FLIP_NONE);
    }
    for (int i = 0; i < (empty ? 0 : 10); ++i) {
      float y = 960 - (96 * (5 - 4 + static_cast<float>(i) * 0.85f) + 480 - 96 * 5);
      ThickLine(r, 40, y, 500, y - 29, 6 + 2 * static_cast<float>(i), {255, 183, 3, 255});
    }
    for (Particle& p : particles) {
      // Positions carry over between frames, so the last picture depends on the frame count. The
      // slowest particle moves 144 / 60 = 2.4 pixels a frame.
      p.x += p.vx / 60;
      p.y += p.vy / 60;
      SDL_FRect dst{p.x - 10, p.y - 10, 20, 20};
      SDL_SetTextureAlphaMod(spark, 200);
      SDL_RenderCopyF(r, spark, nullptr, &dst);
    }
    SDL_RenderPresent(r);
  }
  // This also frees the textures made with the renderer. The surface goes after it, being what the
  // renderer draws into.
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
  return 0;
}
