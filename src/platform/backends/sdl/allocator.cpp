#include "platform/backends/sdl/allocator.h"

#include <cstdlib> // Defines __GLIBC__ where the C library is glibc.

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform::sdl {

void tuneAllocator() {
#if defined(__GLIBC__)
    // This also stops the library from raising its thresholds by itself, so blocks of 128 KB
    // and more keep getting pages of their own, returned as soon as they are freed.
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

void releaseFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace platform::sdl
