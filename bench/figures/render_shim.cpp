// LD_PRELOAD module: records the SDL render calls of one presented frame of a headless run, so
// render_replay can issue exactly those calls from a plain SDL2 program.
//   GRAPPLE_RENDER_LOG=FILE  where to write the log (see render_log.h)
//   GRAPPLE_RENDER_FRAME=K   which frame: the calls after the (K-1)-th SDL_RenderPresent up to the K-th
// Every wrapper passes the call on to SDL unchanged; outside frame K it records nothing. A texture
// made before frame K is written, with its pixels and modulation, the first time the frame uses it.
#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "render_log.h"

namespace {

using renderlog::Op;

// SDL's own entry point behind the one we replace.
#define REAL(name) \
  ([] { static auto fn = reinterpret_cast<decltype(&name)>(dlsym(RTLD_NEXT, #name)); return fn; }())

// What SDL_LockTexture handed out, kept until the unlock because the game writes the pixels in
// between. The rectangle is a copy, as the caller's may be gone by then.
struct Lock {
  SDL_Rect rect;
  void* pixels;
  int pitch;
};

// The state shared by the wrappers. The frame number is fixed at construction, presents moves
// forward until it selects the frame, begun marks that the starting state is written, and done
// ends the recording for good.
struct Recorder {
  int frame = 0;  // 0: not recording at all
  int presents = 0;
  bool begun = false;
  bool done = false;
  // Owns the log file; resetting it closes the file.
  std::unique_ptr<renderlog::Writer> out;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* screen = nullptr;
  // Holds the textures the recorded frame has met so far. The key is an address SDL may hand out
  // again, so an entry must go when its texture is destroyed.
  std::unordered_map<SDL_Texture*, uint32_t> ids;
  std::unordered_map<SDL_Texture*, Lock> locks;
  // Ids count up and are not reused. They start at 1 because 0 stands for a null texture.
  uint32_t nextId = 1;

  Recorder() {
    const char* path = std::getenv("GRAPPLE_RENDER_LOG");
    const char* k = std::getenv("GRAPPLE_RENDER_FRAME");
    // Both variables are needed. Text that is not a number becomes 0 in atoi and leaves recording
    // off, just like a frame below 1.
    if (!path || !k || std::atoi(k) < 1) return;
    frame = std::atoi(k);
    out = std::make_unique<renderlog::Writer>(path);
    if (!out->ok()) {
      std::fprintf(stderr, "render_shim: cannot write %s\n", path);
      frame = 0;
    }
  }
};

// Built on first use, so the environment is read at the first wrapper call that needs it, whatever
// the order in which static objects are initialised.
Recorder& Rec() {
  static Recorder rec;
  return rec;
}

// Reads a target's pixels as packed rows; a null target means the screen. It works by switching
// the render target, so the game's target and clip are saved and restored. The calls go through
// REAL, which keeps this work out of the log. If reading fails, a message is printed and the
// buffer still has its full size.
std::vector<uint8_t> ReadTarget(SDL_Renderer* r, SDL_Texture* target, Uint32 format, int w, int h) {
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * SDL_BYTESPERPIXEL(format));
  SDL_Texture* previous = REAL(SDL_GetRenderTarget)(r);
  SDL_Rect clip;
  REAL(SDL_RenderGetClipRect)(r, &clip);
  bool clipped = REAL(SDL_RenderIsClipEnabled)(r);
  REAL(SDL_SetRenderTarget)(r, target);
  if (REAL(SDL_RenderReadPixels)(r, nullptr, format, pixels.data(), w * SDL_BYTESPERPIXEL(format)) != 0)
    std::fprintf(stderr, "render_shim: cannot read pixels: %s\n", REAL(SDL_GetError)());
  REAL(SDL_SetRenderTarget)(r, previous);
  // The clip is restored after the target, because it applies to whichever target is current.
  REAL(SDL_RenderSetClipRect)(r, clipped ? &clip : nullptr);
  return pixels;
}

// A texture's pixels in its own format. Only render targets can be read back, so any other
// texture is first copied 1:1, unblended and unmodulated, into a target of the same format.
std::vector<uint8_t> TexturePixels(SDL_Renderer* r, SDL_Texture* t, Uint32 format, int access, int w, int h) {
  if (access == SDL_TEXTUREACCESS_TARGET) return ReadTarget(r, t, format, w, h);
  SDL_Texture* copy = REAL(SDL_CreateTexture)(r, format, SDL_TEXTUREACCESS_TARGET, w, h);
  SDL_BlendMode blend;
  Uint8 alpha, cr, cg, cb;
  SDL_GetTextureBlendMode(t, &blend);
  SDL_GetTextureAlphaMod(t, &alpha);
  SDL_GetTextureColorMod(t, &cr, &cg, &cb);
  // Neutral settings make the copy hold the stored values. With a red modulation of 128, a stored
  // 200 would arrive as about 100, and the replay would then modulate it a second time.
  REAL(SDL_SetTextureBlendMode)(t, SDL_BLENDMODE_NONE);
  REAL(SDL_SetTextureAlphaMod)(t, 255);
  REAL(SDL_SetTextureColorMod)(t, 255, 255, 255);
  SDL_Texture* previous = REAL(SDL_GetRenderTarget)(r);
  SDL_Rect clip;
  REAL(SDL_RenderGetClipRect)(r, &clip);
  bool clipped = REAL(SDL_RenderIsClipEnabled)(r);
  REAL(SDL_SetRenderTarget)(r, copy);
  REAL(SDL_RenderCopy)(r, t, nullptr, nullptr);
  REAL(SDL_SetRenderTarget)(r, previous);
  REAL(SDL_RenderSetClipRect)(r, clipped ? &clip : nullptr);
  // The original modulation must be back before returning: the game goes on drawing with it, and
  // Id calls PutModulation right after this.
  REAL(SDL_SetTextureBlendMode)(t, blend);
  REAL(SDL_SetTextureAlphaMod)(t, alpha);
  REAL(SDL_SetTextureColorMod)(t, cr, cg, cb);
  std::vector<uint8_t> pixels = ReadTarget(r, copy, format, w, h);
  REAL(SDL_DestroyTexture)(copy);
  return pixels;
}

// The order blend, scale, alpha, red, green, blue is what Parse expects in a TextureDef.
void PutModulation(renderlog::Writer& w, SDL_Texture* t) {
  SDL_BlendMode blend;
  SDL_ScaleMode scale;
  Uint8 alpha, r, g, b;
  SDL_GetTextureBlendMode(t, &blend);
  SDL_GetTextureScaleMode(t, &scale);
  SDL_GetTextureAlphaMod(t, &alpha);
  SDL_GetTextureColorMod(t, &r, &g, &b);
  w.Put(blend);
  w.Put(scale);
  w.Put(alpha);
  w.Put(r);
  w.Put(g);
  w.Put(b);
}

// The texture's id in the log; a texture the frame has not seen yet is written out first.
uint32_t Id(SDL_Texture* t) {
  // May write a whole TextureDef record, so callers must fetch the id before they begin their own
  // record, or the definition would land in the middle of it. It needs an open log and a known
  // renderer, so it is meant for use after Recording has returned true.
  Recorder& rec = Rec();
  if (!t) return 0;
  if (auto it = rec.ids.find(t); it != rec.ids.end()) return it->second;
  uint32_t id = rec.nextId++;
  rec.ids[t] = id;
  Uint32 format;
  int access, w, h;
  SDL_QueryTexture(t, &format, &access, &w, &h);
  // The first use comes before the call that might change the texture is passed to SDL, so these
  // are still the pixels it had when the frame started.
  std::vector<uint8_t> pixels = TexturePixels(rec.renderer, t, format, access, w, h);
  rec.out->Begin(Op::TextureDef);
  rec.out->Put(id);
  rec.out->Put(format);
  rec.out->Put(access);
  rec.out->Put(w);
  rec.out->Put(h);
  PutModulation(*rec.out, t);
  rec.out->Blob(pixels);
  return id;
}

void PutScreen(Op op) {
  Recorder& rec = Rec();
  rec.out->Begin(op);
  // A Screen record needs size and format to create the surface. A Present record holds pixels
  // alone, because the replay already knows the shape.
  if (op == Op::Screen) {
    rec.out->Put(rec.screen->w);
    rec.out->Put(rec.screen->h);
    rec.out->Put(rec.screen->format->format);
  }
  rec.out->Blob(ReadTarget(rec.renderer, nullptr, rec.screen->format->format, rec.screen->w, rec.screen->h));
}

// True while frame K is being drawn; the first call of the frame writes the state it starts from.
bool Recording(SDL_Renderer* r) {
  Recorder& rec = Rec();
  // Remembers the renderer for texture calls, which have no renderer argument and pass null here.
  if (r) rec.renderer = r;
  // For frame 3 this lets calls through while presents is 2, that is, after the second present and
  // up to the third.
  if (!rec.frame || rec.done || rec.presents != rec.frame - 1) return false;
  if (!rec.screen || !rec.renderer) {
    std::fprintf(stderr, "render_shim: no software renderer on a surface: only headless runs can be recorded\n");
    // Giving up for good also keeps the message from being repeated on later calls.
    rec.done = true;
    return false;
  }
  // This runs before a drawing or state call is passed on to SDL, so the values read here are
  // those from before the frame's first change.
  if (!rec.begun) {
    rec.begun = true;
    PutScreen(Op::Screen);
    SDL_Renderer* rr = rec.renderer;
    Uint8 c[4];
    SDL_BlendMode blend;
    SDL_Rect clip;
    SDL_GetRenderDrawColor(rr, &c[0], &c[1], &c[2], &c[3]);
    SDL_GetRenderDrawBlendMode(rr, &blend);
    REAL(SDL_RenderGetClipRect)(rr, &clip);
    bool clipped = REAL(SDL_RenderIsClipEnabled)(rr);
    // The target's id is fetched ahead of the State record because it may write a TextureDef of
    // its own.
    uint32_t target = Id(REAL(SDL_GetRenderTarget)(rr));
    rec.out->Begin(Op::State);
    rec.out->Bytes(c, 4);
    rec.out->Put(blend);
    rec.out->Put(target);
    rec.out->Maybe(clipped ? &clip : nullptr);
    // The viewport is set when the window's shape changes, usually before the frame.
    SDL_Rect viewport;
    REAL(SDL_RenderGetViewport)(rr, &viewport);
    // The replay does not treat Viewport as setup, so this becomes the first call of each replayed
    // frame.
    rec.out->Begin(Op::Viewport);
    rec.out->Maybe(&viewport);
  }
  return true;
}

// For calls that take a texture but no renderer; a null texture is not recorded and does not start
// the frame.
bool RecordingTexture(SDL_Texture* t) { return t && Recording(nullptr); }

// Drops the padding between rows, so the logged row size also serves as the pitch in the replay. A
// 10-pixel-wide area of 4-byte pixels with a pitch of 256 is stored as rows of 40 bytes.
void PutRows(uint32_t id, const SDL_Rect* rect, const void* pixels, int pitch, int rowBytes, int rows) {
  Recorder& rec = Rec();
  std::vector<uint8_t> tight(static_cast<size_t>(rowBytes) * rows);
  for (int y = 0; y < rows; ++y)
    std::memcpy(tight.data() + static_cast<size_t>(y) * rowBytes, static_cast<const uint8_t*>(pixels) + static_cast<size_t>(y) * pitch, rowBytes);
  rec.out->Begin(Op::Update);
  rec.out->Put(id);
  rec.out->Maybe(rect);
  rec.out->Put(rowBytes);
  rec.out->Blob(tight);
}

// Gives the packed row size and, through rows, the height of the area; a null rectangle means the
// whole texture. A 64x32 area of 4-byte pixels gives 256 and 32.
int RowBytes(SDL_Texture* t, const SDL_Rect* rect, int* rows) {
  Uint32 format;
  int w, h;
  SDL_QueryTexture(t, &format, nullptr, &w, &h);
  *rows = rect ? rect->h : h;
  return (rect ? rect->w : w) * SDL_BYTESPERPIXEL(format);
}

// Writes the part that the four copy calls share. The Ex wrappers append angle, centre and flip
// straight afterwards, so nothing else may be written in between.
template <typename SrcRect, typename DstRect>
void PutCopy(Op op, SDL_Texture* t, const SrcRect* src, const DstRect* dst) {
  uint32_t id = Id(t);
  Recorder& rec = Rec();
  rec.out->Begin(op);
  rec.out->Put(id);
  rec.out->Maybe(src);
  rec.out->Maybe(dst);
}

// The calls whose only argument is an optional rectangle.
template <typename Rect>
void RecordRectCall(SDL_Renderer* r, Op op, const Rect* rect) {
  // Must come first: on the frame's first call it writes the starting state, which has to precede
  // this record.
  if (!Recording(r)) return;
  Rec().out->Begin(op);
  Rec().out->Maybe(rect);
}

}  // namespace

extern "C" {

// The one place where the screen surface is learned. A renderer created any other way leaves it
// null, and Recording then refuses to record.
SDL_Renderer* SDL_CreateSoftwareRenderer(SDL_Surface* surface) {
  SDL_Renderer* r = REAL(SDL_CreateSoftwareRenderer)(surface);
  if (r) {
    Rec().screen = surface;
    Rec().renderer = r;
  }
  return r;
}

int SDL_SetRenderDrawColor(SDL_Renderer* r, Uint8 cr, Uint8 cg, Uint8 cb, Uint8 ca) {
  // Recording is asked before SDL gets the new colour, so when this call opens the frame, the
  // State record still holds the old one.
  if (Recording(r)) {
    Rec().out->Begin(Op::DrawColor);
    const Uint8 c[4] = {cr, cg, cb, ca};
    Rec().out->Bytes(c, 4);
  }
  return REAL(SDL_SetRenderDrawColor)(r, cr, cg, cb, ca);
}

int SDL_SetRenderDrawBlendMode(SDL_Renderer* r, SDL_BlendMode mode) {
  if (Recording(r)) {
    Rec().out->Begin(Op::DrawBlend);
    Rec().out->Put(mode);
  }
  return REAL(SDL_SetRenderDrawBlendMode)(r, mode);
}

int SDL_RenderClear(SDL_Renderer* r) {
  if (Recording(r)) Rec().out->Begin(Op::Clear);
  return REAL(SDL_RenderClear)(r);
}

int SDL_SetRenderTarget(SDL_Renderer* r, SDL_Texture* t) {
  if (Recording(r)) {
    // Looking up the id can switch targets to read pixels, but the previous target is back before
    // the real call below.
    uint32_t id = Id(t);
    Rec().out->Begin(Op::Target);
    Rec().out->Put(id);
  }
  return REAL(SDL_SetRenderTarget)(r, t);
}

int SDL_RenderSetViewport(SDL_Renderer* r, const SDL_Rect* rect) {
  RecordRectCall(r, Op::Viewport, rect);
  return REAL(SDL_RenderSetViewport)(r, rect);
}

int SDL_RenderSetClipRect(SDL_Renderer* r, const SDL_Rect* rect) {
  RecordRectCall(r, Op::Clip, rect);
  return REAL(SDL_RenderSetClipRect)(r, rect);
}

int SDL_SetTextureBlendMode(SDL_Texture* t, SDL_BlendMode mode) {
  if (RecordingTexture(t)) {
    // If this is the texture's first use, its definition is written with the old blend mode, and
    // the record below then applies the change.
    uint32_t id = Id(t);
    Rec().out->Begin(Op::TexBlend);
    Rec().out->Put(id);
    Rec().out->Put(mode);
  }
  return REAL(SDL_SetTextureBlendMode)(t, mode);
}

int SDL_SetTextureAlphaMod(SDL_Texture* t, Uint8 alpha) {
  if (RecordingTexture(t)) {
    uint32_t id = Id(t);
    Rec().out->Begin(Op::TexAlpha);
    Rec().out->Put(id);
    Rec().out->Put(alpha);
  }
  return REAL(SDL_SetTextureAlphaMod)(t, alpha);
}

int SDL_SetTextureColorMod(SDL_Texture* t, Uint8 cr, Uint8 cg, Uint8 cb) {
  if (RecordingTexture(t)) {
    uint32_t id = Id(t);
    Rec().out->Begin(Op::TexColor);
    Rec().out->Put(id);
    const Uint8 c[3] = {cr, cg, cb};
    Rec().out->Bytes(c, 3);
  }
  return REAL(SDL_SetTextureColorMod)(t, cr, cg, cb);
}

int SDL_SetTextureScaleMode(SDL_Texture* t, SDL_ScaleMode mode) {
  if (RecordingTexture(t)) {
    uint32_t id = Id(t);
    Rec().out->Begin(Op::TexScale);
    Rec().out->Put(id);
    Rec().out->Put(mode);
  }
  return REAL(SDL_SetTextureScaleMode)(t, mode);
}

SDL_Texture* SDL_CreateTexture(SDL_Renderer* r, Uint32 format, int access, int w, int h) {
  // SDL is called first because the record needs the new texture's address, and a failed creation
  // is not logged.
  SDL_Texture* t = REAL(SDL_CreateTexture)(r, format, access, w, h);
  if (t && Recording(r)) {
    Recorder& rec = Rec();
    // The id is assigned here and not through Id, which would log the texture as one that existed
    // before the frame.
    uint32_t id = rec.nextId++;
    rec.ids[t] = id;
    rec.out->Begin(Op::Create);
    rec.out->Put(id);
    rec.out->Put(format);
    rec.out->Put(access);
    rec.out->Put(w);
    rec.out->Put(h);
  }
  return t;
}

// Replayed as the texture it made: a static texture of the chosen format with the converted pixels.
SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* r, SDL_Surface* surface) {
  SDL_Texture* t = REAL(SDL_CreateTextureFromSurface)(r, surface);
  if (t && Recording(r)) {
    Recorder& rec = Rec();
    uint32_t id = rec.nextId++;
    rec.ids[t] = id;
    Uint32 format;
    int access, w, h;
    SDL_QueryTexture(t, &format, &access, &w, &h);
    rec.out->Begin(Op::Create);
    rec.out->Put(id);
    rec.out->Put(format);
    rec.out->Put(access);
    rec.out->Put(w);
    rec.out->Put(h);
    // The converted pixels exist only inside SDL, so they are read back from the texture and
    // logged as an update of its whole area.
    std::vector<uint8_t> pixels = TexturePixels(r, t, format, access, w, h);
    PutRows(id, nullptr, pixels.data(), w * SDL_BYTESPERPIXEL(format), w * SDL_BYTESPERPIXEL(format), h);
    // SDL carries the surface's blend mode and modulation over to the texture, while the replay's
    // plain SDL_CreateTexture starts from defaults, so they are logged as separate calls.
    SDL_BlendMode blend;
    Uint8 alpha, c[3];
    SDL_GetTextureBlendMode(t, &blend);
    SDL_GetTextureAlphaMod(t, &alpha);
    SDL_GetTextureColorMod(t, &c[0], &c[1], &c[2]);
    rec.out->Begin(Op::TexBlend);
    rec.out->Put(id);
    rec.out->Put(blend);
    rec.out->Begin(Op::TexAlpha);
    rec.out->Put(id);
    rec.out->Put(alpha);
    rec.out->Begin(Op::TexColor);
    rec.out->Put(id);
    rec.out->Bytes(c, 3);
  }
  return t;
}

int SDL_UpdateTexture(SDL_Texture* t, const SDL_Rect* rect, const void* pixels, int pitch) {
  if (RecordingTexture(t) && pixels) {
    // On first use this logs the old pixels of the whole texture, which matters when the update
    // covers only part of it.
    uint32_t id = Id(t);
    int rows;
    int rowBytes = RowBytes(t, rect, &rows);
    PutRows(id, rect, pixels, pitch, rowBytes, rows);
  }
  return REAL(SDL_UpdateTexture)(t, rect, pixels, pitch);
}

int SDL_LockTexture(SDL_Texture* t, const SDL_Rect* rect, void** pixels, int* pitch) {
  int status = REAL(SDL_LockTexture)(t, rect, pixels, pitch);
  if (status == 0 && RecordingTexture(t)) {
    // Called for its side effect: the texture is defined with its old content before the game
    // receives the pointer to write through.
    Id(t);
    int w, h;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    // A null rectangle locks the whole texture, so it is stored as the full area.
    Rec().locks[t] = {rect ? *rect : SDL_Rect{0, 0, w, h}, *pixels, *pitch};
  }
  return status;
}

// What was written into a locked texture is replayed as an update of the locked area.
void SDL_UnlockTexture(SDL_Texture* t) {
  // The pixels have to be copied before the real unlock, after which the pointer may no longer be
  // used.
  Recorder& rec = Rec();
  if (auto it = rec.locks.find(t); it != rec.locks.end()) {
    if (Recording(nullptr)) {
      int rows;
      int rowBytes = RowBytes(t, &it->second.rect, &rows);
      PutRows(Id(t), &it->second.rect, it->second.pixels, it->second.pitch, rowBytes, rows);
    }
    // The entry goes even when nothing was recorded, as when a lock taken in the frame is released
    // after its present.
    rec.locks.erase(it);
  }
  REAL(SDL_UnlockTexture)(t);
}

void SDL_DestroyTexture(SDL_Texture* t) {
  Recorder& rec = Rec();
  // A texture the frame has not used has no id, so its destruction needs no record. Erasing the
  // entry keeps a new texture at the same address from inheriting the old id.
  if (auto it = rec.ids.find(t); it != rec.ids.end()) {
    if (Recording(nullptr)) {
      rec.out->Begin(Op::Destroy);
      rec.out->Put(it->second);
    }
    rec.ids.erase(it);
  }
  REAL(SDL_DestroyTexture)(t);
}

int SDL_RenderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst) {
  if (Recording(r)) PutCopy(Op::Copy, t, src, dst);
  return REAL(SDL_RenderCopy)(r, t, src, dst);
}

int SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst) {
  if (Recording(r)) PutCopy(Op::CopyF, t, src, dst);
  return REAL(SDL_RenderCopyF)(r, t, src, dst);
}

int SDL_RenderCopyEx(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst, double angle,
                     const SDL_Point* center, SDL_RendererFlip flip) {
  if (Recording(r)) {
    // Angle, centre and flip follow in the order Parse reads them for CopyEx.
    PutCopy(Op::CopyEx, t, src, dst);
    Rec().out->Put(angle);
    Rec().out->Maybe(center);
    Rec().out->Put(flip);
  }
  return REAL(SDL_RenderCopyEx)(r, t, src, dst, angle, center, flip);
}

int SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst, double angle,
                      const SDL_FPoint* center, SDL_RendererFlip flip) {
  if (Recording(r)) {
    PutCopy(Op::CopyExF, t, src, dst);
    Rec().out->Put(angle);
    Rec().out->Maybe(center);
    Rec().out->Put(flip);
  }
  return REAL(SDL_RenderCopyExF)(r, t, src, dst, angle, center, flip);
}

int SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* vertices, int numVertices,
                       const int* indices, int numIndices) {
  if (Recording(r)) {
    uint32_t id = Id(t);
    renderlog::Writer& out = *Rec().out;
    out.Begin(Op::Geometry);
    out.Put(id);
    // The count is logged as given and the byte length is clamped to 0, matching the clamp in
    // Parse.
    out.Put(numVertices);
    out.Bytes(vertices, sizeof(SDL_Vertex) * static_cast<size_t>(std::max(numVertices, 0)));
    // Missing indices are logged as a count of 0, which the replay turns back into a null pointer.
    out.Put(indices ? numIndices : 0);
    if (indices) out.Bytes(indices, sizeof(int) * static_cast<size_t>(std::max(numIndices, 0)));
  }
  return REAL(SDL_RenderGeometry)(r, t, vertices, numVertices, indices, numIndices);
}

int SDL_RenderFillRect(SDL_Renderer* r, const SDL_Rect* rect) {
  RecordRectCall(r, Op::FillRect, rect);
  return REAL(SDL_RenderFillRect)(r, rect);
}

int SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect) {
  RecordRectCall(r, Op::FillRectF, rect);
  return REAL(SDL_RenderFillRectF)(r, rect);
}

// The frame's pixels are read before SDL presents them; the log is complete at the K-th present.
void SDL_RenderPresent(SDL_Renderer* r) {
  Recorder& rec = Rec();
  if (Recording(r)) {
    PutScreen(Op::Present);
    // Closes the file, so no record may follow; done makes Recording return false from here on.
    rec.out.reset();
    rec.done = true;
    std::fprintf(stderr, "render_shim: recorded frame %d\n", rec.frame);
  }
  // Counted after the check above, so the K-th present itself still belongs to frame K: for K = 1
  // it is met with presents at 0.
  ++rec.presents;
  REAL(SDL_RenderPresent)(r);
}

}  // extern "C"
