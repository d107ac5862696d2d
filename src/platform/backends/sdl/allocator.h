// How the desktop program's memory allocator hands memory back to the system.
//
// The GL driver frees and takes back about a megabyte of scratch memory every frame; with the
// C library's defaults the heap's top went back to the system at each free and was faulted in
// again, page by page, in every frame. Memory freed by a large eviction, on the other hand,
// should go back, so that resident memory follows the decoded bytes down.
#pragma once

namespace platform::sdl {

/// Keeps up to 64 MB free at the heap's top instead of handing it back at every free. Call
/// once, before the window opens.
void tuneAllocator();
/// Hands free memory inside the heap back to the system (after a large eviction).
void releaseFreeMemory();

} // namespace platform::sdl
