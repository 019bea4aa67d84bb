/*
 * Implements the RC6 cipher on 32-bit words. A byte or word key is expanded into a caller-provided
 * round-key table, and that table then encrypts or decrypts one 16-byte block in place as four
 * little-endian words. The table must hold RoundKeyCount(rounds) words, and the key expansion and
 * the block calls must use the same rounds value.
 */
#include "common/crypto/Rc6.h"

#include <algorithm>

namespace tarvo::rc6 {
namespace {

// Bytes 01 02 03 04 load as 0x04030201.
std::uint32_t LoadWord(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void StoreWord(std::uint8_t* p, std::uint32_t w)
{
    p[0] = static_cast<std::uint8_t>(w);
    p[1] = static_cast<std::uint8_t>(w >> 8);
    p[2] = static_cast<std::uint8_t>(w >> 16);
    p[3] = static_cast<std::uint8_t>(w >> 24);
}

constexpr std::uint32_t kLgW = 5;

// Computes x*(2x+1) modulo 2^32, then rotates left by 5. For x=1 this gives 3, rotated to 96.
std::uint32_t RoundFunction(std::uint32_t x) { return RotateLeft(x * (2u * x + 1u), kLgW); }

} // namespace

// Fills the table as a progression from kP32 in steps of kQ32, then runs 3*max(t, count) mixing
// steps with two cursors that wrap separately. For 20 rounds and 4 words that is 132 steps. count
// must be at least 1 because of the modulo.
void ExpandKeyWords(std::uint32_t* keyWords, std::size_t count, int rounds, std::uint32_t* roundKeys)
{
    const std::size_t t = RoundKeyCount(rounds);
    roundKeys[0] = kP32;
    for (std::size_t i = 1; i < t; ++i)
        roundKeys[i] = roundKeys[i - 1] + kQ32;
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    std::size_t i = 0;
    std::size_t j = 0;
    const std::size_t steps = 3 * std::max(t, count);
    for (std::size_t s = 0; s < steps; ++s) {
        a = roundKeys[i] = RotateLeft(roundKeys[i] + a + b, 3);
        // The rotation amount a+b is reduced to its low five bits by RotateLeft.
        b = keyWords[j] = RotateLeft(keyWords[j] + a + b, a + b);
        i = (i + 1) % t;
        j = (j + 1) % count;
    }
}

void ExpandKeyBytes(const std::uint8_t* key, std::size_t keyLength, int rounds,
                    std::uint32_t* roundKeys)
{
    std::uint32_t words[kMaxKeyWords] = {};
    // A key longer than 256 bytes is cut to its first 256 bytes.
    keyLength = std::min(keyLength, sizeof words);
    // Walking backwards puts byte k in bits 8*(k%4) of word k/4. Bytes 01..05 give
    // words[0]=0x04030201 and words[1]=0x05.
    for (std::size_t k = keyLength; k-- > 0;)
        words[k / 4] = (words[k / 4] << 8) + key[k];
    // An empty key still yields one zero word.
    const std::size_t count = std::max<std::size_t>(1, (keyLength + 3) / 4);
    ExpandKeyWords(words, count, rounds, roundKeys);
}

// B and D are whitened with keys 0 and 1, round i uses keys 2i and 2i+1, and A and C are finished
// with keys 2r+2 and 2r+3.
void EncryptBlock(const std::uint32_t* roundKeys, int rounds, std::uint8_t* block)
{
    std::uint32_t a = LoadWord(block);
    std::uint32_t b = LoadWord(block + 4) + roundKeys[0];
    std::uint32_t c = LoadWord(block + 8);
    std::uint32_t d = LoadWord(block + 12) + roundKeys[1];
    for (int i = 1; i <= rounds; ++i) {
        const std::uint32_t t = RoundFunction(b);
        const std::uint32_t u = RoundFunction(d);
        a = RotateLeft(a ^ t, u) + roundKeys[2 * i];
        c = RotateLeft(c ^ u, t) + roundKeys[2 * i + 1];
        // Rotates the registers so that (A,B,C,D) becomes (B,C,D,A).
        const std::uint32_t oldA = a;
        a = b;
        b = c;
        c = d;
        d = oldA;
    }
    a += roundKeys[2 * rounds + 2];
    c += roundKeys[2 * rounds + 3];
    StoreWord(block, a);
    StoreWord(block + 4, b);
    StoreWord(block + 8, c);
    StoreWord(block + 12, d);
}

// Undoes EncryptBlock step by step in reverse order.
void DecryptBlock(const std::uint32_t* roundKeys, int rounds, std::uint8_t* block)
{
    std::uint32_t a = LoadWord(block);
    std::uint32_t b = LoadWord(block + 4);
    std::uint32_t c = LoadWord(block + 8) - roundKeys[2 * rounds + 3];
    std::uint32_t d = LoadWord(block + 12);
    a -= roundKeys[2 * rounds + 2];
    for (int i = rounds; i >= 1; --i) {
        const std::uint32_t oldD = d;
        d = c;
        c = b;
        b = a;
        a = oldD;
        // The encryption round left b and d unchanged, so t and u come out equal to the values
        // encryption used.
        const std::uint32_t u = RoundFunction(d);
        const std::uint32_t t = RoundFunction(b);
        c = RotateRight(c - roundKeys[2 * i + 1], t) ^ u;
        a = RotateRight(a - roundKeys[2 * i], u) ^ t;
    }
    d -= roundKeys[1];
    b -= roundKeys[0];
    StoreWord(block, a);
    StoreWord(block + 4, b);
    StoreWord(block + 8, c);
    StoreWord(block + 12, d);
}

} // namespace tarvo::rc6
