/*
 * Reads the counts of a DBF header and works out how many records the file's size can really hold.
 */
#include "qel/admin/exchange/DbfHeader.h"

namespace {

std::uint32_t LittleEndian(std::string_view bytes, std::size_t at, int width)
{
    std::uint32_t value = 0;
    // Bytes are combined from the highest address down. For example, bytes 01 02 at offset 10 give
    // 0x0201, which is 513.
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

}  // namespace

std::optional<DbfHeader> ParseDbfHeader(std::string_view firstBytes)
{
    if (firstBytes.size() < kDbfHeaderSize)
        return std::nullopt;
    DbfHeader header;
    header.records = LittleEndian(firstBytes, 4, 4);
    header.headerLength = static_cast<std::uint16_t>(LittleEndian(firstBytes, 8, 2));
    header.recordLength = static_cast<std::uint16_t>(LittleEndian(firstBytes, 10, 2));
    // The header must be longer than its 32 fixed bytes. A zero record length would divide by zero
    // in RecordsInFile.
    if (header.headerLength <= kDbfHeaderSize || header.recordLength == 0)
        return std::nullopt;
    return header;
}

std::uint64_t RecordsInFile(const DbfHeader& header, std::uint64_t fileSize)
{
    if (fileSize <= header.headerLength)
        return 0;
    // Integer division drops a trailing partial record. With a header of 100, records of 50 and a
    // 275-byte file, 175 / 50 gives 3.
    return (fileSize - header.headerLength) / header.recordLength;
}
