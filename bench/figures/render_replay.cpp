// render_replay LOG [--frames N] [--check]
// A plain SDL2 program that replays the render calls render_shim recorded from one game frame,
// on the same headless software renderer: the state the frame starts from is set up once, then
// the frame's calls are issued N times (default 1). --check compares the first replayed frame
// with the frame the game presented and fails unless they are byte-identical.
#include <SDL.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "render_log.h"

namespace {

using renderlog::Op;

// One parsed log record of whatever kind. The fields are shared, so op decides which of them mean
// something: c[3] is the alpha of TexAlpha, while TexColor fills c[0] to c[2]. Rectangles count
// only when their has flag is set, because null and an empty rectangle are different arguments to
// SDL.
struct Call {
  Op op{};
  uint32_t id = 0;
  Uint32 format = 0;
  int access = 0, w = 0, h = 0, rowBytes = 0;
  Uint8 c[4] = {};
  int mode = 0;   // blend mode, scale mode or flip of a single-state call
  int blend = 0;  // a TextureDef's modulation
  int scale = 0;
  bool hasSrc = false, hasDst = false, hasCenter = false;
  SDL_Rect src{}, dst{};
  SDL_FRect dstF{};
  SDL_Point center{};
  SDL_FPoint centerF{};
  double angle = 0;
  std::vector<uint8_t> pixels;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

// Reader::Maybe leaves the slot untouched when the flag byte is 0, so the slot keeps its default
// and the returned bool tells the two cases apart.
template <typename T>
bool GetMaybe(renderlog::Reader& in, T& slot) {
  return in.Maybe(slot) != nullptr;
}

// Records carry no length, so the fields must be read in the order and with the types render_shim
// writes them; one field too many or too few misaligns the rest of the log. Running out of data
// does not stop the parse: Get returns zeros and clears ok(), which main tests after the last
// record.
Call Parse(renderlog::Reader& in) {
  Call c;
  c.op = in.Get<Op>();
  switch (c.op) {
    case Op::Screen:
      c.w = in.Get<int>();
      c.h = in.Get<int>();
      c.format = in.Get<Uint32>();
      c.pixels = in.Blob();
      break;
    case Op::State:
      for (Uint8& v : c.c) v = in.Get<Uint8>();
      c.mode = in.Get<SDL_BlendMode>();
      c.id = in.Get<uint32_t>();
      // The clip of the starting state travels in dst; no rectangle means clipping was off.
      c.hasDst = GetMaybe(in, c.dst);
      break;
    case Op::TextureDef:
      c.id = in.Get<uint32_t>();
      c.format = in.Get<Uint32>();
      c.access = in.Get<int>();
      c.w = in.Get<int>();
      c.h = in.Get<int>();
      c.blend = in.Get<SDL_BlendMode>();
      c.scale = in.Get<SDL_ScaleMode>();
      // PutModulation writes alpha ahead of red, green and blue, so c[3] is filled first.
      c.c[3] = in.Get<Uint8>();
      for (int i = 0; i < 3; ++i) c.c[i] = in.Get<Uint8>();
      c.pixels = in.Blob();
      break;
    case Op::Create:
      c.id = in.Get<uint32_t>();
      c.format = in.Get<Uint32>();
      c.access = in.Get<int>();
      c.w = in.Get<int>();
      c.h = in.Get<int>();
      break;
    case Op::Update:
      c.id = in.Get<uint32_t>();
      c.hasDst = GetMaybe(in, c.dst);
      c.rowBytes = in.Get<int>();
      c.pixels = in.Blob();
      break;
    case Op::Destroy:
    case Op::Target: c.id = in.Get<uint32_t>(); break;
    case Op::DrawColor:
      for (Uint8& v : c.c) v = in.Get<Uint8>();
      break;
    case Op::DrawBlend: c.mode = in.Get<SDL_BlendMode>(); break;
    case Op::Clear: break;
    case Op::Clip:
    case Op::Viewport: c.hasDst = GetMaybe(in, c.dst); break;
    case Op::TexBlend:
      c.id = in.Get<uint32_t>();
      c.mode = in.Get<SDL_BlendMode>();
      break;
    case Op::TexAlpha:
      c.id = in.Get<uint32_t>();
      c.c[3] = in.Get<Uint8>();
      break;
    case Op::TexColor:
      c.id = in.Get<uint32_t>();
      for (int i = 0; i < 3; ++i) c.c[i] = in.Get<Uint8>();
      break;
    case Op::TexScale:
      c.id = in.Get<uint32_t>();
      c.mode = in.Get<SDL_ScaleMode>();
      break;
    case Op::Copy:
    case Op::CopyEx:
      c.id = in.Get<uint32_t>();
      c.hasSrc = GetMaybe(in, c.src);
      c.hasDst = GetMaybe(in, c.dst);
      if (c.op == Op::CopyEx) {
        c.angle = in.Get<double>();
        c.hasCenter = GetMaybe(in, c.center);
        c.mode = in.Get<SDL_RendererFlip>();
      }
      break;
    case Op::CopyF:
    case Op::CopyExF:
      c.id = in.Get<uint32_t>();
      c.hasSrc = GetMaybe(in, c.src);
      c.hasDst = GetMaybe(in, c.dstF);
      if (c.op == Op::CopyExF) {
        c.angle = in.Get<double>();
        c.hasCenter = GetMaybe(in, c.centerF);
        c.mode = in.Get<SDL_RendererFlip>();
      }
      break;
    case Op::Geometry: {
      c.id = in.Get<uint32_t>();
      // The shim logs the count as the game passed it but writes no vertex bytes for a negative
      // one, so clamping to 0 keeps the reader in step.
      c.vertices.resize(static_cast<size_t>(std::max(in.Get<int>(), 0)));
      for (SDL_Vertex& v : c.vertices) v = in.Get<SDL_Vertex>();
      c.indices.resize(static_cast<size_t>(std::max(in.Get<int>(), 0)));
      for (int& i : c.indices) i = in.Get<int>();
      break;
    }
    case Op::FillRect: c.hasDst = GetMaybe(in, c.dst); break;
    case Op::FillRectF: c.hasDst = GetMaybe(in, c.dstF); break;
    case Op::Present: c.pixels = in.Blob(); break;
    // Without a known op there is no way to tell where the next record starts, so parsing cannot
    // go on. A log that ends inside an op reads as 0 and lands here too.
    default:
      std::fprintf(stderr, "render_replay: unknown call %u in the log\n", static_cast<unsigned>(c.op));
      std::exit(2);
  }
  return c;
}

class Replay {
 public:
  // Builds the starting state in three passes, since the log's order does not suit creation:
  // textures need the renderer made from Screen, and State may name one of the textures as its
  // target. Returns false when there is no Screen record or when SDL cannot create an object.
  bool Start(const std::vector<Call>& setup) {
    for (const Call& c : setup) {
      if (c.op == Op::Screen) {
        m_screen = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, SDL_BITSPERPIXEL(c.format), c.format);
        if (!m_screen || !(m_renderer = SDL_CreateSoftwareRenderer(m_screen))) return false;
        // The software renderer draws straight into this surface, so filling its memory restores
        // what the screen showed before the frame.
        CopyRows(c.pixels, static_cast<uint8_t*>(m_screen->pixels), m_screen->pitch, c.w * SDL_BYTESPERPIXEL(c.format), c.h);
      }
    }
    if (!m_renderer) return false;
    for (const Call& c : setup) {
      if (c.op != Op::TextureDef) continue;
      SDL_Texture* t = Texture(c.id) = SDL_CreateTexture(m_renderer, c.format, c.access, c.w, c.h);
      if (!t) return false;
      // The logged rows are packed without padding, so the pitch is just width times pixel size:
      // 64 pixels of 4 bytes give 256.
      SDL_UpdateTexture(t, nullptr, c.pixels.data(), c.w * SDL_BYTESPERPIXEL(c.format));
      SDL_SetTextureBlendMode(t, static_cast<SDL_BlendMode>(c.blend));
      SDL_SetTextureScaleMode(t, static_cast<SDL_ScaleMode>(c.scale));
      SDL_SetTextureAlphaMod(t, c.c[3]);
      SDL_SetTextureColorMod(t, c.c[0], c.c[1], c.c[2]);
    }
    for (const Call& c : setup) {
      if (c.op != Op::State) continue;
      SDL_SetRenderDrawColor(m_renderer, c.c[0], c.c[1], c.c[2], c.c[3]);
      SDL_SetRenderDrawBlendMode(m_renderer, static_cast<SDL_BlendMode>(c.mode));
      // The target comes before the clip because SDL applies a clip rectangle to the target that
      // is current when it is set.
      SDL_SetRenderTarget(m_renderer, Texture(c.id));
      SDL_RenderSetClipRect(m_renderer, c.hasDst ? &c.dst : nullptr);
    }
    return true;
  }

  // Issues one call; the first present is checked against the game's frame when asked.
  void Run(const Call& c) {
    // Textures are looked up by log id at the moment of the call, so a Create must run before the
    // calls that use its id. Id 0 gives null, which SDL takes as the screen for Target and as
    // untextured for Geometry.
    SDL_Renderer* r = m_renderer;
    switch (c.op) {
      case Op::Create: Texture(c.id) = SDL_CreateTexture(r, c.format, c.access, c.w, c.h); break;
      case Op::Update: SDL_UpdateTexture(Texture(c.id), c.hasDst ? &c.dst : nullptr, c.pixels.data(), c.rowBytes); break;
      case Op::Destroy:
        SDL_DestroyTexture(Texture(c.id));
        Texture(c.id) = nullptr;
        break;
      case Op::DrawColor: SDL_SetRenderDrawColor(r, c.c[0], c.c[1], c.c[2], c.c[3]); break;
      case Op::DrawBlend: SDL_SetRenderDrawBlendMode(r, static_cast<SDL_BlendMode>(c.mode)); break;
      case Op::Clear: SDL_RenderClear(r); break;
      case Op::Target: SDL_SetRenderTarget(r, Texture(c.id)); break;
      case Op::Clip: SDL_RenderSetClipRect(r, c.hasDst ? &c.dst : nullptr); break;
      case Op::Viewport: SDL_RenderSetViewport(r, c.hasDst ? &c.dst : nullptr); break;
      case Op::TexBlend: SDL_SetTextureBlendMode(Texture(c.id), static_cast<SDL_BlendMode>(c.mode)); break;
      case Op::TexAlpha: SDL_SetTextureAlphaMod(Texture(c.id), c.c[3]); break;
      case Op::TexColor: SDL_SetTextureColorMod(Texture(c.id), c.c[0], c.c[1], c.c[2]); break;
      case Op::TexScale: SDL_SetTextureScaleMode(Texture(c.id), static_cast<SDL_ScaleMode>(c.mode)); break;
      case Op::Copy: SDL_RenderCopy(r, Texture(c.id), c.hasSrc ? &c.src : nullptr, c.hasDst ? &c.dst : nullptr); break;
      case Op::CopyF: SDL_RenderCopyF(r, Texture(c.id), c.hasSrc ? &c.src : nullptr, c.hasDst ? &c.dstF : nullptr); break;
      case Op::CopyEx:
        SDL_RenderCopyEx(r, Texture(c.id), c.hasSrc ? &c.src : nullptr, c.hasDst ? &c.dst : nullptr, c.angle,
                         c.hasCenter ? &c.center : nullptr, static_cast<SDL_RendererFlip>(c.mode));
        break;
      case Op::CopyExF:
        SDL_RenderCopyExF(r, Texture(c.id), c.hasSrc ? &c.src : nullptr, c.hasDst ? &c.dstF : nullptr, c.angle,
                          c.hasCenter ? &c.centerF : nullptr, static_cast<SDL_RendererFlip>(c.mode));
        break;
      case Op::Geometry:
        // An empty index list is passed as null, which makes SDL draw the vertices in sequence, as
        // it did for a game call without indices.
        SDL_RenderGeometry(r, Texture(c.id), c.vertices.data(), static_cast<int>(c.vertices.size()),
                           c.indices.empty() ? nullptr : c.indices.data(), static_cast<int>(c.indices.size()));
        break;
      case Op::FillRect: SDL_RenderFillRect(r, c.hasDst ? &c.dst : nullptr); break;
      case Op::FillRectF: SDL_RenderFillRectF(r, c.hasDst ? &c.dstF : nullptr); break;
      case Op::Present:
        // The comparison runs before SDL_RenderPresent because the shim also read the game's
        // pixels before presenting. Clearing the flag limits it to one frame; later repeats start
        // from whatever state the previous one left, not from the recorded state.
        if (m_checkNext) Check(c.pixels);
        m_checkNext = false;
        SDL_RenderPresent(r);
        break;
      // Screen, State and TextureDef end up here and do nothing, as Start has already applied
      // them.
      default: break;
    }
  }

  // Has to be called before the first Run of a frame's Present, or that present goes by unchecked.
  void CheckFirstFrame() { m_checkNext = true; }
  bool identical() const { return m_identical; }

 private:
  // Copies packed rows into memory whose rows may be padded. With 540 pixels of 4 bytes, row 2 is
  // read at offset 4320 and written at 2 * pitch.
  static void CopyRows(const std::vector<uint8_t>& from, uint8_t* to, int pitch, int rowBytes, int rows) {
    // A pixel block that is too short is ignored as a whole, which keeps the memcpy below from
    // reading past its end.
    if (from.size() < static_cast<size_t>(rowBytes) * rows) return;
    for (int y = 0; y < rows; ++y) std::memcpy(to + static_cast<size_t>(y) * pitch, from.data() + static_cast<size_t>(y) * rowBytes, rowBytes);
  }

  // Grows the table on demand, so id 5 on an empty table makes six null slots. The returned
  // reference points into the vector and may dangle after a call with a larger id, so use it at
  // once.
  SDL_Texture*& Texture(uint32_t id) {
    if (id >= m_textures.size()) m_textures.resize(id + 1, nullptr);
    return m_textures[id];
  }

  void Check(const std::vector<uint8_t>& expected) {
    Uint32 format = m_screen->format->format;
    std::vector<uint8_t> got(static_cast<size_t>(m_screen->w) * m_screen->h * SDL_BYTESPERPIXEL(format));
    SDL_Texture* target = SDL_GetRenderTarget(m_renderer);
    // SDL_RenderReadPixels reads the current target, so the screen has to be selected first; the
    // frame's own target is put back afterwards.
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_RenderReadPixels(m_renderer, nullptr, format, got.data(), m_screen->w * SDL_BYTESPERPIXEL(format));
    SDL_SetRenderTarget(m_renderer, target);
    size_t differing = 0;
    // Bytes beyond the end of a shorter expected frame count as different. A longer expected frame
    // shows up in the size comparison below instead.
    for (size_t i = 0; i < got.size(); ++i) differing += i >= expected.size() || got[i] != expected[i];
    m_identical = differing == 0 && got.size() == expected.size();
    if (!m_identical) std::fprintf(stderr, "render_replay: %zu of %zu bytes differ from the game's frame\n", differing, got.size());
  }

  // The renderer draws into this surface, so the surface has to outlive it.
  SDL_Surface* m_screen = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  // Indexed by log id. The shim numbers textures from 1, which leaves slot 0 null.
  std::vector<SDL_Texture*> m_textures;
  bool m_checkNext = false;
  // Starts false, so a run in which no present was checked counts as a mismatch.
  bool m_identical = false;
};

}  // namespace

// The exit status is 2 for bad usage or an unusable log, 1 when the setup fails or a checked frame
// differs, and 0 otherwise.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: render_replay LOG [--frames N] [--check]\n");
    return 2;
  }
  int frames = 1;
  bool check = false;
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
    else if (arg == "--check") check = true;
  }
  renderlog::Reader in(argv[1]);
  if (!in.ok()) {
    std::fprintf(stderr, "render_replay: %s is not a render log\n", argv[1]);
    return 2;
  }
  // TextureDef records lie among the frame's calls, at the point where the game first used the
  // texture. Splitting them off moves that work ahead of the replayed frames, and the calls keep
  // their order.
  std::vector<Call> setup, frame;
  while (!in.AtEnd()) {
    Call c = Parse(in);
    bool isSetup = c.op == Op::Screen || c.op == Op::State || c.op == Op::TextureDef;
    (isSetup ? setup : frame).push_back(std::move(c));
  }
  // The shim closes the log right after the Present record, so a log ending in anything else
  // stopped early.
  if (!in.ok() || frame.empty() || frame.back().op != Op::Present) {
    std::fprintf(stderr, "render_replay: %s is cut short\n", argv[1]);
    return 2;
  }
  Replay replay;
  if (!replay.Start(setup)) {
    std::fprintf(stderr, "render_replay: cannot set up the frame: %s\n", SDL_GetError());
    return 1;
  }
  if (check) replay.CheckFirstFrame();
  for (int f = 0; f < frames; ++f)
    for (const Call& c : frame) replay.Run(c);
  // The closing Present is left out of the count. A frame of Viewport, Clear, three Copy calls and
  // Present holds 6 records and is reported as 5 calls.
  size_t calls = frame.size() - 1;
  if (!check) {
    std::printf("replayed %zu calls x %d frames\n", calls, frames);
    return 0;
  }
  std::printf("replayed %zu calls x %d frames: %s\n", calls, frames, replay.identical() ? "byte-identical to the game's frame" : "DIFFERENT from the game's frame");
  return replay.identical() ? 0 : 1;
}
