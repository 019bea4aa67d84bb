#include "common/settings/SettingsFileUpdate.h"

#include "common/settings/SettingsFile.h"
#include "common/settings/SettingsFileTarget.h"
#include "common/settings/SettingsFileTurn.h"
#include "common/text/FileBytes.h"
#include "common/text/FileIdentity.h"
#include "common/text/TempFile.h"
#include "common/text/UniqueFd.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Reads of the file, each when a file appeared where there was none, went, or was saved by another
// program after it was read, before anything of this save was in place: the bound only stops a
// save that would otherwise never end.
constexpr int kReads = 5;
// Files put in place for one read, each after another program's save came between.
constexpr int kPuts = 8;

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

// The text of section/key (names ignore case), or nothing.
std::optional<std::string_view> ValueOf(const CSettingsFile& settings, std::string_view section, std::string_view key)
{
    const CXmlNode* root = settings.GetDocument().GetRoot();
    const CXmlNode* sectionNode = root != nullptr ? root->FindChild(section) : nullptr;
    const CXmlNode* keyNode = sectionNode != nullptr ? sectionNode->FindChild(key) : nullptr;
    return keyNode != nullptr ? std::optional(keyNode->GetText()) : std::nullopt;
}

// Sets again on `theirs`, the file another program saved meanwhile, every value that `ours`
// changed from `base` where `theirs` still holds base's: the values the other program set stay,
// and so do this save's.
void SetChangesAgain(const CSettingsFile& base, const CSettingsFile& ours, CSettingsFile& theirs)
{
    const CXmlNode* ourRoot = ours.GetDocument().GetRoot();
    for (int s = 0; ourRoot != nullptr && s < ourRoot->GetChildCount(); ++s) {
        const CXmlNode* section = ourRoot->GetChild(s);
        for (int k = 0; k < section->GetChildCount(); ++k) {
            const CXmlNode* key = section->GetChild(k);
            const std::optional<std::string_view> before = ValueOf(base, section->GetName(), key->GetName());
            if (before != key->GetText() && ValueOf(theirs, section->GetName(), key->GetName()) == before)
                theirs.SetString(section->GetName(), key->GetName(), std::string(key->GetText()));
        }
    }
}

FileAttributes AttributesOf(const struct stat& status)
{
    return FileAttributes{static_cast<mode_t>(status.st_mode & 07777), status.st_uid, status.st_gid};
}

// What one read and save of the file came to: done, or to be read again.
struct Step {
    bool readAgain = false;
    SettingsUpdate result = SettingsUpdate::Failed;
};
constexpr Step Done(SettingsUpdate result) { return Step{false, result}; }
constexpr Step kReadAgain{true, SettingsUpdate::Failed};

// A file this save put in place, swapped against the file that was there: `swap` still holds
// this save's file open, and the displaced file's name, which it removes when it goes.
struct Swapped {
    TempFile swap;
    UniqueFd displaced; // the displaced file, held so that no clean-up takes it meanwhile
};

// One save of the settings file, from the read on.
class SettingsSave {
public:
    SettingsSave(std::string target, std::string_view root, const SettingsChange& change)
        : m_target(std::move(target)), m_root(root), m_change(change)
    {
    }

    // `mayReadAgain`: whether a file saved by another program since the read is read again before
    // this save puts its own in place, rather than swapped out and set again (either keeps every
    // value; reading again keeps the other's values in place while this save works).
    Step ReadAndSave(MissingSettingsFile missing, bool mayReadAgain)
    {
        m_held.clear();
        m_mayReadAgain = mayReadAgain;
        m_read = UniqueFd(::open(m_target.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
        if (!m_read.Valid())
            return errno != ENOENT ? Done(SettingsUpdate::Failed)
                   : missing == MissingSettingsFile::Create ? CreateFile()
                                                            : Done(SettingsUpdate::Refused);
        std::string bytes;
        if (!ReadFileBytes(m_read.Get(), bytes) || ::fstat(m_read.Get(), &m_readStatus) != 0)
            return Done(SettingsUpdate::Failed);
        Settings base = Parse(m_root, bytes);
        Settings ours = Parse(m_root, bytes);
        // A file that cannot be read as settings is never replaced.
        if (!base || !ours)
            return Done(SettingsUpdate::Refused);
        if (!m_change(*ours))
            return Done(SettingsUpdate::Refused);
        return SwapIntoPlace(std::move(base), std::move(ours));
    }

private:
    // Where there was no file: the new one is made only while there still is none.
    Step CreateFile()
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

    // Puts `ours` in place, then, while the file it displaced is another program's save, that
    // save with this one's values set again.
    Step SwapIntoPlace(Settings base, Settings ours)
    {
        const FileAttributes attributes = AttributesOf(m_readStatus);
        struct stat expected = m_readStatus; // the file this save's swap should displace
        for (int put = 1;; ++put) {
            std::optional<TempFile> temp = Written(*ours, attributes);
            if (!temp)
                return GiveBackDisplaced(m_refused ? SettingsUpdate::Refused : SettingsUpdate::Failed);
            if (put == kPuts)
                return Done(temp->RenameOver(m_target) ? SettingsUpdate::Saved : SettingsUpdate::Failed);
            // A save of another program that landed while this one wrote: reading it again now
            // leaves a reader only the instant up to the swap in which to find the file without
            // that program's values.
            if (put == 1 && m_mayReadAgain && !StillTheFileRead())
                return kReadAgain;
            if (!temp->ExchangeWith(m_target)) {
                if (errno == ENOENT) // the file went meanwhile
                    return kReadAgain;
                if (put == 1 && CannotRenameSo(errno))
                    return ReplaceIfUnchanged(*temp);
                return GiveBackDisplaced(SettingsUpdate::Failed);
            }
            UniqueFd displaced(::open(temp->Path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
            struct stat displacedStatus {};
            if (!displaced.Valid() || ::fstat(displaced.Get(), &displacedStatus) != 0)
                return Done(SettingsUpdate::Saved); // nothing left to read of it
            (void)::flock(displaced.Get(), LOCK_SH | LOCK_NB);
            if (SameFile(displacedStatus, expected))
                return Done(SettingsUpdate::Saved);

            // Another program saved between this save's read (or its last swap) and this swap.
            std::string theirBytes;
            Settings theirs = ReadFileBytes(displaced.Get(), theirBytes) ? Parse(m_root, theirBytes) : nullptr;
            if (!theirs) {
                // What took the file's place is no readable settings: it goes back as it was.
                (void)temp->ExchangeWith(m_target);
                return Done(SettingsUpdate::Refused);
            }
            SetChangesAgain(*base, *ours, *theirs);
            if (!m_change(*theirs))
                return GiveBack(*temp, SettingsUpdate::Failed);
            if (::fstat(temp->Fd(), &expected) != 0) // this save's file, in place now
                return GiveBack(*temp, SettingsUpdate::Failed);
            m_held.push_back(Swapped{std::move(*temp), std::move(displaced)});
            base = std::move(ours);
            ours = std::move(theirs);
        }
    }

    // Whether the file's name still names the file read (held open, so that no other file can
    // have taken its identity).
    bool StillTheFileRead() const
    {
        struct stat now {};
        return ::stat(m_target.c_str(), &now) == 0 && SameFile(now, m_readStatus);
    }

    // A file system that cannot swap: the file is replaced when it is still the one read.
    Step ReplaceIfUnchanged(TempFile& temp)
    {
        if (!StillTheFileRead())
            return kReadAgain;
        return Done(temp.RenameOver(m_target) ? SettingsUpdate::Saved : SettingsUpdate::Failed);
    }

    // Ends a save that displaced another program's file and cannot go on: that file goes back
    // in place.
    Step GiveBack(TempFile& swap, SettingsUpdate result)
    {
        (void)swap.ExchangeWith(m_target);
        return Done(result);
    }
    Step GiveBackDisplaced(SettingsUpdate result)
    {
        if (m_held.empty())
            return Done(result);
        return GiveBack(m_held.back().swap, result);
    }

    // A flushed temporary file holding `settings`; m_refused tells a document that would not
    // read back from a file that could not be written.
    std::optional<TempFile> Written(CSettingsFile& settings, const FileAttributes& attributes)
    {
        const std::optional<std::string> bytes = settings.EncipheredFile();
        m_refused = !bytes;
        if (!bytes)
            return std::nullopt;
        return WriteFlushedTempFile(m_target, *bytes, attributes);
    }

    // Whether a rename's error says that the file system has no such rename.
    static bool CannotRenameSo(int error) { return error == EINVAL || error == ENOSYS; }

    const std::string m_target;
    const std::string_view m_root;
    const SettingsChange& m_change;
    UniqueFd m_read;             // the file read, kept open while this save works
    struct stat m_readStatus {}; // ... and what it was
    std::vector<Swapped> m_held; // the files displaced so far, removed once this save ends
    bool m_refused = false;
    bool m_mayReadAgain = false;
};

} // namespace

SettingsUpdate UpdateSettingsFile(const std::string& path, std::string_view rootName, const SettingsChange& change,
                                  MissingSettingsFile missing)
{
    const std::optional<SettingsFileTarget> target = ResolveSettingsFileTarget(path);
    if (!target)
        return SettingsUpdate::Refused;
    const SettingsFileTurn turn(target->path);
    turn.RemoveAbandonedSaves();
    SettingsSave save(target->path, rootName, change);
    for (int read = 0; read < kReads; ++read) {
        const Step step = save.ReadAndSave(missing, read + 1 < kReads);
        if (!step.readAgain)
            return step.result;
    }
    return SettingsUpdate::Failed;
}

void RemoveAbandonedSaves(const std::string& path)
{
    const std::optional<SettingsFileTarget> target = ResolveSettingsFileTarget(path);
    if (!target)
        return;
    SettingsFileTurn(target->path, std::chrono::milliseconds::zero()).RemoveAbandonedSaves();
}
