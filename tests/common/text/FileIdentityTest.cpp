/*
 * Checks that IdentityOf gives the same value only while a file is left untouched or stays absent,
 * and a different one after a replacement, an append, a removal or a creation. Replacing a file
 * with the same bytes still changes its identity, so identity is not a matter of content.
 */
#include "common/text/FileBytes.h"
#include "common/text/FileIdentity.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

class FileIdentityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's directory.
        m_dir = fs::temp_directory_path() / ("tarvo_identity_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        m_path = (m_dir / "Tarvo_Agent.cfg").string();
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir;
    std::string m_path;
};

// A file keeps its identity while it is only read; one replaced by the same bytes, grown in
// place, removed, or made where there was none is another.
TEST_F(FileIdentityTest, OnlyAFileLeftAsItWasKeepsItsIdentity)
{
    const struct {
        const char* name;
        bool fileBefore;
        std::function<void(const std::string& path)> change;
        bool sameAfter;
    } cases[] = {
        {"read", true, [](const std::string& path) { std::string bytes; (void)ReadFileBytes(path, bytes); }, true},
        {"still missing", false, [](const std::string&) {}, true},
        {"replaced by the same bytes", true,
         [](const std::string& path) { ASSERT_EQ(WriteFileAtomically(path, "settings", 0600), 1); }, false},
        {"grown in place", true, [](const std::string& path) { std::ofstream(path, std::ios::app) << "+"; }, false},
        {"removed", true, [](const std::string& path) { fs::remove(path); }, false},
        {"made where there was none", false,
         [](const std::string& path) { ASSERT_EQ(WriteFileAtomically(path, "settings", 0600), 1); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from no file, whatever the previous case left behind.
        fs::remove(m_path);
        if (c.fileBefore) {
            ASSERT_EQ(WriteFileAtomically(m_path, "settings", 0600), 1);
        }
        const std::optional<FileIdentity> before = IdentityOf(m_path);
        EXPECT_EQ(before.has_value(), c.fileBefore);
        c.change(m_path);
        // An absent file gives nullopt, so two absences compare equal, while absence against a
        // file compares unequal.
        EXPECT_EQ(IdentityOf(m_path) == before, c.sameAfter);
    }
}

} // namespace
