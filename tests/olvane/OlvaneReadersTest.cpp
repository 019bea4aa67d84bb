#include "ChildOutput.h"
#include "OlvaneLibrary.h"
#include "SpecialFiles.h"
#include "StoppedFolderHolder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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
// existing value nor a missing file. So does a refused name. Such a call does not even ask for
// the savers' turn: while another program holds it, the call neither waits for it (which leaves
// a thread with the folder open behind), and while it is free, the call clears nothing beside
// the file.
TEST_F(OlvaneReadersTest, SetStringIgnoresANullValue)
{
    struct Call {
        const char* name;
        const char* section;
        const char* key;
        const char* value; // for setString; setInt is called too where the names alone decide
    };
    const Call calls[] = {
        {"a NULL value", "DB", "server", nullptr},
        {"a NULL section", nullptr, "server", "srv-2"},
        {"a NULL key", "DB", nullptr, "srv-2"},
        {"a name with a leading digit", "DB", "1abc", "srv-2"},
        {"a name with a blank", "a b", "server", "srv-2"},
    };
    const std::string path = (m_dir / "Tarvo_Agent.cfg").string();
    const std::string missing = (m_dir / "missing.cfg").string();
    const std::string stale = path + ".tarvo-tmp-ABC123"; // what a killed save left
    ASSERT_EQ(m_olvane.setString(path.c_str(), "DB", "server", "srv-1"), 0);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    for (const bool turnHeld : {false, true}) {
        std::optional<tarvo::test::StoppedFolderHolder> holder;
        if (turnHeld) {
            holder.emplace(m_dir);
            ASSERT_TRUE(holder->Holding());
        }
        for (const Call& call : calls) {
            SCOPED_TRACE(std::string(call.name) + (turnHeld ? ", the turn held by another program" : ""));
            std::ofstream(stale) << "half a save";
            ASSERT_TRUE(std::filesystem::exists(stale));
            EXPECT_EQ(m_olvane.setString(missing.c_str(), call.section, call.key, call.value), 0);
            EXPECT_FALSE(std::filesystem::exists(missing)) << "a file was made";
            EXPECT_EQ(m_olvane.setString(path.c_str(), call.section, call.key, call.value), 0);
            if (call.value != nullptr) {
                EXPECT_EQ(m_olvane.setInt(path.c_str(), call.section, call.key, 1234), 0);
            }
            EXPECT_EQ(m_olvane.GetString(path, "DB", "server"), "srv-1");
            struct stat after {};
            ASSERT_EQ(::stat(path.c_str(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino) << "the file was saved again";
            EXPECT_TRUE(std::filesystem::exists(stale)) << "the turn was taken: a killed save's file was cleared";
            EXPECT_EQ(tarvo::test::DescriptorsOpenOn(m_dir), 0) << "the turn was waited for";
        }
    }
}

} // namespace
