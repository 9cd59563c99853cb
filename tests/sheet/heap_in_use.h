// The bytes the allocator has handed out, mapped blocks of their own included: what a test of
// the sheet's memory compares before and after.
#pragma once

#include <cstddef>
#include <malloc.h>

inline std::size_t HeapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}
