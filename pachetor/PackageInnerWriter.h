#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

// Writes a package's inner file (see PackageFile.h) while the text is still being made: the
// text is enciphered block by block as it comes, so only one buffer of it is held at a time.
// The bytes are those EncodePackageInner gives for the whole text. The file is an anonymous
// temporary file of the system's temporary folder: it has no name, so whatever ends the export
// (a failure, a full disk, a kill) leaves nothing of it behind.
class CPackageInnerWriter {
public:
    static constexpr std::size_t kBufferSize = 1 << 16;

    CPackageInnerWriter() = default;
    CPackageInnerWriter(const CPackageInnerWriter&) = delete;
    CPackageInnerWriter& operator=(const CPackageInnerWriter&) = delete;

    // Starts a new inner file (dropping any earlier one) and writes the header. 1/0.
    [[nodiscard]] int Open(int branch);
    // The next bytes of the text. 1/0 (not open, or the file refused them).
    [[nodiscard]] int Append(std::string_view text);
    // Pads the last block with zeros, writes it and puts the cipher length into the header; the
    // finished file stays open for reading (GetFile). 1/0; on failure the writer is closed.
    [[nodiscard]] int Finish();
    // Drops the file.
    void Close();
    // Whether text can still be appended.
    [[nodiscard]] bool IsOpen() const { return file_ != nullptr && !finished_; }
    // The finished inner file and its size in bytes; nullptr and 0 before Finish succeeded.
    [[nodiscard]] std::FILE* GetFile() const { return finished_ ? file_.get() : nullptr; }
    [[nodiscard]] std::uint64_t GetSize() const;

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
    bool finished_ = false;
};
