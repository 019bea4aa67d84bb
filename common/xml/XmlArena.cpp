#include "common/xml/XmlArena.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tarvo::xml {
namespace {

// Blocks below this cost more in bookkeeping than they save; later blocks double up to the cap,
// so that a document far larger than expected still takes few allocations.
constexpr std::size_t kMinBlock = std::size_t{16} << 10;
constexpr std::size_t kMaxGrowth = std::size_t{1} << 20;

} // namespace

XmlArena::XmlArena(std::size_t expectedBytes) : nextBlockSize_(std::max(kMinBlock, expectedBytes)) {}

void* XmlArena::Allocate(std::size_t bytes, std::size_t alignment)
{
    auto aligned = [&] {
        const auto address = reinterpret_cast<std::uintptr_t>(next_);
        return next_ + ((alignment - address % alignment) % alignment);
    };
    std::byte* start = next_ != nullptr ? aligned() : nullptr;
    if (start == nullptr || static_cast<std::size_t>(end_ - start) < bytes) {
        AddBlock(bytes + alignment);
        start = aligned();
    }
    next_ = start + bytes;
    return start;
}

std::string_view XmlArena::Copy(std::string_view text)
{
    if (text.empty())
        return {};
    char* copy = AllocateArray<char>(text.size());
    std::memcpy(copy, text.data(), text.size());
    return {copy, text.size()};
}

void XmlArena::AddBlock(std::size_t atLeast)
{
    const std::size_t size = std::max(nextBlockSize_, atLeast);
    blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(size));
    next_ = blocks_.back().get();
    end_ = next_ + size;
    nextBlockSize_ = std::min(std::max(nextBlockSize_, kMinBlock) * 2, std::max(kMaxGrowth, nextBlockSize_));
}

} // namespace tarvo::xml
