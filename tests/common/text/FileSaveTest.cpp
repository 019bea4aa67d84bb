#include "common/text/FileBytes.h"
#include "common/text/FileTarget.h"
#include "tests/support/FatImage.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/ScopedUmask.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using tarvo::test::Account;
using tarvo::test::AccountNamed;
using tarvo::test::FatImage;
using tarvo::test::FileNamesIn;
using tarvo::test::GiveTo;
using tarvo::test::OrdinaryAccount;
using tarvo::test::RunAs;
using tarvo::test::ScopedUmask;

struct stat StatusOf(const std::string& path)
{
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

mode_t ModeOf(const std::string& path) { return StatusOf(path).st_mode & 07777; }

std::string Bytes(const std::string& path)
{
    std::string bytes;
    return ReadFileBytes(path, bytes) ? bytes : "<unreadable>";
}

// An office's folder of saved reports and packages, with one earlier file in it.
class FileSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "tarvo_filesave_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_path = m_dir + "/Situatia stocurilor Ocolul Silvic Târgu Mureș 1.234,50 mc.pdf";
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // The earlier file, with its mode.
    void MakeEarlier(mode_t mode) const
    {
        ASSERT_EQ(WriteFileAtomically(m_path, m_earlier, mode), 1);
        ASSERT_EQ(ModeOf(m_path), mode);
    }

    std::string m_dir;
    std::string m_path;
    const std::string m_earlier = "%PDF-1.4 raportul de ieri";
    const std::string m_new = "%PDF-1.4 raportul de azi, CNP 1850312264521";
};

// A new file gets what an ordinary create gives under the user's umask: under 077 the office's
// reports stay private, under 002 its group shares them.
TEST_F(FileSaveTest, NewFileGetsTheModeOfAnyNewFileOfTheUser)
{
    const struct {
        mode_t umask;
        mode_t mode;
    } cases[] = {{077, 0600}, {002, 0664}, {022, 0644}, {027, 0640}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.umask);
        fs::remove(m_path);
        {
            const ScopedUmask umask(c.umask);
            ASSERT_EQ(SaveFileAtomically(m_path, m_new), 1);
        }
        EXPECT_EQ(ModeOf(m_path), c.mode);
        EXPECT_EQ(Bytes(m_path), m_new);
        EXPECT_EQ(FileNamesIn(m_dir).size(), 1u) << "no temporary file left";
    }
}

// A replaced file keeps its mode whatever the umask says (027 would take the group's write bit
// from a new file, and 022 is what a fixed mode would give).
TEST_F(FileSaveTest, ReplacedFileKeepsItsMode)
{
    const ScopedUmask umask(027);
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0660}, mode_t{0664}, mode_t{0606}}) {
        SCOPED_TRACE(mode);
        MakeEarlier(mode);
        ASSERT_EQ(SaveFileAtomically(m_path, m_new), 1);
        EXPECT_EQ(Bytes(m_path), m_new);
        EXPECT_EQ(ModeOf(m_path), mode);
        EXPECT_EQ(FileNamesIn(m_dir).size(), 1u) << "no temporary file left";
    }
}

// A file its owner made read-only, and one the user may not write, is refused and left as it
// was, for an ordinary user as for root (a file without any write bit).
TEST_F(FileSaveTest, FileTheUserMayNotWriteIsLeftAsItWas)
{
    const std::optional<Account> user = OrdinaryAccount();
    if (!user)
        GTEST_SKIP() << "needs an ordinary account (nobody) to run as";
    const std::optional<Account> other = AccountNamed("postgres");
    struct Case {
        const char* name;
        mode_t mode;
        bool othersFile; // owned by another account than the user's
    };
    const Case cases[] = {
        {"read-only for all", 0444, false},
        {"read-only for its owner", 0400, false},
        {"read-only, writable by the group of another", 0464, true},
        {"another user's private file", 0600, true},
    };
    ASSERT_TRUE(GiveTo(m_dir, *user));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.othersFile && (::geteuid() != 0 || !other)) {
            std::printf("skipped \"%s\": needs root and the account postgres\n", c.name);
            continue;
        }
        MakeEarlier(c.mode);
        ASSERT_TRUE(GiveTo(m_path, c.othersFile ? *other : *user));
        const struct stat before = StatusOf(m_path);
        EXPECT_EQ(RunAs(*user, [&] { return SaveFileAtomically(m_path, m_new) == 0 && errno == EACCES ? 0 : 1; }), 0)
            << "1: replaced, or refused for another reason";
        const struct stat after = StatusOf(m_path);
        EXPECT_EQ(Bytes(m_path), m_earlier);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
        EXPECT_EQ(FileNamesIn(m_dir).size(), 1u) << "no temporary file left";
    }

    // Root is refused a file without any write bit as well.
    MakeEarlier(0444);
    EXPECT_EQ(SaveFileAtomically(m_path, m_new), 0);
    EXPECT_EQ(Bytes(m_path), m_earlier);
}

// A symbolic link, for instance to a shared folder, stays a link: the file it names is replaced
// and keeps its mode; a link that names no file yet makes that file.
TEST_F(FileSaveTest, LinkStaysAndTheFileItNamesIsReplaced)
{
    const std::string shared = m_dir + "/Dosar comun";
    fs::create_directory(shared);
    const std::string named = shared + "/Pachet Ocolul Silvic Târgu Mureș.trvp";
    const std::string link = m_dir + "/pachet.trvp";
    struct Case {
        const char* name;
        std::string target; // what the link holds
        bool fileThere;
    };
    const Case cases[] = {
        {"relative link", "Dosar comun/Pachet Ocolul Silvic Târgu Mureș.trvp", true},
        {"absolute link", named, true},
        {"link to a link", "pachet-2.trvp", true},
        {"link that names no file yet", named, false},
    };
    fs::create_symlink(named, m_dir + "/pachet-2.trvp");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(named);
        fs::remove(link);
        if (c.fileThere) {
            ASSERT_EQ(WriteFileAtomically(named, m_earlier, 0660), 1);
        }
        fs::create_symlink(c.target, link);
        ASSERT_EQ(SaveFileAtomically(link, m_new), 1);
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link).string(), c.target);
        EXPECT_EQ(Bytes(named), m_new);
        if (c.fileThere) {
            EXPECT_EQ(ModeOf(named), 0660u);
        }
        EXPECT_EQ(FileNamesIn(shared).size(), 1u) << "no temporary file left";
        EXPECT_EQ(FileNamesIn(m_dir).size(), 3u) << "no temporary file left";
    }
}

// A replaced file keeps its owner and group where the writer may set them. An ordinary user
// cannot give a file to another user: another user's file it may write becomes its own, with the
// old group where it belongs to it, and otherwise with a group let in no wider than everybody.
TEST_F(FileSaveTest, ReplacedFileKeepsOwnerAndGroupWhereTheWriterMaySetThem)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to set up files of two users";
    const std::optional<Account> owner = AccountNamed("postgres");
    const std::optional<Account> nobody = AccountNamed("nobody");
    if (!owner || !nobody)
        GTEST_SKIP() << "needs the accounts postgres and nobody";
    Account member = *nobody;
    member.groups = {owner->gid};
    struct Case {
        const char* name;
        std::optional<Account> writer; // nothing: root
        mode_t mode;
        uid_t uid;
        gid_t gid;
        mode_t expectedMode;
    };
    const Case cases[] = {
        {"root keeps another user's file his", std::nullopt, 0640, owner->uid, owner->gid, 0640},
        {"a member of the file's group keeps the group", member, 0664, nobody->uid, owner->gid, 0664},
        {"a stranger to the group lets it in no wider than everybody", *nobody, 0662, nobody->uid, nobody->gid, 0622},
    };
    ASSERT_EQ(::chmod(m_dir.c_str(), 0777), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeEarlier(c.mode);
        ASSERT_EQ(::chown(m_path.c_str(), owner->uid, owner->gid), 0);
        const auto save = [&] { return SaveFileAtomically(m_path, m_new); };
        ASSERT_EQ(c.writer ? RunAs(*c.writer, save) : save(), 1);
        const struct stat after = StatusOf(m_path);
        EXPECT_EQ(Bytes(m_path), m_new);
        EXPECT_EQ(after.st_uid, c.uid);
        EXPECT_EQ(after.st_gid, c.gid);
        EXPECT_EQ(after.st_mode & 07777, c.expectedMode);
        EXPECT_EQ(FileNamesIn(m_dir).size(), 1u) << "no temporary file left";
    }
}

// On a FAT stick, where no file can be given a mode or an owner, a new file and a replaced one
// are written all the same: by an ordinary save, and by a write that asks for all of its mode,
// owner and group (the settings file's).
TEST_F(FileSaveTest, FileSystemWithoutModesStillTakesTheFile)
{
    const FatImage stick;
    if (stick.Folder().empty())
        GTEST_SKIP() << stick.WhyNot();
    const std::string path = stick.Folder() + "/PACHET 1.234.trvp";
    const struct {
        const char* name;
        int (*write)(const std::string& path, std::string_view bytes);
    } writers[] = {
        {"SaveFileAtomically", SaveFileAtomically},
        {"WriteFileAtomically", [](const std::string& file, std::string_view bytes) {
             const std::optional<FileTarget> target = ResolveFileTarget(file);
             return target ? WriteFileAtomically(file, bytes, target->exists ? target->attributes : FileAttributes{})
                           : 0;
         }},
    };
    for (const auto& w : writers) {
        for (const char* step : {"new file", "replaced file"}) {
            SCOPED_TRACE(std::string(w.name) + ", " + step);
            const std::string bytes = m_new + step;
            {
                const ScopedUmask umask(077);
                ASSERT_EQ(w.write(path, bytes), 1) << std::strerror(errno);
            }
            EXPECT_EQ(Bytes(path), bytes);
            EXPECT_EQ(FileNamesIn(stick.Folder()), std::set<std::string>{"PACHET 1.234.trvp"});
        }
        fs::remove(path);
    }
}

} // namespace
