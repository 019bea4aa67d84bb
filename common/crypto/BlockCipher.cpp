/*
 * Implements CBlockCipher on top of the tarvo::rc6 block routines. HashKey folds a key string into
 * one 32-bit word, and ExpandKey rearranges that word and turns it into the RC6 round keys.
 * Transform copies the source into the destination, then runs each whole 16-byte block in place
 * through the rounds for its direction. Encrypt zero-pads to whole blocks before calling
 * Transform; Decrypt and the key-word forms pass the source to Transform as it is.
 */
#include "common/crypto/BlockCipher.h"

#include "common/crypto/Rc6.h"

#include <cstring>

namespace {

// Rounds up to a whole number of blocks: 17 bytes gives 32, 16 gives 16 and 0 gives 0.
std::size_t PaddedLength(std::size_t length)
{
    return (length + CBlockCipher::kBlockSize - 1) / CBlockCipher::kBlockSize *
           CBlockCipher::kBlockSize;
}

CBlockCipher::RoundKeys KeysFromString(std::string_view key)
{
    CBlockCipher::RoundKeys roundKeys;
    CBlockCipher::ExpandKey(roundKeys, CBlockCipher::HashKey(key));
    return roundKeys;
}

} // namespace

std::uint32_t CBlockCipher::HashKey(std::string_view key)
{
    std::uint32_t h = 0;
    for (const char ch : key) {
        // Goes through signed char, so a byte of 0x80 or more is sign-extended: 0xE9 becomes
        // 0xFFFFFFE9.
        const auto c = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(ch)));
        // h << 6 loses the top six bits, and XORing in h & 0xFC000000 keeps them in place. For
        // "AB", the first byte gives 0x41, then 0x42 ^ 0x1040 = 0x1002.
        h = c ^ (h & 0xFC000000u) ^ (h << 6);
    }
    return h;
}

int CBlockCipher::ExpandKey(RoundKeys& roundKeys, std::uint32_t keyWord)
{
    const std::uint32_t h = keyWord;
    // l takes h's top byte as its low byte and h's low byte as its top byte, with bit 12 ORed into
    // bit 4 and bit 0 into bit 8. All other bits of h are dropped, so 0x1002 gives 0x02000010.
    std::uint32_t l = (((h & 0x1000u) | (h >> 16)) >> 8) | (((h << 16) | (h & 1u)) << 8);
    tarvo::rc6::ExpandKeyWords(&l, 1, kRounds, roundKeys.data());
    return 1;
}

std::uint32_t CBlockCipher::RotateLeft(std::uint32_t word, std::uint32_t count)
{
    return tarvo::rc6::RotateLeft(word, count);
}

std::uint32_t CBlockCipher::RotateRight(std::uint32_t word, std::uint32_t count)
{
    return tarvo::rc6::RotateRight(word, count);
}

std::uint32_t CBlockCipher::RotationCount(std::uint32_t word) { return word & 31u; }

int CBlockCipher::Transform(Direction direction, const RoundKeys& roundKeys, const void* source,
                            std::size_t sourceLength, void* destination,
                            std::size_t& destinationLength)
{
    // The capacity is tested before any byte is written, so a failing call leaves the destination
    // untouched.
    if (destinationLength < sourceLength)
        return 0;
    auto* out = static_cast<std::uint8_t*>(destination);
    // memmove lets the source and destination overlap or coincide; an empty source copies nothing.
    if (sourceLength > 0)
        std::memmove(out, source, sourceLength);
    // Only whole blocks are transformed: of 20 bytes, the first 16 go through the rounds and the
    // last 4 stay as copied.
    const std::size_t whole = sourceLength / kBlockSize * kBlockSize;
    for (std::size_t offset = 0; offset < whole; offset += kBlockSize) {
        if (direction == Direction::Writer)
            tarvo::rc6::DecryptBlock(roundKeys.data(), kRounds, out + offset);
        else
            tarvo::rc6::EncryptBlock(roundKeys.data(), kRounds, out + offset);
    }
    destinationLength = sourceLength;
    return 1;
}

int CBlockCipher::Encrypt(const void* source, std::size_t sourceLength, void* destination,
                          std::size_t& destinationLength, std::string_view key) const
{
    // A 5-byte source needs room for 16 bytes, since the padded length is what gets written.
    const std::size_t padded = PaddedLength(sourceLength);
    if (destinationLength < padded)
        return 0;
    auto* out = static_cast<std::uint8_t*>(destination);
    if (sourceLength > 0)
        std::memmove(out, source, sourceLength);
    if (padded > sourceLength)
        std::memset(out + sourceLength, 0, padded - sourceLength);
    std::size_t length = padded;
    // Runs in place on the padded copy; length starts at padded, so Transform's capacity test
    // always passes.
    if (Transform(Direction::Writer, KeysFromString(key), out, padded, out, length) != 1)
        return 0;
    destinationLength = length;
    return 1;
}

int CBlockCipher::Decrypt(const void* source, std::size_t sourceLength, void* destination,
                          std::size_t& destinationLength, std::string_view key) const
{
    if (destinationLength < sourceLength)
        return 0;
    return Transform(Direction::Reader, KeysFromString(key), source, sourceLength, destination,
                     destinationLength);
}

int CBlockCipher::EncryptWithKeyWord(const void* source, std::size_t sourceLength,
                                     void* destination, std::size_t& destinationLength,
                                     std::uint32_t keyWord) const
{
    RoundKeys roundKeys;
    ExpandKey(roundKeys, keyWord);
    return Transform(Direction::Writer, roundKeys, source, sourceLength, destination,
                     destinationLength);
}

int CBlockCipher::DecryptWithKeyWord(const void* source, std::size_t sourceLength,
                                     void* destination, std::size_t& destinationLength,
                                     std::uint32_t keyWord) const
{
    RoundKeys roundKeys;
    ExpandKey(roundKeys, keyWord);
    return Transform(Direction::Reader, roundKeys, source, sourceLength, destination,
                     destinationLength);
}

int EncryptBuffer(const void* source, std::size_t sourceLength, void* destination,
                  std::size_t& destinationLength, std::string_view key)
{
    const CBlockCipher cipher;
    return cipher.Encrypt(source, sourceLength, destination, destinationLength, key);
}

int DecryptBuffer(const void* source, std::size_t sourceLength, void* destination,
                  std::size_t& destinationLength, std::string_view key)
{
    const CBlockCipher cipher;
    return cipher.Decrypt(source, sourceLength, destination, destinationLength, key);
}

int EncryptBufferWithKeyWord(const void* source, std::size_t sourceLength, void* destination,
                             std::size_t& destinationLength, std::uint32_t keyWord)
{
    const CBlockCipher cipher;
    return cipher.EncryptWithKeyWord(source, sourceLength, destination, destinationLength, keyWord);
}

int DecryptBufferWithKeyWord(const void* source, std::size_t sourceLength, void* destination,
                             std::size_t& destinationLength, std::uint32_t keyWord)
{
    const CBlockCipher cipher;
    return cipher.DecryptWithKeyWord(source, sourceLength, destination, destinationLength, keyWord);
}
