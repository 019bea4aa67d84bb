#include "common/text/FileBytes.h"
#include "common/text/FileCopy.h"
#include "common/text/TempFile.h"

#include "SiblingFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

class TempFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("tarvo_tempfile_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        m_path = (m_dir / "Tarvo_Agent.cfg").string();
        std::ofstream(m_path) << "old";
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir))
            names.insert(entry.path().filename().string());
        return names;
    }

    fs::path m_dir;
    std::string m_path;
};

// A file that a write killed half-way would leave, or that merely looks like one.
struct BesideCase {
    const char* name; // appended to the settings file's name unless it starts with '/'
    bool removed;
    std::function<void(const fs::path&)> make;
};

void MakeFile(const fs::path& path) { std::ofstream(path) << "x"; }

// Only regular files named "<file>.tarvo-tmp-" and six ASCII letters or digits, that nobody
// holds locked, are taken away; names of any other shape, other files' temporary files, and
// things that are no regular files stay.
TEST_F(TempFileTest, CleanUpRemovesOnlyAbandonedTemporaryFilesOfTheFile)
{
    const fs::path outside = m_dir / "outside";
    fs::create_directory(outside);
    MakeFile(outside / "target");
    const std::vector<BesideCase> cases = {
        {".tarvo-tmp-Ab12Cd", true, MakeFile},
        {".tarvo-tmp-000000", true, MakeFile},
        {".tarvo-tmp-Ab12C", false, MakeFile},
        {".tarvo-tmp-Ab12Cde", false, MakeFile},
        {".tarvo-tmp-Ab-2Cd", false, MakeFile},
        {".tarvo-tmp-Ab12\xC4\x83", false, MakeFile},
        {".tarvo-tmp-ab12cd.bak", false, MakeFile},
        {".TARVO-TMP-Ab12Cd", false, MakeFile},
        {"/Other.cfg.tarvo-tmp-Ab12Cd", false, MakeFile},
        {"/xTarvo_Agent.cfg.tarvo-tmp-Ab12Cd", false, MakeFile},
        {".tarvo-tmp-Dir123", false, [](const fs::path& p) { fs::create_directory(p); }},
        {".tarvo-tmp-Lnk123", false, [&](const fs::path& p) { fs::create_symlink(outside / "target", p); }},
        {".tarvo-tmp-Fif123", false, [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    };
    const auto pathOf = [&](const BesideCase& c) {
        return c.name[0] == '/' ? m_dir / (c.name + 1) : fs::path(m_path + c.name);
    };
    // A write in progress: its temporary file is locked.
    const std::string inUse = m_path + ".tarvo-tmp-Wr1tng";
    MakeFile(inUse);
    const UniqueFd inUseFd(::open(inUse.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_TRUE(inUseFd.Valid());
    ASSERT_EQ(::flock(inUseFd.Get(), LOCK_EX), 0);

    const std::vector<std::pair<const char*, std::function<void()>>> cleanUps = {
        {"RemoveAbandonedTempFiles", [&] { RemoveAbandonedTempFiles(m_path); }},
        {"WriteFileAtomically", [&] { ASSERT_EQ(WriteFileAtomically(m_path, "new", 0600), 1); }},
    };
    for (const auto& [how, cleanUp] : cleanUps) {
        SCOPED_TRACE(how);
        tarvo::test::MakeSiblings(m_path);
        for (const BesideCase& c : cases)
            c.make(pathOf(c));
        cleanUp();
        for (const BesideCase& c : cases) {
            EXPECT_EQ(fs::exists(fs::symlink_status(pathOf(c))), !c.removed) << c.name;
            fs::remove_all(pathOf(c));
        }
        tarvo::test::ExpectSiblingsKept(m_path);
        EXPECT_TRUE(fs::exists(inUse)) << "a write in progress keeps its file";
        EXPECT_TRUE(fs::exists(outside / "target"));
    }
}

constexpr std::string_view kMarker = ".tarvo-tmp-";

// Whether no letter of `text` is cut short or begun without its lead byte.
bool IsUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80             ? 1
                                   : (lead & 0xE0) == 0xC0 ? 2
                                   : (lead & 0xF0) == 0xE0 ? 3
                                   : (lead & 0xF8) == 0xF0 ? 4
                                                           : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// `lead` ASCII letters, then `letters` taken in turn for as long as they fit, then 'a's: a name of
// exactly `bytes` bytes.
std::string NameOf(std::size_t lead, std::vector<std::string_view> letters, std::size_t bytes)
{
    std::string name(lead, 'r');
    for (std::size_t i = 0; !letters.empty() && name.size() + letters[i % letters.size()].size() <= bytes; ++i)
        name += letters[i % letters.size()];
    name.resize(bytes, 'a');
    return name;
}

// The longest name, in bytes, of the folder.
std::size_t NameMaxOf(const fs::path& folder)
{
    const long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return nameMax > 0 ? static_cast<std::size_t>(nameMax) : 255;
}

// Leaves a temporary file of `target` as a write killed half-way does: named as its writer named
// it, and no longer locked. Its name.
std::string AbandonTempFileOf(const std::string& target, const fs::path& aside)
{
    std::optional<TempFile> temp = TempFile::CreateFor(target);
    EXPECT_TRUE(temp) << std::strerror(errno);
    if (!temp)
        return {};
    const std::string path = temp->Path();
    EXPECT_TRUE(temp->RenameOver(aside.string()));
    EXPECT_EQ(::rename(aside.c_str(), path.c_str()), 0);
    return fs::path(path).filename().string();
}

// Every name the folder holds can be written, new and over an earlier file, by each of the
// writers: where "<name>.tarvo-tmp-XXXXXX" would be too long, the temporary name keeps only the
// start of the name, cut between letters, whatever letters lie where the cut falls.
TEST_F(TempFileTest, NamesUpToTheFoldersLimitAreWrittenNewAndReplaced)
{
    const std::size_t limit = NameMaxOf(m_dir);
    const std::size_t usual = limit - kMarker.size() - 6; // the longest name with the usual temporary name
    const struct {
        const char* name;
        std::string base;
    } names[] = {
        {"longest with the usual temporary name", NameOf(0, {"Situatia stocurilor "}, usual)},
        {"one byte longer", NameOf(0, {"Situatia stocurilor "}, usual + 1)},
        {"at the limit", NameOf(0, {"Situatia stocurilor "}, limit)},
        {"two-byte letters from an even byte", NameOf(0, {"\xC4\x83", "\xC8\x99"}, limit)},
        {"two-byte letters from an odd byte", NameOf(1, {"\xC4\x83", "\xC8\x99"}, limit)},
        {"mixed letters", NameOf(0, {"Situa\xC8\x9Bia ", "stocurilor ", "T\xC3\xA2rgu Mure\xC8\x99 "}, limit)},
        {"three-byte letters from byte 0", NameOf(0, {"\xE2\x80\x9E"}, limit)},
        {"three-byte letters from byte 1", NameOf(1, {"\xE2\x80\x9E"}, limit)},
        {"three-byte letters from byte 2", NameOf(2, {"\xE2\x80\x9E"}, limit)},
    };
    const struct {
        const char* name;
        std::function<int(const std::string& path, const std::string& bytes)> write;
    } writers[] = {
        {"WriteFileAtomically", [](const std::string& path, const std::string& bytes) {
             return WriteFileAtomically(path, bytes, 0600);
         }},
        {"SaveFileAtomically", [](const std::string& path, const std::string& bytes) {
             return SaveFileAtomically(path, bytes);
         }},
        {"CopyFileAtomically", [&](const std::string& path, const std::string& bytes) {
             const std::string source = (m_dir / "source").string();
             return WriteFileAtomically(source, bytes, 0600) == 1 && CopyFileAtomically(source, path) == 1 &&
                            fs::remove(source)
                        ? 1
                        : 0;
         }},
    };
    fs::remove(m_path);
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        ASSERT_TRUE(IsUtf8(n.base));
        const std::string path = (m_dir / n.base).string();
        {
            const std::optional<TempFile> temp = TempFile::CreateFor(path);
            ASSERT_TRUE(temp) << std::strerror(errno);
            const std::string tempName = fs::path(temp->Path()).filename().string();
            EXPECT_LE(tempName.size(), limit);
            EXPECT_TRUE(IsUtf8(tempName)) << tempName;
            const std::size_t marker = tempName.find(kMarker);
            ASSERT_NE(marker, std::string::npos) << tempName;
            EXPECT_EQ(n.base.substr(0, marker), tempName.substr(0, marker)) << "it starts with the name";
            if (n.base.size() <= usual) {
                EXPECT_EQ(tempName.size(), n.base.size() + kMarker.size() + 6);
            }
            RemoveAbandonedTempFiles(path);
            EXPECT_TRUE(fs::exists(temp->Path())) << "held while it lives";
        }
        for (const auto& w : writers) {
            SCOPED_TRACE(w.name);
            for (const char* step : {"new", "replaced"}) {
                const std::string bytes = std::string(w.name) + " " + step;
                ASSERT_EQ(w.write(path, bytes), 1) << step << ": " << std::strerror(errno);
                std::string read;
                ASSERT_EQ(ReadFileBytes(path, read), 1);
                EXPECT_EQ(read, bytes);
                EXPECT_EQ(Names(), std::set<std::string>{n.base}) << step << ": no temporary file left";
            }
            fs::remove(path);
        }
    }

    // A name the folder cannot hold is refused before anything is written.
    const std::string tooLong = (m_dir / std::string(limit + 1, 'q')).string();
    errno = 0;
    EXPECT_EQ(WriteFileAtomically(tooLong, "x", 0600), 0);
    EXPECT_EQ(errno, ENAMETOOLONG);
    EXPECT_TRUE(Names().empty());
}

// Abandoned temporary files of long names: each clean-up removes only those of its own file,
// also where long names share their start, and leaves the files that merely look like them,
// among them the temporary files of a file named as the start that a shortened name keeps.
TEST_F(TempFileTest, CleanUpOfALongNameRemovesOnlyItsOwnTemporaryFiles)
{
    const std::size_t limit = NameMaxOf(m_dir);
    const std::string longName = NameOf(1, {"\xC4\x83", "\xC8\x99"}, limit);
    std::string sharingStart = longName;
    sharingStart.replace(sharingStart.size() - 2, 2, "\xC8\x9B");
    const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> cleanUps = {
        {"RemoveAbandonedTempFiles", [](const std::string& path) { RemoveAbandonedTempFiles(path); }},
        {"WriteFileAtomically", [](const std::string& path) { ASSERT_EQ(WriteFileAtomically(path, "new", 0600), 1); }},
    };
    for (const auto& [how, cleanUp] : cleanUps) {
        SCOPED_TRACE(how);
        const fs::path dir = m_dir / how;
        fs::create_directory(dir);
        const std::string target = (dir / longName).string();
        const std::string abandoned = AbandonTempFileOf(target, dir / "aside");
        ASSERT_TRUE(IsUtf8(abandoned)) << abandoned;
        const std::string stem = abandoned.substr(0, abandoned.size() - 6);
        const std::string start = stem.substr(0, stem.find(kMarker));
        const std::string hash = stem.substr(start.size() + kMarker.size(), 16);
        std::string otherHash = hash;
        otherHash[0] = otherHash[0] == '0' ? '1' : '0';
        std::string upperHash = hash;
        for (char& c : upperHash)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        std::string otherStart = start;
        otherStart[0] = 's';
        // The owner of each file beside the target: the file whose clean-up removes it, or none.
        struct Beside {
            std::string name;
            std::string owner;
        };
        const std::vector<Beside> beside = {
            {abandoned, longName},
            {stem + "Zz0000", longName},
            {AbandonTempFileOf((dir / sharingStart).string(), dir / "aside"), sharingStart},
            {AbandonTempFileOf((dir / start).string(), dir / "aside"), start},
            {stem + "Ab12C", ""},
            {stem + "Ab-2Cd", ""},
            {start + std::string(kMarker) + otherHash + "-Ab12Cd", ""},
            {start + std::string(kMarker) + upperHash + "-Ab12Cd", ""},
            {start + std::string(kMarker) + hash + "Ab12Cd", ""},
            {start.substr(0, start.size() - 1) + std::string(kMarker) + hash + "-Ab12Cd", ""},
            {otherStart + std::string(kMarker) + hash + "-Ab12Cd", ""},
            {std::string(kMarker) + hash + "-Ab12Cd", longName},
        };
        for (const Beside& b : beside)
            if (!fs::exists(dir / b.name))
                MakeFile(dir / b.name);
        tarvo::test::MakeSiblings((dir / start).string());
        const std::optional<TempFile> inUse = TempFile::CreateFor(target);
        ASSERT_TRUE(inUse);

        std::set<std::string> cleaned;
        for (const std::string& owner : {longName, sharingStart, start}) {
            SCOPED_TRACE(owner.size());
            cleanUp((dir / owner).string());
            cleaned.insert(owner);
            for (const Beside& b : beside)
                EXPECT_EQ(fs::exists(dir / b.name), cleaned.count(b.owner) == 0) << b.name;
            tarvo::test::ExpectSiblingsKept((dir / start).string());
            EXPECT_TRUE(fs::exists(inUse->Path())) << "a write in progress keeps its file";
        }
    }
}

TEST_F(TempFileTest, TemporaryFileIsHeldUntilRenamedAndRemovedWhenDropped)
{
    std::string dropped;
    {
        std::optional<TempFile> temp = TempFile::CreateFor(m_path);
        ASSERT_TRUE(temp);
        dropped = temp->Path();
        EXPECT_EQ(dropped.substr(0, m_path.size() + 11), m_path + ".tarvo-tmp-");
        EXPECT_EQ(dropped.size(), m_path.size() + 17);
        RemoveAbandonedTempFiles(m_path);
        EXPECT_TRUE(fs::exists(dropped)) << "held while it lives";
    }
    EXPECT_FALSE(fs::exists(dropped)) << "dropped without a rename";

    std::optional<TempFile> temp = TempFile::CreateFor(m_path);
    ASSERT_TRUE(temp);
    ASSERT_EQ(::write(temp->Fd(), "new", 3), 3);
    ASSERT_TRUE(temp->RenameOver(m_path));
    temp.reset();
    std::string bytes;
    ASSERT_EQ(ReadFileBytes(m_path, bytes), 1);
    EXPECT_EQ(bytes, "new");
    EXPECT_EQ(Names(), std::set<std::string>{"Tarvo_Agent.cfg"});

    errno = 0;
    EXPECT_FALSE(TempFile::CreateFor((m_dir / "missing" / "a.cfg").string()));
    EXPECT_EQ(errno, ENOENT);
}

// The two renames a shared file's writer needs: one that makes a file only where there is none,
// and a swap that leaves the displaced file under the temporary file's name, removed when the
// object goes, while the object's open file is the one now in place.
TEST_F(TempFileTest, ASwapLeavesTheDisplacedFileInHandAndAnAbsentRenameReplacesNothing)
{
    struct Case {
        const char* name;
        bool targetThere;
        bool swap;
        bool succeeds;
        int error;
    };
    const Case cases[] = {
        {"swap with a file", true, true, true, 0},
        {"swap with no file", false, true, false, ENOENT},
        {"rename where there is a file", true, false, false, EEXIST},
        {"rename where there is none", false, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(m_path);
        if (c.targetThere)
            std::ofstream(m_path) << "old";
        {
            std::optional<TempFile> temp = TempFile::CreateFor(m_path);
            ASSERT_TRUE(temp);
            ASSERT_EQ(::write(temp->Fd(), "new", 3), 3);
            const std::string tempName = temp->Path();
            errno = 0;
            EXPECT_EQ(c.swap ? temp->ExchangeWith(m_path) : temp->RenameOverIfAbsent(m_path), c.succeeds);
            EXPECT_EQ(errno, c.error);
            std::string bytes;
            EXPECT_EQ(ReadFileBytes(m_path, bytes), c.targetThere || c.succeeds ? 1 : 0);
            EXPECT_EQ(bytes, c.succeeds ? "new" : c.targetThere ? "old" : "");
            if (c.swap && c.succeeds) {
                EXPECT_EQ(temp->Path(), tempName);
                ASSERT_EQ(ReadFileBytes(temp->Path(), bytes), 1);
                EXPECT_EQ(bytes, "old") << "the displaced file, under the temporary name";
                struct stat opened {};
                struct stat inPlace {};
                ASSERT_EQ(::fstat(temp->Fd(), &opened), 0);
                ASSERT_EQ(::stat(m_path.c_str(), &inPlace), 0);
                EXPECT_EQ(opened.st_ino, inPlace.st_ino) << "the open file is the one in place";
            }
        }
        EXPECT_EQ(Names(), c.targetThere || c.succeeds ? std::set<std::string>{"Tarvo_Agent.cfg"}
                                                       : std::set<std::string>{})
            << "no temporary file left";
    }
}

// Writers of one file and a clean-up that runs all the while: no writer ever loses its
// temporary file to the clean-up, so every write succeeds, and nothing but the file is left.
TEST_F(TempFileTest, ConcurrentWritersAndCleanUpAllSucceed)
{
    constexpr int kWriters = 4;
    constexpr int kWrites = 400;
    tarvo::test::MakeSiblings(m_path);
    std::atomic<int> failed{0};
    std::atomic<int> writing{kWriters};
    std::vector<std::thread> threads;
    for (int writer = 0; writer < kWriters; ++writer)
        threads.emplace_back([&, writer] {
            for (int n = 0; n < kWrites; ++n)
                if (WriteFileAtomically(m_path, "writer " + std::to_string(writer), 0600) != 1)
                    ++failed;
            --writing;
        });
    threads.emplace_back([&] {
        while (writing > 0)
            RemoveAbandonedTempFiles(m_path);
    });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failed, 0) << "of " << kWriters * kWrites << " writes";
    std::string bytes;
    ASSERT_EQ(ReadFileBytes(m_path, bytes), 1);
    EXPECT_EQ(bytes.rfind("writer ", 0), 0u) << bytes;
    tarvo::test::ExpectSiblingsKept(m_path);
    EXPECT_EQ(Names().size(), 1 + tarvo::test::SiblingSuffixes().size()) << "no temporary file left";
}

} // namespace
