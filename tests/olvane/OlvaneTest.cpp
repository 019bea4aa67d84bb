#include "OlvaneLibrary.h"

#include "common/settings/SettingsFile.h"
#include "common/text/FileBytes.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Olvane = tarvo::test::OlvaneLibrary;

class OlvaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_olvane.Loaded()) << dlerror();
        m_dir = std::filesystem::temp_directory_path() / ("tarvo_olvane_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        m_path = (m_dir / "Tarvo_Agent.cfg").string();
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    Olvane m_olvane{OLVANE_LIBRARY_PATH};
    std::filesystem::path m_dir;
    std::string m_path;
};

TEST_F(OlvaneTest, SetStringCreatesTheFileAndGetStringReadsIt)
{
    ASSERT_FALSE(std::filesystem::exists(m_path));
    EXPECT_EQ(m_olvane.setString(m_path.c_str(), "DB", "server", "srv1"), 0);
    EXPECT_EQ(m_olvane.GetString(m_path, "db", "SERVER"), "srv1");
    EXPECT_EQ(m_olvane.GetString(m_path, "DB", "absent"), "");
    EXPECT_EQ(m_olvane.GetString((m_dir / "missing.cfg").string(), "DB", "server"), "");
    EXPECT_EQ(m_olvane.getInt((m_dir / "missing.cfg").string().c_str(), "DB", "server"), 0);

    CSettingsFile settings;
    ASSERT_EQ(settings.Load("TARVO", m_path), 1);
    std::string plain;
    ASSERT_EQ(settings.ReadDecrypted(m_path, plain), 1);
    EXPECT_EQ(plain, "<?xml version='1.0'?>\n<TARVO>\n\t<DB>\n\t\t<server>srv1</server>\n\t</DB>\n</TARVO>\n");
}

TEST_F(OlvaneTest, IntegersAndReplacedValuesKeepTheOtherKeysInOrder)
{
    m_olvane.setString(m_path.c_str(), "PERSOANA", "denumire", "SC Lemn SRL");
    m_olvane.setInt(m_path.c_str(), "PERSOANA", "id", 12);
    m_olvane.setString(m_path.c_str(), "PERSOANA", "email", "a@b.ro");
    EXPECT_EQ(m_olvane.getInt(m_path.c_str(), "PERSOANA", "id"), 12);
    EXPECT_EQ(m_olvane.getInt(m_path.c_str(), "PERSOANA", "denumire"), 0);
    EXPECT_EQ(m_olvane.setInt(m_path.c_str(), "persoana", "ID", -40), 0);
    EXPECT_EQ(m_olvane.getInt(m_path.c_str(), "PERSOANA", "id"), -40);

    CSettingsFile settings;
    std::string plain;
    ASSERT_EQ(settings.ReadDecrypted(m_path, plain), 1);
    EXPECT_EQ(plain, "<?xml version='1.0' encoding='windows-1250'?>\n<TARVO>\n\t<PERSOANA>\n"
                     "\t\t<denumire>SC Lemn SRL</denumire>\n\t\t<id>-40</id>\n\t\t<email>a@b.ro</email>\n"
                     "\t</PERSOANA>\n</TARVO>\n");
}

TEST_F(OlvaneTest, FilesOfTheSettingsClassReadBackAndTheOtherWayRound)
{
    struct Value {
        const char* section;
        const char* key;
        const char* utf8;
        const char* cp1250;
    };
    const Value values[] = {
        {"DB", "server", "localhost", "localhost"},
        {"DB", "database_server", "qel", "qel"},
        {"DB", "user_server", "sa", "sa"},
        {"DB", "psw_server", "p&<>'\"", "p&<>'\""},
        {"PERSOANA", "procesat", "0", "0"},
        {"PERSOANA", "denumire", "Ocolul Silvic P\xC4\x83" "durea \xC5\x9E" "aga", "Ocolul Silvic P\xE3" "durea \xAA" "aga"},
        {"PERSOANA", "data_infiintare", "01.02.2003.00.00.00", "01.02.2003.00.00.00"},
        {"PERSOANA", "data_desfiintare", "", ""},
        {"PERSOANA", "oa_0", "5", "5"},
        // Text that looks like an entity reads back as written, not decoded.
        {"DB", "entity_lt", "p&lt;1", "p&lt;1"},
        {"DB", "entity_amp", "x&amp;y", "x&amp;y"},
        {"DB", "entity_quote", "&quote;&gt;", "&quote;&gt;"},
        {"DB", "ampersand", "&", "&"},
        {"DB", "less", "<", "<"},
        {"DB", "digits_first", "12&lt;3", "12&lt;3"},
    };
    CSettingsFile written;
    ASSERT_EQ(written.Load("TARVO", ""), 1);
    for (const auto& v : values)
        written.SetString(v.section, v.key, v.utf8);
    ASSERT_EQ(written.Save(m_path), 1);
    for (const auto& v : values) {
        SCOPED_TRACE(v.key);
        EXPECT_EQ(m_olvane.GetString(m_path, v.section, v.key), v.cp1250);
    }
    EXPECT_EQ(m_olvane.getInt(m_path.c_str(), "DB", "digits_first"), 12);

    // Written through the library itself, every value reads back as written too.
    const std::string own = (m_dir / "own.cfg").string();
    for (const auto& v : values)
        ASSERT_EQ(m_olvane.setString(own.c_str(), v.section, v.key, v.cp1250), 0) << v.key;
    for (const auto& v : values) {
        SCOPED_TRACE(v.key);
        EXPECT_EQ(m_olvane.GetString(own, v.section, v.key), v.cp1250);
    }
    EXPECT_EQ(m_olvane.getInt(own.c_str(), "DB", "digits_first"), 12);

    EXPECT_EQ(m_olvane.setString(m_path.c_str(), "PERSOANA", "adresa", "Str. Br\xE2" "ului \xFE"), 0);
    CSettingsFile reread;
    ASSERT_EQ(reread.Load("TARVO", m_path), 1);
    EXPECT_EQ(reread.GetString("PERSOANA", "adresa", ""), "Str. Br\xC3\xA2" "ului \xC5\xA3");
    EXPECT_EQ(reread.GetString("PERSOANA", "denumire", ""), values[5].utf8);
}

TEST_F(OlvaneTest, LongValuesAreCutToTheDocumentedCapacity)
{
    const std::string longValue(OLVANE_STRING_CAPACITY + 100, 'v');
    m_olvane.setString(m_path.c_str(), "DB", "lung", longValue.c_str());
    std::vector<char> buffer(OLVANE_STRING_CAPACITY + 8, '#');
    EXPECT_EQ(m_olvane.getString(m_path.c_str(), "DB", "lung", buffer.data()), 0);
    EXPECT_EQ(std::string(buffer.data()), std::string(OLVANE_STRING_CAPACITY - 1, 'v'));
    EXPECT_EQ(buffer[OLVANE_STRING_CAPACITY], '#') << "nothing written past the capacity";
}

TEST_F(OlvaneTest, SettersLeaveAnUnreadableFileAsItIs)
{
    const std::string garbage(48, '\x5A');
    ASSERT_EQ(WriteFileAtomically(m_path, garbage, 0600), 1);
    EXPECT_EQ(m_olvane.setString(m_path.c_str(), "DB", "server", "x"), 0);
    EXPECT_EQ(m_olvane.setInt(m_path.c_str(), "DB", "port", 1), 0);
    std::string bytes;
    ASSERT_EQ(ReadFileBytes(m_path, bytes), 1);
    EXPECT_EQ(bytes, garbage);
    EXPECT_EQ(m_olvane.GetString(m_path, "DB", "server"), "");
}

TEST_F(OlvaneTest, NullArgumentsAreHarmless)
{
    EXPECT_EQ(m_olvane.getString(m_path.c_str(), "DB", "server", nullptr), 0);
    EXPECT_EQ(m_olvane.getInt(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(m_olvane.setString(nullptr, "DB", "server", "x"), 0);
    EXPECT_EQ(m_olvane.setString(m_path.c_str(), "DB", "server", nullptr), 0);
    EXPECT_EQ(m_olvane.GetString(m_path, "DB", "server"), "");
}

} // namespace
