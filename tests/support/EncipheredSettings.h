#pragma once

#include "common/crypto/BlockCipher.h"
#include "common/settings/SettingsKey.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tarvo::test {

// The bytes of a settings file holding the plain text `plain`: enciphered whole under `key` (the
// settings key unless another is given), padded with zeros to whole blocks.
inline std::string EncipheredSettings(std::string_view plain, const std::string& key = SettingsKey())
{
    std::string bytes(plain.size() + CBlockCipher::kBlockSize, '\0');
    std::size_t length = bytes.size();
    EXPECT_EQ(EncryptBuffer(plain.data(), plain.size(), bytes.data(), length, key), 1);
    bytes.resize(length);
    return bytes;
}

} // namespace tarvo::test
