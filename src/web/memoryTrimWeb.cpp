// A page's WebAssembly memory only grows: nothing to hand back.
#include "memoryTrim.h"

void MemoryTrim::giveBackFreedMemory() {}
