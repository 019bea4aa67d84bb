/*
 * Tests the RC6 primitives against published vectors, and the program's CBlockCipher buffer
 * functions built on them. It checks which RC6 direction each buffer call uses, how a key string
 * folds into one 32-bit word, rotation counts, zero padding to 16-byte blocks and capacity checks.
 * It also covers the key-word variants, in-place use and one fixed ciphertext. The buffer calls
 * return 1 on success and 0 on refusal; length carries the destination capacity in and the bytes
 * written out.
 */
#include "common/crypto/BlockCipher.h"
#include "common/crypto/Rc6.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads two hex digits per byte; a trailing odd digit is dropped.
Bytes FromHex(const std::string& hex)
{
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

const std::string kKey = "9wkq21473zb!&mttn]+Rrxxee)=@_&=@&_@";

// Published RC6-32/20/b vectors; they fix the round function and the key schedule that the
// program's RC6-32/16/4 shares.
struct Rc6Vector {
    const char* key;
    const char* plain;
    const char* cipher;
};

const Rc6Vector kRc6Vectors[] = {
    {"00000000000000000000000000000000", "00000000000000000000000000000000",
     "8fc3a53656b1f778c129df4e9848a41e"},
    {"0123456789abcdef0112233445566778", "02132435465768798a9bacbdcedfe0f1",
     "524e192f4715c6231f51f6367ea43f18"},
    {"000000000000000000000000000000000000000000000000", "00000000000000000000000000000000",
     "6cd61bcb190b30384e8a3f168690ae82"},
    {"0123456789abcdef0112233445566778899aabbccddeeff0", "02132435465768798a9bacbdcedfe0f1",
     "688329d019e505041e52e92af95291d4"},
    {"0000000000000000000000000000000000000000000000000000000000000000",
     "00000000000000000000000000000000", "8f5fbd0510d15fa893fa3fda6e857ec2"},
    {"0123456789abcdef0112233445566778899aabbccddeeff01032547698badcfe",
     "02132435465768798a9bacbdcedfe0f1", "c8241816f0d7e48920ad16a1674e5d48"},
};

TEST(Rc6, PublishedVectorsEncryptAndDecrypt)
{
    for (const auto& v : kRc6Vectors) {
        SCOPED_TRACE(v.key);
        const Bytes key = FromHex(v.key);
        // RoundKeyCount serves as an array bound here, so it must be usable in a constant
        // expression.
        std::uint32_t roundKeys[tarvo::rc6::RoundKeyCount(20)];
        tarvo::rc6::ExpandKeyBytes(key.data(), key.size(), 20, roundKeys);
        Bytes block = FromHex(v.plain);
        tarvo::rc6::EncryptBlock(roundKeys, 20, block.data());
        EXPECT_EQ(block, FromHex(v.cipher));
        // Deciphering the ciphertext in the same buffer must give the plain block back.
        tarvo::rc6::DecryptBlock(roundKeys, 20, block.data());
        EXPECT_EQ(block, FromHex(v.plain));
    }
}

// The program's cipher is RC6-32/16 keyed by the rearranged key word: its reader direction must
// be the RC6 encryption under that 4-byte key, and its writer the RC6 decryption.
TEST(BlockCipher, DirectionsAreSwappedRc6WithRearrangedKeyWord)
{
    const std::uint32_t h = CBlockCipher::HashKey(kKey);
    // The top byte of h becomes the low byte, with bit 12 of h ORed into its bit 4; the low byte
    // of h becomes the top byte; bit 0 of h also lands in bit 8; bits 9 to 23 are zero.
    const std::uint32_t l = (((h & 0x1000u) | (h >> 16)) >> 8) | (((h << 16) | (h & 1u)) << 8);
    const std::uint8_t keyBytes[4] = {static_cast<std::uint8_t>(l), static_cast<std::uint8_t>(l >> 8),
                                      static_cast<std::uint8_t>(l >> 16),
                                      static_cast<std::uint8_t>(l >> 24)};
    std::uint32_t roundKeys[tarvo::rc6::RoundKeyCount(16)];
    // The word becomes a 4-byte key, least significant byte first, expanded for 16 rounds.
    tarvo::rc6::ExpandKeyBytes(keyBytes, 4, 16, roundKeys);

    const Bytes plain = FromHex("02132435465768798a9bacbdcedfe0f1");
    Bytes viaRc6 = plain;
    tarvo::rc6::EncryptBlock(roundKeys, 16, viaRc6.data());
    Bytes viaReader(16);
    std::size_t length = viaReader.size();
    // DecryptBuffer on the plain block must equal RC6 encryption; further down, EncryptBuffer must
    // equal RC6 decryption.
    ASSERT_EQ(DecryptBuffer(plain.data(), plain.size(), viaReader.data(), length, kKey), 1);
    EXPECT_EQ(viaReader, viaRc6);

    viaRc6 = plain;
    tarvo::rc6::DecryptBlock(roundKeys, 16, viaRc6.data());
    Bytes viaWriter(16);
    length = viaWriter.size();
    ASSERT_EQ(EncryptBuffer(plain.data(), plain.size(), viaWriter.data(), length, kKey), 1);
    EXPECT_EQ(viaWriter, viaRc6);
}

TEST(BlockCipher, HashKeyFoldsSignExtendedBytes)
{
    EXPECT_EQ(CBlockCipher::HashKey(""), 0u);
    EXPECT_EQ(CBlockCipher::HashKey("A"), 0x41u);
    // Each step shifts the hash left by 6 and XORs in the next byte: 0x41 << 6 is 0x1040, and XOR
    // 0x42 gives 0x1002.
    EXPECT_EQ(CBlockCipher::HashKey("AB"), (0x41u << 6) ^ 0x42u);
    // A byte above 0x7F is widened as a signed char.
    EXPECT_EQ(CBlockCipher::HashKey("\x80"), 0xFFFFFF80u);
    // The top six bits are kept, not shifted out, when the next byte is mixed in.
    EXPECT_EQ(CBlockCipher::HashKey("\x80" "A"), 0x41u ^ (0xFFFFFF80u & 0xFC000000u) ^ (0xFFFFFF80u << 6));
}

TEST(BlockCipher, RotationsTakeTheirCountModulo32)
{
    EXPECT_EQ(CBlockCipher::RotateLeft(0x80000001u, 1), 0x00000003u);
    EXPECT_EQ(CBlockCipher::RotateLeft(0x12345678u, 32), 0x12345678u);
    EXPECT_EQ(CBlockCipher::RotateLeft(0x12345678u, 36), CBlockCipher::RotateLeft(0x12345678u, 4));
    EXPECT_EQ(CBlockCipher::RotateRight(0x00000003u, 1), 0x80000001u);
    EXPECT_EQ(CBlockCipher::RotateRight(0x12345678u, 0), 0x12345678u);
    // Only the low five bits count: 0xE3 ends in 00011, so the count is 3.
    EXPECT_EQ(CBlockCipher::RotationCount(0xFFFFFFE3u), 3u);
}

struct LengthCase {
    std::size_t source;
    std::size_t capacity;
    int result;
    std::size_t produced;
};

TEST(BlockCipher, EncryptPadsToWholeBlocksAndChecksCapacity)
{
    // The output length is the source rounded up to a multiple of 16; 17 bytes need 32, so a
    // capacity of 31 is refused.
    const LengthCase cases[] = {
        {0, 0, 1, 0},    // empty enciphers to empty
        {16, 16, 1, 16}, // a whole block gets no extra block
        {17, 32, 1, 32},
        {17, 31, 0, 0},  // one byte short of the padded length
        {1, 16, 1, 16},
        {32, 64, 1, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        Bytes source(c.source);
        for (std::size_t i = 0; i < source.size(); ++i)
            source[i] = static_cast<std::uint8_t>(i + 1);
        // One sentinel byte past the capacity catches any write beyond it.
        Bytes destination(c.capacity + 1, 0xEE);
        std::size_t length = c.capacity;
        ASSERT_EQ(EncryptBuffer(source.data(), source.size(), destination.data(), length, kKey), c.result);
        if (c.result == 0) {
            EXPECT_EQ(length, c.capacity);
            EXPECT_EQ(destination, Bytes(c.capacity + 1, 0xEE)) << "a refused call writes nothing";
            continue;
        }
        EXPECT_EQ(length, c.produced);
        EXPECT_EQ(destination[c.capacity], 0xEE) << "nothing beyond the capacity";

        Bytes plain(length);
        std::size_t plainLength = plain.size();
        ASSERT_EQ(DecryptBuffer(destination.data(), length, plain.data(), plainLength, kKey), 1);
        Bytes expected = source;
        expected.resize(c.produced, 0);
        EXPECT_EQ(plain, expected) << "the source followed by its zero padding";
    }
}

TEST(BlockCipher, PaddingIsZeroBeforeEnciphering)
{
    // 17 bytes enciphered with padding must match the same bytes already padded with zeros to 32.
    const Bytes seventeen(17, 0x5A);
    Bytes whole = seventeen;
    whole.resize(32, 0);
    Bytes a(32);
    Bytes b(32);
    std::size_t la = a.size();
    std::size_t lb = b.size();
    ASSERT_EQ(EncryptBuffer(seventeen.data(), seventeen.size(), a.data(), la, kKey), 1);
    ASSERT_EQ(EncryptBuffer(whole.data(), whole.size(), b.data(), lb, kKey), 1);
    EXPECT_EQ(a, b);
}

TEST(BlockCipher, DecryptChecksCapacityAndKeepsAPartialTailUntransformed)
{
    const Bytes source(20, 0x33);
    Bytes small(19, 0xEE);
    std::size_t length = small.size();
    // 20 source bytes need 20 bytes of room; with 19 the call is refused and writes nothing.
    EXPECT_EQ(DecryptBuffer(source.data(), source.size(), small.data(), length, kKey), 0);
    EXPECT_EQ(small, Bytes(19, 0xEE));

    Bytes out(21, 0xEE);
    length = 20;
    // Only whole blocks are deciphered: the first 16 bytes change, the last 4 are copied as they
    // are, and the sentinel at index 20 stays.
    ASSERT_EQ(DecryptBuffer(source.data(), source.size(), out.data(), length, kKey), 1);
    EXPECT_EQ(length, 20u);
    EXPECT_NE(Bytes(out.begin(), out.begin() + 16), Bytes(16, 0x33));
    EXPECT_EQ(Bytes(out.begin() + 16, out.begin() + 20), Bytes(4, 0x33));
    EXPECT_EQ(out[20], 0xEE);

    length = 0;
    // Empty input with null pointers succeeds and writes zero bytes.
    EXPECT_EQ(DecryptBuffer(nullptr, 0, nullptr, length, kKey), 1);
    EXPECT_EQ(length, 0u);
}

TEST(BlockCipher, KeyStringsThatFoldAlikeEncipherAlike)
{
    // 'A' 'b' and '@' '"' both fold to 0x1022.
    ASSERT_EQ(CBlockCipher::HashKey("Ab"), CBlockCipher::HashKey("@\""));
    // 39 bytes, padded to 48 within the 64 bytes of room.
    const std::string text = "<?xml version='1.0'?>\n<TARVO>\n</TARVO>\n";
    Bytes a(64);
    Bytes b(64);
    Bytes c(64);
    std::size_t la = a.size();
    std::size_t lb = b.size();
    std::size_t lc = c.size();
    ASSERT_EQ(EncryptBuffer(text.data(), text.size(), a.data(), la, "Ab"), 1);
    ASSERT_EQ(EncryptBuffer(text.data(), text.size(), b.data(), lb, "@\""), 1);
    ASSERT_EQ(EncryptBuffer(text.data(), text.size(), c.data(), lc, "Ac"), 1);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(BlockCipher, KeyWordFormsSkipTheFoldingAndThePadding)
{
    // The key-word calls take the folded word directly and do not pad, so 20 bytes give 20; only
    // the first block is compared, since the string form here enciphers just the first 16 bytes.
    const std::string text = "0123456789abcdef0123";
    const std::uint32_t keyWord = CBlockCipher::HashKey(kKey);

    Bytes viaString(32);
    std::size_t length = viaString.size();
    ASSERT_EQ(EncryptBuffer(text.data(), 16, viaString.data(), length, kKey), 1);
    Bytes viaWord(20);
    length = viaWord.size();
    ASSERT_EQ(EncryptBufferWithKeyWord(text.data(), text.size(), viaWord.data(), length, keyWord), 1);
    EXPECT_EQ(length, 20u);
    EXPECT_EQ(Bytes(viaWord.begin(), viaWord.begin() + 16), Bytes(viaString.begin(), viaString.begin() + 16));

    Bytes back(20);
    length = back.size();
    ASSERT_EQ(DecryptBufferWithKeyWord(viaWord.data(), viaWord.size(), back.data(), length, keyWord), 1);
    EXPECT_EQ(std::string(back.begin(), back.end()), text);

    // Without padding, the room needed is the source length itself, so 19 bytes of room for 20 are
    // refused.
    Bytes tooSmall(19);
    length = tooSmall.size();
    EXPECT_EQ(EncryptBufferWithKeyWord(text.data(), text.size(), tooSmall.data(), length, keyWord), 0);
}

TEST(BlockCipher, InPlaceRoundTrip)
{
    std::string buffer = "Nu am putut citi setarile";
    buffer.resize(32, '\0');
    const std::string original = buffer;
    std::size_t length = buffer.size();
    // 25 bytes are padded to 32 in the same buffer; since bytes 25 to 31 were already zero,
    // deciphering all 32 gives back the original.
    ASSERT_EQ(EncryptBuffer(buffer.data(), 25, buffer.data(), length, kKey), 1);
    EXPECT_NE(buffer, original);
    ASSERT_EQ(DecryptBuffer(buffer.data(), length, buffer.data(), length, kKey), 1);
    EXPECT_EQ(buffer, original);
}

// Existing settings files were written with these bytes; any change to folding, rearrangement,
// schedule or direction breaks them.
TEST(BlockCipher, SettingsKeyCiphertextIsStable)
{
    const std::string text = "<?xml version='1.0'?>\n";
    // 22 bytes of text, padded to two blocks.
    Bytes out(32);
    std::size_t length = out.size();
    ASSERT_EQ(EncryptBuffer(text.data(), text.size(), out.data(), length, kKey), 1);
    std::string hex;
    char digits[3];
    for (const auto b : out) {
        std::snprintf(digits, sizeof digits, "%02x", b);
        hex += digits;
    }
    EXPECT_EQ(hex, "369a55e5e40854b5693c98598e14b01298c8a04ea4f11ebc76cf7e87a63096f5");
}

} // namespace
