#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

// Writes a package's inner file (see PackageFile.h) while the text is still being made: the
// text is enciphered block by block as it comes, so only one buffer of it is held at a time.
// The bytes are those EncodePackageInner gives for the whole text.
class CPackageInnerWriter {
public:
    static constexpr std::size_t kBufferSize = 1 << 16;

    CPackageInnerWriter() = default;
    CPackageInnerWriter(const CPackageInnerWriter&) = delete;
    CPackageInnerWriter& operator=(const CPackageInnerWriter&) = delete;

    // Creates (or truncates) the file and writes the header. 1/0.
    [[nodiscard]] int Open(const std::string& path, int branch);
    // The next bytes of the text. 1/0 (not open, or the file refused them).
    [[nodiscard]] int Append(std::string_view text);
    // Pads the last block with zeros, writes it, puts the cipher length into the header and
    // closes the file. 1/0; the writer is closed either way.
    [[nodiscard]] int Finish();
    // Closes the file without finishing it.
    void Close();
    [[nodiscard]] bool IsOpen() const { return file_ != nullptr; }

private:
    struct FileCloser {
        void operator()(std::FILE* file) const noexcept { std::fclose(file); }
    };

    // Enciphers and writes the whole blocks of the buffer; the rest stays for the next call.
    [[nodiscard]] int WriteBlocks();

    std::unique_ptr<std::FILE, FileCloser> file_;
    std::uint32_t keyWord_ = 0;
    std::string buffer_;
    std::uint64_t written_ = 0;  // cipher bytes written
};
