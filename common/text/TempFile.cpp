#include "common/text/TempFile.h"

#include "common/text/FileIdentity.h"
#include "common/text/FileLock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kTempMarker = ".tarvo-tmp-";
constexpr std::size_t kRandomLength = 6; // letters and digits
constexpr std::string_view kNameCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// A shortened name carries the whole name's hash, in lowercase hex digits, ended by this.
constexpr std::size_t kHashLength = 16;
constexpr char kHashEnd = '-';
// What a shortened name adds to the start of the file's name.
constexpr std::size_t kShortenedAddition = kTempMarker.size() + kHashLength + 1 + kRandomLength;
// The longest name of Linux's own file systems; taken where a folder tells no limit, and where
// the one it tells is not what it holds (vfat tells 1530 bytes, six for each of 255 letters, but
// holds 255 UTF-16 units, which any name of 255 bytes fits).
constexpr std::size_t kCommonNameMax = 255;

// A fresh name can be taken already, or lose its file to a clean-up in the moment before its
// lock; one more try then is nearly always enough, the bound only stops a loop that would never
// end.
constexpr int kCreateAttempts = 100;

bool IsAsciiLetterOrDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsRandomPart(std::string_view text)
{
    if (text.size() != kRandomLength)
        return false;
    for (const char c : text)
        if (!IsAsciiLetterOrDigit(c))
            return false;
    return true;
}

// A byte inside a UTF-8 letter, after its first: a name cut before it would split the letter.
bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// FNV-1a over 64 bits, fixed here (unlike std::hash) so that a later build still knows the
// names an earlier one left.
std::string NameHash(std::string_view name)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    constexpr std::string_view kHexDigits = "0123456789abcdef";
    std::string text(kHashLength, '0');
    for (std::size_t i = kHashLength; i-- > 0; hash >>= 4)
        text[i] = kHexDigits[hash & 0xF];
    return text;
}

// The name of a temporary file of the file `base` up to its random part, for a folder whose
// names hold at most `nameMax` bytes: "<base>.tarvo-tmp-" where that leaves room, else the
// longest start of `base` that leaves room, cut between letters, then ".tarvo-tmp-", the hash
// of the whole of `base` and '-'. The hash tells whose a shortened name is, where files with
// long names share their start. Nothing when not even the additions fit.
std::optional<std::string> TempNameStem(std::string_view base, std::size_t nameMax)
{
    if (base.size() + kTempMarker.size() + kRandomLength <= nameMax)
        return std::string(base).append(kTempMarker);
    if (nameMax < kShortenedAddition)
        return std::nullopt;
    std::size_t kept = std::min(base.size(), nameMax - kShortenedAddition);
    while (kept > 0 && kept < base.size() && IsContinuationByte(base[kept]))
        --kept;
    return std::string(base.substr(0, kept)).append(kTempMarker).append(NameHash(base)).append(1, kHashEnd);
}

// Whether `name`, a name inside a folder, is one of TempFile's names for the file `base`
// (`baseHash` its NameHash), in either form, whatever the folder's limit was.
bool IsTempNameOf(std::string_view name, std::string_view base, std::string_view baseHash)
{
    if (name.size() < kRandomLength || !IsRandomPart(name.substr(name.size() - kRandomLength)))
        return false;
    const std::string_view stem = name.substr(0, name.size() - kRandomLength);
    if (stem.size() == base.size() + kTempMarker.size() && stem.substr(0, base.size()) == base &&
        stem.substr(base.size()) == kTempMarker)
        return true;
    const std::size_t addition = kTempMarker.size() + kHashLength + 1;
    if (stem.size() < addition || stem.back() != kHashEnd)
        return false;
    const std::string_view start = stem.substr(0, stem.size() - addition);
    return stem.substr(start.size(), kTempMarker.size()) == kTempMarker &&
           stem.substr(start.size() + kTempMarker.size(), kHashLength) == baseHash && start.size() < base.size() &&
           base.substr(0, start.size()) == start && !IsContinuationByte(base[start.size()]);
}

// The folder of `target` as a prefix of its names ("" for a bare name), and its last component.
std::pair<std::string, std::string> SplitTarget(const std::string& target)
{
    const std::size_t slash = target.rfind('/');
    if (slash == std::string::npos)
        return {std::string(), target};
    return {target.substr(0, slash + 1), target.substr(slash + 1)};
}

// The longest name, in bytes, that the folder holds.
std::size_t NameMaxOf(const std::string& folderPrefix)
{
    const long nameMax = ::pathconf(folderPrefix.empty() ? "." : folderPrefix.c_str(), _PC_NAME_MAX);
    return nameMax > 0 ? static_cast<std::size_t>(nameMax) : kCommonNameMax;
}

// Whether `path` still names the open file `fd`.
bool StillNamed(int fd, const std::string& path)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && opened.st_nlink > 0 && ::lstat(path.c_str(), &named) == 0 &&
           SameFile(opened, named);
}

// Removes one abandoned temporary file: only a regular file that no writer holds locked, and
// only the file that was locked (not one that took its name meanwhile).
void RemoveIfAbandoned(const std::string& tempPath)
{
    struct stat named {};
    if (::lstat(tempPath.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
        return;
    const UniqueFd fd(::open(tempPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat opened {};
    if (fd.Valid() && ::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0 && ::fstat(fd.Get(), &opened) == 0 &&
        S_ISREG(opened.st_mode) && StillNamed(fd.Get(), tempPath))
        ::unlink(tempPath.c_str());
}

// A name for a new temporary file: `stem` and random letters and digits.
std::string RandomTempName(const std::string& stem)
{
    static thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kNameCharacters.size() - 1);
    std::string name = stem;
    for (std::size_t i = 0; i < kRandomLength; ++i)
        name += kNameCharacters[pick(generator)];
    return name;
}

} // namespace

TempFile::TempFile(UniqueFd fd, std::string path) : m_fd(std::move(fd)), m_path(std::move(path)) {}

TempFile::TempFile(TempFile&& other) noexcept
    : m_fd(std::move(other.m_fd)), m_path(std::exchange(other.m_path, std::string()))
{
}

TempFile::~TempFile()
{
    // Removed while still locked: the name cannot belong to anybody else yet.
    if (!m_path.empty())
        ::unlink(m_path.c_str());
}

std::optional<TempFile> TempFile::CreateFor(const std::string& target, mode_t mode)
{
    if (target.empty()) {
        errno = ENOENT;
        return std::nullopt;
    }
    const auto [folderPrefix, base] = SplitTarget(target);
    std::size_t nameMax = NameMaxOf(folderPrefix);
    // A name the folder cannot hold is refused before anything is written for it.
    if (base.size() > nameMax) {
        errno = ENAMETOOLONG;
        return std::nullopt;
    }
    std::optional<std::string> stem = TempNameStem(base, nameMax);
    for (int attempt = 0; attempt < kCreateAttempts && stem; ++attempt) {
        std::string path = folderPrefix + RandomTempName(*stem);
        // Created as any new file is, the umask and the folder's default access list applied.
        UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode));
        if (!fd.Valid()) {
            if (errno == EEXIST)
                continue;
            if (errno == ENAMETOOLONG && nameMax > kCommonNameMax) {
                nameMax = kCommonNameMax;
                stem = TempNameStem(base, nameMax);
                continue;
            }
            return std::nullopt;
        }
        if (!LockExclusively(fd.Get())) {
            const int error = errno;
            if (StillNamed(fd.Get(), path))
                ::unlink(path.c_str());
            errno = error;
            return std::nullopt;
        }
        // Between the create and the lock another writer's clean-up may have taken the unlocked
        // file away; a file that lost its name is left, and a new one made.
        if (StillNamed(fd.Get(), path))
            return TempFile(std::move(fd), std::move(path));
    }
    errno = stem ? EAGAIN : ENAMETOOLONG;
    return std::nullopt;
}

bool TempFile::RenameOver(const std::string& target)
{
    if (m_path.empty() || ::rename(m_path.c_str(), target.c_str()) != 0)
        return false;
    m_path.clear();
    return true;
}

bool TempFile::RenameOverIfAbsent(const std::string& target)
{
    if (m_path.empty() || ::renameat2(AT_FDCWD, m_path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0)
        return false;
    m_path.clear();
    return true;
}

bool TempFile::ExchangeWith(const std::string& target)
{
    if (m_path.empty()) {
        errno = ENOENT;
        return false;
    }
    return ::renameat2(AT_FDCWD, m_path.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0;
}

void RemoveAbandonedTempFiles(const std::string& target)
{
    const auto [folderPrefix, base] = SplitTarget(target);
    if (base.empty())
        return;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folderPrefix.empty() ? "." : folderPrefix.c_str()),
                                                  ::closedir);
    if (!dir)
        return;
    const std::string baseHash = NameHash(base);
    std::vector<std::string> abandoned;
    while (const dirent* entry = ::readdir(dir.get()))
        if (IsTempNameOf(entry->d_name, base, baseHash))
            abandoned.push_back(folderPrefix + entry->d_name);
    for (const std::string& tempPath : abandoned)
        RemoveIfAbandoned(tempPath);
}
