#pragma once

#include <map>
#include <string>

// Reads the version block of a program: a marked list of named strings that every build of the
// main program carries in its read-only data (see FileVersionInfo.cpp). Linux executables have
// no version resource, so the block is found by its marker in the file's bytes.
class CFileVersionInfo {
public:
    // The running program: the strings it was built with.
    CFileVersionInfo();
    // Any file; a file without a block (or one that cannot be read) gives an invalid reader.
    explicit CFileVersionInfo(const std::string& fileName);

    [[nodiscard]] bool IsValid() const { return valid_; }

    // The named strings of the block, or "<no version info found>" when no block was read.
    [[nodiscard]] std::string GetProductVersion() const;
    [[nodiscard]] std::string GetProductName() const;
    [[nodiscard]] std::string GetFileVersion() const;
    [[nodiscard]] std::string GetFileDescription() const;
    [[nodiscard]] std::string GetInternalName() const;

    // Reads the first well-formed block in a byte buffer; exposed for tests.
    [[nodiscard]] static std::map<std::string, std::string> ParseBlock(const std::string& bytes,
                                                                       bool* found);

private:
    [[nodiscard]] std::string Query(const std::string& name) const;

    bool valid_ = false;
    std::map<std::string, std::string> strings_;
};
