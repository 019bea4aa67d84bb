#include "PackageTestSupport.h"

#include "pachetor/PachetExporter.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

using namespace pachetor_test;
using tarvo::test::AtFileSizeLimit;
using tarvo::test::FileNamesIn;
using tarvo::test::RunWithFileSizeLimit;

namespace {

constexpr int kBranch = 3;

// A package text of a few rows.
std::string PackageText(const std::string& value, int rows)
{
    std::string text = "<?xml version='1.0' encoding='utf-8'?><ROOT>\n<SUCURSALA>3</SUCURSALA>\n"
                       "<TABELA nume=\"E_TIP_CIOCAN\">\n";
    for (int i = 0; i < rows; ++i)
        text += "<RAND tip=\"1\">\n<COLOANA nume=\"indicativ\" tip=\"167\" iesire=\"0\">" + value + std::to_string(i)
            + "</COLOANA>\n</RAND>\n";
    return text + "</TABELA>\n</ROOT>\n";
}

// A text that does not compress (no zero byte, which would end it): its zipped package is
// larger than its inner file, so a limit between the two stops the write at the zip.
std::string IncompressibleText(size_t length)
{
    std::string text;
    std::uint32_t state = 2463534242u;
    while (text.size() < length) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        if ((state & 0xFF) != 0)
            text += static_cast<char>(state & 0xFF);
    }
    return text;
}

// The inner file's size for a text: header and zero-padded cipher text.
std::uint64_t InnerSize(const std::string& text)
{
    return 8 + (text.size() + 15) / 16 * 16;
}

// An agent's folder holding an earlier package and a file of its own.
class PackageReplaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(CPachetExporter::WritePackage(path_, kBranch, oldText_), 1);
        oldPackage_ = ReadFile(path_);
        WriteFile(folder_.File("note.txt"), "de trimis luni");
        namesBefore_ = FileNamesIn(folder_.Path());
    }

    void ExpectOldPackageAlone() const
    {
        EXPECT_TRUE(ReadFile(path_) == oldPackage_) << "the old package is not byte-identical";
        EXPECT_EQ(FileNamesIn(folder_.Path()), namesBefore_);
    }

    TempFolder folder_;
    const std::string path_ = folder_.File("Ocolul Silvic Târgu Mureș 1.234.trvp");
    const std::string oldText_ = PackageText("CIOCAN-VECHI-", 50);
    const std::string newText_ = IncompressibleText(100000);
    std::string oldPackage_;
    std::set<std::string> namesBefore_;
};

}  // namespace

// The disk fills up while the inner file is written, or once it is whole and the zip is being
// written: either way the write fails, the old package stays as it was and nothing is left
// beside it.
TEST_F(PackageReplaceTest, FailedWriteLeavesTheOldPackageAndNothingElse)
{
    const struct {
        const char* name;
        rlim_t limit;
    } cases[] = {
        {"disk full at the inner file", 4096},
        {"disk full at the zip", InnerSize(newText_)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto end = RunWithFileSizeLimit(c.limit, AtFileSizeLimit::FailWrite,
            [&] { return CPachetExporter::WritePackage(path_, kBranch, newText_); });
        EXPECT_EQ(end.signal, 0);
        EXPECT_EQ(end.status, 0) << "the write reported success";
        ExpectOldPackageAlone();
    }

    // Without the limit the new package replaces the old one. It is larger than its inner file:
    // the second limit above did stop the zip, and the one below kills the write in the zip.
    ASSERT_EQ(CPachetExporter::WritePackage(path_, kBranch, newText_), 1);
    EXPECT_GT(ReadFile(path_).size(), InnerSize(newText_) + 100);
    int branch = 0;
    std::string text;
    ASSERT_TRUE(ReadPackageBytes(path_, branch, text));
    EXPECT_TRUE(text == newText_);
    EXPECT_EQ(FileNamesIn(folder_.Path()), namesBefore_);
}

// Killed while the zip is half written, the write leaves the old package whole; at most its
// own temporary file remains beside it, and the next write of the package clears it away.
TEST_F(PackageReplaceTest, KilledWriteLeavesTheOldPackageAndTheNextWriteClearsUp)
{
    const auto end = RunWithFileSizeLimit(InnerSize(newText_) + 100, AtFileSizeLimit::Kill,
        [&] { return CPachetExporter::WritePackage(path_, kBranch, newText_); });
    ASSERT_EQ(end.signal, SIGXFSZ) << "the child was not killed in its write";
    EXPECT_TRUE(ReadFile(path_) == oldPackage_);
    std::set<std::string> left = FileNamesIn(folder_.Path());
    for (const std::string& name : namesBefore_)
        EXPECT_EQ(left.erase(name), 1u) << name;
    const std::string packageName = std::filesystem::path(path_).filename().string();
    EXPECT_LE(left.size(), 1u);
    for (const std::string& name : left)
        EXPECT_EQ(name.rfind(packageName + ".", 0), 0u) << name << " is not the package's temporary file";

    ASSERT_EQ(CPachetExporter::WritePackage(path_, kBranch, newText_), 1);
    EXPECT_EQ(FileNamesIn(folder_.Path()), namesBefore_);
    int branch = 0;
    std::string text;
    ASSERT_TRUE(ReadPackageBytes(path_, branch, text));
    EXPECT_EQ(branch, kBranch);
    EXPECT_TRUE(text == newText_);
}

// The package replaces a file as any save does: named through a link to a shared folder, the
// link stays and the private package it names keeps its mode; a read-only package is refused
// and left as it was.
TEST_F(PackageReplaceTest, PackageIsSavedAsAnyFileIsSaved)
{
    const std::string shared = folder_.File("Dosar comun");
    std::filesystem::create_directory(shared);
    const std::string named = shared + "/Ocolul Silvic Târgu Mureș.trvp";
    ASSERT_EQ(CPachetExporter::WritePackage(named, kBranch, oldText_), 1);
    ASSERT_EQ(::chmod(named.c_str(), 0600), 0);
    const std::string link = folder_.File("pachet.trvp");
    std::filesystem::create_symlink("Dosar comun/Ocolul Silvic Târgu Mureș.trvp", link);

    ASSERT_EQ(CPachetExporter::WritePackage(link, kBranch, newText_), 1);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    int branch = 0;
    std::string text;
    ASSERT_TRUE(ReadPackageBytes(named, branch, text));
    EXPECT_TRUE(text == newText_);
    struct stat status {};
    ASSERT_EQ(::stat(named.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_EQ(FileNamesIn(shared).size(), 1u) << "no temporary file left";

    ASSERT_EQ(::chmod(path_.c_str(), 0444), 0);
    EXPECT_EQ(CPachetExporter::WritePackage(path_, kBranch, newText_), 0);
    ASSERT_EQ(::chmod(path_.c_str(), 0644), 0);
    namesBefore_.insert({"Dosar comun", "pachet.trvp"});
    ExpectOldPackageAlone();
}
