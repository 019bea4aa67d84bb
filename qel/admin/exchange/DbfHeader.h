#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The fixed start of a DBF table: how many records it says it holds and how they are laid out.
struct DbfHeader {
    std::uint32_t records = 0;       // bytes 4-7
    std::uint16_t headerLength = 0;  // bytes 8-9: header and field descriptors
    std::uint16_t recordLength = 0;  // bytes 10-11: one record with its deletion flag
};

inline constexpr std::size_t kDbfHeaderSize = 32;

// The header from the first bytes of a file; nothing when they are too few or describe no
// possible table (a header shorter than its own fixed part, records of no length).
[[nodiscard]] std::optional<DbfHeader> ParseDbfHeader(std::string_view firstBytes);

// How many whole records a file of that size holds after its header.
[[nodiscard]] std::uint64_t RecordsInFile(const DbfHeader& header, std::uint64_t fileSize);
