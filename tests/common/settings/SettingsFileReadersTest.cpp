#include "common/crypto/BlockCipher.h"
#include "common/settings/SettingsFile.h"
#include "common/settings/SettingsFileBytes.h"
#include "common/text/FileBytes.h"

#include "ChildOutput.h"
#include "EncipheredSettings.h"
#include "SpecialFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

constexpr const char* kRoot = "TARVO";
constexpr const char* kSettingsText = "<?xml version='1.0' encoding='windows-1250'?>\n<TARVO>\n"
                                      "\t<DB>\n\t\t<server>srv-1</server>\n\t</DB>\n</TARVO>\n";
// Far above what reading one settings file takes, far below what reading an endless file whole
// would.
constexpr long kMemoryBoundKiB = 64 * 1024;

using tarvo::test::EncipheredSettings;

class SettingsFileReadersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = std::filesystem::temp_directory_path() / ("tarvo_settings_readers_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path m_dir;
};

// Load and ReadDecrypted on a path that names anything but a regular file return at once, as for
// an unreadable file, without waiting for a FIFO's writer or reading an endless file; a link to a
// settings file is read.
TEST_F(SettingsFileReadersTest, OnlyRegularFilesAreRead)
{
    for (const tarvo::test::PathToRead& kind : tarvo::test::kPathsToRead) {
        SCOPED_TRACE(kind.name);
        tarvo::test::OwnedChild writer;
        const std::string path = tarvo::test::MakePathToRead(kind, m_dir, writer, [](const std::string& file) {
            EXPECT_EQ(WriteFileAtomically(file, EncipheredSettings(kSettingsText), 0600), 1);
        });
        ASSERT_FALSE(path.empty());
        const std::optional<std::string> output = tarvo::test::OutputOfChild([&] {
            const long before = tarvo::test::PeakMemoryKiB();
            CSettingsFile settings;
            const int loaded = settings.Load(kRoot, path);
            std::string text;
            const int decrypted = settings.ReadDecrypted(path, text);
            const long grown = tarvo::test::PeakMemoryKiB() - before;
            return "load " + std::to_string(loaded) + (settings.FoundUnreadableFile() ? " unreadable" : "") +
                   " server '" + settings.GetString("DB", "server", "") + "' | decrypted " +
                   std::to_string(decrypted) +
                   (text.find("<server>srv-1</server>") != std::string::npos ? " with server" : "") +
                   (grown < kMemoryBoundKiB ? "" : " | grew by " + std::to_string(grown) + " KiB");
        });
        const char* expected = kind.special ? "load 1 unreadable server '' | decrypted 0"
                                            : "load 1 server 'srv-1' | decrypted 1 with server";
        EXPECT_EQ(output, std::optional<std::string>(expected)) << "nothing: the read hung";
    }
}

// A settings file is read up to the bound; one byte more and it is not read at all.
TEST_F(SettingsFileReadersTest, FilesUpToTheBoundAreRead)
{
    const struct {
        std::size_t size;
        int read;
    } cases[] = {{0, 1}, {kMaxSettingsFileSize, 1}, {kMaxSettingsFileSize + 1, 0}};
    const std::string path = (m_dir / "Tarvo_Agent.cfg").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        ASSERT_EQ(WriteFileAtomically(path, std::string(c.size, 'x'), 0600), 1);
        std::string bytes = "stale";
        EXPECT_EQ(ReadSettingsFileBytes(path, bytes), c.read);
        EXPECT_EQ(bytes.size(), c.read == 1 ? c.size : 0);
    }
}

// A file larger than any settings file, even one whose start reads as settings, is an unreadable
// file: Load gives no value from it and Save leaves it as it is.
TEST_F(SettingsFileReadersTest, AnOversizedFileIsUnreadableAndKept)
{
    const std::string path = (m_dir / "Tarvo_Agent.cfg").string();
    std::string plain = kSettingsText;
    plain.resize(kMaxSettingsFileSize + CBlockCipher::kBlockSize, '\0'); // read up to its first zero
    const std::string bytes = EncipheredSettings(plain);
    ASSERT_EQ(WriteFileAtomically(path, bytes, 0600), 1);

    CSettingsFile settings;
    EXPECT_EQ(settings.Load(kRoot, path), 1);
    EXPECT_TRUE(settings.FoundUnreadableFile());
    EXPECT_EQ(settings.GetString("DB", "server", "missing"), "missing");
    ASSERT_EQ(settings.SetString("DB", "server", "srv-2"), 1);
    EXPECT_EQ(settings.Save(path), 0);
    std::string kept;
    ASSERT_EQ(ReadFileBytes(path, kept), 1);
    EXPECT_TRUE(kept == bytes) << "the oversized file was replaced";
}

} // namespace
