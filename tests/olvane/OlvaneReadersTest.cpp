#include "ChildOutput.h"
#include "OlvaneLibrary.h"
#include "SpecialFiles.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// Far above what reading one settings file takes, far below what reading an endless file whole
// would.
constexpr long kMemoryBoundKiB = 64 * 1024;

class OlvaneReadersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_olvane.Loaded()) << dlerror();
        m_dir = std::filesystem::temp_directory_path() / ("tarvo_olvane_readers_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // Both readers on `path`, in a child process under a watchdog: the value of DB/server, that
    // of PERSOANA/id and, when reading took more memory than a settings file needs, how much.
    [[nodiscard]] std::optional<std::string> ReadInChild(const std::string& path) const
    {
        return tarvo::test::OutputOfChild([&] {
            const long before = tarvo::test::PeakMemoryKiB();
            std::vector<char> server(OLVANE_STRING_CAPACITY, '#');
            (void)m_olvane.getString(path.c_str(), "DB", "server", server.data());
            const int id = m_olvane.getInt(path.c_str(), "PERSOANA", "id");
            const long grown = tarvo::test::PeakMemoryKiB() - before;
            return std::string(server.data()) + "|" + std::to_string(id) +
                   (grown < kMemoryBoundKiB ? "" : "|grew by " + std::to_string(grown) + " KiB");
        });
    }

    tarvo::test::OlvaneLibrary m_olvane{OLVANE_LIBRARY_PATH};
    std::filesystem::path m_dir;
};

// A path that names anything but a regular file reads as a missing value, at once: the readers
// neither wait for a FIFO's writer nor read an endless file. A link to a settings file reads it.
TEST_F(OlvaneReadersTest, OnlyRegularFilesAreRead)
{
    for (const tarvo::test::PathToRead& kind : tarvo::test::kPathsToRead) {
        SCOPED_TRACE(kind.name);
        tarvo::test::OwnedChild writer;
        const std::string path = tarvo::test::MakePathToRead(kind, m_dir, writer, [&](const std::string& file) {
            EXPECT_EQ(m_olvane.setString(file.c_str(), "DB", "server", "srv-1"), 0);
            EXPECT_EQ(m_olvane.setInt(file.c_str(), "PERSOANA", "id", 1234), 0);
        });
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(ReadInChild(path), std::optional<std::string>(kind.special ? "|0" : "srv-1|1234"))
            << "nothing: the readers hung";
    }
}

// A NULL value is ignored as a NULL section or key is: the call changes nothing, neither an
// existing value nor a missing file.
TEST_F(OlvaneReadersTest, SetStringIgnoresANullValue)
{
    const std::string path = (m_dir / "Tarvo_Agent.cfg").string();
    EXPECT_EQ(m_olvane.setString(path.c_str(), "DB", "server", nullptr), 0);
    EXPECT_FALSE(std::filesystem::exists(path)) << "no file made for a NULL value";

    ASSERT_EQ(m_olvane.setString(path.c_str(), "DB", "server", "srv-1"), 0);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    EXPECT_EQ(m_olvane.setString(path.c_str(), "DB", "server", nullptr), 0);
    EXPECT_EQ(m_olvane.GetString(path, "DB", "server"), "srv-1");
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was not saved again";
}

} // namespace
