#include "common/text/FileBytes.h"
#include "common/text/FileCopy.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScopedUmask.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using tarvo::test::AtFileSizeLimit;
using tarvo::test::FileNamesIn;
using tarvo::test::RunWithFileSizeLimit;

// A report saved earlier under a long Romanian name, and the viewer's new rendering of it.
class FileCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "tarvo_filecopy_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_source = (m_dir / "12.03.2026.10.15.42.pdf").string();
        m_target = (m_dir / "Situatia stocurilor Ocolul Silvic Târgu Mureș.pdf").string();
        ASSERT_EQ(WriteFileAtomically(m_source, m_newBytes, 0644), 1);
        ASSERT_EQ(WriteFileAtomically(m_target, "%PDF-1.4 raportul de ieri", 0644), 1);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    static std::string Bytes(const std::string& path)
    {
        std::string bytes;
        return ReadFileBytes(path, bytes) ? bytes : "<unreadable>";
    }

    fs::path m_dir;
    std::string m_source;
    std::string m_target;
    const std::string m_newBytes = "%PDF-1.4 " + std::string(64 * 1024, 'r');
};

// The copy is saved as any file is: over an earlier report it keeps that report's mode, and a
// new one gets the mode of any new file of the user.
TEST_F(FileCopyTest, CopyTakesThePlaceOfTheTargetWhole)
{
    const tarvo::test::ScopedUmask umask(077);
    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "over an existing file" : "to a new file");
        if (existing)
            ASSERT_EQ(::chmod(m_target.c_str(), 0660), 0);
        else
            fs::remove(m_target);
        ASSERT_EQ(CopyFileAtomically(m_source, m_target), 1);
        EXPECT_TRUE(Bytes(m_target) == m_newBytes);
        struct stat st {};
        ASSERT_EQ(::stat(m_target.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, existing ? 0660u : 0600u);
        EXPECT_EQ(FileNamesIn(m_dir.string()).size(), 2u) << "no temporary file left";
    }
}

// The source chosen as the target, under whatever name: nothing to do, and nothing lost.
TEST_F(FileCopyTest, SourceAsItsOwnTargetIsLeftAlone)
{
    ASSERT_EQ(::symlink(m_source.c_str(), (m_dir / "link.pdf").c_str()), 0);
    ASSERT_EQ(::link(m_source.c_str(), (m_dir / "hard.pdf").c_str()), 0);
    const std::set<std::string> names = FileNamesIn(m_dir.string());
    const std::string sameFile[] = {m_source, (m_dir / "." / "12.03.2026.10.15.42.pdf").string(),
        (m_dir / "link.pdf").string(), (m_dir / "hard.pdf").string()};
    for (const std::string& target : sameFile) {
        SCOPED_TRACE(target);
        EXPECT_EQ(CopyFileAtomically(m_source, target), 1);
        EXPECT_TRUE(Bytes(m_source) == m_newBytes);
        EXPECT_EQ(FileNamesIn(m_dir.string()), names);
    }
    EXPECT_TRUE(fs::is_symlink(m_dir / "link.pdf"));
}

// A copy that fails, on a full disk or for want of its source, leaves the target as it was.
TEST_F(FileCopyTest, FailedCopyLeavesTheTargetAsItWas)
{
    const std::string oldBytes = Bytes(m_target);
    const struct {
        const char* name;
        rlim_t limit;
        std::function<void()> prepare;
    } cases[] = {
        {"disk full", 4096, [] {}},
        {"source gone", RLIM_INFINITY, [&] { fs::remove(m_source); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        const std::set<std::string> names = FileNamesIn(m_dir.string());
        const auto end = RunWithFileSizeLimit(c.limit, AtFileSizeLimit::FailWrite,
            [&] { return CopyFileAtomically(m_source, m_target); });
        EXPECT_EQ(end.signal, 0);
        EXPECT_EQ(end.status, 0) << "the copy reported success";
        EXPECT_EQ(Bytes(m_target), oldBytes);
        EXPECT_EQ(FileNamesIn(m_dir.string()), names);
    }
}

}  // namespace
