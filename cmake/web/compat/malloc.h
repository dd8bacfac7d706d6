// emscripten's C library has only glibc's older mallinfo: mallinfo2 in its terms, for C++ sources.
#pragma once
#include_next <malloc.h>

#include <stddef.h>

struct mallinfo2 {
  size_t arena, ordblks, smblks, hblks, hblkhd, usmblks, fsmblks, uordblks, fordblks, keepcost;
};

inline struct mallinfo2 mallinfo2(void) {
  const struct mallinfo m = mallinfo();
  return {static_cast<size_t>(m.arena),   static_cast<size_t>(m.ordblks),  static_cast<size_t>(m.smblks),
          static_cast<size_t>(m.hblks),   static_cast<size_t>(m.hblkhd),   static_cast<size_t>(m.usmblks),
          static_cast<size_t>(m.fsmblks), static_cast<size_t>(m.uordblks), static_cast<size_t>(m.fordblks),
          static_cast<size_t>(m.keepcost)};
}
