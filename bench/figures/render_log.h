// The file render_shim writes and render_replay reads: the SDL render calls of one frame, the
// state the frame starts from (screen pixels, renderer state, every texture it touches with its
// pixels and modulation), and the frame the game presented, to check the replay against.
// Native byte order: written and read on the same machine.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace renderlog {

inline constexpr uint32_t kMagic = 0x31474C52;  // "RLG1"

enum class Op : uint32_t {
  Screen = 1,      // w, h, format, pixels: the screen at the start of the frame
  State,           // draw colour, draw blend mode, target, clip
  TextureDef,      // a texture that existed before the frame, with its pixels and modulation
  Create,          // id, format, access, w, h
  Update,          // id, rect?, row bytes, rows
  Destroy,         // id
  DrawColor,       // r, g, b, a
  DrawBlend,       // mode
  Clear,
  Target,          // id (0 = the screen)
  Clip,            // rect?
  TexBlend,        // id, mode
  TexAlpha,        // id, a
  TexColor,        // id, r, g, b
  TexScale,        // id, mode
  Copy,            // id, src?, dst? (int)
  CopyF,           // id, src?, dst? (float)
  CopyEx,          // id, src?, dst?, angle, center?, flip (int)
  CopyExF,         // id, src?, dst?, angle, center?, flip (float)
  Geometry,        // id, vertices, indices
  FillRect,        // rect? (int)
  FillRectF,       // rect? (float)
  Present,         // the frame's pixels as the game presented them
  Viewport,        // rect?
};

class Writer {
 public:
  explicit Writer(const std::string& path) : m_file(std::fopen(path.c_str(), "wb")) { Put(kMagic); }
  ~Writer() {
    if (m_file) std::fclose(m_file);
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  bool ok() const { return m_file != nullptr; }

  template <typename T>
  void Put(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    Bytes(&v, sizeof v);
  }
  void Bytes(const void* p, size_t n) {
    if (m_file && n) std::fwrite(p, 1, n, m_file);
  }
  void Begin(Op op) { Put(op); }
  // A pointer that may be null: a flag, then the value.
  template <typename T>
  void Maybe(const T* v) {
    Put<uint8_t>(v != nullptr);
    if (v) Put(*v);
  }
  void Blob(const std::vector<uint8_t>& b) {
    Put<uint64_t>(b.size());
    Bytes(b.data(), b.size());
  }

 private:
  std::FILE* m_file;
};

class Reader {
 public:
  explicit Reader(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return;
    std::vector<uint8_t> chunk(1 << 16);
    for (size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), f)) > 0;) m_data.insert(m_data.end(), chunk.begin(), chunk.begin() + n);
    std::fclose(f);
    m_ok = Get<uint32_t>() == kMagic;
  }
  bool ok() const { return m_ok; }
  bool AtEnd() const { return m_pos >= m_data.size(); }
  size_t position() const { return m_pos; }
  void Seek(size_t pos) { m_pos = pos; }

  template <typename T>
  T Get() {
    static_assert(std::is_trivially_copyable_v<T>);
    T v{};
    if (m_pos + sizeof v > m_data.size()) {
      m_ok = false;
      m_pos = m_data.size();
      return v;
    }
    std::memcpy(&v, m_data.data() + m_pos, sizeof v);
    m_pos += sizeof v;
    return v;
  }
  // Reads a Maybe into slot; returns slot or null.
  template <typename T>
  const T* Maybe(T& slot) {
    if (!Get<uint8_t>()) return nullptr;
    slot = Get<T>();
    return &slot;
  }
  std::vector<uint8_t> Blob() {
    auto n = Get<uint64_t>();
    if (n > m_data.size() - m_pos) {
      m_ok = false;
      m_pos = m_data.size();
      return {};
    }
    std::vector<uint8_t> b(m_data.begin() + static_cast<long>(m_pos), m_data.begin() + static_cast<long>(m_pos + n));
    m_pos += n;
    return b;
  }

 private:
  std::vector<uint8_t> m_data;
  size_t m_pos = 0;
  bool m_ok = false;
};

}  // namespace renderlog
