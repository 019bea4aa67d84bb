/*
 * Drives CZipArchive end to end against real archives in a temporary folder: password-protected
 * round trips through files and through memory, entry naming, refusal of damaged archives and of
 * entry names that climb out of the target folder, and limits on entries read into memory. The
 * helper writers call libzip directly to make archives CZipArchive itself would not write, such as
 * hostile names or other compression methods. Progress callbacks record each (total, done) pair,
 * and the tests check the last one. The ZipLibrary test checks that a shared object which cannot
 * serve as libzip is reported with its reason.
 */
#include "pachetor/ZipArchive.h"
#include "pachetor/ZipLibrary.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

using pachetor_test::ReadFile;
using pachetor_test::TempFolder;
using pachetor_test::WriteFile;

namespace {

// The pattern repeats every 251 bytes, so deflate can shrink it; the round trip's check that the
// archive is smaller than the input relies on this.
std::string SampleBytes()
{
    std::string bytes;
    for (int i = 0; i < 200000; ++i)
        bytes += static_cast<char>((i * 7919) % 251);
    return bytes;
}

// Keeps every progress report as a (total, done) pair in call order; the tests mostly inspect the
// last one.
struct ProgressLog {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> calls;
};

// Progress callback: user must point at a ProgressLog. It always returns true.
bool Record(std::uint64_t total, std::uint64_t done, void* user)
{
    static_cast<ProgressLog*>(user)->calls.emplace_back(total, done);
    return true;
}

// An archive written directly with libzip, to hold entry names our writer never makes.
void WriteRawArchive(const std::string& path, const std::vector<std::string>& names)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const std::string& name : names) {
        // Every entry holds the same four bytes from a static buffer, because only the names
        // matter here. An ASSERT that fails in this void helper returns from the helper only, not
        // from the calling test.
        zip_source_t* source = zip_source_buffer(archive, "evil", 4, 0);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, 0), 0) << name;
    }
    // libzip writes the archive at zip_close; a non-zero result means the file was not completed.
    ASSERT_EQ(zip_close(archive), 0);
}

// Limits loose enough for any entry these tests write, in ratio, allowance, ceiling order: ratio
// 64, allowance 1 MiB, ceiling 1 GiB.
constexpr ZipInflateLimit kGenerous{64, 1 << 20, 1ULL << 30};

// An archive of one entry "data" written directly with libzip: the bytes compressed by the
// method, and enciphered when a password is given.
void WriteOneEntry(const std::string& path, const std::string& bytes, zip_int32_t method, const char* password)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    // With freep 0 the buffer is used in place, so bytes must stay alive until zip_close writes
    // the archive.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    const zip_int64_t index = zip_file_add(archive, "data", source, 0);
    ASSERT_GE(index, 0);
    // Compression and encryption are set on the entry after it is added; both take effect when
    // zip_close writes.
    ASSERT_EQ(zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), method, 0), 0);
    if (password) {
        // Traditional PKWARE encryption, so a reader needs the password before it can read the
        // entry.
        ASSERT_EQ(zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_TRAD_PKWARE, password), 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

}  // namespace

TEST(ZipArchive, PasswordProtectedRoundTrip)
{
    TempFolder folder;
    const std::string source = folder.File("inner.bin");
    const std::string bytes = SampleBytes();
    WriteFile(source, bytes);

    CZipArchive writer;
    ASSERT_EQ(writer.Open(folder.File("pack.zip"), CZipArchive::OpenMode::Create), 1);
    writer.SetPassword("Secret-Password-0123456789abcde");
    ProgressLog added;
    // Level 9 with the full-path flag on; the progress log must end with the source's size as the
    // total.
    ASSERT_EQ(writer.AddNewFile(source, 9, true, Record, &added), 1);
    ASSERT_EQ(writer.Close(), 1) << writer.GetLastError();
    ASSERT_FALSE(added.calls.empty());
    EXPECT_EQ(added.calls.back().first, bytes.size());
    // The archive must be smaller than the source, so compression happened even with the
    // encryption overhead.
    EXPECT_LT(std::filesystem::file_size(folder.File("pack.zip")), bytes.size());

    CZipArchive reader;
    ASSERT_EQ(reader.Open(folder.File("pack.zip"), CZipArchive::OpenMode::Open), 1);
    ASSERT_EQ(reader.GetCount(), 1);
    ZipEntryInfo info;
    ASSERT_EQ(reader.GetFileInfo(0, info), 1);
    EXPECT_EQ(info.size, bytes.size());
    EXPECT_NE(info.name.find("inner.bin"), std::string::npos);
    // With the full-path flag the name keeps the source's directories but has no leading slash; a
    // later test shows that absolute names are refused at extraction.
    EXPECT_NE(info.name.front(), '/');

    // Without the password, and with a wrong one, the entry cannot be read.
    std::string read;
    // Before any password is set, and again with a wrong one, extraction and reading both return
    // 0; the failed extraction must leave no file behind.
    EXPECT_EQ(reader.ExtractFile(0, folder.Path(), false, "none.bin"), 0);
    EXPECT_EQ(reader.ReadEntry(0, read, kGenerous), 0);
    reader.SetPassword("wrong");
    EXPECT_EQ(reader.ExtractFile(0, folder.Path(), false, "wrong.bin"), 0);
    EXPECT_EQ(reader.ReadEntry(0, read, kGenerous), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.File("wrong.bin")));

    reader.SetPassword("Secret-Password-0123456789abcde");
    ProgressLog extracted;
    // Extraction writes the entry into the folder under the name given here; its last progress
    // report must have both total and done equal to the entry size.
    ASSERT_EQ(reader.ExtractFile(0, folder.Path(), false, "out.bin", Record, &extracted), 1);
    EXPECT_EQ(ReadFile(folder.File("out.bin")), bytes);
    ASSERT_FALSE(extracted.calls.empty());
    EXPECT_EQ(extracted.calls.back().first, bytes.size());
    EXPECT_EQ(extracted.calls.back().second, bytes.size());
    ProgressLog inMemory;
    ASSERT_EQ(reader.ReadEntry(0, read, kGenerous, Record, &inMemory), 1) << reader.GetLastError();
    EXPECT_TRUE(read == bytes);
    ASSERT_FALSE(inMemory.calls.empty());
    // Reading into memory reports progress the same way, ending at (size, size).
    EXPECT_EQ(inMemory.calls.back(), std::make_pair(std::uint64_t{bytes.size()}, std::uint64_t{bytes.size()}));
    EXPECT_EQ(reader.Close(), 1);
}

TEST(ZipArchive, EntryNamesFollowTheFullPathFlag)
{
    TempFolder folder;
    std::filesystem::create_directories(folder.File("sub"));
    WriteFile(folder.File("sub/data.bak"), "backup");
    CZipArchive writer;
    ASSERT_EQ(writer.Open(folder.File("b.zip"), CZipArchive::OpenMode::Create), 1);
    // With the full-path flag off, the entry gets the bare file name, without sub/.
    ASSERT_EQ(writer.AddNewFile(folder.File("sub/data.bak"), 9, false), 1);
    ASSERT_EQ(writer.Close(), 1);

    CZipArchive reader;
    ASSERT_EQ(reader.Open(folder.File("b.zip"), CZipArchive::OpenMode::Open), 1);
    ZipEntryInfo info;
    ASSERT_EQ(reader.GetFileInfo(0, info), 1);
    EXPECT_EQ(info.name, "data.bak");
    std::filesystem::create_directories(folder.File("restore"));
    // Extracting with the flag on recreates the entry's own path under restore; here that path is
    // just the file name.
    ASSERT_EQ(reader.ExtractFile(0, folder.File("restore"), true), 1);
    EXPECT_EQ(ReadFile(folder.File("restore/data.bak")), "backup");
}

TEST(ZipArchive, OpenFailsForMissingOrDamagedArchive)
{
    TempFolder folder;
    CZipArchive reader;
    // A missing file and a file with no zip structure both fail to open, and the reason stays
    // available through GetLastError.
    EXPECT_EQ(reader.Open(folder.File("missing.zip"), CZipArchive::OpenMode::Open), 0);
    WriteFile(folder.File("junk.zip"), "this is no zip archive at all");
    EXPECT_EQ(reader.Open(folder.File("junk.zip"), CZipArchive::OpenMode::Open), 0);
    EXPECT_FALSE(reader.GetLastError().empty());
}

// libzip is loaded when the first archive opens; a library that cannot serve is reported.
TEST(ZipLibrary, LibraryThatCannotServeIsReported)
{
    // Each case must fail with an error that starts with its reason: the first shared object
    // cannot be loaded at all, and the second loads but has no zip_close.
    const struct {
        const char* sharedObject;
        const char* reason;
    } cases[] = {
        {"libzip-that-is-not-installed.so.4", "cannot load libzip-that-is-not-installed.so.4"},
        {"libc.so.6", "libzip has no zip_close"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sharedObject);
        ZipLibraryHandle handle;
        std::string error;
        EXPECT_EQ(LoadZipLibrary(c.sharedObject, handle, error), nullptr);
        // rfind(reason, 0) returns 0 only when error starts with reason.
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << error;
    }
    std::string error;
    // After the failed loads, the library the program actually uses must still load.
    EXPECT_NE(LoadedZipLibrary(error), nullptr) << error;
}

TEST(ZipArchive, EntriesThatLeaveTheTargetFolderAreRefused)
{
    const struct {
        const char* name;
        bool safe;
    } cases[] = {
        {"data.bak", true},
        {"sub/data.bak", true},
        {"a/..b/c", true},
        {"../evil.txt", false},
        {"sub/../../evil.txt", false},
        {"..\\evil.txt", false},
        {"/etc/evil.txt", false},
        {"C:\\evil.txt", false},
        {"..", false},
        {"", false},
    };
    // The name check on its own: relative names are accepted even when a component merely starts
    // with dots. Parent steps with either slash, absolute paths, drive letters, a bare .. and the
    // empty name are refused.
    for (const auto& c : cases)
        EXPECT_EQ(CZipArchive::IsSafeEntryName(c.name), c.safe) << c.name;

    TempFolder folder;
    // The second name climbs out of the folder by way of an ordinary-looking first component.
    WriteRawArchive(folder.File("evil.zip"), {"../evil.txt", "ok/../../evil2.txt"});
    std::filesystem::create_directories(folder.File("target"));
    CZipArchive reader;
    ASSERT_EQ(reader.Open(folder.File("evil.zip"), CZipArchive::OpenMode::Open), 1);
    // Both extraction modes must refuse every entry, so nothing may appear beside the target or
    // inside it.
    for (int i = 0; i < reader.GetCount(); ++i) {
        EXPECT_EQ(reader.ExtractFile(i, folder.File("target"), true), 0);
        EXPECT_EQ(reader.ExtractFile(i, folder.File("target"), false), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.File("evil.txt")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("evil2.txt")));
    EXPECT_TRUE(std::filesystem::is_empty(folder.File("target")));
}

// A package is zipped in memory from its open, nameless inner file: the archive reads the file
// from its start through a handle of its own, writes nothing to disk and names the entry as
// told.
TEST(ZipArchive, ArchiveMadeInMemoryFromAnOpenFile)
{
    // An unnamed temporary file, closed by the unique_ptr. After the write its position is at the
    // end, so the archive must read it from the start on its own.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> inner(std::tmpfile(), std::fclose);
    ASSERT_TRUE(inner);
    const std::string bytes = SampleBytes();
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), inner.get()), bytes.size());

    TempFolder folder;
    std::string archiveBytes;
    {
        CZipArchive writer;
        writer.SetPassword("Secret-Password-0123456789abcde");
        ASSERT_EQ(writer.CreateInMemory(), 1) << writer.GetLastError();
        ProgressLog added;
        // Adds the entry from the open handle under the name given, which keeps its non-ASCII
        // letters intact.
        ASSERT_EQ(writer.AddNewFile(inner.get(), "srv/export/Ocolul Târgu Mureș.trvp", 9, Record, &added), 1);
        // CloseInto hands the finished archive's bytes to the caller; the folder check that
        // follows shows nothing went to disk.
        ASSERT_EQ(writer.CloseInto(archiveBytes), 1) << writer.GetLastError();
        ASSERT_FALSE(added.calls.empty());
        EXPECT_EQ(added.calls.back().first, bytes.size());
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    // The caller's handle is still its own.
    ASSERT_EQ(std::fseek(inner.get(), 0, SEEK_SET), 0);
    char first = 0;
    ASSERT_EQ(std::fread(&first, 1, 1, inner.get()), 1u);
    // The first byte reads back unchanged, so the writer left both the file's contents and the
    // handle's use to the caller.
    EXPECT_EQ(first, bytes[0]);

    WriteFile(folder.File("pack.zip"), archiveBytes);
    CZipArchive reader;
    ASSERT_EQ(reader.Open(folder.File("pack.zip"), CZipArchive::OpenMode::Open), 1);
    reader.SetPassword("Secret-Password-0123456789abcde");
    ASSERT_EQ(reader.GetCount(), 1);
    ZipEntryInfo info;
    ASSERT_EQ(reader.GetFileInfo(0, info), 1);
    EXPECT_EQ(info.name, "srv/export/Ocolul Târgu Mureș.trvp");
    std::string back;
    ASSERT_EQ(reader.ReadEntry(0, back, kGenerous), 1) << reader.GetLastError();
    EXPECT_TRUE(back == bytes);

    // Only an archive made in memory has bytes to hand over.
    CZipArchive onDisk;
    ASSERT_EQ(onDisk.Open(folder.File("disk.zip"), CZipArchive::OpenMode::Create), 1);
    std::string none = "stale";
    // An archive opened on disk has no bytes to hand over: CloseInto returns 0 and still clears
    // the string it was given.
    EXPECT_EQ(onDisk.CloseInto(none), 0);
    EXPECT_TRUE(none.empty());
}

// Entries read into memory that are refused, and why: one stating a size beyond what its
// compressed bytes allow (before a byte is inflated), one whose bytes were changed (its CRC: the
// bytes do not deflate, so they lie as they are in the stream), one of a compression method
// packages never use.
TEST(ZipArchive, ReadEntryRefusesWhatNoPackageHolds)
{
    TempFolder folder;
    // 8 MiB of zeros deflate to very little, so the entry's stated size is far beyond ratio 32
    // times its compressed size. It is also encrypted, so the reader below sets the password.
    const std::string zeros(8 << 20, '\0');
    WriteOneEntry(folder.File("bomb.zip"), zeros, ZIP_CM_DEFLATE, "Secret-Password-0123456789abcde");
    std::string bytes(200000, '\0');
    // Pseudo-random bytes from a linear congruential step, taking the top byte of each state.
    std::uint32_t state = 7;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    WriteOneEntry(folder.File("changed.zip"), bytes, ZIP_CM_DEFLATE, nullptr);
    std::string changed = ReadFile(folder.File("changed.zip"));
    // Finding the entry's first 64 bytes in the file gives the offset of its data. Flipping one
    // bit 1000 bytes in changes the content but not the archive's structure, so only the CRC check
    // can catch it.
    const size_t at = changed.find(bytes.substr(0, 64));
    ASSERT_NE(at, std::string::npos);
    changed[at + 1000] = static_cast<char>(changed[at + 1000] ^ 1);
    WriteFile(folder.File("changed.zip"), changed);
    // Whether bzip2 is available depends on how libzip was built; without it, that case's written
    // flag is false and the case is skipped.
    const bool bzip2 = zip_compression_method_supported(ZIP_CM_BZIP2, 1) != 0;
    if (bzip2)
        WriteOneEntry(folder.File("bzip2.zip"), bytes, ZIP_CM_BZIP2, nullptr);

    const struct {
        const char* archive;
        const char* why;
        bool written;
    } cases[] = {
        {"bomb.zip", "entry data inflates to more than ", true},
        {"changed.zip", "entry data fails its CRC check", true},
        {"bzip2.zip", "entry data is compressed by method 12", bzip2},
    };
    for (const auto& c : cases) {
        if (!c.written)
            continue;
        SCOPED_TRACE(c.archive);
        CZipArchive reader;
        ASSERT_EQ(reader.Open(folder.File(c.archive), CZipArchive::OpenMode::Open), 1);
        reader.SetPassword("Secret-Password-0123456789abcde");
        std::string read = "left over";
        ProgressLog progress;
        // Ratio 32 with a 64 KiB allowance. read starts out non-empty to show that a refusal
        // clears it.
        EXPECT_EQ(reader.ReadEntry(0, read, {32, 64 * 1024, 1ULL << 30}, Record, &progress), 0);
        EXPECT_EQ(reader.GetLastError().rfind(c.why, 0), 0u) << reader.GetLastError();
        EXPECT_TRUE(read.empty());
        if (std::string(c.archive) == "bomb.zip") {
            EXPECT_TRUE(progress.calls.empty()) << "refused by its stated size, before inflating";
        }
    }
}
