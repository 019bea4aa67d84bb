/*
 * Produces the same bytes as EncodePackageInner without holding the whole text. Open makes an
 * anonymous temporary file, hashes the branch's key once into keyWord_ and writes the header with
 * a zero length. Append fills buffer_, and each time it reaches kBufferSize, WriteBlocks enciphers
 * and writes its whole blocks. Finish pads the rest, writes it and seeks back to store the cipher
 * length. The calls must come in the order Open, Append any number of times, Finish, then GetFile
 * or GetSize, and every failure closes the writer, so a new Open is needed after one.
 */
#include "pachetor/PackageInnerWriter.h"

#include "common/crypto/BlockCipher.h"
#include "pachetor/PackagePassword.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

std::array<char, 4> Int32Bytes(std::int32_t value)
{
    const auto u = static_cast<std::uint32_t>(value);
    return {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF), static_cast<char>((u >> 16) & 0xFF),
        static_cast<char>((u >> 24) & 0xFF)};
}

constexpr std::uint64_t kHeaderSize = 8;  // branch and cipher length

}  // namespace

int CPackageInnerWriter::Open(int branch)
{
    Close();
    file_.reset(std::tmpfile());
    if (!file_)
        return 0;
    keyWord_ = CBlockCipher::HashKey(BuildPackageKey(branch));
    buffer_.clear();
    // Append never lets the buffer grow past kBufferSize, and Finish adds less than one block of
    // padding, so this reserve covers the largest size the buffer ever reaches.
    buffer_.reserve(kBufferSize + CBlockCipher::kBlockSize);
    written_ = 0;
    const auto branchBytes = Int32Bytes(branch);
    // Finish overwrites this zero at offset 4 once the cipher length is known.
    const auto lengthBytes = Int32Bytes(0);  // set by Finish
    if (std::fwrite(branchBytes.data(), 1, 4, file_.get()) != 4 || std::fwrite(lengthBytes.data(), 1, 4, file_.get()) != 4) {
        Close();
        return 0;
    }
    return 1;
}

int CPackageInnerWriter::Append(std::string_view text)
{
    if (!IsOpen())
        return 0;
    while (!text.empty()) {
        // The buffer takes only as much as fills it to kBufferSize: with 65000 bytes held and 1000
        // arriving, 536 go in and are written, and the other 464 start the next buffer.
        const std::size_t part = std::min(text.size(), kBufferSize - buffer_.size());
        buffer_.append(text.substr(0, part));
        text.remove_prefix(part);
        if (buffer_.size() >= kBufferSize && !WriteBlocks())
            return 0;
    }
    return 1;
}

int CPackageInnerWriter::WriteBlocks()
{
    // This rounds down to whole blocks; with 16-byte blocks, 100 buffered bytes give 96 written
    // and 4 kept for the next call.
    const std::size_t whole = buffer_.size() / CBlockCipher::kBlockSize * CBlockCipher::kBlockSize;
    if (whole == 0)
        return 1;
    std::size_t length = whole;
    // The cipher is written in place over the same buffer, with whole given as both the input size
    // and the output capacity.
    if (!EncryptBufferWithKeyWord(buffer_.data(), whole, buffer_.data(), length, keyWord_)
        || std::fwrite(buffer_.data(), 1, whole, file_.get()) != whole) {
        Close();
        return 0;
    }
    written_ += whole;
    buffer_.erase(0, whole);
    return 1;
}

int CPackageInnerWriter::Finish()
{
    if (!IsOpen())
        return 0;
    // When the buffer already ends on a block boundary, nothing is added; an empty text therefore
    // gives a file of just the 8-byte header with a length of 0.
    const std::size_t rest = buffer_.size() % CBlockCipher::kBlockSize;
    if (rest != 0)
        buffer_.append(CBlockCipher::kBlockSize - rest, '\0');
    if (!WriteBlocks())
        return 0;
    // The header's length is a signed 32-bit count: a longer text cannot be a package.
    if (written_ > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        Close();
        return 0;
    }
    // The value fits because of the check above, which returns first for anything larger.
    const auto lengthBytes = Int32Bytes(static_cast<std::int32_t>(written_));
    // Offset 4 is the length field after the branch. The flush makes the bytes visible to readers
    // of the same file, and the position is left after the length field, so a reader must seek
    // back to the start itself.
    if (std::fseek(file_.get(), 4, SEEK_SET) != 0 || std::fwrite(lengthBytes.data(), 1, 4, file_.get()) != 4
        || std::fflush(file_.get()) != 0) {
        Close();
        return 0;
    }
    finished_ = true;
    buffer_.clear();
    return 1;
}

std::uint64_t CPackageInnerWriter::GetSize() const
{
    // The size is the 8-byte header plus every cipher byte written, padding included.
    return finished_ ? kHeaderSize + written_ : 0;
}

void CPackageInnerWriter::Close()
{
    file_.reset();
    buffer_.clear();
    finished_ = false;
}
