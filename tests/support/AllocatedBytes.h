#pragma once

#include <cstddef>

#ifdef __SANITIZE_ADDRESS__
// From the sanitizer's allocator interface (its header comes with clang only).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace px {

// The bytes the program holds from the allocator now: what a piece of code keeps is the
// growth of this across it.
inline size_t allocatedBytes() {
#ifdef __SANITIZE_ADDRESS__
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

} // namespace px
