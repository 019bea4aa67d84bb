/*
 * Converts between an XML text and the bytes of a package's inner file. Encode enciphers the text
 * under the branch's package key and puts an 8-byte little-endian header of branch and cipher
 * length in front of it. Decode reads that header, checks the stated length against the bytes that
 * follow, deciphers them and cuts the text at its first zero byte. Both return 1 on success and 0
 * on failure.
 */
#include "pachetor/PackageFile.h"

#include "common/crypto/BlockCipher.h"
#include "pachetor/PackagePassword.h"

#include <cstdint>
#include <cstring>

namespace {

void PutInt32(std::string& out, std::int32_t value)
{
    // Going through unsigned keeps the shifts defined for negative values; the lowest byte goes
    // first, so 0x01020304 is written as 04 03 02 01.
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((u >> (8 * i)) & 0xFF);
}

std::int32_t GetInt32(std::string_view bytes, size_t at)
{
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)])) << (8 * i);
    return static_cast<std::int32_t>(u);
}

}  // namespace

int EncodePackageInner(int branch, std::string_view text, std::string& bytes)
{
    // One block beyond the text leaves room for the zero padding to a whole block; EncryptBuffer
    // gets the capacity in length and gives back the cipher length through it.
    std::string cipher(text.size() + CBlockCipher::kBlockSize, '\0');
    size_t length = cipher.size();
    if (!EncryptBuffer(text.data(), text.size(), cipher.data(), length, BuildPackageKey(branch)))
        return 0;
    bytes.clear();
    bytes.reserve(8 + length);
    PutInt32(bytes, branch);
    PutInt32(bytes, static_cast<std::int32_t>(length));
    bytes.append(cipher.data(), length);
    return 1;
}

int DecodePackageInner(std::string_view bytes, int& branch, std::string& text)
{
    if (bytes.size() < 8)
        return 0;
    branch = GetInt32(bytes, 0);
    const std::int32_t length = GetInt32(bytes, 4);
    // The subtraction cannot wrap because of the size check above; any bytes after the stated
    // length are left unread.
    if (length < 0 || static_cast<size_t>(length) > bytes.size() - 8)
        return 0;
    std::string plain(static_cast<size_t>(length), '\0');
    size_t plainLength = plain.size();
    if (!DecryptBuffer(bytes.data() + 8, static_cast<size_t>(length), plain.data(), plainLength, BuildPackageKey(branch)))
        return 0;
    plain.resize(plainLength);
    // The cut removes the zero padding of the last block, but it also drops anything after a zero
    // byte inside the text.
    const size_t zero = plain.find('\0');
    if (zero != std::string::npos)
        plain.resize(zero);
    text = std::move(plain);
    return 1;
}
