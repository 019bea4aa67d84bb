#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tarvo::test {

// Files an office keeps beside one of the program's files: copies and versions of its own, named
// "<file>." and six letters or digits, the shape of a bare mkstemp name. Replacing the file must
// leave every one of them as it was.
inline const std::vector<std::string>& SiblingSuffixes()
{
    static const std::vector<std::string> suffixes = {".backup", ".OLD001", ".2026v1", ".config", ".a1B2c3"};
    return suffixes;
}

// Makes each sibling of `file`, holding its own name.
inline void MakeSiblings(const std::string& file)
{
    for (const std::string& suffix : SiblingSuffixes())
        std::ofstream(file + suffix, std::ios::binary) << file + suffix;
}

// Expects each sibling of `file` still there with its own content.
inline void ExpectSiblingsKept(const std::string& file)
{
    for (const std::string& suffix : SiblingSuffixes()) {
        std::ifstream in(file + suffix, std::ios::binary);
        const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(content, file + suffix) << "sibling " << suffix;
    }
}

} // namespace tarvo::test
