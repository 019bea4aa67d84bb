#pragma once

#include <cstddef>
#include <cstdint>

// The RC6 block cipher with 32-bit words, over any number of rounds and any key length, on
// caller-provided round-key tables. CBlockCipher is RC6-32/16/4 built on these routines; the
// general form lets the rounds be checked against the published RC6-32/20 vectors.
namespace tarvo::rc6 {

inline constexpr std::uint32_t kP32 = 0xB7E15163u;
inline constexpr std::uint32_t kQ32 = 0x9E3779B9u;
inline constexpr int kMaxKeyWords = 64;

constexpr std::size_t RoundKeyCount(int rounds) { return 2 * static_cast<std::size_t>(rounds) + 4; }

constexpr std::uint32_t RotateLeft(std::uint32_t x, std::uint32_t n)
{
    n &= 31u;
    return n == 0 ? x : (x << n) | (x >> (32u - n));
}

constexpr std::uint32_t RotateRight(std::uint32_t x, std::uint32_t n)
{
    n &= 31u;
    return n == 0 ? x : (x >> n) | (x << (32u - n));
}

// Key schedule over `keyWords` words L[0..c-1] (changed in place, as the schedule mixes them);
// fills roundKeys[0 .. 2*rounds+3].
void ExpandKeyWords(std::uint32_t* keyWords, std::size_t count, int rounds, std::uint32_t* roundKeys);

// Key schedule over a byte key (little-endian words, zero-filled to a whole word), as published.
// At most kMaxKeyWords * 4 key bytes.
void ExpandKeyBytes(const std::uint8_t* key, std::size_t keyLength, int rounds,
                    std::uint32_t* roundKeys);

// One 16-byte block in place: RC6 encryption and its inverse.
void EncryptBlock(const std::uint32_t* roundKeys, int rounds, std::uint8_t* block);
void DecryptBlock(const std::uint32_t* roundKeys, int rounds, std::uint8_t* block);

} // namespace tarvo::rc6
