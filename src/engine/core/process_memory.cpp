/*
 * Reads the process's own memory figures from procfs and from the allocator in use.
 */
#include "engine/core/process_memory.h"

#include <cstddef>
#include <cstdio>

#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

// Weak, so its address is null when no sanitizer runtime defines it; HeapInUseKb tests that before
// calling.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace eng {

long ProcessMemory::ResidentKb() {
  long pages = 0, resident = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  const bool read = std::fscanf(statm, "%ld %ld", &pages, &resident) == 2;
  std::fclose(statm);
  // The second statm field counts pages: 300 pages of 4096 bytes give 1200.
  return read ? resident * (::sysconf(_SC_PAGESIZE) / 1024) : 0;
}

long ProcessMemory::HeapInUseKb() {
  if (__sanitizer_get_current_allocated_bytes) return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#ifdef __GLIBC__
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
#else
  return 0;
#endif
}

void ProcessMemory::ReturnFreePages() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

}  // namespace eng
