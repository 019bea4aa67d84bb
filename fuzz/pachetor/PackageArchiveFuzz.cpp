// Feeds arbitrary bytes, as a package archive chosen by the agent, to the zip reader the
// importer uses: every entry is listed and read in memory under a limit (a ratio to its
// compressed bytes and a ceiling), and small entries are extracted with their stored paths into
// a scratch folder, out of which nothing may land.
#include "pachetor/PackagePassword.h"
#include "pachetor/ZipArchive.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr ZipInflateLimit kReadLimit{16, 1 << 12, 1 << 20};
constexpr std::uint64_t kExtractLimit = 1 << 16;
constexpr int kMaxEntries = 64;

void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// A scratch folder of this process: the archive file and, inside "out", what is extracted.
const fs::path& Scratch()
{
    static const fs::path folder = fs::temp_directory_path() / ("tarvo_fuzz_zip_" + std::to_string(::getpid()));
    return folder;
}

// Number of items in the scratch folder besides the archive and "out".
int StrayItems()
{
    int stray = 0;
    std::error_code error;
    for (const auto& item : fs::directory_iterator(Scratch(), error)) {
        const std::string name = item.path().filename().string();
        if (name != "package.zip" && name != "out")
            ++stray;
    }
    return stray;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::error_code error;
    fs::create_directories(Scratch() / "out", error);
    const fs::path archivePath = Scratch() / "package.zip";
    {
        std::ofstream file(archivePath, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    CZipArchive archive;
    if (!archive.Open(archivePath.string(), CZipArchive::OpenMode::Open))
        return 0;
    archive.SetPassword(PackagePassword());
    const int count = archive.GetCount();
    for (int i = 0; i < count && i < kMaxEntries; ++i) {
        ZipEntryInfo info;
        if (!archive.GetFileInfo(i, info))
            continue;
        std::string bytes;
        const std::uint64_t allowed = kReadLimit.For(std::min(info.compressedSize, archive.GetArchiveSize()));
        if (archive.ReadEntry(i, bytes, kReadLimit) && bytes.size() > allowed)
            Fail("entry read beyond its limit");
        if (info.size <= kExtractLimit) {
            const int extracted = archive.ExtractFile(i, (Scratch() / "out").string(), true);
            if (extracted && !CZipArchive::IsSafeEntryName(info.name))
                Fail("an entry climbing out of the folder was extracted");
        }
    }
    archive.Discard();
    if (StrayItems() != 0)
        Fail("extraction wrote outside its folder");
    fs::remove_all(Scratch() / "out", error);
    return 0;
}
