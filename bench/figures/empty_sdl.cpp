// empty_sdl [--headless] [--frames N | --seconds S]
// The floor the game's figures are measured against: an SDL2 program that only clears and
// presents, on the renderer setup the game uses. Headless: the software renderer on a 540x960
// RGBA32 surface, as fast as it goes. Otherwise: a 540x960 window with the software renderer,
// paced to 60 frames a second like the game, logging its first present the way the game does.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kWidth = 540, kHeight = 960, kFrameRate = 60;

double WallClock() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  long frames = -1;
  double seconds = -1;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--headless") headless = true;
    else if (arg == "--frames" && i + 1 < argc) frames = std::atol(argv[++i]);
    else if (arg == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
  }
  if (frames < 0 && seconds < 0) frames = 1;

  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  if (headless) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_EVENTS) != 0) return 1;
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  } else {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE) : nullptr;
  }
  if (!renderer) {
    std::fprintf(stderr, "empty_sdl: %s\n", SDL_GetError());
    return 1;
  }
  const uint64_t frequency = SDL_GetPerformanceFrequency(), start = SDL_GetPerformanceCounter();
  bool quit = false;
  for (long f = 0; !quit; ++f) {
    uint64_t frameStart = SDL_GetPerformanceCounter();
    for (SDL_Event e; window && SDL_PollEvent(&e);) quit |= e.type == SDL_QUIT;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (f == 0) std::printf("empty_sdl: first frame presented at %.3f\n", WallClock());
    double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(frequency);
    if ((frames >= 0 && f + 1 >= frames) || (seconds >= 0 && elapsed >= seconds)) break;
    if (!headless) {
      double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / static_cast<double>(frequency);
      if (spent < 1.0 / kFrameRate) SDL_Delay(static_cast<Uint32>((1.0 / kFrameRate - spent) * 1000));
    }
  }
  std::fflush(stdout);
  SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
