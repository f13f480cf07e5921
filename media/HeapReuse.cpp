#include "media/HeapReuse.h"

#include <malloc.h>

namespace HeapReuse {

bool KeepPictureBlocks() {
    constexpr int kMiB = 1 << 20;
    // Setting either also ends glibc's own sliding bounds, which move up only to the size of the last
    // freed block: the next block of that same size was given fresh pages all the same.
    const bool heap = mallopt(M_MMAP_THRESHOLD, 32 * kMiB) == 1;
    const bool top = mallopt(M_TRIM_THRESHOLD, 64 * kMiB) == 1;
    return heap && top;
}

}  // namespace HeapReuse
