#pragma once

namespace eng {

// What this process holds, for the soaks' memory figures; 0 where the platform cannot say.
struct ProcessMemory {
  // Resident set size in kilobytes.
  static long ResidentKb();
  // Bytes the allocator has handed out and not got back, in kilobytes: the sanitizers' allocator
  // when one is linked in, else glibc's arenas.
  static long HeapInUseKb();
  // Hands the allocator's free pages back to the system, wherever they lie in the heap.
  static void ReturnFreePages();
};

}  // namespace eng
