#pragma once
// Memory for large buffers and tables that are filled once, right after they are allocated: the
// text of a big file, its line and section tables, their hash index.
//
// Each fresh page of memory costs a trap into the operating system when it is first touched, and
// on virtual machines that trap is dear. Blocks of at least kLargeBlockMinimum bytes are therefore
// taken straight from the system, aligned to and asking for its big pages where it has them (2 MB
// on Linux), so that filling 20 MB costs ten traps instead of five thousand. Smaller blocks, and
// systems without big pages, use the ordinary allocator. A block goes back to the system when it
// is freed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace penmoor::platform {

inline constexpr std::size_t kLargeBlockMinimum = std::size_t{2} << 20;

// At least the bytes asked for, aligned for any type. Throws std::bad_alloc.
void* AllocateLargeBlock(std::size_t bytes);
// A block from AllocateLargeBlock, with the size it was asked for.
void FreeLargeBlock(void* block, std::size_t bytes) noexcept;

// An allocator for containers that may grow large. Unlike std::allocator, a container resized
// through it leaves new elements of trivial types uninitialised, as `new T` does: a buffer about
// to be read into is not cleared first. Elements with constructors are constructed as usual.
template <class T> class LargeBlockAllocator {
  public:
    using value_type = T;

    LargeBlockAllocator() noexcept = default;
    template <class U> LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}

    T* allocate(std::size_t n)
    {
        if (n > SIZE_MAX / sizeof(T))
            throw std::bad_array_new_length();
        if (n * sizeof(T) >= kLargeBlockMinimum)
            return static_cast<T*>(AllocateLargeBlock(n * sizeof(T)));
        return std::allocator<T>().allocate(n);
    }

    void deallocate(T* block, std::size_t n) noexcept
    {
        if (n * sizeof(T) >= kLargeBlockMinimum)
            FreeLargeBlock(block, n * sizeof(T));
        else
            std::allocator<T>().deallocate(block, n);
    }

    template <class U> void construct(U* at) noexcept(noexcept(U())) { ::new (static_cast<void*>(at)) U; }
    template <class U, class... Args> void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }

    friend bool operator==(const LargeBlockAllocator&, const LargeBlockAllocator&) noexcept { return true; }
};

// Bytes read from a file: resizing does not clear them.
using LargeBytes = std::vector<char, LargeBlockAllocator<char>>;

}  // namespace penmoor::platform
