#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The program's block cipher: RC6 with 32-bit words, 16 rounds and one 32-bit key word folded
// from a key string. Files depend on three fixed choices: the folding (HashKey), the
// rearrangement of the key word before the schedule (ExpandKey), and the swapped directions: the
// writer (Encrypt) applies the RC6 decryption rounds and the reader (Decrypt) the encryption
// rounds. The writer pads with zero bytes to whole 16-byte blocks and stores no length.
//
// Every operation returns 1 on success and 0 when the destination is too small, in which case
// nothing is written. `destinationLength` is the destination's capacity on entry and the number of
// bytes produced on return. Source and destination may be the same buffer. Nothing is allocated.
class CBlockCipher {
public:
    static constexpr int kRounds = 16;
    static constexpr std::size_t kBlockSize = 16;
    using RoundKeys = std::array<std::uint32_t, 2 * kRounds + 4>;

    CBlockCipher() = default;
    virtual ~CBlockCipher() = default;

    // Writer's direction: zero-pads to a multiple of 16 (an exact multiple gets no extra block).
    [[nodiscard]] int Encrypt(const void* source, std::size_t sourceLength, void* destination,
                              std::size_t& destinationLength, std::string_view key) const;

    // Reader's direction: no padding is removed; the zero bytes stay and end the text for the
    // callers. A trailing part shorter than one block (never written by Encrypt) is copied
    // unchanged.
    [[nodiscard]] int Decrypt(const void* source, std::size_t sourceLength, void* destination,
                              std::size_t& destinationLength, std::string_view key) const;

    // As above with the key word given directly and without padding: whole blocks are
    // transformed, a trailing part shorter than a block is copied unchanged, and the result has the
    // source's length. The destination's capacity is tested as for the key-string forms.
    [[nodiscard]] int EncryptWithKeyWord(const void* source, std::size_t sourceLength,
                                         void* destination, std::size_t& destinationLength,
                                         std::uint32_t keyWord) const;
    [[nodiscard]] int DecryptWithKeyWord(const void* source, std::size_t sourceLength,
                                         void* destination, std::size_t& destinationLength,
                                         std::uint32_t keyWord) const;

    // Folds a key string into the key word: each byte, sign-extended, is mixed in as
    // h = c ^ (h & 0xFC000000) ^ (h << 6).
    [[nodiscard]] static std::uint32_t HashKey(std::string_view key);

    // Rearranges the key word and runs the RC6 schedule with it as the single key word.
    static int ExpandKey(RoundKeys& roundKeys, std::uint32_t keyWord);

    [[nodiscard]] static std::uint32_t RotateLeft(std::uint32_t word, std::uint32_t count);
    [[nodiscard]] static std::uint32_t RotateRight(std::uint32_t word, std::uint32_t count);
    // The rotation a word asks for: its low lg w = 5 bits.
    [[nodiscard]] static std::uint32_t RotationCount(std::uint32_t word);

private:
    enum class Direction { Writer, Reader };
    static int Transform(Direction direction, const RoundKeys& roundKeys, const void* source,
                         std::size_t sourceLength, void* destination,
                         std::size_t& destinationLength);
};

// Each builds a local CBlockCipher for the one call.
[[nodiscard]] int EncryptBuffer(const void* source, std::size_t sourceLength, void* destination,
                                std::size_t& destinationLength, std::string_view key);
[[nodiscard]] int DecryptBuffer(const void* source, std::size_t sourceLength, void* destination,
                                std::size_t& destinationLength, std::string_view key);
[[nodiscard]] int EncryptBufferWithKeyWord(const void* source, std::size_t sourceLength,
                                           void* destination, std::size_t& destinationLength,
                                           std::uint32_t keyWord);
[[nodiscard]] int DecryptBufferWithKeyWord(const void* source, std::size_t sourceLength,
                                           void* destination, std::size_t& destinationLength,
                                           std::uint32_t keyWord);
