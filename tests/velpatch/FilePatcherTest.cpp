/*
 * Tests FilePatcher, which reads a list of names from the patch folder, copies each listed file
 * from the patch's "files" folder into the installation folder that TARVO_INSTALL_DIR names, and
 * keeps the file it replaces as "<name>.1.6". Each test writes the list and the sources into a
 * fresh patch folder, calls Run, and then checks four things: the value Run returns, the lines
 * sent to the log callback, the calls to the folder chooser, and the files left behind. A test
 * that points the variable at a folder without Tarvo_Agent.cfg makes the patcher ask the chooser.
 */
#include "velpatch/FilePatcher.h"

#include "SiblingFiles.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

using namespace velpatch_test;
namespace fs = std::filesystem;

namespace {

class FilePatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteText(install / "Tarvo_Agent.cfg", "cfg");
        ::setenv("TARVO_INSTALL_DIR", install.Path().c_str(), 1);
    }
    // Unsets the variable whether or not a test pointed it elsewhere, so no later test inherits
    // it.
    void TearDown() override { ::unsetenv("TARVO_INSTALL_DIR"); }

    // Builds a new patcher on each call, with version "1.6" as the suffix of the kept copies. Log
    // lines go to `log`; each chooser call is recorded as "title|start" and answered with
    // `chosen`, which is empty (a cancel) unless the test sets it.
    int Run(const std::string& list = "patch_files.cfg")
    {
        FilePatcher patcher(patch.Path(), "1.6", [this](const std::string& line) { log.push_back(line); },
            [this](const std::string& title, const std::string& start) -> std::optional<std::string> {
                chooserCalls.push_back(title + "|" + start);
                return chosen;
            });
        return patcher.PatchFiles(list);
    }

    TempFolder patch;
    TempFolder install;
    std::vector<std::string> log;
    std::vector<std::string> chooserCalls;
    std::optional<std::string> chosen;
};

}  // namespace

TEST_F(FilePatcherTest, ReplacesListedFilesAndKeepsTheFirstCopy)
{
    // The list has Windows line ends, a comment after a name, a commented-out line, a backslash
    // path, a name with no source (lipsa.bin) and a file new to the installation (nou.txt).
    WriteText(patch / "patch_files.cfg",
        "Qel.bin   # programul\r\n# libvechi.so\r\nRapoarte\\RII_5.xml\r\nlipsa.bin\r\nnou.txt\r\n");
    WriteText(patch / "files/Qel.bin", "new program");
    WriteText(patch / "files/libvechi.so", "must not be copied");
    WriteText(patch / "files/Rapoarte/RII_5.xml", "<new/>");
    WriteText(patch / "files/nou.txt", "brand new");
    WriteText(install / "Qel.bin", "old program");
    ::chmod((install / "Qel.bin").c_str(), 0750);
    WriteText(install / "libvechi.so", "old lib");
    WriteText(install / "Rapoarte/RII_5.xml", "<old/>");

    // The result is 1 although lipsa.bin has no source: that name is passed over without a log
    // line, and nothing is made for it.
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"Lista fisiere: patch_files.cfg", "s-a actualizat: Qel.bin",
                       "s-a actualizat: Rapoarte\\RII_5.xml", "s-a actualizat: nou.txt"}));
    EXPECT_TRUE(chooserCalls.empty());
    EXPECT_EQ(ReadText(install / "Qel.bin"), "new program");
    EXPECT_EQ(ReadText(install / "Qel.bin.1.6"), "old program");
    struct stat st {};
    ASSERT_EQ(::stat((install / "Qel.bin").c_str(), &st), 0);
    // 07777 drops the file-type bits, so only the 0750 set above is compared.
    EXPECT_EQ(st.st_mode & 07777, 0750u) << "a replaced program keeps its permissions";
    EXPECT_EQ(ReadText(install / "Rapoarte/RII_5.xml"), "<new/>");
    EXPECT_EQ(ReadText(install / "Rapoarte/RII_5.xml.1.6"), "<old/>");
    // libvechi.so has a source, but its line is commented out.
    EXPECT_EQ(ReadText(install / "libvechi.so"), "old lib");
    EXPECT_EQ(ReadText(install / "nou.txt"), "brand new");
    // A file new to the installation had nothing to keep, so no copy is made.
    EXPECT_FALSE(fs::exists(install / "nou.txt.1.6"));
    EXPECT_FALSE(fs::exists(install / "lipsa.bin"));

    // A second run replaces again but keeps the copy of the file as first installed.
    WriteText(patch / "files/Qel.bin", "newer program");
    log.clear();
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(ReadText(install / "Qel.bin"), "newer program");
    EXPECT_EQ(ReadText(install / "Qel.bin.1.6"), "old program");
}

// The office's own files beside a replaced program (its copies, its configuration) stay as
// they were through the first replacement, which keeps the version's copy, and the next ones.
TEST_F(FilePatcherTest, ReplacingAFileLeavesTheFilesBesideIt)
{
    WriteText(patch / "patch_files.cfg", "prog.bin\n");
    WriteText(install / "prog.bin", "old program");
    tarvo::test::MakeSiblings(install / "prog.bin");
    for (const char* program : {"new program", "newer program"}) {
        SCOPED_TRACE(program);
        WriteText(patch / "files/prog.bin", program);
        EXPECT_EQ(Run(), 1);
        EXPECT_EQ(ReadText(install / "prog.bin"), program);
        EXPECT_EQ(ReadText(install / "prog.bin.1.6"), "old program");
        tarvo::test::ExpectSiblingsKept(install / "prog.bin");
        // 8 entries: Tarvo_Agent.cfg, prog.bin, prog.bin.1.6 and the five siblings. A temporary
        // file left by the replacement would make 9.
        EXPECT_EQ(std::distance(fs::directory_iterator(install.Path()), {}),
                  3 + static_cast<long>(tarvo::test::SiblingSuffixes().size()))
            << "the configuration, the program, its copy and the siblings, no temporary file";
    }
}

TEST_F(FilePatcherTest, RefusesNamesThatLeaveTheInstallationFolder)
{
    TempFolder outside;
    WriteText(outside / "victim.txt", "keep me");
    // A link inside the installation that leads out of it, so "link/victim.txt" looks local but
    // resolves to the outside file.
    fs::create_directory_symlink(outside.Path(), install / "link");
    const std::string escape = "../" + fs::path(outside.Path()).filename().string() + "/victim.txt";
    WriteText(patch / "patch_files.cfg", escape + "\nlink/victim.txt\n/etc/hostname\nok.txt\n");
    // Sources that the escaping names would reach, so that only the check stops them.
    WriteText(patch / escape.substr(3), "patched");
    WriteText(patch / "files/link/victim.txt", "patched");
    WriteText(patch / "files/ok.txt", "ok");

    // The result is 0 because names were refused, yet ok.txt, listed after them, is still
    // replaced: a refused name does not stop the rest of the list.
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"Lista fisiere: patch_files.cfg",
                       "Nume nepermis in lista, fisierul nu s-a actualizat: " + escape,
                       "Nume nepermis in lista, fisierul nu s-a actualizat: link/victim.txt",
                       "Nume nepermis in lista, fisierul nu s-a actualizat: /etc/hostname",
                       "s-a actualizat: ok.txt"}));
    EXPECT_EQ(ReadText(outside / "victim.txt"), "keep me");
    EXPECT_EQ(fs::directory_iterator(outside.Path())->path().filename(), "victim.txt");
}

// TARVO_INSTALL_DIR names a folder without Tarvo_Agent.cfg, so the patcher asks the chooser and
// offers that folder both in the title and as the starting folder.
TEST_F(FilePatcherTest, AsksForTheFolderWhenTheDefaultIsNoInstallation)
{
    TempFolder other;
    ::setenv("TARVO_INSTALL_DIR", other.Path().c_str(), 1);
    WriteText(patch / "patch_files.cfg", "Qel.bin\n");
    WriteText(patch / "files/Qel.bin", "new");
    WriteText(install / "Qel.bin", "old");

    struct Case {
        const char* what;
        std::optional<std::string> chosen;
        bool replaced;
    };
    const Case cases[] = {
        {"cancelled", std::nullopt, false},
        {"folder without settings file", other.Path(), false},
        {"installation folder", install.Path(), true},
    };
    // One chooser call per case: a chosen folder without the settings file ends the run with 0 and
    // no second question, and only the real installation is patched.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        chooserCalls.clear();
        chosen = c.chosen;
        EXPECT_EQ(Run(), c.replaced ? 1 : 0);
        ASSERT_EQ(chooserCalls.size(), 1u);
        EXPECT_EQ(chooserCalls[0],
            "Alegeti folder instalare TARVO AGENT\rImplicit: \"" + other.Path() + "\"|" + other.Path());
        EXPECT_EQ(log.back(), c.replaced ? "s-a actualizat: Qel.bin"
                                         : "Nu ati ales folderul de instalare corect, patch-ul nu s-a aplicat.");
        EXPECT_EQ(ReadText(install / "Qel.bin"), c.replaced ? "new" : "old");
    }
}

TEST_F(FilePatcherTest, MissingOrEmptyListEndsWithoutTouchingFiles)
{
    // A missing list gives 0. Below, a list holding only a comment and a blank line gives 1, so an
    // empty list is not a failure.
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"Lista fisiere: patch_files.cfg",
                       "Nu gasesc lista fisierelor, patch-ul nu s-a aplicat."}));
    log.clear();
    WriteText(patch / "patch_files.cfg", "# nimic\n\n");
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"Lista fisiere: patch_files.cfg", "Lista goala, patch-ul nu s-a aplicat."}));
    EXPECT_TRUE(chooserCalls.empty());
}

TEST_F(FilePatcherTest, FileIsNotReplacedWhenItsCopyCannotBeKept)
{
    // A name as long as a name may be: the file itself can be written, its copy
    // "<name>.<major.minor>" cannot be named.
    const std::string name(255, 'q');
    WriteText(patch / "patch_files.cfg", name + "\n");
    WriteText(patch / ("files/" + name), "new");
    WriteText(install / name, "old");
    // 255 is the longest name common Linux file systems take, so the copy "<name>.1.6", at 259
    // characters, cannot be made. The file is left as it was rather than replaced without its
    // copy.
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(log.back(), "Nu am putut pastra copia, fisierul nu s-a actualizat: " + name);
    EXPECT_EQ(ReadText(install / name), "old");

    // Once nothing blocks the copy, the same name is replaced.
    fs::remove(install / name);
    log.clear();
    // With no old file there is no copy to make, so the long name itself is written.
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(log.back(), "s-a actualizat: " + name);
    EXPECT_EQ(ReadText(install / name), "new");
}

TEST_F(FilePatcherTest, FileThatCannotBeWrittenIsReportedNotCountedAsUpdated)
{
    // A folder where the patch brings a file, and a file for a folder the installation lacks.
    WriteText(patch / "patch_files.cfg", "Rapoarte\nLipsa\\r.xml\n");
    WriteText(patch / "files/Rapoarte", "a file where the installation has a folder");
    WriteText(patch / "files/Lipsa/r.xml", "<r/>");
    fs::create_directories(install / "Rapoarte");
    // The result is 0, with both names reported: the folder is not replaced by a file, and the
    // missing folder Lipsa is not created.
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"Lista fisiere: patch_files.cfg", "Nu am putut actualiza: Rapoarte",
                       "Nu am putut actualiza: Lipsa\\r.xml"}));
    EXPECT_TRUE(fs::is_directory(install / "Rapoarte"));
    EXPECT_FALSE(fs::exists(install / "Lipsa"));
}
