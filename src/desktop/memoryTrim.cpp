/*
 * Hands freed heap memory back to the system through glibc's malloc_trim.
 */
#include "memoryTrim.h"

#include <malloc.h>

void MemoryTrim::giveBackFreedMemory() { malloc_trim(0); }
