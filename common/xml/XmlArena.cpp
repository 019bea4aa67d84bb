#include "common/xml/XmlArena.h"

#include <algorithm>
#include <cstring>

namespace tarvo::xml {
namespace {

// Blocks double in size up to this one. Blocks of at most 1 MiB come from the C library's heap,
// which keeps them for the next document, where larger ones would be mapped afresh for each and
// faulted in a page at a time (the larger part of a parse's time, measured).
constexpr std::size_t kLargestBlock = std::size_t{1} << 20;

} // namespace

std::string_view XmlArena::Copy(std::string_view text)
{
    if (text.empty())
        return {};
    char* copy = AllocateArray<char>(text.size());
    std::memcpy(copy, text.data(), text.size());
    return {copy, text.size()};
}

void* XmlArena::AllocateInNewBlock(std::size_t bytes, std::size_t alignment)
{
    const std::size_t size = std::max(nextBlockSize_, bytes + alignment);
    blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(size));
    nextBlockSize_ = std::min(nextBlockSize_ * 2, kLargestBlock);
    std::byte* block = blocks_.back().get();
    const std::size_t pad = (alignment - reinterpret_cast<std::uintptr_t>(block)) & (alignment - 1);
    next_ = block + pad + bytes;
    end_ = block + size;
    return block + pad;
}

} // namespace tarvo::xml
