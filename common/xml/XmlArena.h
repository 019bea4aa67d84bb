#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace tarvo::xml {

// Memory a read document's nodes, their lists and their decoded texts are carved from, a block at
// a time, and given back all at once when the document lets go of its tree. Objects placed here
// are never freed one by one: their owner runs their destructors and the arena keeps the bytes.
class XmlArena {
public:
    // `expectedBytes`: what the caller expects to place, so that most of it fits one block.
    explicit XmlArena(std::size_t expectedBytes = 0);

    [[nodiscard]] void* Allocate(std::size_t bytes, std::size_t alignment);

    // Room for `count` objects of type T, not constructed.
    template <typename T>
    [[nodiscard]] T* AllocateArray(std::size_t count)
    {
        return static_cast<T*>(Allocate(sizeof(T) * count, alignof(T)));
    }

    // A copy of the text placed in the arena.
    [[nodiscard]] std::string_view Copy(std::string_view text);

private:
    void AddBlock(std::size_t atLeast);

    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
    std::size_t nextBlockSize_;
};

} // namespace tarvo::xml
