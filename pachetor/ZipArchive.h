#pragma once

#include "pachetor/ZipInflateLimit.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

struct zip;
struct zip_source;
struct zip_stat;
struct ZipLibrary;

// Progress of an addition or extraction: total bytes of the file, bytes processed so far and the
// caller's data. Returning false asks to stop; the system's callbacks always go on.
using ZipProgressFunction = bool (*)(std::uint64_t total, std::uint64_t done, void* userData);

struct ZipEntryInfo {
    std::string name;                  // as stored in the archive
    std::uint64_t size = 0;            // uncompressed, as stated (it may lie)
    std::uint64_t compressedSize = 0;  // as stated, encryption header included
};

// A zip archive for packages and backups (libzip, loaded when the first archive is opened).
// Entries are deflated and, once a password is
// set, protected with the traditional PKWARE encryption that other zip tools read. Every
// operation returns 1 or 0; failures are described by GetLastError and never thrown.
class CZipArchive {
public:
    enum class OpenMode { Create, Open };
    static constexpr int kBufferSize = 65535;

    CZipArchive();
    ~CZipArchive();
    CZipArchive(const CZipArchive&) = delete;
    CZipArchive& operator=(const CZipArchive&) = delete;

    // Create makes or truncates the file (the old content stays until Close succeeds).
    [[nodiscard]] int Open(const std::string& path, OpenMode mode);
    // After an Open that failed: the archive states a size or offset of 4 GiB or more (in a
    // zip64 record it does not hold), which no package of this system comes near.
    [[nodiscard]] bool StatesSizeBeyond4GiB() const { return statesSizeBeyond4GiB_; }
    // A new archive made in memory: CloseInto hands over its bytes, so that the caller decides
    // how they reach a file.
    [[nodiscard]] int CreateInMemory();
    // Later additions and extractions use it; an empty password turns encryption off.
    void SetPassword(std::string password) { password_ = std::move(password); }

    // One new entry holding the file deflated at the level (1-9). With fullPath the entry is
    // named by the file's path (without its leading '/'), else by the file name alone. The data
    // is read and compressed when the archive is closed; the progress callback is called then.
    [[nodiscard]] int AddNewFile(const std::string& sourcePath, int level, bool fullPath,
        ZipProgressFunction progress = nullptr, void* userData = nullptr);
    // The same for an open file, from its start, stored under entryName. The archive reads it
    // through a handle of its own when it is closed: the file must stay open until then.
    [[nodiscard]] int AddNewFile(std::FILE* source, const std::string& entryName, int level,
        ZipProgressFunction progress = nullptr, void* userData = nullptr);
    // The entry name AddNewFile gives the file at sourcePath.
    [[nodiscard]] static std::string EntryName(const std::string& sourcePath, bool fullPath);

    [[nodiscard]] int GetCount() const;
    [[nodiscard]] int GetFileInfo(int index, ZipEntryInfo& info) const;
    // Bytes of the archive file opened for reading (0 for one being created).
    [[nodiscard]] std::uint64_t GetArchiveSize() const { return archiveSize_; }

    // Writes the entry into the folder under newName, or (newName empty) under its stored name:
    // the whole stored path with fullPath, its last part otherwise. A stored name that is
    // absolute or climbs out of the folder ("..") is refused, so an archive cannot write outside
    // the folder it is extracted into.
    [[nodiscard]] int ExtractFile(int index, const std::string& folder, bool fullPath,
        const std::string& newName = {}, ZipProgressFunction progress = nullptr,
        void* userData = nullptr);

    // Reads a stored or deflated entry into bytes under the limit: refused (0, GetLastError says
    // why, bytes emptied) when its stated size is beyond what the limit allows for its stated
    // compressed size (never more than the archive file holds), and, without reading further,
    // as soon as the bytes inflated pass what it allows for the compressed bytes read so far
    // (stated sizes may lie), so a small archive cannot fill the memory. The CRC is checked.
    [[nodiscard]] int ReadEntry(int index, std::string& bytes, const ZipInflateLimit& limit,
        ZipProgressFunction progress = nullptr, void* userData = nullptr);

    // Completes and closes the archive (for a new one: compresses and writes every entry).
    [[nodiscard]] int Close();
    // Completes and closes an archive made in memory; its bytes go to `bytes`. 1/0 (an archive
    // not made in memory is dropped unwritten).
    [[nodiscard]] int CloseInto(std::string& bytes);
    // Drops the archive without writing it.
    void Discard();

    [[nodiscard]] const std::string& GetLastError() const { return error_; }

    // True when a stored entry name stays inside the folder it is extracted into.
    [[nodiscard]] static bool IsSafeEntryName(const std::string& name);

    // Progress of the addition that Close writes (public for the libzip callback).
    struct CloseProgress;

private:
    // Stores the source as a new deflated (and, with a password, enciphered) entry.
    [[nodiscard]] int AddSource(zip_source* source, const std::string& entryName, int level,
        std::uint64_t size, ZipProgressFunction progress, void* userData);
    void ReleaseMemory();
    [[nodiscard]] int Stat(int index, struct zip_stat& stat) const;

    const ZipLibrary* zip_ = nullptr;  // libzip's functions, set once an archive was opened
    zip* archive_ = nullptr;
    zip_source* memory_ = nullptr;  // the buffer an archive made in memory is written into
    std::uint64_t archiveSize_ = 0;  // bytes of the file opened for reading
    bool statesSizeBeyond4GiB_ = false;
    std::string password_;
    std::string error_;
    std::unique_ptr<CloseProgress> closeProgress_;
};
