/* Renders SVGs the way the game does (SDL2_image: IMG_Load for the nominal size, then
 * IMG_LoadSizedSVG_RW at a scale) and writes PNGs, checking each picture on the way:
 *   render_svg [-s SCALE] [-m MARGIN] [-t NAME]... [-b 1] OUT_DIR FILE.svg...
 * -m: nominal px at every edge that must stay transparent (alpha <= 8), skipped for files named
 * with -t (tileable strips). -b 1 also prints "BBOX name x0 y0 x1 y1": the box of every pixel
 * with any alpha, in nominal px (make_level_art.py fits its frames with it). Exit status 1 when
 * any file fails to load, is empty or breaks its margin. Build: gcc $(sdl2-config --cflags) render_svg.c -o render_svg -lSDL2 -lSDL2_image */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const char *base_name(const char *path) {
  const char *s = strrchr(path, '/');
  return s ? s + 1 : path;
}

int main(int argc, char **argv) {
  float scale = 2;
  int margin = 8, ntile = 0, i = 1, bad = 0, bbox = 0;
  const char *tiles[256];
  for (; i < argc && argv[i][0] == '-'; i += 2) {
    if (i + 1 >= argc) break;
    if (!strcmp(argv[i], "-s")) scale = (float)atof(argv[i + 1]);
    else if (!strcmp(argv[i], "-m")) margin = atoi(argv[i + 1]);
    else if (!strcmp(argv[i], "-t") && ntile < 256) tiles[ntile++] = argv[i + 1];
    else if (!strcmp(argv[i], "-b")) bbox = atoi(argv[i + 1]);
  }
  if (i >= argc) {
    fprintf(stderr, "usage: render_svg [-s SCALE] [-m MARGIN] [-t NAME]... OUT_DIR FILE.svg...\n");
    return 2;
  }
  const char *out_dir = argv[i++];
  SDL_Init(0);
  IMG_Init(IMG_INIT_PNG);
  for (; i < argc; ++i) {
    const char *path = argv[i];
    char name[512], out[1024];
    snprintf(name, sizeof name, "%s", base_name(path));
    char *dot = strrchr(name, '.');
    if (dot) *dot = 0;
    SDL_Surface *nominal = IMG_Load(path);
    if (!nominal) {
      printf("FAIL %s: %s\n", name, IMG_GetError());
      bad = 1;
      continue;
    }
    int w = (int)(nominal->w * scale + 0.5f), h = (int)(nominal->h * scale + 0.5f);
    SDL_RWops *rw = SDL_RWFromFile(path, "rb");
    SDL_Surface *sized = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : NULL;
    if (rw) SDL_RWclose(rw);
    SDL_Surface *rgba = sized ? SDL_ConvertSurfaceFormat(sized, SDL_PIXELFORMAT_RGBA32, 0) : NULL;
    if (!rgba) {
      printf("FAIL %s: cannot rasterise at %gx: %s\n", name, scale, SDL_GetError());
      bad = 1;
      continue;
    }
    int tile = 0;
    for (int t = 0; t < ntile; ++t) tile |= !strcmp(tiles[t], name);
    int m = (int)(margin * scale), opaque = 0, edge = 0;
    int bx0 = rgba->w, by0 = rgba->h, bx1 = -1, by1 = -1;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
      for (int x = 0; x < rgba->w; ++x) {
        Uint8 a = ((Uint8 *)rgba->pixels)[y * rgba->pitch + x * 4 + 3];
        if (a) {
          if (x < bx0) bx0 = x;
          if (y < by0) by0 = y;
          if (x > bx1) bx1 = x;
          if (y > by1) by1 = y;
        }
        if (a > 8) {
          ++opaque;
          if (x < m || y < m || x >= rgba->w - m || y >= rgba->h - m) ++edge;
        }
      }
    SDL_UnlockSurface(rgba);
    if (bbox && bx1 >= 0)
      printf("BBOX %s %g %g %g %g\n", name, bx0 / scale, by0 / scale, (bx1 + 1) / scale, (by1 + 1) / scale);
    const char *verdict = "ok";
    if (!opaque) verdict = "FAIL empty", bad = 1;
    else if (edge && !tile) verdict = "FAIL margin", bad = 1;
    printf("%-4s %-26s %4dx%-4d nominal, %5.1f%% drawn%s", verdict, name, nominal->w, nominal->h,
           100.0 * opaque / (rgba->w * rgba->h), tile ? ", tileable" : "");
    if (edge && !tile) printf(", %d px inside the %d px margin", edge, margin);
    printf("\n");
    snprintf(out, sizeof out, "%s/%s.png", out_dir, name);
    IMG_SavePNG(rgba, out);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(sized);
    SDL_FreeSurface(nominal);
  }
  IMG_Quit();
  SDL_Quit();
  return bad;
}
