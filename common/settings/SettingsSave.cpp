#include "common/settings/SettingsSave.h"

#include "common/settings/SettingsFile.h"
#include "common/settings/SettingsFileBytes.h"
#include "common/settings/SettingsMerge.h"
#include "common/text/FileBytes.h"
#include "common/text/FileIdentity.h"
#include "common/text/RegularFile.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

namespace {

// Files put in place for one read: swaps, each after the one before displaced another program's
// save, then a plain rename. The bound only stops a save that would otherwise never end.
constexpr int kPuts = 8;

// The room of a spare file, for one merge: another program's save of the file with this save's
// values set again in it, seldom much larger than this save's own file.
constexpr off_t kSpareSlack = 4096;
constexpr off_t SpareRoom(off_t ownFileSize) { return 2 * ownFileSize + kSpareSlack; }

constexpr mode_t kNewFileMode = 0600;

using Settings = std::unique_ptr<CSettingsFile>;

// The document of a settings file's bytes; null when they are no readable settings.
Settings Parse(std::string_view root, std::string_view bytes)
{
    auto settings = std::make_unique<CSettingsFile>();
    bool unreadable = false;
    (void)settings->LoadFileBytes(root, bytes, unreadable);
    return unreadable ? nullptr : std::move(settings);
}

Settings Fresh(std::string_view root)
{
    auto settings = std::make_unique<CSettingsFile>();
    (void)settings->Load(root, "");
    return settings;
}

FileAttributes AttributesOf(const struct stat& status)
{
    return FileAttributes{static_cast<mode_t>(status.st_mode & 07777), status.st_uid, status.st_gid};
}

constexpr SettingsSaveStep Done(SettingsUpdate result) { return SettingsSaveStep{false, result}; }
constexpr SettingsSaveStep kReadAgain{true, SettingsUpdate::Failed};

// Whether a rename's error says that the file system has no such rename.
bool CannotRenameSo(int error) { return error == EINVAL || error == ENOSYS; }

// Whether `path` names the file of `status` (`follow`: links at `path` followed).
bool Names(const std::string& path, const struct stat& status, bool follow)
{
    struct stat named {};
    return (follow ? ::stat(path.c_str(), &named) : ::lstat(path.c_str(), &named)) == 0 && SameFile(named, status);
}

} // namespace

SettingsSave::SettingsSave(std::string target, std::string_view root, const SettingsChange& change)
    : m_target(std::move(target)), m_root(root), m_change(change)
{
}

SettingsSaveStep SettingsSave::ReadAndSave(MissingSettingsFile missing, bool mayReadAgain)
{
    m_mayReadAgain = mayReadAgain;
    // Something put in the file's place since its type was checked is not waited on either.
    m_read = OpenRegularFileForReading(m_target);
    if (!m_read.Valid())
        return IsNoRegularFile(errno)                   ? Done(SettingsUpdate::Refused)
               : errno != ENOENT                        ? Done(SettingsUpdate::Failed)
               : missing == MissingSettingsFile::Create ? CreateFile()
                                                        : Done(SettingsUpdate::Refused);
    std::string bytes;
    if (!ReadSettingsFileBytes(m_read.Get(), bytes) || ::fstat(m_read.Get(), &m_readStatus) != 0)
        // A file too large to be settings is never replaced.
        return Done(errno == EFBIG ? SettingsUpdate::Refused : SettingsUpdate::Failed);
    Settings base = Parse(m_root, bytes);
    Settings ours = Parse(m_root, bytes);
    // A file that cannot be read as settings is never replaced.
    if (!base || !ours)
        return Done(SettingsUpdate::Refused);
    if (!m_change(*ours))
        return Done(SettingsUpdate::Refused);
    return SwapIntoPlace(std::move(base), std::move(ours));
}

// Where there was no file: the new one is made only while there still is none.
SettingsSaveStep SettingsSave::CreateFile()
{
    Settings ours = Fresh(m_root);
    if (!m_change(*ours))
        return Done(SettingsUpdate::Refused);
    std::optional<TempFile> temp = Written(*ours, FileAttributes{kNewFileMode});
    if (!temp)
        return Done(m_refused ? SettingsUpdate::Refused : SettingsUpdate::Failed);
    if (temp->RenameOverIfAbsent(m_target))
        return Done(SettingsUpdate::Saved);
    if (errno == EEXIST)
        return kReadAgain;
    if (!CannotRenameSo(errno))
        return Done(SettingsUpdate::Failed);
    // The file system cannot tell: asked right before a plain rename.
    if (IdentityOf(m_target))
        return kReadAgain;
    return Done(temp->RenameOver(m_target) ? SettingsUpdate::Saved : SettingsUpdate::Failed);
}

// Puts `ours` in place, then, while the file it displaced is another program's save, that save
// with this one's values set again.
SettingsSaveStep SettingsSave::SwapIntoPlace(Settings base, Settings ours)
{
    const FileAttributes attributes = AttributesOf(m_readStatus);
    std::optional<TempFile> put = Written(*ours, attributes);
    struct stat written {};
    if (!put || ::fstat(put->Fd(), &written) != 0)
        return Done(m_refused ? SettingsUpdate::Refused : SettingsUpdate::Failed);
    // Room for every merge the swaps may need is had before any of them can displace another
    // program's save: once one has, a full disk must not keep that save's values from the file.
    std::optional<std::vector<TempFile>> spares = SpareFiles(SpareRoom(written.st_size));
    if (!spares)
        return Done(SettingsUpdate::Failed);
    // A save of another program that landed while this one wrote: reading it again now leaves a
    // reader only the instant up to the swap in which to find the file without that program's
    // values.
    if (m_mayReadAgain && !StillTheFileRead())
        return kReadAgain;

    struct stat expected = m_readStatus; // the file this save's swap should displace
    std::optional<Displaced> held;       // the last file displaced, once it is another program's
    for (int swap = 1; swap < kPuts; ++swap) {
        if (!put->ExchangeWith(m_target)) {
            if (errno == ENOENT) // the file went meanwhile
                return kReadAgain;
            if (swap == 1 && CannotRenameSo(errno))
                return ReplaceIfUnchanged(*put);
            return CannotGoOn(held, SettingsUpdate::Failed);
        }
        UniqueFd displaced = OpenRegularFileForReading(put->Path(), LinkAtPath::Refused);
        if (!displaced.Valid() && errno == ENOENT)
            return Done(SettingsUpdate::Saved); // nothing left to read of it
        const bool noRegularFile = !displaced.Valid() && IsNoRegularFile(errno);
        if (displaced.Valid())
            (void)::flock(displaced.Get(), LOCK_SH | LOCK_NB);
        struct stat displacedStatus {};
        if (displaced.Valid() && ::fstat(displaced.Get(), &displacedStatus) == 0 &&
            SameFile(displacedStatus, expected))
            return Done(SettingsUpdate::Saved);

        // Another program saved between this save's read (or its last swap) and this swap. The
        // file displaced before is no longer held: its values are in the file this swap put in
        // place.
        held.emplace(Displaced{std::move(*put), std::move(displaced), swap});
        // What took the file's place is no readable settings (no regular file, one too large, or
        // one that does not parse): it goes back as it was.
        if (noRegularFile)
            return GiveBack(*held, SettingsUpdate::Refused);
        std::string theirBytes;
        if (!held->fd.Valid() || !ReadSettingsFileBytes(held->fd.Get(), theirBytes))
            return errno == EFBIG ? GiveBack(*held, SettingsUpdate::Refused) : CannotGoOn(held, SettingsUpdate::Failed);
        Settings theirs = Parse(m_root, theirBytes);
        if (!theirs)
            return GiveBack(*held, SettingsUpdate::Refused);
        SetChangesAgain(*base, *ours, *theirs);
        if (!m_change(*theirs) || ::fstat(held->swap.Fd(), &expected) != 0) // this save's file, in place now
            return CannotGoOn(held, SettingsUpdate::Failed);
        const std::optional<std::string> merged = theirs->EncipheredFile();
        if (!merged)
            return CannotGoOn(held, SettingsUpdate::Refused);
        put.emplace(std::move(spares->back()));
        spares->pop_back();
        if (!FillReservedTempFile(*put, *merged, attributes))
            return CannotGoOn(held, SettingsUpdate::Failed);
        base = std::move(ours);
        ours = std::move(theirs);
    }
    // Another program's save in the way at every swap: the last file takes the place by a plain
    // rename.
    if (put->RenameOver(m_target))
        return Done(SettingsUpdate::Saved);
    return CannotGoOn(held, SettingsUpdate::Failed);
}

// A file system that cannot swap: the file is replaced when it is still the one read, and at the
// last read whatever it is.
SettingsSaveStep SettingsSave::ReplaceIfUnchanged(TempFile& temp)
{
    if (m_mayReadAgain && !StillTheFileRead())
        return kReadAgain;
    return Done(temp.RenameOver(m_target) ? SettingsUpdate::Saved : SettingsUpdate::Failed);
}

// Ends a save that cannot go on after a swap. The file its first swap displaced goes back in
// place: this save's file holds no values but its own and those of the file it read, so only
// its own are given up. A file that a later swap displaced stays beside the settings file: this
// save's file alone holds the values of the one displaced before, and going back would lose them.
SettingsSaveStep SettingsSave::CannotGoOn(std::optional<Displaced>& held, SettingsUpdate result)
{
    if (!held)
        return Done(result);
    if (held->swapNumber == 1)
        return GiveBack(*held, result);
    held->swap.KeepNamedFile();
    return Done(result);
}

// Puts the displaced file back in place, only while this save's own file is still there: a save
// that landed on it meanwhile is never displaced. When it cannot go back, it stays where it is.
// This save's own file, once back under the temporary name, goes only when it was put in place by
// the first swap; a later one carries the values of the files displaced before, which are nowhere
// else, so it stays beside the settings file.
SettingsSaveStep SettingsSave::GiveBack(Displaced& held, SettingsUpdate result)
{
    struct stat own {};
    if (::fstat(held.swap.Fd(), &own) != 0 || !Names(m_target, own, true) || !held.swap.ExchangeWith(m_target)) {
        held.swap.KeepNamedFile();
        return Done(result);
    }
    if (Names(held.swap.Path(), own, false)) {
        if (held.swapNumber > 1)
            held.swap.KeepNamedFile();
        return Done(result);
    }
    // A save landed on this one's file in the instant before the swap back: it takes its place
    // again.
    (void)held.swap.ExchangeWith(m_target);
    held.swap.KeepNamedFile();
    return Done(result);
}

// Whether the file's name still names the file read (held open, so that no other file can have
// taken its identity).
bool SettingsSave::StillTheFileRead() const { return Names(m_target, m_readStatus, true); }

// A flushed temporary file holding `settings`; m_refused tells a document that would not read
// back from a file that could not be written.
std::optional<TempFile> SettingsSave::Written(CSettingsFile& settings, const FileAttributes& attributes)
{
    const std::optional<std::string> bytes = settings.EncipheredFile();
    m_refused = !bytes;
    if (!bytes)
        return std::nullopt;
    return WriteFlushedTempFile(m_target, *bytes, attributes);
}

// A spare temporary file for each swap that may displace another program's save, each holding
// `room` bytes of disk space; nothing when the disk cannot give them.
std::optional<std::vector<TempFile>> SettingsSave::SpareFiles(off_t room) const
{
    std::vector<TempFile> spares;
    spares.reserve(kPuts - 1);
    for (int spare = 1; spare < kPuts; ++spare) {
        std::optional<TempFile> reserved = ReserveTempFile(m_target, room);
        if (!reserved)
            return std::nullopt;
        spares.push_back(std::move(*reserved));
    }
    return spares;
}
