#include "common/crypto/BlockCipher.h"
#include "common/settings/SettingsFile.h"
#include "common/settings/SettingsFileBytes.h"
#include "common/settings/SettingsFileTurn.h"
#include "common/text/FileBytes.h"

#include "ChildOutput.h"
#include "EncipheredSettings.h"
#include "SpecialFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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

// The bytes this process has read so far, by any read call (-1 where the kernel does not count
// them).
long long BytesReadSoFar()
{
    std::ifstream io("/proc/self/io");
    std::string field;
    long long value = -1;
    while (io >> field >> value)
        if (field == "rchar:")
            return value;
    return -1;
}

// A settings file is read up to the bound; one byte more and it is not read at all: the size
// tells it before any byte is read, also for a file of 100 MiB.
TEST_F(SettingsFileReadersTest, FilesUpToTheBoundAreRead)
{
    const struct {
        std::size_t size;
        int read;
    } cases[] = {{0, 1}, {kMaxSettingsFileSize, 1}, {kMaxSettingsFileSize + 1, 0}, {std::size_t{100} << 20, 0}};
    const std::string path = (m_dir / "Tarvo_Agent.cfg").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // Beyond the bound the file is sparse: only its size matters.
        ASSERT_EQ(WriteFileAtomically(path, std::string(std::min(c.size, kMaxSettingsFileSize + 1), 'x'), 0600), 1);
        std::filesystem::resize_file(path, c.size);
        std::string bytes = "stale";
        const long long readBefore = BytesReadSoFar();
        EXPECT_EQ(ReadSettingsFileBytes(path, bytes), c.read);
        const long long read = BytesReadSoFar() - readBefore;
        EXPECT_EQ(bytes.size(), c.read == 1 ? c.size : 0);
        if (c.read == 0 && readBefore >= 0) {
            EXPECT_LT(read, 4096) << "bytes of an oversized file were read";
        }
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

// The savers' turn is taken on the settings file's folder only. Where something else took the
// folder's name (a FIFO without a writer, as one put there while a save resolved the path, or a
// plain file), the turn is refused at once, without waiting for a writer, and tells the save not
// to go on.
TEST_F(SettingsFileReadersTest, TheTurnIsTakenOnAFolderOnly)
{
    enum class Kind { Folder, Fifo, File };
    const struct {
        const char* name;
        Kind kind;
        const char* expected;
    } cases[] = {
        {"a folder", Kind::Folder, "held"},
        {"a FIFO without a writer", Kind::Fifo, "no folder"},
        {"a plain file", Kind::File, "no folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path folder = m_dir / c.name;
        switch (c.kind) {
        case Kind::Folder:
            ASSERT_TRUE(std::filesystem::create_directory(folder));
            break;
        case Kind::Fifo:
            ASSERT_EQ(::mkfifo(folder.c_str(), 0600), 0);
            break;
        case Kind::File:
            ASSERT_EQ(WriteFileAtomically(folder.string(), "x", 0600), 1);
            break;
        }
        const std::string settingsPath = (folder / "Tarvo_Agent.cfg").string();
        const std::optional<std::string> output = tarvo::test::OutputOfChild([&] {
            const SettingsFileTurn turn(settingsPath);
            return std::string(turn.Held() ? "held" : turn.NoFolder() ? "no folder" : "not held");
        });
        EXPECT_EQ(output, std::optional<std::string>(c.expected)) << "nothing: the turn waited";
    }
}

} // namespace
