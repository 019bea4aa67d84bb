#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace tarvo::xml {

// Memory a read document's nodes, their lists and their decoded texts are carved from, a block at
// a time, and given back all at once when the document lets go of its tree. Objects placed here
// are never freed one by one: their owner runs their destructors and the arena keeps the bytes.
// The arena also hears when one of its nodes takes storage from the heap (a copy set after
// reading): until then its objects own nothing, and the tree can go without being visited.
class XmlArena {
public:
    // `alignment` is a power of two.
    [[nodiscard]] void* Allocate(std::size_t bytes, std::size_t alignment)
    {
        const std::size_t pad = (alignment - reinterpret_cast<std::uintptr_t>(next_)) & (alignment - 1);
        if (next_ == nullptr || static_cast<std::size_t>(end_ - next_) < bytes + pad)
            return AllocateInNewBlock(bytes, alignment);
        std::byte* start = next_ + pad;
        next_ = start + bytes;
        return start;
    }

    // Room for `count` objects of type T, not constructed.
    template <typename T>
    [[nodiscard]] T* AllocateArray(std::size_t count)
    {
        return static_cast<T*>(Allocate(sizeof(T) * count, alignof(T)));
    }

    // A copy of the text placed in the arena.
    [[nodiscard]] std::string_view Copy(std::string_view text);

    void NoteHeapStorage() { heapStorage_ = true; }
    [[nodiscard]] bool HasHeapStorage() const { return heapStorage_; }

private:
    [[nodiscard]] void* AllocateInNewBlock(std::size_t bytes, std::size_t alignment);

    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
    std::size_t nextBlockSize_ = std::size_t{16} << 10; // the first block's
    bool heapStorage_ = false;
};

} // namespace tarvo::xml
