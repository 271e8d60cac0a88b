// MemoryTrim: freed memory handed back to the system, where the platform's
// allocator keeps it for reuse (glibc's on the desktop; a page's memory
// only grows, so in the browser there is nothing to give back).
#pragma once

namespace MemoryTrim {
void giveBackFreedMemory();
}  // namespace MemoryTrim
