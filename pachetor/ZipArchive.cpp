/*
 * Creates, fills and reads zip archives through the function table that LoadedZipLibrary returns.
 * An archive is opened either on a path or on an in-memory buffer. Additions are only queued, and
 * they are compressed, enciphered with the traditional PKWARE method when password_ is set, and
 * written when Close runs, which is also when progress is reported. ReadEntry inflates an entry
 * into memory within a ZipInflateLimit and checks its CRC; ExtractFile writes to a ".part" file
 * and renames it at the end. Discard drops everything without writing.
 */
#include "pachetor/ZipArchive.h"

#include "pachetor/ZipInflater.h"
#include "pachetor/ZipLibrary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

// The one addition whose progress is reported while the archive is written at Close.
struct CZipArchive::CloseProgress {
    ZipProgressFunction function = nullptr;
    void* userData = nullptr;
    // This is the size in bytes of the one addition being tracked, and the library's fraction is
    // scaled by it.
    std::uint64_t total = 0;
};

namespace {

void ReportCloseProgress(zip_t*, double fraction, void* state)
{
    auto* progress = static_cast<CZipArchive::CloseProgress*>(state);
    if (progress && progress->function) {
        // The library gives progress as a fraction from 0 to 1 of the whole close; 0.25 of a
        // 1000-byte total is reported as 250 done.
        const auto done = static_cast<std::uint64_t>(fraction * static_cast<double>(progress->total));
        progress->function(progress->total, done, progress->userData);
    }
}

std::string ArchiveError(const ZipLibrary& zip, zip_t* archive)
{
    const char* text = zip.strerror(archive);
    return text ? text : "zip error";
}

struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};

struct ZipFileCloser {
    // The library's close function is kept here because zip_fclose is reached only through the
    // loaded table.
    decltype(&::zip_fclose) close;
    void operator()(zip_file_t* file) const noexcept { close(file); }
};

ZipEntryInfo EntryInfo(const zip_stat_t& stat)
{
    ZipEntryInfo info;
    // Fields not flagged in stat.valid read as an empty name or a size of 0.
    info.name = (stat.valid & ZIP_STAT_NAME) && stat.name ? stat.name : "";
    info.size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
    info.compressedSize = (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : 0;
    return info;
}

// Why an entry is refused: beyond the ceiling, or beyond what its compressed bytes allow.
std::string TooLargeText(const std::string& name, const ZipInflateLimit& limit, std::uint64_t compressed)
{
    // When the allowed size is below the ceiling, the message explains it from the ratio, the
    // compressed size and the allowance.
    const std::uint64_t allowed = limit.For(compressed);
    std::string text = "entry " + name + " inflates to more than " + std::to_string(allowed) + " bytes";
    if (allowed < limit.ceiling)
        text += " (" + std::to_string(limit.ratio) + " times " + std::to_string(compressed) + " compressed bytes, and "
            + std::to_string(limit.allowance) + " more)";
    return text;
}

}  // namespace

CZipArchive::CZipArchive() = default;

CZipArchive::~CZipArchive()
{
    Discard();
}

int CZipArchive::Open(const std::string& path, OpenMode mode)
{
    // Any earlier archive is dropped without writing its changes.
    Discard();
    statesSizeBeyond4GiB_ = false;
    zip_ = LoadedZipLibrary(error_);
    if (!zip_)
        return 0;
    int code = 0;
    // Create empties an existing file at that path; Open opens the archive read-only.
    const int flags = mode == OpenMode::Create ? ZIP_CREATE | ZIP_TRUNCATE : ZIP_RDONLY;
    archive_ = zip_->open(path.c_str(), flags, &code);
    if (!archive_) {
        // A 32-bit size or offset of all ones says that the real one, 4 GiB or more, is in a
        // zip64 record; libzip, not finding that record, reports that nothing was found.
        std::error_code existsError;
        // Every Open resets this flag, so it only describes the latest failure.
        statesSizeBeyond4GiB_ = mode == OpenMode::Open && code == ZIP_ER_NOENT && fs::is_regular_file(path, existsError);
        if (statesSizeBeyond4GiB_) {
            error_ = "the archive states a size of 4 GiB or more";
            return 0;
        }
        zip_error_t error;
        zip_->errorInitWithCode(&error, code);
        error_ = zip_->errorStrerror(&error);
        zip_->errorFini(&error);
        return 0;
    }
    std::error_code sizeError;
    // archiveSize_ caps stated compressed sizes in ReadEntry; it stays 0 for Create or when the
    // file size cannot be read.
    const auto size = mode == OpenMode::Open ? fs::file_size(path, sizeError) : 0;
    archiveSize_ = sizeError ? 0 : size;
    error_.clear();
    return 1;
}

int CZipArchive::CreateInMemory()
{
    Discard();
    zip_ = LoadedZipLibrary(error_);
    if (!zip_)
        return 0;
    zip_error_t error;
    zip_->errorInit(&error);
    // This makes an empty, growable buffer source for the archive to be written into.
    zip_source_t* buffer = zip_->sourceBufferCreate(nullptr, 0, 0, &error);
    if (buffer)
        archive_ = zip_->openFromSource(buffer, ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive_) {
        error_ = zip_->errorStrerror(&error);
        zip_->errorFini(&error);
        // Here no archive took ownership of the source, so it is freed directly.
        if (buffer)
            zip_->sourceFree(buffer);
        return 0;
    }
    zip_->errorFini(&error);
    // The archive frees the buffer when it is closed; this reference keeps it for CloseInto.
    zip_->sourceKeep(buffer);
    // memory_ holds the extra reference until CloseInto or Discard releases it through
    // ReleaseMemory.
    memory_ = buffer;
    error_.clear();
    return 1;
}

std::string CZipArchive::EntryName(const std::string& sourcePath, bool fullPath)
{
    std::error_code fsError;
    // With fullPath, the absolute path is used without its leading slashes, so "/data/in/a.xml"
    // becomes "data/in/a.xml"; without it, only "a.xml" is kept.
    std::string name = fullPath ? fs::absolute(sourcePath, fsError).string() : fs::path(sourcePath).filename().string();
    while (!name.empty() && name.front() == '/')
        name.erase(0, 1);
    return name;
}

int CZipArchive::AddNewFile(const std::string& sourcePath, int level, bool fullPath,
    ZipProgressFunction progress, void* userData)
{
    if (!archive_)
        return 0;
    std::error_code fsError;
    // The size only serves as the progress total reported during Close.
    const auto size = fs::file_size(sourcePath, fsError);
    if (fsError) {
        error_ = "cannot read " + sourcePath;
        return 0;
    }
    // The file is read only when the archive is closed, so it must stay in place until Close.
    zip_source_t* source = zip_->sourceFile(archive_, sourcePath.c_str(), 0, 0);
    if (!source) {
        error_ = ArchiveError(*zip_, archive_);
        return 0;
    }
    return AddSource(source, EntryName(sourcePath, fullPath), level, size, progress, userData);
}

int CZipArchive::AddNewFile(std::FILE* source, const std::string& entryName, int level,
    ZipProgressFunction progress, void* userData)
{
    if (!archive_ || !source)
        return 0;
    struct stat status {};
    // The flush puts buffered writes, such as those of CPackageInnerWriter, into the file before
    // its size is taken and it is read through another handle.
    if (std::fflush(source) != 0 || ::fstat(::fileno(source), &status) != 0) {
        error_ = "cannot read " + entryName;
        return 0;
    }
    // A handle of the archive's own, on the same open file: the source of a file handle is read
    // from where the handle stands, so it starts at the beginning.
    std::unique_ptr<std::FILE, FileCloser> own;
    // The duplicate descriptor shares its file offset with source, so the seek below also moves
    // the caller's handle to the start.
    const int fd = ::fcntl(::fileno(source), F_DUPFD_CLOEXEC, 0);
    if (fd >= 0) {
        own.reset(::fdopen(fd, "rb"));
        if (!own)
            ::close(fd);
    }
    if (!own || std::fseek(own.get(), 0, SEEK_SET) != 0) {
        error_ = "cannot read " + entryName;
        return 0;
    }
    // A length of -1 reads from the start offset to the end of the file.
    zip_source_t* entry = zip_->sourceFilep(archive_, own.get(), 0, -1);
    if (!entry) {
        error_ = ArchiveError(*zip_, archive_);
        return 0;
    }
    // On any return before this point, own still closes the duplicate.
    own.release();  // the source closes it when it is freed
    return AddSource(entry, entryName, level, static_cast<std::uint64_t>(status.st_size), progress, userData);
}

int CZipArchive::AddSource(zip_source_t* source, const std::string& entryName, int level, std::uint64_t size,
    ZipProgressFunction progress, void* userData)
{
    // ZIP_FL_OVERWRITE replaces an entry of the same name instead of failing, and the name is
    // marked as UTF-8. When the add fails, the source was not taken and is freed here.
    const zip_int64_t index = zip_->fileAdd(archive_, entryName.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_->sourceFree(source);
        error_ = ArchiveError(*zip_, archive_);
        return 0;
    }
    const auto entry = static_cast<zip_uint64_t>(index);
    if (zip_->setFileCompression(archive_, entry, ZIP_CM_DEFLATE, static_cast<zip_uint32_t>(level)) != 0
        || (!password_.empty()
            && zip_->fileSetEncryption(archive_, entry, ZIP_EM_TRAD_PKWARE, password_.c_str()) != 0)) {
        error_ = ArchiveError(*zip_, archive_);
        return 0;
    }
    // Each registration replaces the earlier one, so only the last addition with a callback
    // reports progress, and its size is the total.
    if (progress) {
        closeProgress_ = std::make_unique<CloseProgress>();
        closeProgress_->function = progress;
        closeProgress_->userData = userData;
        closeProgress_->total = size;
        // The 0.01 asks for a callback each time progress moves by at least one percent.
        zip_->registerProgressCallbackWithState(archive_, 0.01, ReportCloseProgress, nullptr,
            closeProgress_.get());
    }
    return 1;
}

int CZipArchive::GetCount() const
{
    if (!archive_)
        return 0;
    const zip_int64_t count = zip_->getNumEntries(archive_, 0);
    // A negative count from the library, which signals an error, is reported as 0.
    return count < 0 ? 0 : static_cast<int>(count);
}

int CZipArchive::Stat(int index, struct zip_stat& stat) const
{
    // Indexes at or beyond the current count are rejected before the library is asked.
    if (!archive_ || index < 0 || index >= GetCount())
        return 0;
    zip_->statInit(&stat);
    return zip_->statIndex(archive_, static_cast<zip_uint64_t>(index), 0, &stat) == 0 ? 1 : 0;
}

int CZipArchive::GetFileInfo(int index, ZipEntryInfo& info) const
{
    zip_stat_t stat;
    if (!Stat(index, stat))
        return 0;
    info = EntryInfo(stat);
    return 1;
}

bool CZipArchive::IsSafeEntryName(const std::string& name)
{
    // Absolute names and drive-letter names such as "C:a.xml" are refused.
    if (name.empty() || name.front() == '/' || name.front() == '\\')
        return false;
    if (name.size() >= 2 && name[1] == ':')
        return false;
    // The name is split on both kinds of slash, and any part that is exactly ".." is refused:
    // "a/../b" fails, while "a..b" passes.
    std::string part;
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/' || name[i] == '\\') {
            if (part == "..")
                return false;
            part.clear();
        } else {
            part += name[i];
        }
    }
    return true;
}

int CZipArchive::ExtractFile(int index, const std::string& folder, bool fullPath,
    const std::string& newName, ZipProgressFunction progress, void* userData)
{
    ZipEntryInfo info;
    if (!GetFileInfo(index, info))
        return 0;
    fs::path target;
    // A given newName skips the name check and is joined to folder as it stands.
    if (!newName.empty()) {
        target = fs::path(folder) / newName;
    } else {
        if (!IsSafeEntryName(info.name)) {
            error_ = "unsafe entry name: " + info.name;
            return 0;
        }
        std::string name = info.name;
        for (char& c : name)
            if (c == '\\')
                c = '/';
        // Without fullPath, only the last part of the name is kept, so "dir/sub/a.xml" lands as
        // folder/a.xml.
        target = fullPath ? fs::path(folder) / name : fs::path(folder) / fs::path(name).filename();
        // A trailing slash marks a directory entry, which is only created; no data is read for it.
        if (!name.empty() && name.back() == '/') {
            std::error_code error;
            fs::create_directories(target, error);
            return error ? 0 : 1;
        }
    }
    std::error_code fsError;
    // An error here is ignored; opening the ".part" file then fails and reports it.
    if (target.has_parent_path())
        fs::create_directories(target.parent_path(), fsError);

    std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_->fopenIndexEncrypted(archive_,
        static_cast<zip_uint64_t>(index), 0, password_.empty() ? nullptr : password_.c_str()), ZipFileCloser{zip_->fclose});
    if (!file) {
        error_ = ArchiveError(*zip_, archive_);
        return 0;
    }
    // Data goes to a ".part" file that is renamed only once complete, so a failed extraction
    // leaves nothing under the final name.
    const std::string temporary = target.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            error_ = "cannot write " + temporary;
            return 0;
        }
        std::vector<char> buffer(kBufferSize);
        std::uint64_t done = 0;
        for (;;) {
            const zip_int64_t n = zip_->fread(file.get(), buffer.data(), buffer.size());
            if (n < 0) {
                error_ = zip_->fileStrerror(file.get());
                out.close();
                fs::remove(temporary, fsError);
                return 0;
            }
            if (n == 0)
                break;
            out.write(buffer.data(), static_cast<std::streamsize>(n));
            done += static_cast<std::uint64_t>(n);
            // Progress reports the entry's stated size against the bytes written so far.
            if (progress)
                progress(info.size, done, userData);
        }
        out.flush();
        if (!out) {
            error_ = "cannot write " + temporary;
            out.close();
            fs::remove(temporary, fsError);
            return 0;
        }
    }
    // The rename replaces an existing file at the target.
    fs::rename(temporary, target, fsError);
    if (fsError) {
        error_ = fsError.message();
        fs::remove(temporary, fsError);
        return 0;
    }
    return 1;
}

int CZipArchive::ReadEntry(int index, std::string& bytes, const ZipInflateLimit& limit, ZipProgressFunction progress,
    void* userData)
{
    bytes.clear();
    zip_stat_t stat;
    if (!Stat(index, stat))
        return 0;
    const ZipEntryInfo info = EntryInfo(stat);
    // A stated compressed size beyond the file would let the ratio allow more than it holds.
    const std::uint64_t compressed = std::min(info.compressedSize, archiveSize_);
    // The stated size is checked before any reading, and the inflater checks the real output as
    // well, since stated sizes can be false. Under the cap above, an entry claiming 1 GiB
    // compressed in a 10 KiB file is judged as 10 KiB compressed.
    if (info.size > limit.For(compressed)) {
        error_ = TooLargeText(info.name, limit, compressed);
        return 0;
    }
    const zip_uint16_t method = (stat.valid & ZIP_STAT_COMP_METHOD) ? stat.comp_method : ZIP_CM_STORE;
    // Only stored and deflated entries get through, the two methods the inflater is built for.
    if (method != ZIP_CM_STORE && method != ZIP_CM_DEFLATE) {
        error_ = "entry " + info.name + " is compressed by method " + std::to_string(method);
        return 0;
    }
    // The entry's bytes come deciphered but still deflated: the inflater counts them.
    std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_->fopenIndexEncrypted(archive_,
        static_cast<zip_uint64_t>(index), ZIP_FL_COMPRESSED, password_.empty() ? nullptr : password_.c_str()),
        ZipFileCloser{zip_->fclose});
    if (!file) {
        error_ = ArchiveError(*zip_, archive_);
        return 0;
    }
    // On failure, shrink_to_fit releases the memory of a partly inflated entry instead of keeping
    // its capacity.
    auto fail = [&](std::string why) {
        error_ = std::move(why);
        bytes.clear();
        bytes.shrink_to_fit();
        return 0;
    };
    // Nothing is reserved from the stated size: the bytes grow as they are inflated.
    ZipInflater inflater(method == ZIP_CM_DEFLATE ? ZipInflater::Method::Deflated : ZipInflater::Method::Stored, limit);
    // Reads come in chunks of kBufferSize, and the inflater appends its output to bytes.
    std::vector<char> buffer(kBufferSize);
    ZipInflater::Outcome outcome = ZipInflater::Outcome::Going;
    while (outcome == ZipInflater::Outcome::Going) {
        const zip_int64_t n = zip_->fread(file.get(), buffer.data(), buffer.size());
        if (n < 0)
            return fail(zip_->fileStrerror(file.get()));
        // A read of 0 bytes means the entry's data has ended, and Finish then decides between
        // success and damage.
        outcome = n == 0 ? inflater.Finish() : inflater.Take(buffer.data(), static_cast<size_t>(n), bytes);
        if (outcome == ZipInflater::Outcome::TooLarge)
            return fail(TooLargeText(info.name, limit, inflater.Taken()));
        if (outcome == ZipInflater::Outcome::Damaged)
            return fail("entry " + info.name + " holds no valid compressed data");
        if (progress)
            progress(info.size, bytes.size(), userData);
    }
    // The CRC is compared only when the stat provides one.
    if ((stat.valid & ZIP_STAT_CRC) && inflater.Crc() != stat.crc)
        return fail("entry " + info.name + " fails its CRC check");
    return 1;
}

int CZipArchive::Close()
{
    if (!archive_)
        return 0;
    // Closing writes every queued change. When it fails, the library leaves the archive open, so
    // it is discarded without writing.
    const int result = zip_->close(archive_);
    if (result != 0) {
        error_ = ArchiveError(*zip_, archive_);
        zip_->discard(archive_);
    }
    archive_ = nullptr;
    // closeProgress_ is reset only now, because the library calls into it during the close above.
    closeProgress_.reset();
    return result == 0 ? 1 : 0;
}

int CZipArchive::CloseInto(std::string& bytes)
{
    bytes.clear();
    if (!memory_) {
        Discard();
        return 0;
    }
    // Close writes the archive into the buffer source, which stays alive through the reference
    // taken in CreateInMemory.
    if (!Close()) {
        ReleaseMemory();
        return 0;
    }
    // The finished buffer is reopened as a source and read whole in chunks of kBufferSize.
    bool read = zip_->sourceOpen(memory_) == 0;
    if (read) {
        std::vector<char> buffer(kBufferSize);
        for (;;) {
            const zip_int64_t n = zip_->sourceRead(memory_, buffer.data(), buffer.size());
            // A negative read means an error, and 0 means the end of the data.
            if (n <= 0) {
                read = n == 0;
                break;
            }
            bytes.append(buffer.data(), static_cast<size_t>(n));
        }
        zip_->sourceClose(memory_);
    }
    if (!read) {
        error_ = zip_->errorStrerror(zip_->sourceError(memory_));
        bytes.clear();
    }
    // The kept reference is dropped whether or not the read succeeded.
    ReleaseMemory();
    return read ? 1 : 0;
}

void CZipArchive::Discard()
{
    // The archive is freed without writing; memory_ holds its own reference and is released
    // separately.
    if (archive_)
        zip_->discard(archive_);
    archive_ = nullptr;
    archiveSize_ = 0;
    closeProgress_.reset();
    ReleaseMemory();
}

void CZipArchive::ReleaseMemory()
{
    if (memory_)
        zip_->sourceFree(memory_);
    memory_ = nullptr;
}
