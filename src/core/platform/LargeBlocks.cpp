#include "core/platform/LargeBlocks.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace penmoor::platform {

#if defined(__linux__)

namespace {

constexpr std::size_t kBigPage = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t bytes, std::size_t unit)
{
    return (bytes + unit - 1) / unit * unit;
}

}  // namespace

void* AllocateLargeBlock(std::size_t bytes)
{
    if (bytes > SIZE_MAX - 2 * kBigPage)
        throw std::bad_alloc();
    // A whole number of big pages, at a big-page boundary: the mapping is made one big page
    // longer than that, and what lies before and after the aligned part is given back.
    const std::size_t length = RoundUp(bytes, kBigPage);
    void* const mapped = ::mmap(nullptr, length + kBigPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto begin = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = RoundUp(begin, kBigPage);
    if (aligned > begin)
        ::munmap(mapped, aligned - begin);
    if (const std::uintptr_t tail = begin + length + kBigPage - (aligned + length); tail > 0)
        ::munmap(reinterpret_cast<void*>(aligned + length), tail);
    // Only a hint: where the system has no big pages to give, the block gets ordinary ones.
    ::madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void FreeLargeBlock(void* block, std::size_t bytes) noexcept
{
    if (block)
        ::munmap(block, RoundUp(bytes, kBigPage));
}

#else

void* AllocateLargeBlock(std::size_t bytes)
{
    return ::operator new(bytes);
}

void FreeLargeBlock(void* block, std::size_t) noexcept
{
    ::operator delete(block);
}

#endif

}  // namespace penmoor::platform
