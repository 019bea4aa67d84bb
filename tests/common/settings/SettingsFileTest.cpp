/*
 * Tests CSettingsFile against real files in a temporary folder made for each process and removed
 * after each test. Files are set up with WritePlain, which enciphers a text as EncipheredSettings
 * does and writes it atomically with mode 0600, and are checked through Bytes and Decipher or by
 * loading them again. The tests cover the saved format byte for byte, values and their defaults,
 * names and texts that are refused, and files that Load marks unreadable and Save then keeps. They
 * also cover failed writes, paths a save must not replace, FAT and ownership limits, removal of
 * temporary files left by killed saves, and processes saving at once.
 */
#include "common/crypto/BlockCipher.h"
#include "common/settings/SettingsFile.h"
#include "common/settings/SettingsKey.h"
#include "common/text/FileBytes.h"
#include "common/text/TempFile.h"

#include "ConcurrentProcesses.h"
#include "EncipheredSettings.h"
#include "FatImage.h"
#include "SiblingFiles.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using tarvo::test::EncipheredSettings;

// Deciphers with the settings key. The result keeps the ciphertext's full length, padding zeros
// included, because length is not used to shorten it; FileFormatByteForByte compares it with a
// padded text for that reason.
std::string Decipher(const std::string& bytes)
{
    std::string plain = bytes;
    std::size_t length = plain.size();
    EXPECT_EQ(DecryptBuffer(bytes.data(), bytes.size(), plain.data(), length, SettingsKey()), 1);
    return plain;
}

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the folder's name keeps runs of the suite in parallel processes apart.
        m_dir = std::filesystem::temp_directory_path() / ("tarvo_settings_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        m_path = (m_dir / "Tarvo_Agent.cfg").string();
    }
    void TearDown() override
    {
        // FailedWritesReportZeroAndLeaveTheOldFile leaves the folder read and exec only; without
        // giving back write permission first, remove_all could not delete its entries.
        std::filesystem::permissions(m_dir, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(m_dir);
    }
    std::string Bytes(const std::string& path) const
    {
        std::string bytes;
        // Records a failed read but lets the test go on with whatever bytes were read.
        EXPECT_EQ(ReadFileBytes(path, bytes), 1);
        return bytes;
    }
    void WritePlain(const std::string& plain) const
    {
        // The ASSERT ends only this helper on failure, not the test that called it.
        ASSERT_EQ(WriteFileAtomically(m_path, EncipheredSettings(plain), 0600), 1);
    }

    std::filesystem::path m_dir;
    std::string m_path;
};

TEST_F(SettingsFileTest, FileFormatByteForByte)
{
    CSettingsFile settings;
    // An empty path loads an empty document, which counts as modified until saved.
    ASSERT_EQ(settings.Load("TARVO", ""), 1);
    EXPECT_EQ(settings.IsModified(), 1);
    settings.SetString("DB", "server", "srv");
    settings.SetInt("PERSOANA", "procesat", 0);
    // The UTF-8 text holds a comma-below s, which windows-1250 stores in its cedilla form, so the
    // value reads back with a different letter than was set.
    settings.SetString("PERSOANA", "denumire", "P\xC4\x83" "dure \xC8\x99i lemn"); // UTF-8 inside
    ASSERT_EQ(settings.Save(m_path), 1);
    EXPECT_EQ(settings.IsModified(), 0);

    const std::string plain = "<?xml version='1.0'?>\n<TARVO>\n\t<DB>\n\t\t<server>srv</server>\n\t</DB>\n"
                              "\t<PERSOANA>\n\t\t<procesat>0</procesat>\n\t\t<denumire>P\xE3" "dure \xBAi lemn</denumire>\n"
                              "\t</PERSOANA>\n</TARVO>\n";
    std::string padded = plain;
    // Rounds up to whole 16-byte blocks with zero bytes, e.g. 130 bytes become 144; a length
    // already a multiple of 16 stays as it is.
    padded.resize((plain.size() + 15) / 16 * 16, '\0');
    const std::string bytes = Bytes(m_path);
    EXPECT_EQ(bytes.size(), padded.size());
    EXPECT_EQ(Decipher(bytes), padded);

    struct stat st {};
    ASSERT_EQ(::stat(m_path.c_str(), &st), 0);
    // The saved file must be readable and writable by its owner only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    CSettingsFile reread;
    ASSERT_EQ(reread.Load("TARVO", m_path), 1);
    EXPECT_EQ(reread.IsModified(), 0);
    EXPECT_FALSE(reread.FoundUnreadableFile());
    // Section and key names compare ignoring case.
    EXPECT_EQ(reread.GetString("db", "SERVER", "x"), "srv");
    EXPECT_EQ(reread.GetString("PERSOANA", "denumire", ""), "P\xC4\x83" "dure \xC5\x9Fi lemn");
}

TEST_F(SettingsFileTest, ValuesAndDefaults)
{
    // The root is written in lower case, and the values cover digits followed by letters, a
    // negative number, letters only, an empty text and blanks around a string.
    WritePlain("<?xml version='1.0'?>\n<tarvo>\n\t<DB>\n\t\t<server>  srv  </server>\n\t</DB>\n"
               "\t<PERSOANA>\n\t\t<id>12ab</id>\n\t\t<neg>-5</neg>\n\t\t<nume>ab</nume>\n\t\t<gol></gol>\n\t</PERSOANA>\n</tarvo>\n");
    CSettingsFile settings;
    ASSERT_EQ(settings.Load("TARVO", m_path), 1) << "root names compare ignoring case";

    struct IntCase {
        const char* key;
        int expected;
    };
    // GetInt takes the leading digits (12ab gives 12) and gives 0 for a value that holds no
    // number; the default 77 comes only for a key that is missing.
    const IntCase ints[] = {{"id", 12}, {"neg", -5}, {"nume", 0}, {"gol", 0}, {"absent", 77}};
    for (const auto& c : ints) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(settings.GetInt("PERSOANA", c.key, 77), c.expected);
    }
    // Blanks around a string value are dropped on reading.
    EXPECT_EQ(settings.GetString("DB", "server", ""), "srv");
    EXPECT_EQ(settings.GetString("DB", "absent", "dflt"), "dflt");
    EXPECT_EQ(settings.GetString("NOSECTION", "server", "dflt"), "dflt");
    EXPECT_EQ(settings.GetInt("PERSOANA", "gol", 77), 0);
}

TEST_F(SettingsFileTest, SettersAppendAfterExistingAndSaveKeepsEncoding)
{
    WritePlain("<?xml version='1.0'?>\n<TARVO>\n\t<DB>\n\t\t<server>a</server>\n\t\t<user_server>u</user_server>\n\t</DB>\n</TARVO>\n");
    CSettingsFile settings;
    ASSERT_EQ(settings.Load("TARVO", m_path), 1);
    // An existing key set under another case keeps its place before user_server, and the new
    // section goes after DB.
    settings.SetString("db", "SERVER", "b");
    settings.SetInt("PERSOANA", "id", 7);
    EXPECT_EQ(settings.IsModified(), 1);
    ASSERT_EQ(settings.Save(m_path), 1);

    std::string plain;
    ASSERT_EQ(settings.ReadDecrypted(m_path, plain), 1);
    // The saved text names windows-1250 in its declaration, though the loaded file named no
    // encoding.
    EXPECT_EQ(plain, "<?xml version='1.0' encoding='windows-1250'?>\n<TARVO>\n\t<DB>\n\t\t<server>b</server>\n"
                     "\t\t<user_server>u</user_server>\n\t</DB>\n\t<PERSOANA>\n\t\t<id>7</id>\n\t</PERSOANA>\n</TARVO>\n");
}

// A section or key name that is no element name would be written as a start tag that no reader
// can take apart; it is refused and the document stays as it was.
TEST_F(SettingsFileTest, NamesThatAreNoElementNamesAreRefused)
{
    // Refused names include empty or blank names, markup characters, a leading digit or sign, a
    // no-break space, bytes that are not UTF-8, cut UTF-8, and letters windows-1250 cannot hold.
    const std::string bad[] = {
        "", " ", "a b", "a\tb", "a\nb", "<", ">", "a<b", "a>b", "/", "a/b", "\"", "'", "a'b",
        "&", "a&b", "1", "1abc", "-x", ".x", "a[1]", "*", "@x", "a=b",
        "\xC2\xA0x",      // a no-break space first
        "\xFF",            // not UTF-8
        "\xC8\x99oim",    // s with a comma below: windows-1250 holds only the cedilla form
        "\xE2\x82",       // cut UTF-8
    };
    WritePlain("<?xml version='1.0'?>\n<TARVO>\n\t<DB>\n\t\t<server>a</server>\n\t</DB>\n</TARVO>\n");
    for (const std::string& name : bad) {
        SCOPED_TRACE("name \"" + name + "\"");
        CSettingsFile settings;
        ASSERT_EQ(settings.Load("TARVO", m_path), 1);
        // The document's text before the refused sets, to show that none of them changed it.
        const std::string before = settings.GetDocument().GetXml();
        EXPECT_EQ(settings.SetString("DB", name, "v"), 0);
        EXPECT_EQ(settings.SetString(name, "server", "v"), 0);
        EXPECT_EQ(settings.SetInt(name, name, 1), 0);
        EXPECT_EQ(settings.IsModified(), 0);
        EXPECT_EQ(settings.GetDocument().GetXml(), before);
    }

    // Accepted names may start with an underscore, hold digits, hyphens, dots and a colon, and use
    // letters windows-1250 holds; each is set as both section and key.
    const std::string good[] = {"server", "_x", "oa_12", "a-b.c", "ns:key",
                                "P\xC4\x83" "dure", "\xC5\x9E" "aga"};
    CSettingsFile settings;
    ASSERT_EQ(settings.Load("TARVO", m_path), 1);
    for (const std::string& name : good)
        EXPECT_EQ(settings.SetString(name, name, "v-" + name), 1) << name;
    ASSERT_EQ(settings.Save(m_path), 1);
    CSettingsFile reread;
    ASSERT_EQ(reread.Load("TARVO", m_path), 1);
    // Adding the new sections must not disturb the value that was already in the file.
    EXPECT_EQ(reread.GetString("DB", "server", ""), "a");
    for (const std::string& name : good)
        EXPECT_EQ(reread.GetString(name, name, ""), "v-" + name) << name;
}

// The last guard: a document whose text would not read back as it stands is not written, and the
// file keeps its settings. Sound values (blanks around them, markup characters, letters that
// windows-1250 folds) are written as before.
TEST_F(SettingsFileTest, SaveWritesNoTextThatDoesNotReadBack)
{
    struct Case {
        const char* name;
        // Each damage goes straight through the node tree and so round the setters' name checks;
        // only Save's own check can keep it out of the file.
        void (*damage)(CXmlNode& root);
    };
    const Case cases[] = {
        {"zero byte in a value",
         [](CXmlNode& root) { root.FindChild("DB")->AddChild("k", std::string("a\0b", 3)); }},
        {"blank in an element name", [](CXmlNode& root) { root.FindChild("DB")->AddChild("a b", "v"); }},
        {"apostrophe in an attribute", [](CXmlNode& root) { root.SetAttribute("v", "it's"); }},
        {"closing tag as a name", [](CXmlNode& root) { root.AddChild("/TARVO><X", "v"); }},
    };
    WritePlain("<?xml version='1.0'?>\n<TARVO>\n\t<DB>\n\t\t<server>a</server>\n\t</DB>\n</TARVO>\n");
    const std::string before = Bytes(m_path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSettingsFile settings;
        ASSERT_EQ(settings.Load("TARVO", m_path), 1);
        // A valid change first, so the document is modified and a save would go ahead but for the
        // damage.
        ASSERT_EQ(settings.SetString("DB", "server", "b"), 1);
        c.damage(*settings.GetDocument().GetRoot());
        EXPECT_EQ(settings.Save(m_path), 0);
        // A refused save leaves the document marked modified and the file's bytes as they were.
        EXPECT_EQ(settings.IsModified(), 1);
        EXPECT_EQ(Bytes(m_path), before);
    }

    CSettingsFile settings;
    ASSERT_EQ(settings.Load("TARVO", m_path), 1);
    // Values that must survive: blanks around a value are trimmed on reading, markup characters
    // come back literally, and comma-below letters fold to their cedilla forms.
    settings.SetString("DB", "server", "  spaced  ");
    settings.SetString("DB", "markup", "</DB><x a='1'>&amp;&lt;");
    settings.SetString("DB", "folded", "\xC8\x99i \xC8\x9B" "ar\xC4\x83");
    settings.GetDocument().GetRoot()->SetAttribute("note", " a&amp;b ");
    ASSERT_EQ(settings.Save(m_path), 1);
    CSettingsFile reread;
    ASSERT_EQ(reread.Load("TARVO", m_path), 1);
    EXPECT_EQ(reread.GetString("DB", "server", ""), "spaced");
    EXPECT_EQ(reread.GetString("DB", "markup", ""), "</DB><x a='1'>&amp;&lt;");
    EXPECT_EQ(reread.GetString("DB", "folded", ""), "\xC5\x9Fi \xC5\xA3" "ar\xC4\x83");
    // The attribute comes back with its entity reference resolved and its blanks trimmed, unlike
    // element text, which keeps &amp; as written.
    EXPECT_EQ(reread.GetDocument().GetRoot()->GetAttribute("note"), "a&b");
}

// A damaged file can leave markup inside a value's element; a value set there replaces it, so
// the saved file reads back the value set.
TEST_F(SettingsFileTest, ValueSetOverMarkupReadsBackAsSet)
{
    // Stands for a damaged file whose server element holds stray tags and text.
    WritePlain("<?xml version='1.0'?>\n<TARVO>\n\t<DB>\n\t\t<server>localhRVES</>\nosSER</PERSOANAVERalhost</server>\n"
               "\t</DB>\n\t<PER </SERVES</>\n</TARVO>\n");
    CSettingsFile settings;
    ASSERT_EQ(settings.Load("TARVO", m_path), 1);
    // Setting the value replaces everything inside the element, the stray markup as well.
    settings.SetString("DB", "server", "x");
    ASSERT_EQ(settings.Save(m_path), 1);

    CSettingsFile reread;
    ASSERT_EQ(reread.Load("TARVO", m_path), 1);
    EXPECT_EQ(reread.GetString("DB", "server", "-"), "x");
}

TEST_F(SettingsFileTest, WholeBlocksNeedNoPaddingAndTheReaderStopsAtTheEnd)
{
    // 16 bytes of plaintext without a zero byte: the reader must stop at the end of the data.
    ASSERT_EQ(WriteFileAtomically(m_path, EncipheredSettings("0123456789abcdef"), 0600), 1);
    // Sixteen bytes of plain text fill exactly one block, so no padding is added.
    EXPECT_EQ(Bytes(m_path).size(), 16u);
    CSettingsFile settings;
    std::string plain;
    ASSERT_EQ(settings.ReadDecrypted(m_path, plain), 1);
    EXPECT_EQ(plain, "0123456789abcdef");

    // A document whose text is a whole number of blocks is stored without padding.
    std::string value = "v";
    std::string text;
    // Lengthens the value one v at a time until the whole text is a multiple of 16 bytes; at most
    // 15 steps are needed.
    for (;; value += 'v') {
        text = "<?xml version='1.0'?>\n<TARVO>\n\t<DB>\n\t\t<k>" + value + "</k>\n\t</DB>\n</TARVO>\n";
        if (text.size() % 16 == 0)
            break;
    }
    // Loading an empty path resets the same object to an empty document before the value is set.
    ASSERT_EQ(settings.Load("TARVO", ""), 1);
    settings.SetString("DB", "k", value);
    ASSERT_EQ(settings.Save(m_path), 1);
    // The file is exactly as long as the text: no block of zeros is added after whole blocks.
    EXPECT_EQ(Bytes(m_path).size(), text.size());
    CSettingsFile reread;
    ASSERT_EQ(reread.Load("TARVO", m_path), 1);
    EXPECT_EQ(reread.GetString("DB", "k", ""), value);
}

TEST_F(SettingsFileTest, OtherRootGivesZeroAndKeepsTheTree)
{
    WritePlain("<?xml version='1.0'?>\n<ALTCEVA>\n\t<DB>\n\t\t<server>a</server>\n\t</DB>\n</ALTCEVA>\n");
    CSettingsFile settings;
    // A readable file under another root gives 0 without being marked unreadable.
    EXPECT_EQ(settings.Load("TARVO", m_path), 0);
    EXPECT_FALSE(settings.FoundUnreadableFile());
    ASSERT_NE(settings.GetDocument().GetRoot(), nullptr);
    EXPECT_EQ(settings.GetDocument().GetRoot()->GetName(), "ALTCEVA");
    // The foreign tree stays loaded, but no value is served from it.
    EXPECT_EQ(settings.GetString("DB", "server", "dflt"), "dflt");
}

TEST_F(SettingsFileTest, MissingFileLoadsEmptyAndSaveCreatesIt)
{
    CSettingsFile settings;
    ASSERT_EQ(settings.Load("TARVO", m_path), 1);
    EXPECT_FALSE(settings.FoundUnreadableFile());
    // A missing file leaves the document modified, so the first save creates the file.
    EXPECT_EQ(settings.IsModified(), 1);
    EXPECT_EQ(settings.GetString("DB", "server", "dflt"), "dflt");
    settings.SetString("DB", "server", "s");
    EXPECT_EQ(settings.Save(m_path), 1);
    EXPECT_TRUE(std::filesystem::exists(m_path));
}

// A damaged file, one under another key, or an empty one loads with defaults but is never
// replaced by the emptied document.
TEST_F(SettingsFileTest, UnreadableFileIsNeverOverwritten)
{
    const std::string valid = "<?xml version='1.0'?>\n<TARVO>\n\t<DB>\n\t\t<server>a</server>\n\t</DB>\n</TARVO>\n";
    std::string damaged = EncipheredSettings(valid);
    // Flips bits of one byte in the first block.
    damaged[3] = static_cast<char>(damaged[3] ^ 0x55);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"damaged block", damaged},
        {"other key", EncipheredSettings(valid, "another key")},
        {"cut to a partial block", EncipheredSettings(valid).substr(0, 21)},
        {"empty file", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(WriteFileAtomically(m_path, c.bytes, 0600), 1);
        CSettingsFile settings;
        ASSERT_EQ(settings.Load("TARVO", m_path), 1);
        EXPECT_TRUE(settings.FoundUnreadableFile());
        EXPECT_EQ(settings.GetString("DB", "server", "dflt"), "dflt");
        settings.SetString("DB", "server", "new");
        // Save refuses to replace the unreadable file, which would lose whatever it still held.
        EXPECT_EQ(settings.Save(m_path), 0);
        // Through a path with a dot in it the save is still refused, so the guard compares files,
        // not path texts.
        EXPECT_EQ(settings.Save((m_dir / "." / "Tarvo_Agent.cfg").string()), 0) << "same file by another name";
        EXPECT_EQ(Bytes(m_path), c.bytes);
        const std::string elsewhere = (m_dir / "copy.cfg").string();
        // The guard holds for the unreadable file only: saving the same document elsewhere works.
        EXPECT_EQ(settings.Save(elsewhere), 1);
        std::filesystem::remove(elsewhere);
    }
}

TEST_F(SettingsFileTest, FailedWritesReportZeroAndLeaveTheOldFile)
{
    CSettingsFile settings;
    ASSERT_EQ(settings.Load("TARVO", ""), 1);
    // A first save that works gives the bytes every failed save below must leave untouched.
    settings.SetString("DB", "server", "first");
    ASSERT_EQ(settings.Save(m_path), 1);
    const std::string before = Bytes(m_path);

    settings.SetString("DB", "server", std::string(4000, 'x'));
    EXPECT_EQ(settings.Save((m_dir / "missing" / "a.cfg").string()), 0);
    // A save does not create a missing folder.
    EXPECT_FALSE(std::filesystem::exists(m_dir / "missing"));
    std::ofstream(m_dir / "plain") << "x";
    EXPECT_EQ(settings.Save((m_dir / "plain" / "a.cfg").string()), 0);
    // The failed saves leave the document modified.
    EXPECT_EQ(settings.IsModified(), 1);

    // A file-size limit makes the write itself fail, for root as for anyone.
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // With SIGXFSZ ignored, crossing the file-size limit makes the write fail instead of ending
    // the process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // 1024 bytes lies below the text of the 4000-character value, so the write cannot finish.
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const int saved = settings.Save(m_path);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(Bytes(m_path), before);
    // Only the settings file and the plain file named plain remain.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir), {}), 2) << "no temporary file left";

    // Root is not held back by the folder's permissions, so this case runs only for other users.
    if (::geteuid() != 0) {
        std::filesystem::permissions(m_dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_EQ(settings.Save(m_path), 0);
        EXPECT_EQ(Bytes(m_path), before);
    }
}

// What a save must not replace is left as it is: a link that leads nowhere for ever, something
// other than a regular file, and another user's file whose owner the caller could not keep.
TEST_F(SettingsFileTest, SaveLeavesWhatItMustNotReplace)
{
    // Each case puts at the file's path something a save must leave in place.
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path& file); // puts something at the file's path
    };
    const Case cases[] = {
        {"link loop",
         [](const std::filesystem::path& file) {
             // Two links that point at each other, so neither leads anywhere.
             std::filesystem::create_symlink("b.cfg", file);
             std::filesystem::create_symlink(file.filename(), file.parent_path() / "b.cfg");
         }},
        {"folder", [](const std::filesystem::path& file) { std::filesystem::create_directory(file); }},
        {"link to a folder",
         [](const std::filesystem::path& file) {
             std::filesystem::create_directory(file.parent_path() / "sub");
             std::filesystem::create_symlink("sub", file);
         }},
        {"named pipe",
         [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path dir = m_dir / "case";
        std::filesystem::create_directory(dir);
        c.make(dir / "a.cfg");
        // Lists each entry with @ for a link and the number of its own type, not its target's, so
        // replacing a link or changing a type shows up as a change.
        const auto entries = [&] {
            std::vector<std::string> names;
            for (const auto& entry : std::filesystem::directory_iterator(dir))
                names.push_back(entry.path().filename().string() + (entry.is_symlink() ? "@" : "") +
                                std::to_string(static_cast<int>(entry.symlink_status().type())));
            std::sort(names.begin(), names.end());
            return names;
        };
        const std::vector<std::string> before = entries();
        CSettingsFile settings;
        ASSERT_EQ(settings.Load("TARVO", ""), 1);
        settings.SetString("DB", "server", "x");
        // The save is refused and every entry stays as it was, links included.
        EXPECT_EQ(settings.Save((dir / "a.cfg").string()), 0);
        EXPECT_EQ(entries(), before);
        std::filesystem::remove_all(dir);
    }
}

// The settings file on a FAT stick, which holds no modes or owners: the new file and the replaced
// one are written with what that file system gives every file, and keep the value set.
TEST_F(SettingsFileTest, SaveOnAFileSystemWithoutModesKeepsTheValue)
{
    const tarvo::test::FatImage stick;
    // Skips where no FAT image could be made, with the reason it gives.
    if (stick.Folder().empty())
        GTEST_SKIP() << stick.WhyNot();
    const std::string path = stick.Folder() + "/Tarvo_Agent.cfg";
    // The first value creates the file, the second replaces it.
    for (const char* value : {"server-nou", "server-inlocuit"}) {
        SCOPED_TRACE(value);
        CSettingsFile settings;
        ASSERT_EQ(settings.Load("TARVO", path), 1);
        EXPECT_FALSE(settings.FoundUnreadableFile());
        settings.SetString("DB", "server", value);
        ASSERT_EQ(settings.Save(path), 1) << std::strerror(errno);
        CSettingsFile reread;
        ASSERT_EQ(reread.Load("TARVO", path), 1);
        EXPECT_EQ(reread.GetString("DB", "server", ""), value);
        // Only the settings file is left on the stick after each save.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(stick.Folder()), {}), 1)
            << "no temporary file left";
    }
}

// A caller that may not give files away cannot keep another user's ownership: the file, though
// writable for it, stays as it was rather than becoming the caller's.
TEST_F(SettingsFileTest, SaveLeavesAnotherUsersFileItCouldNotKeepOwned)
{
    // Only root can give the file to one account and run the save as another.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to set up two users";
    struct Account {
        uid_t uid;
        gid_t gid;
    };
    const auto account = [](const char* name) -> std::optional<Account> {
        // The entry's fields are copied into an Account at once, before another lookup could
        // overwrite them.
        const passwd* entry = ::getpwnam(name); // a static buffer: copied at once
        return entry != nullptr ? std::optional(Account{entry->pw_uid, entry->pw_gid}) : std::nullopt;
    };
    const std::optional<Account> owner = account("postgres");
    const std::optional<Account> caller = account("nobody");
    if (!owner || !caller)
        GTEST_SKIP() << "needs the accounts postgres and nobody";
    WritePlain("<?xml version='1.0'?>\n<TARVO>\n\t<DB>\n\t\t<server>a</server>\n\t</DB>\n</TARVO>\n");
    // The file belongs to postgres and is writable by all, and so is the folder, so nobody could
    // write the file in place or replace it by renaming.
    ASSERT_EQ(::chown(m_path.c_str(), owner->uid, owner->gid), 0);
    ASSERT_EQ(::chmod(m_path.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(m_dir.c_str(), 0777), 0);
    const std::string before = Bytes(m_path);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is changed before the user, since after setuid the process could no longer
        // change its group.
        if (::setgid(caller->gid) != 0 || ::setuid(caller->uid) != 0)
            ::_exit(2);
        CSettingsFile settings;
        if (settings.Load("TARVO", m_path) != 1 || settings.GetString("DB", "server", "") != "a")
            ::_exit(3);
        settings.SetString("DB", "server", "b");
        ::_exit(settings.Save(m_path) == 0 ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: no switch of user, 3: not read, 4: replaced";
    EXPECT_EQ(Bytes(m_path), before);
    struct stat st {};
    ASSERT_EQ(::stat(m_path.c_str(), &st), 0);
    // The file still belongs to postgres.
    EXPECT_EQ(st.st_uid, owner->uid);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir), {}), 1) << "no temporary file left";
}

// A save killed half-way leaves its temporary file, a whole enciphered copy of the settings,
// beside the settings file. The next save removes those of its own file, and only those: a
// temporary file another writer still holds, other files' temporaries and the office's own
// copies beside the file stay.
TEST_F(SettingsFileTest, SaveRemovesTemporaryFilesOfKilledSavesOnly)
{
    WritePlain("<?xml version='1.0'?>\n<TARVO>\n\t<DB>\n\t\t<server>a</server>\n\t</DB>\n</TARVO>\n");
    // Three children each make a temporary file for the settings file, write to it and kill
    // themselves, leaving three temporary files that no one holds.
    for (int kill = 0; kill < 3; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const std::optional<TempFile> temp = TempFile::CreateFor(m_path);
            // If making or writing the file fails the child exits normally, and the WIFSIGNALED
            // check below stops the test.
            if (temp && ::write(temp->Fd(), "secret", 6) == 6)
                ::raise(SIGKILL);
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    // Held open by this process, like a save still in progress in another program.
    const std::optional<TempFile> inUse = TempFile::CreateFor(m_path);
    ASSERT_TRUE(inUse);
    tarvo::test::MakeSiblings(m_path);
    // Names that look like temporary files and must be kept: one for this settings file, one for
    // another file.
    const std::vector<std::string> kept = {"Tarvo_Agent.cfg.tarvo-tmp-a1b2c", "Other.cfg.tarvo-tmp-a1B2c3"};
    for (const std::string& name : kept)
        std::ofstream(m_dir / name) << "x";
    // The file in use, the siblings and the kept names: everything beside the settings file that
    // must stay.
    const long others = 1 + static_cast<long>(tarvo::test::SiblingSuffixes().size() + kept.size());

    auto count = [&] { return std::distance(std::filesystem::directory_iterator(m_dir), {}); };
    // The settings file, the three files of the killed saves and the others.
    ASSERT_EQ(count(), 1 + 3 + others);

    CSettingsFile settings;
    ASSERT_EQ(settings.Load("TARVO", m_path), 1);
    settings.SetString("DB", "server", "b");
    ASSERT_EQ(settings.Save(m_path), 1);

    // Exactly the three files of the killed saves are gone.
    EXPECT_EQ(count(), 1 + others) << "the killed saves' copies are gone";
    EXPECT_TRUE(std::filesystem::exists(inUse->Path())) << "a write in progress keeps its file";
    tarvo::test::ExpectSiblingsKept(m_path);
    for (const std::string& name : kept)
        EXPECT_TRUE(std::filesystem::exists(m_dir / name)) << name;
}

// Programs saving the same settings file at once: every save succeeds (none loses its
// temporary file to another's clean-up), and the office's files beside it stay.
TEST_F(SettingsFileTest, ConcurrentSavesAllSucceed)
{
    constexpr int kWriters = 4;
    constexpr int kSaves = 300;
    WritePlain("<?xml version='1.0'?>\n<TARVO>\n\t<DB>\n\t\t<server>a</server>\n\t</DB>\n</TARVO>\n");
    tarvo::test::MakeSiblings(m_path);
    // Four processes each save 300 times, each under a key of its own, w0 to w3, in section
    // SCRIERE, all to the same file.
    const int failures = tarvo::test::FailuresInProcesses(kWriters, [&](int writer) {
        CSettingsFile settings;
        // A writer that cannot load counts all its saves as failed.
        if (settings.Load("TARVO", m_path) != 1)
            return kSaves;
        int failed = 0;
        std::string key = "w";
        key += std::to_string(writer);
        for (int n = 0; n < kSaves; ++n) {
            settings.SetInt("SCRIERE", key, n);
            if (settings.Save(m_path) != 1)
                ++failed;
        }
        return failed;
    });
    EXPECT_EQ(failures, 0) << "of " << kWriters * kSaves << " saves";
    CSettingsFile settings;
    ASSERT_EQ(settings.Load("TARVO", m_path), 1);
    EXPECT_FALSE(settings.FoundUnreadableFile());
    // The value no writer touched survives all the saves.
    EXPECT_EQ(settings.GetString("DB", "server", ""), "a");
    tarvo::test::ExpectSiblingsKept(m_path);
    // Only the settings file and its siblings remain.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir), {}),
              1 + static_cast<long>(tarvo::test::SiblingSuffixes().size()))
        << "no temporary file left";
}

} // namespace
