#include "common/text/FileBytes.h"
#include "common/text/TempFile.h"

#include "SiblingFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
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
