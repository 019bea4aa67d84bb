#include "ConcurrentProcesses.h"
#include "EncipheredSettings.h"
#include "FatImage.h"
#include "OlvaneLibrary.h"
#include "RomanianLocale.h"
#include "SettingsSaveSteps.h"
#include "SiblingFiles.h"
#include "StoppedFolderHolder.h"

#include "common/crypto/BlockCipher.h"
#include "common/settings/SettingsFile.h"
#include "common/settings/SettingsFileBytes.h"
#include "common/text/FileBytes.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Olvane = tarvo::test::OlvaneLibrary;
using tarvo::test::EndsWithin;
using tarvo::test::OwnedChild;
using tarvo::test::SaveFault;
using tarvo::test::SaverStoppedAt;
using tarvo::test::SaveStop;
using tarvo::test::SaveStep;
using tarvo::test::StoppedFolderHolder;

// Where a value set on the settings file is found: in the file, in a file left beside it (a save
// that could not go on left it there), or nowhere.
enum class Found { InFile, Beside, Nowhere };

std::ostream& operator<<(std::ostream& out, Found found)
{
    return out << (found == Found::InFile ? "in the file" : found == Found::Beside ? "beside it" : "nowhere");
}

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

    // A settings file with a few values, written through the library.
    void WriteAgentFile(const std::string& path) const
    {
        ASSERT_EQ(m_olvane.setString(path.c_str(), "DB", "server", "srv-1"), 0);
        ASSERT_EQ(m_olvane.setString(path.c_str(), "PERSOANA", "denumire", "Ocolul Silvic Vatra Dornei"), 0);
        ASSERT_EQ(m_olvane.setInt(path.c_str(), "PERSOANA", "id", 1234), 0);
    }
    // The values WriteAgentFile wrote read back.
    void ExpectAgentValues(const std::string& path, const char* server = "srv-1") const
    {
        EXPECT_EQ(m_olvane.GetString(path, "DB", "server"), server);
        EXPECT_EQ(m_olvane.GetString(path, "PERSOANA", "denumire"), "Ocolul Silvic Vatra Dornei");
        EXPECT_EQ(m_olvane.getInt(path.c_str(), "PERSOANA", "id"), 1234);
    }
    static struct stat Status(const std::string& path)
    {
        struct stat st {};
        EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
        return st;
    }
    static std::string Bytes(const std::string& path)
    {
        std::string bytes;
        EXPECT_EQ(ReadFileBytes(path, bytes), 1) << path;
        return bytes;
    }
    long FilesIn(const std::filesystem::path& folder) const
    {
        return std::distance(std::filesystem::directory_iterator(folder), {});
    }
    // The files in the settings file's folder beside it.
    std::vector<std::string> FilesBeside() const
    {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir))
            if (entry.path() != m_path)
                files.push_back(entry.path().string());
        return files;
    }
    Found WhereIs(const char* section, const char* key, const std::string& value) const
    {
        if (m_olvane.GetString(m_path, section, key) == value)
            return Found::InFile;
        for (const std::string& file : FilesBeside())
            if (m_olvane.GetString(file, section, key) == value)
                return Found::Beside;
        return Found::Nowhere;
    }
    // The save that tests stop: an address set on the settings file.
    static constexpr const char* kAddress = "Str. Padurii nr. 10";
    std::function<void()> SetsTheAddress() const
    {
        return [this, file = m_path] { m_olvane.setString(file.c_str(), "PERSOANA", "adresa", kAddress); };
    }
    // Sets a value in another program that goes on at once without the savers' turn, as one
    // that waited out a stopped holder's turn goes on; whether it ended.
    bool SetsWithoutTheTurn(const char* section, const char* key, const char* value) const
    {
        const std::string file = m_path;
        return EndsWithin(
            [&] {
                const tarvo::test::SavesWithoutTheTurn withoutTheTurn;
                m_olvane.setString(file.c_str(), section, key, value);
            },
            std::chrono::seconds(120));
    }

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

// A host program that sets its whole locale to Romanian (a decimal comma, cp1250 texts given
// in its own bytes) reads back exactly what it wrote, and the file holds the same bytes as
// under the C locale.
TEST_F(OlvaneTest, AHostWithTheRomanianLocaleReadsBackItsNumbersAndTexts)
{
    const std::string cPath = (m_dir / "c.cfg").string();
    auto write = [this](const std::string& path) {
        m_olvane.setString(path.c_str(), "DB", "timeout", "12.50");
        m_olvane.setString(path.c_str(), "DB", "suprafata", "1.375,75");
        m_olvane.setString(path.c_str(), "PERSOANA", "denumire", "Ocolul Silvic \xBAtef\xE3ne\xBAti");
        m_olvane.setInt(path.c_str(), "PERSOANA", "id", -1375);
    };
    write(cPath);
    CSettingsFile settings;
    std::string inC;
    ASSERT_EQ(settings.ReadDecrypted(cPath, inC), 1);

    const tarvo::test::RomanianLocale ro;
    ASSERT_TRUE(ro.Active()) << tarvo::test::RomanianLocale::kMissing;
    write(m_path);
    EXPECT_EQ(m_olvane.GetString(m_path, "DB", "timeout"), "12.50");
    EXPECT_EQ(m_olvane.GetString(m_path, "DB", "suprafata"), "1.375,75");
    EXPECT_EQ(m_olvane.GetString(m_path, "PERSOANA", "denumire"), "Ocolul Silvic \xBAtef\xE3ne\xBAti");
    EXPECT_EQ(m_olvane.getInt(m_path.c_str(), "PERSOANA", "id"), -1375);
    EXPECT_EQ(m_olvane.getInt(m_path.c_str(), "DB", "timeout"), 12);
    std::string inRomanian;
    ASSERT_EQ(settings.ReadDecrypted(m_path, inRomanian), 1);
    EXPECT_EQ(inRomanian, inC);
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "ro_RO.UTF-8");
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
        EXPECT_EQ(m_olvane.setString(own.c_str(), v.section, v.key, v.cp1250), 0) << v.key;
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

// A careless caller's names: none may reach the file, which keeps every value it had.
TEST_F(OlvaneTest, NamesThatAreNoElementNamesChangeNothing)
{
    const char* const bad[] = {"", " ", "a b", "<", ">", "a>b", "/", "DB/server", "\"", "'", "&", "a&b",
                               "1", "12ab", "-x", "x y=\"1\"", "\xA0x", "DB]", "*"};
    WriteAgentFile(m_path);
    const std::string before = Bytes(m_path);
    const std::string missing = (m_dir / "missing.cfg").string();
    for (const char* name : bad) {
        SCOPED_TRACE(std::string("name \"") + name + "\"");
        EXPECT_EQ(m_olvane.setString(m_path.c_str(), "DB", name, "x"), 0);
        EXPECT_EQ(m_olvane.setString(m_path.c_str(), name, "server", "x"), 0);
        EXPECT_EQ(m_olvane.setInt(m_path.c_str(), name, "id", 5), 0);
        EXPECT_EQ(m_olvane.setInt(m_path.c_str(), "PERSOANA", name, 5), 0);
        EXPECT_EQ(Bytes(m_path), before);
        ExpectAgentValues(m_path);
        EXPECT_EQ(m_olvane.setString(missing.c_str(), name, name, "x"), 0);
        EXPECT_FALSE(std::filesystem::exists(missing)) << "no file is made for a refused name";
    }
    EXPECT_EQ(FilesIn(m_dir), 1);
}

// Links stay links and the file they name gets the value; a link to no file yet makes that file.
TEST_F(OlvaneTest, SettersWriteThroughSymbolicLinks)
{
    struct Case {
        const char* name;
        std::filesystem::path link;
        std::filesystem::path pointsTo; // as written in the link
    };
    const std::filesystem::path real = m_dir / "instalare" / "Tarvo_Agent.cfg";
    const Case cases[] = {
        {"relative link", m_dir / "relative.cfg", "instalare/Tarvo_Agent.cfg"},
        {"absolute link", m_dir / "absolute.cfg", real},
        {"link to a link", m_dir / "chained.cfg", "relative.cfg"},
    };
    std::filesystem::create_directories(real.parent_path());
    WriteAgentFile(real.string());
    for (const auto& c : cases)
        std::filesystem::create_symlink(c.pointsTo, c.link);
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string value = "srv-link-" + std::to_string(++round);
        EXPECT_EQ(m_olvane.setString(c.link.c_str(), "DB", "server", value.c_str()), 0);
        EXPECT_TRUE(std::filesystem::is_symlink(c.link));
        EXPECT_EQ(std::filesystem::read_symlink(c.link), c.pointsTo);
        ExpectAgentValues(real.string(), value.c_str());
    }
    EXPECT_EQ(FilesIn(m_dir), 1 + 3) << "no file beside the links";
    EXPECT_EQ(FilesIn(real.parent_path()), 1) << "no temporary file left";

    const std::filesystem::path dangling = m_dir / "dangling.cfg";
    std::filesystem::create_symlink("instalare/new.cfg", dangling);
    EXPECT_EQ(m_olvane.setString(dangling.c_str(), "DB", "server", "nou"), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(dangling));
    EXPECT_EQ(m_olvane.GetString((real.parent_path() / "new.cfg").string(), "DB", "server"), "nou");
    EXPECT_EQ(Status((real.parent_path() / "new.cfg").string()).st_mode & 07777, 0600u);
}

// A replaced file keeps its mode and owner; a file without any write bit is left as it is, also
// when root calls.
TEST_F(OlvaneTest, SettersKeepModeAndOwnerAndLeaveReadOnlyFiles)
{
    WriteAgentFile(m_path);
    EXPECT_EQ(Status(m_path).st_mode & 07777, 0600u) << "a new file is the writer's alone";

    ASSERT_EQ(::chmod(m_path.c_str(), 0640), 0);
    EXPECT_EQ(m_olvane.setString(m_path.c_str(), "DB", "server", "srv-0640"), 0);
    ExpectAgentValues(m_path, "srv-0640");
    EXPECT_EQ(Status(m_path).st_mode & 07777, 0640u);

    const auto leavesAsItIs = [&](mode_t readOnly) {
        ASSERT_EQ(::chmod(m_path.c_str(), readOnly), 0);
        const std::string before = Bytes(m_path);
        EXPECT_EQ(m_olvane.setString(m_path.c_str(), "DB", "server", "srv-ro"), 0);
        EXPECT_EQ(m_olvane.setInt(m_path.c_str(), "PERSOANA", "id", 1), 0);
        EXPECT_EQ(Bytes(m_path), before);
        EXPECT_EQ(Status(m_path).st_mode & 07777, readOnly);
        ExpectAgentValues(m_path, "srv-0640");
    };
    for (const mode_t readOnly : {mode_t{0400}, mode_t{0444}}) {
        SCOPED_TRACE(readOnly);
        leavesAsItIs(readOnly);
    }
    EXPECT_EQ(FilesIn(m_dir), 1);
}

// On a FAT stick, which holds no modes or owners, a setter makes the file and replaces it, and
// every value set reads back.
TEST_F(OlvaneTest, SettersSaveOnAFileSystemWithoutModes)
{
    const tarvo::test::FatImage stick;
    if (stick.Folder().empty())
        GTEST_SKIP() << stick.WhyNot();
    const std::string path = stick.Folder() + "/Tarvo_Agent.cfg";
    WriteAgentFile(path);
    ExpectAgentValues(path);
    EXPECT_EQ(m_olvane.setString(path.c_str(), "DB", "server", "srv-stick"), 0);
    ExpectAgentValues(path, "srv-stick");
    EXPECT_EQ(FilesIn(stick.Folder()), 1) << "no temporary file left";
}

TEST_F(OlvaneTest, SettersKeepAnotherUsersOwnership)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    const passwd* other = ::getpwnam("nobody");
    ASSERT_NE(other, nullptr);
    WriteAgentFile(m_path);
    ASSERT_EQ(::chown(m_path.c_str(), other->pw_uid, other->pw_gid), 0);
    ASSERT_EQ(::chmod(m_path.c_str(), 0640), 0);

    EXPECT_EQ(m_olvane.setString(m_path.c_str(), "DB", "server", "srv-nobody"), 0);
    ExpectAgentValues(m_path, "srv-nobody");
    const struct stat st = Status(m_path);
    EXPECT_EQ(st.st_uid, other->pw_uid);
    EXPECT_EQ(st.st_gid, other->pw_gid);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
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

// A set that would make the file larger than the readers take changes nothing: a file they
// refused would hide every value in it. Whether the library's setter or the program's own save
// sets it, every value the file held still reads back after each set, and a later small set
// lands: one value of 1 MiB, values of 4000 bytes set one after another on a file filled close
// to the bound, and, to the byte, a value that brings the file to exactly the bound (saved)
// followed by one that would bring it one cipher block past it (refused).
TEST_F(OlvaneTest, NoSetMakesTheFileTooLargeToRead)
{
    struct Value {
        std::string section;
        std::string key;
        std::string text;
        // When not 0, `text` is lengthened, when it is set, so that the file would then hold
        // exactly this many bytes (a multiple of the cipher block: no padding).
        std::size_t fileSize = 0;
    };
    struct Case {
        const char* name;
        int filledWith;          // values of 4000 bytes in the file before the sets
        std::vector<Value> sets; // set one after another
        int landing;             // how many of them land at least
        Value smallSet;
    };
    const auto filler = [](int n) {
        const std::string digits = std::to_string(n);
        return Value{"PLIN", "v" + std::string(3 - digits.size(), '0') + digits,
                     std::string(4000, static_cast<char>('a' + n % 26))};
    };
    std::vector<Value> fillerSets;
    for (int n = 256; n < 264; ++n)
        fillerSets.push_back(filler(n));
    const Case cases[] = {
        {"one value of 1 MiB", 0, {{"BIG", "v", std::string(std::size_t{1} << 20, 'y')}}, 0, {"BIG", "v", "small"}},
        {"values of 4000 bytes on a file filled close to the bound", 256, fillerSets, 1, {"PLIN", "v000", "small"}},
        {"a file of exactly the bound, then one cipher block more",
         256,
         {{"PLIN", "v000", "z", kMaxSettingsFileSize}, {"PLIN", "v001", "z", kMaxSettingsFileSize + CBlockCipher::kBlockSize}},
         1,
         {"PLIN", "v000", "small"}},
    };
    enum class Saver { Setter, ProgramSave };
    // The value's text, lengthened so that the file, with it set, would hold value.fileSize bytes.
    const auto textThatMakesTheFile = [&](const Value& value) {
        CSettingsFile settings;
        EXPECT_EQ(settings.Load("TARVO", m_path), 1);
        EXPECT_EQ(settings.SetString(value.section, value.key, value.text), 1);
        const std::size_t plainSize = settings.GetDocument().GetXml().size(); // ASCII: one byte a character
        EXPECT_LE(plainSize, value.fileSize);
        return value.text + std::string(value.fileSize - std::min(plainSize, value.fileSize), value.text.back());
    };

    const auto set = [&](Saver saver, const Value& value) {
        if (saver == Saver::Setter) {
            EXPECT_EQ(m_olvane.setString(m_path.c_str(), value.section.c_str(), value.key.c_str(), value.text.c_str()), 0);
            return;
        }
        CSettingsFile settings;
        ASSERT_EQ(settings.Load("TARVO", m_path), 1);
        ASSERT_EQ(settings.SetString(value.section, value.key, value.text), 1);
        (void)settings.Save(m_path);
    };
    // Every value expected reads back, through the library and through the program's own load.
    const auto expectAll = [&](const std::vector<Value>& expected) {
        EXPECT_LE(std::filesystem::file_size(m_path), kMaxSettingsFileSize);
        EXPECT_EQ(m_olvane.GetString(m_path, "DB", "server"), "pg.local");
        EXPECT_EQ(m_olvane.getInt(m_path.c_str(), "PERSOANA", "id"), 42);
        CSettingsFile settings;
        ASSERT_EQ(settings.Load("TARVO", m_path), 1);
        int lost = 0;
        for (const Value& value : expected)
            lost += settings.GetString(value.section, value.key, "") != value.text ? 1 : 0;
        EXPECT_EQ(lost, 0) << "of " << expected.size() << " values";
    };
    const auto run = [&](const Case& c, Saver saver) {
        std::filesystem::remove(m_path);
        ASSERT_EQ(m_olvane.setString(m_path.c_str(), "DB", "server", "pg.local"), 0);
        ASSERT_EQ(m_olvane.setInt(m_path.c_str(), "PERSOANA", "id", 42), 0);
        std::vector<Value> expected;
        // A value that landed replaces what its key held before.
        const auto landedValue = [&](const Value& landed) {
            std::erase_if(expected, [&](const Value& value) {
                return value.section == landed.section && value.key == landed.key;
            });
            expected.push_back(landed);
        };
        {
            CSettingsFile filled;
            ASSERT_EQ(filled.Load("TARVO", m_path), 1);
            for (int n = 0; n < c.filledWith; ++n) {
                expected.push_back(filler(n));
                ASSERT_EQ(filled.SetString(expected.back().section, expected.back().key, expected.back().text), 1);
            }
            ASSERT_EQ(filled.Save(m_path), 1);
        }
        int landed = 0;
        for (Value value : c.sets) {
            SCOPED_TRACE(value.section + "/" + value.key);
            if (value.fileSize != 0)
                value.text = textThatMakesTheFile(value);
            const std::string before = Bytes(m_path);
            set(saver, value);
            CSettingsFile settings;
            ASSERT_EQ(settings.Load("TARVO", m_path), 1);
            if (settings.GetString(value.section, value.key, "") == value.text) {
                ++landed;
                if (value.fileSize != 0) {
                    EXPECT_EQ(std::filesystem::file_size(m_path), value.fileSize);
                }
                landedValue(value);
            } else {
                EXPECT_TRUE(Bytes(m_path) == before) << "a set that did not land changed the file";
            }
            expectAll(expected);
        }
        EXPECT_GE(landed, c.landing);
        EXPECT_LT(landed, static_cast<int>(c.sets.size())) << "no set was too large: the case shows nothing";
        set(saver, c.smallSet);
        landedValue(c.smallSet);
        expectAll(expected);
        EXPECT_EQ(FilesIn(m_dir), 1) << "no temporary file left";
    };
    for (const Case& c : cases)
        for (const Saver saver : {Saver::Setter, Saver::ProgramSave}) {
            SCOPED_TRACE(std::string(c.name) + (saver == Saver::Setter ? ", the library's setter" : ", the program's save"));
            run(c, saver);
        }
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

// A value set saves the file; the office's own files beside it stay as they were.
TEST_F(OlvaneTest, SettersLeaveTheFilesBesideTheSettingsFile)
{
    tarvo::test::MakeSiblings(m_path);
    WriteAgentFile(m_path);
    ASSERT_EQ(m_olvane.setString(m_path.c_str(), "DB", "server", "srv-2"), 0);
    ExpectAgentValues(m_path, "srv-2");
    tarvo::test::ExpectSiblingsKept(m_path);
    EXPECT_EQ(FilesIn(m_dir), 1 + static_cast<long>(tarvo::test::SiblingSuffixes().size()));
}

// Programs setting values of one settings file at once, each its own key: every value set is
// saved and reads back at once, and none is lost to another program's save of the file it had
// read before.
TEST_F(OlvaneTest, ConcurrentSettersAllSave)
{
    constexpr int kWriters = 4;
    constexpr int kSets = 200;
    WriteAgentFile(m_path);
    tarvo::test::MakeSiblings(m_path);
    const auto key = [](int writer) { return "scriitor" + std::to_string(writer); };
    const int failures = tarvo::test::FailuresInProcesses(kWriters, [&](int writer) {
        int failed = 0;
        for (int n = 1; n <= kSets; ++n) {
            const std::string value = "Valoare " + std::to_string(n * 1001);
            m_olvane.setString(m_path.c_str(), "SCRIERE", key(writer).c_str(), value.c_str());
            if (m_olvane.GetString(m_path, "SCRIERE", key(writer).c_str()) != value)
                ++failed;
        }
        return failed;
    });
    EXPECT_EQ(failures, 0) << "of " << kWriters * kSets << " values set";
    for (int writer = 0; writer < kWriters; ++writer)
        EXPECT_EQ(m_olvane.GetString(m_path, "SCRIERE", key(writer).c_str()),
                  "Valoare " + std::to_string(kSets * 1001));
    ExpectAgentValues(m_path);
    tarvo::test::ExpectSiblingsKept(m_path);
    EXPECT_EQ(FilesIn(m_dir), 1 + static_cast<long>(tarvo::test::SiblingSuffixes().size()))
        << "no temporary file left";
}

// A program that holds the setters' turn and never lets it go does not block the others for
// ever: a setter behind it waits its bounded while, then saves its value without the turn.
TEST_F(OlvaneTest, ASetterBehindAStoppedHolderStillSaves)
{
    WriteAgentFile(m_path);
    const StoppedFolderHolder holder(m_dir);
    ASSERT_TRUE(holder.Holding());
    const std::string value = "Depozitul Central \xaatefan cel Mare nr. 1.234";
    const std::string file = m_path;
    const bool ended = EndsWithin(
        [&] { m_olvane.setString(file.c_str(), "PERSOANA", "adresa", value.c_str()); },
        std::chrono::seconds(120));
    ASSERT_TRUE(ended) << "the setter did not return while the turn was held";
    EXPECT_EQ(m_olvane.GetString(m_path, "PERSOANA", "adresa"), value);
    ExpectAgentValues(m_path);
}

// A setter stopped while it saves (once its new file is flushed, or as it enters the call that
// puts that file in place), for as long as other setters need to wait out its turn and save
// their values: when it goes on, its own value and every value saved meanwhile read back, with
// a plain file, with a link to the file, and with no file when it read.
TEST_F(OlvaneTest, ASetterStoppedWhileItSavesKeepsTheValuesSavedMeanwhile)
{
    enum class Start { PlainFile, Link, NoFile };
    struct Case {
        const char* name;
        SaveStep step;
        Start start;
    };
    const Case cases[] = {
        {"at the flush, a plain file", SaveStep::Flush, Start::PlainFile},
        {"at the flush, no file", SaveStep::Flush, Start::NoFile},
        {"at the replace, a plain file", SaveStep::Replace, Start::PlainFile},
        {"at the replace, a link", SaveStep::Replace, Start::Link},
        {"at the replace, no file", SaveStep::Replace, Start::NoFile},
    };
    constexpr int kOthers = 2;
    const std::string stoppedValue = "Depozitul Central \xaatefan cel Mare nr. 1.234";
    const auto otherKey = [](int other) { return "intre_timp_" + std::to_string(other); };
    const auto otherValue = [](int other) { return "srv-\xe2ntre timp " + std::to_string(1000 + other); };
    const std::string real = (m_dir / "real.cfg").string();
    const auto run = [&](const Case& c) {
        std::filesystem::remove(m_path);
        std::filesystem::remove(real);
        if (c.start == Start::PlainFile)
            WriteAgentFile(m_path);
        if (c.start == Start::Link) {
            WriteAgentFile(real);
            std::filesystem::create_symlink("real.cfg", m_path);
        }
        const std::string file = m_path;
        SaverStoppedAt stopped(c.step, file, [&] {
            m_olvane.setString(file.c_str(), "PERSOANA", "adresa", stoppedValue.c_str());
        });
        ASSERT_TRUE(stopped.Stopped()) << "the setter did not stop: the library's calls are not the test program's";
        // The others both wait out the stopped setter's turn and save at once, without it: a
        // reader between their saves may find the file without a value that one of them is
        // setting again, so the values are read once both have returned.
        const int failures = tarvo::test::FailuresInProcesses(kOthers, [&](int other) {
            m_olvane.setString(file.c_str(), "DB", otherKey(other).c_str(), otherValue(other).c_str());
            return 0;
        });
        ASSERT_EQ(failures, 0) << "a setter did not end";
        for (int other = 0; other < kOthers; ++other)
            EXPECT_EQ(m_olvane.GetString(m_path, "DB", otherKey(other).c_str()), otherValue(other))
                << "a value saved while the setter was stopped";
        ASSERT_TRUE(stopped.GoesOnAndEnds());

        for (int other = 0; other < kOthers; ++other)
            EXPECT_EQ(m_olvane.GetString(m_path, "DB", otherKey(other).c_str()), otherValue(other))
                << "a value saved meanwhile";
        EXPECT_EQ(m_olvane.GetString(m_path, "PERSOANA", "adresa"), stoppedValue);
        if (c.start != Start::NoFile)
            ExpectAgentValues(m_path);
        EXPECT_EQ(std::filesystem::is_symlink(m_path), c.start == Start::Link);
        EXPECT_EQ(FilesIn(m_dir), c.start == Start::Link ? 2 : 1) << "no temporary file left";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run(c);
    }
}

// On a file system that can neither swap names nor rename only where there is no file, a setter
// stopped once its new file is flushed, or as it is about to put it in place (past its read of a
// file saved meanwhile), while another saves its value, checks the file before it renames and
// sets its value on the other's file; setters at once keep every value.
TEST_F(OlvaneTest, WithoutSwapsASetterStoppedWhileItSavesStillKeepsTheValueSavedMeanwhile)
{
    struct Case {
        const char* name;
        SaveStep step;
        bool fileThere;
    };
    const Case cases[] = {
        {"at the flush, file there", SaveStep::Flush, true},
        {"at the flush, no file yet", SaveStep::Flush, false},
        {"at the rename, file there", SaveStep::Replace, true},
        {"at the rename, no file yet", SaveStep::Replace, false},
    };
    const tarvo::test::RenamesWithoutFlags fileSystem;
    const auto run = [&](const Case& c) {
        std::filesystem::remove(m_path);
        if (c.fileThere)
            WriteAgentFile(m_path);
        SaverStoppedAt stopped(c.step, m_path, SetsTheAddress());
        ASSERT_TRUE(stopped.Stopped());
        ASSERT_TRUE(SetsWithoutTheTurn("DB", "intre_timp", "1.234,5"));
        ASSERT_TRUE(stopped.GoesOnAndEnds());

        EXPECT_EQ(m_olvane.GetString(m_path, "DB", "intre_timp"), "1.234,5");
        EXPECT_EQ(m_olvane.GetString(m_path, "PERSOANA", "adresa"), kAddress);
        if (c.fileThere)
            ExpectAgentValues(m_path);
        EXPECT_EQ(FilesIn(m_dir), 1) << "no temporary file left";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run(c);
    }
    const int failures = tarvo::test::FailuresInProcesses(4, [&](int writer) {
        const std::string key = "scriitor" + std::to_string(writer);
        for (int n = 0; n < 50; ++n)
            m_olvane.setInt(m_path.c_str(), "SCRIERE", key.c_str(), n);
        return m_olvane.getInt(m_path.c_str(), "SCRIERE", key.c_str()) == 49 ? 0 : 1;
    });
    EXPECT_EQ(failures, 0);
}

// A setter stopped at its first swap while another program saves, then at its second swap while
// a third saves on the file it put in place: when it goes on, the first other's value, which it
// set again on the file it displaced, is set again on the third's file too.
TEST_F(OlvaneTest, ASetterStoppedAtTwoSwapsKeepsTheValuesSavedAtEach)
{
    WriteAgentFile(m_path);
    SaverStoppedAt stopped({{SaveStep::Replace}, {SaveStep::Replace}}, m_path, SetsTheAddress());
    ASSERT_TRUE(stopped.Stopped());
    ASSERT_TRUE(SetsWithoutTheTurn("DB", "intai", "1.234,5"));
    ASSERT_TRUE(stopped.GoesOnToNextStop()) << "the setter did not swap a second time";
    ASSERT_TRUE(SetsWithoutTheTurn("DB", "apoi", "6.789,25"));
    ASSERT_TRUE(stopped.GoesOnAndEnds());

    EXPECT_EQ(m_olvane.GetString(m_path, "DB", "intai"), "1.234,5");
    EXPECT_EQ(m_olvane.GetString(m_path, "DB", "apoi"), "6.789,25");
    EXPECT_EQ(m_olvane.GetString(m_path, "PERSOANA", "adresa"), kAddress);
    ExpectAgentValues(m_path);
    EXPECT_EQ(FilesIn(m_dir), 1) << "no temporary file left";
}

// An enciphered file larger than any settings file, whose start reads as settings: padded with
// the zeros a reader stops at.
std::string OversizedSettings()
{
    std::string plain = "<?xml version='1.0'?>\n<TARVO><DB><server>mare</server></DB></TARVO>\n";
    plain.resize((std::size_t{1} << 20) + 4096, '\0');
    return tarvo::test::EncipheredSettings(plain);
}

// What is no settings file, put in place while a setter is stopped at its swap, is not replaced
// and never waited on: the setter puts it back as it was. A setter that finds it there from the
// start leaves it alone too.
TEST_F(OlvaneTest, WhatIsNoSettingsFileIsLeftAsItIs)
{
    enum class Kind { Damaged, Oversized, Fifo };
    struct Case {
        const char* name;
        Kind kind;
        bool putWhileStopped;
    };
    const Case cases[] = {
        {"a damaged file, put in place at the swap", Kind::Damaged, true},
        {"a file too large for settings, put in place at the swap", Kind::Oversized, true},
        {"a file too large for settings, there from the start", Kind::Oversized, false},
        {"a FIFO without a writer, put in place at the swap", Kind::Fifo, true},
    };
    // Made beside the settings file and renamed over it, as another program saves.
    const std::string made = (m_dir / "made").string();
    const auto putInPlace = [&](Kind kind) {
        std::filesystem::remove(made);
        if (kind == Kind::Fifo) {
            ASSERT_EQ(::mkfifo(made.c_str(), 0600), 0);
        } else {
            ASSERT_EQ(WriteFileAtomically(made, kind == Kind::Oversized ? OversizedSettings() : std::string(48, '\x5A'), 0600), 1);
        }
        ASSERT_EQ(::rename(made.c_str(), m_path.c_str()), 0);
    };
    const auto run = [&](const Case& c) {
        std::filesystem::remove(m_path);
        WriteAgentFile(m_path);
        std::optional<SaverStoppedAt> stopped;
        if (c.putWhileStopped) {
            stopped.emplace(SaveStep::Replace, m_path, SetsTheAddress());
            ASSERT_TRUE(stopped->Stopped());
        }
        putInPlace(c.kind);
        ASSERT_FALSE(HasFatalFailure());
        const struct stat before = Status(m_path);
        const std::string bytesBefore = c.kind == Kind::Fifo ? std::string() : Bytes(m_path);
        if (stopped)
            ASSERT_TRUE(stopped->GoesOnAndEnds());
        else
            ASSERT_TRUE(EndsWithin(SetsTheAddress(), std::chrono::seconds(120)));

        const struct stat after = Status(m_path);
        EXPECT_EQ(after.st_ino, before.st_ino) << "what was put in place was replaced";
        if (c.kind != Kind::Fifo) {
            EXPECT_TRUE(Bytes(m_path) == bytesBefore) << "its bytes changed";
        }
        EXPECT_EQ(FilesIn(m_dir), 1) << "no temporary file left";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run(c);
    }
}

// A setter stopped at its swaps while other programs save, and one that cannot go on after a swap
// (a full disk, a failing one, a damaged file put in place): every value whose setter returned is
// in the file or, where the setter could neither write it there nor give the file back, in a file
// left beside it. The stopped setter gives up its own value only where it gives back the file its
// first swap displaced.
TEST_F(OlvaneTest, ASetterStoppedOrFailingAtItsSwapsKeepsEveryReturnedValue)
{
    // What another program does while the setter is stopped at a step: saves a value of its own
    // (found then as `found` once all have ended), or puts a damaged file in place. At a step the
    // setter never reaches, it does so once the setter has ended.
    enum class Other { Nothing, Saves, Damages };
    struct Stop {
        SaveStop at;
        Other other = Other::Nothing;
        Found found = Found::InFile;
    };
    struct Case {
        const char* name;
        std::vector<Stop> stops;
        Found own; // the stopped setter's value
        std::size_t filesBeside;
    };
    const SaveStop atSwap{SaveStep::Replace};
    const SaveStop afterSwap{SaveStep::Swapped};
    const Case cases[] = {
        {"held at its swap and after it",
         {{atSwap, Other::Saves}, {afterSwap, Other::Saves}},
         Found::InFile, 0},
        {"full disk after the first swap",
         {{atSwap, Other::Saves}, {{SaveStep::Swapped, SaveFault::DiskFull}}},
         Found::InFile, 0},
        {"full disk after the first swap, a save on its file",
         {{atSwap, Other::Saves}, {{SaveStep::Swapped, SaveFault::DiskFull}, Other::Saves}},
         Found::InFile, 0},
        {"write error after the first swap: the displaced file goes back",
         {{atSwap, Other::Saves}, {{SaveStep::Swapped, SaveFault::WriteError}}},
         Found::Nowhere, 0},
        {"write error after the first swap, a save landing before the check: no swap back",
         {{atSwap, Other::Saves, Found::Beside},
          {{SaveStep::Swapped, SaveFault::WriteError}, Other::Saves},
          {afterSwap, Other::Saves}},
         Found::InFile, 1},
        {"write error after the first swap, a save landing between the check and the swap back",
         {{atSwap, Other::Saves, Found::Beside}, {{SaveStep::Swapped, SaveFault::WriteError}}, {atSwap, Other::Saves}},
         Found::InFile, 1},
        {"write error after the first swap, a save landing after the swap back",
         {{atSwap, Other::Saves}, {{SaveStep::Swapped, SaveFault::WriteError}}, {afterSwap, Other::Saves}},
         Found::Nowhere, 0},
        {"write error after the second swap",
         {{atSwap, Other::Saves},
          {afterSwap, Other::Saves, Found::Beside},
          {{SaveStep::Swapped, SaveFault::WriteError}}},
         Found::InFile, 1},
        {"the swap back fails",
         {{atSwap, Other::Saves, Found::Beside}, {{SaveStep::Swapped, SaveFault::WriteAndSwapError}}},
         Found::InFile, 1},
        {"a damaged file put in place before the second swap goes back",
         {{atSwap, Other::Saves, Found::Beside}, {atSwap, Other::Damages}},
         Found::Beside, 1},
    };
    const std::string damaged(48, '\x5A');
    const auto key = [](std::size_t stop) { return "la_oprirea_" + std::to_string(stop + 1); };
    const auto value = [](std::size_t stop) { return "Ocolul Silvic \xaatefan cel Mare " + std::to_string(1001 + stop); };
    const auto run = [&](const Case& c) {
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        WriteAgentFile(m_path);
        std::vector<SaveStop> steps;
        for (const Stop& stop : c.stops)
            steps.push_back(stop.at);
        SaverStoppedAt setter(steps, m_path, SetsTheAddress());
        ASSERT_TRUE(setter.Stopped());
        bool stopped = true;
        for (std::size_t stop = 0; stop < c.stops.size(); ++stop) {
            stopped = stopped && (stop == 0 || setter.GoesOnToNextStop());
            if (c.stops[stop].other == Other::Saves) {
                ASSERT_TRUE(SetsWithoutTheTurn("DB", key(stop).c_str(), value(stop).c_str()));
            }
            if (c.stops[stop].other == Other::Damages) {
                ASSERT_EQ(WriteFileAtomically(m_path, damaged, 0600), 1);
            }
        }
        if (stopped) {
            ASSERT_TRUE(setter.GoesOnAndEnds());
        }

        for (std::size_t stop = 0; stop < c.stops.size(); ++stop) {
            if (c.stops[stop].other == Other::Saves) {
                EXPECT_EQ(WhereIs("DB", key(stop).c_str(), value(stop)), c.stops[stop].found) << key(stop);
            }
        }
        EXPECT_EQ(WhereIs("PERSOANA", "adresa", kAddress), c.own) << "the stopped setter's value";
        const bool damages = c.stops.back().other == Other::Damages;
        if (damages) {
            EXPECT_EQ(Bytes(m_path), damaged);
        } else {
            ExpectAgentValues(m_path);
        }
        EXPECT_EQ(FilesBeside().size(), c.filesBeside);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run(c);
    }
}

// A file deleted while a setter was stopped as it put its new file in place does not come back
// with what the setter read: the setter makes a new file with its own value.
TEST_F(OlvaneTest, AFileDeletedWhileASetterWasStoppedDoesNotComeBack)
{
    WriteAgentFile(m_path);
    SaverStoppedAt stopped(SaveStep::Replace, m_path, SetsTheAddress());
    ASSERT_TRUE(stopped.Stopped());
    ASSERT_TRUE(std::filesystem::remove(m_path));
    ASSERT_TRUE(stopped.GoesOnAndEnds());

    EXPECT_EQ(m_olvane.GetString(m_path, "PERSOANA", "adresa"), kAddress);
    EXPECT_EQ(m_olvane.GetString(m_path, "PERSOANA", "denumire"), "") << "the deleted file's values";
    EXPECT_EQ(FilesIn(m_dir), 1) << "no temporary file left";
}

// A setter that finds another program's save in its way each time it is about to put its own in
// place (another program saving again and again) ends instead of trying for ever, and the file
// keeps the other program's values with its own: where names can be swapped, and where they
// cannot.
TEST_F(OlvaneTest, ASetterThatAlwaysFindsTheFileReplacedEndsKeepingBothValues)
{
    const std::string others = (m_dir / "others.cfg").string();
    WriteAgentFile(others);
    ASSERT_EQ(m_olvane.setString(others.c_str(), "DB", "server", "srv-others"), 0);
    const std::string file = m_path;
    const std::string replacement = (m_dir / "replacement").string();
    const auto run = [&](bool swaps) {
        std::filesystem::remove(m_path);
        WriteAgentFile(m_path);
        std::optional<tarvo::test::RenamesWithoutFlags> fileSystem;
        if (!swaps)
            fileSystem.emplace();
        const bool ended = EndsWithin(
            [&] {
                // A new copy of the other program's file each time, moved into place without a
                // flush (a flush here would come back to this hook).
                tarvo::test::ActAtSaveStep(SaveStep::Flush, file, [&] {
                    std::filesystem::copy_file(others, replacement,
                                               std::filesystem::copy_options::overwrite_existing);
                    std::filesystem::rename(replacement, file);
                });
                SetsTheAddress()();
            },
            std::chrono::seconds(120));
        ASSERT_TRUE(ended) << "the setter did not return";
        ExpectAgentValues(m_path, "srv-others");
        EXPECT_EQ(m_olvane.GetString(m_path, "PERSOANA", "adresa"), kAddress);
        EXPECT_EQ(FilesIn(m_dir), 2) << "no temporary file left";
    };
    for (const bool swaps : {true, false}) {
        SCOPED_TRACE(swaps ? "swaps" : "no swaps");
        run(swaps);
    }
}

} // namespace
