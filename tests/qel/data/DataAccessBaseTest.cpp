/*
 * Tests the base data access class and its helpers without a server. The base CDataAccess fails
 * every operation with no message and leaves its inputs unchanged. LogError appends to
 * sqlerror.log in the application folder and then shows a shortened text. The application folder
 * defaults to the running program's folder, TransactionGuard refuses a save whose transaction
 * cannot start, and a disconnected CAgentDataAccess fails each call with one message.
 * ScriptedMessages records what would have been shown, so messages are checked without any window.
 */
#include "MemorySinks.h"
#include "tests/support/ScriptedMessages.h"

#include "qel/data/AgentDataAccess.h"
#include "qel/data/AppFolder.h"
#include "qel/data/AvizRecord.h"
#include "qel/data/CiocanRecord.h"
#include "qel/data/DataAccess.h"
#include "qel/data/DocumentIesireRecord.h"
#include "qel/data/GestiuneRecord.h"
#include "qel/data/NirRecord.h"
#include "qel/data/PersoanaFizicaRecord.h"
#include "qel/data/PvTransformareRecord.h"
#include "qel/data/SerieAvizRecord.h"
#include "qel/data/StocRecord.h"
#include "qel/data/TransactionGuard.h"
#include "qel/data/UtilajRecord.h"
#include "common/records/PersoanaJuridicaRecord.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Every operation of the base class must return 0 and show nothing. The outputs handed in
// (strings, title vector, list, combo, coefficient arrays) are checked afterwards to prove nothing
// was written to them.
TEST(DataAccessDefaults, EveryOperationDoesNothingAndReportsFailureSilently)
{
    tarvo::test::ScriptedMessages messages;
    CDataAccess db;
    CPersoanaJuridicaRecord pj;
    CPersoanaFizicaRecord pf;
    CGestiuneRecord gestiune;
    CUtilajRecord utilaj;
    CCiocanRecord ciocan;
    CSerieAvizRecord serie;
    CNirRecord nir;
    CAvizRecord aviz;
    CDocumentIesireRecord iesire;
    CPvTransformareRecord pv;
    CStocRecord stoc;
    CCriteriaList where;
    std::vector<std::string> titles{"a"};
    std::string name = "n", kind = "k";
    tarvo::test::MemoryList list;
    list.AddRow("kept");
    tarvo::test::MemoryCombo combo;

    // Each entry pairs a label with the call, so a failing expectation names the operation that
    // did not return 0.
    const std::vector<std::pair<const char*, std::function<int()>>> zeroes = {
        {"UpdateColumn", [&] { return db.UpdateColumn("t", "c", 1, &where); }},
        {"LoadObiecteActivitate", [&] { return db.LoadObiecteActivitate(&pj); }},
        {"LoadPersoanaFizica", [&] { return db.LoadPersoanaFizica(&pf); }},
        {"LoadPersoanaJuridica", [&] { return db.LoadPersoanaJuridica(&pj); }},
        {"DeleteObiecteActivitate", [&] { return db.DeleteObiecteActivitate(&pj); }},
        {"InsertObiectActivitate", [&] { return db.InsertObiectActivitate(&pj, 1); }},
        {"InsertPersoanaJuridica", [&] { return db.InsertPersoanaJuridica(&pj); }},
        {"UpdatePersoanaJuridica", [&] { return db.UpdatePersoanaJuridica(&pj); }},
        {"InsertPersoanaFizica", [&] { return db.InsertPersoanaFizica(&pf); }},
        {"UpdatePersoanaFizica", [&] { return db.UpdatePersoanaFizica(&pf); }},
        {"ExecuteSql", [&] { return db.ExecuteSql("select 1"); }},
        {"ApproveDocument", [&] { return db.ApproveDocument(1, 154); }},
        {"AppendSortimentColumns", [&] { return db.AppendSortimentColumns(titles, 1, 2); }},
        {"LoadAutorizatie", [&] { return db.LoadAutorizatie(nullptr); }},
        {"SaveAutorizatie", [&] { return db.SaveAutorizatie(nullptr); }},
        {"LoadPvReprimire", [&] { return db.LoadPvReprimire(nullptr); }},
        {"LoadQel", [&] { return db.LoadQel(nullptr); }},
        {"SavePvReprimire", [&] { return db.SavePvReprimire(nullptr); }},
        {"LoadFisaProprietate", [&] { return db.LoadFisaProprietate(nullptr); }},
        {"LoadProprietar", [&] { return db.LoadProprietar(1, name, kind); }},
        {"SaveFisaProprietate", [&] { return db.SaveFisaProprietate(nullptr); }},
        {"SaveCiocan", [&] { return db.SaveCiocan(&ciocan); }},
        {"LoadCiocan", [&] { return db.LoadCiocan(&ciocan); }},
        {"LoadPvRetinere", [&] { return db.LoadPvRetinere(nullptr); }},
        {"SavePvRetinere", [&] { return db.SavePvRetinere(nullptr); }},
        {"FillSpeciiTree", [&] { return db.FillSpeciiTree(nullptr); }},
        {"FillSortimenteTree", [&] { return db.FillSortimenteTree(nullptr, 1); }},
        {"LoadGestiune", [&] { return db.LoadGestiune(&gestiune); }},
        {"SaveGestiune", [&] { return db.SaveGestiune(&gestiune); }},
        {"LoadGestiuneUtilaje", [&] { return db.LoadGestiuneUtilaje(&gestiune); }},
        {"LoadUtilaj", [&] { return db.LoadUtilaj(&utilaj); }},
        {"SaveUtilaj", [&] { return db.SaveUtilaj(&utilaj); }},
        {"LoadNir", [&] { return db.LoadNir(&nir); }},
        {"SaveNir", [&] { return db.SaveNir(&nir); }},
        {"LoadPv", [&] { return db.LoadPv(&pv, 1); }},
        {"LoadAviz", [&] { return db.LoadAviz(&aviz); }},
        {"SaveAviz", [&] { return db.SaveAviz(&aviz); }},
        {"LoadSerieAviz", [&] { return db.LoadSerieAviz(&serie); }},
        {"SaveSerieAviz", [&] { return db.SaveSerieAviz(&serie); }},
        {"SaveJustificare", [&] { return db.SaveJustificare(&serie); }},
        {"LoadJustificare", [&] { return db.LoadJustificare(&serie); }},
        {"SaveStoc", [&] { return db.SaveStoc(&stoc); }},
        {"LoadStoc", [&] { return db.LoadStoc(&stoc); }},
        {"SavePv", [&] { return db.SavePv(&pv, 0); }},
        {"SaveDocumentIesire", [&] { return db.SaveDocumentIesire(&iesire); }},
        {"LoadDocumentIesire", [&] { return db.LoadDocumentIesire(&iesire); }},
        {"SaveExportToFile", [&] { return db.SaveExportToFile(1, "unused.trvp"); }},
        {"FillExportHistory", [&] { return db.FillExportHistory(&list); }},
        {"FillImportHistory", [&] { return db.FillImportHistory(&list); }},
        {"GetNextId", [&] { return db.GetNextId("t"); }},
        {"SaveQel", [&] { return db.SaveQel(nullptr, 2); }},
        {"LoadUnitateAmenajistica", [&] { return db.LoadUnitateAmenajistica(nullptr); }},
        {"FillUnitatiCombo", [&] { return db.FillUnitatiCombo(&combo, 1); }},
    };
    for (const auto& [label, call] : zeroes)
        EXPECT_EQ(call(), 0) << label;
    // These two checks return -1, not 0 like the operations above.
    EXPECT_EQ(db.IsUaUsedInQel(3), -1);
    EXPECT_EQ(db.IsUpUsedInQel(3), -1);

    // Each array has the size its getter takes and holds known values, so any write by the getter
    // would show in the comparisons below.
    std::array<double, 3> a{1, 2, 3};
    std::array<double, 7> b{1, 2, 3, 4, 5, 6, 7};
    std::array<double, 5> c{1, 2, 3, 4, 5};
    std::array<double, 3> k{1, 2, 3};
    std::array<double, 4> d{1, 2, 3, 4};
    db.GetHeightExponentCoefficients(0.5, 1, a);
    db.GetHeightCurveCoefficients(0.5, 1, b);
    db.GetVolumeCoefficients(1, c);
    db.GetQualityClassCoefficients(1, k);
    db.GetCentralHeightCoefficients(1, d);
    db.SaveSpecieCalculation(1, nullptr);
    EXPECT_EQ(a, (std::array<double, 3>{1, 2, 3}));
    EXPECT_EQ(b, (std::array<double, 7>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(c, (std::array<double, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(k, (std::array<double, 3>{1, 2, 3}));
    EXPECT_EQ(d, (std::array<double, 4>{1, 2, 3, 4}));

    EXPECT_EQ(name, "n");
    EXPECT_EQ(kind, "k");
    EXPECT_EQ(titles, std::vector<std::string>{"a"});
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0].cells[0], "kept");
    EXPECT_TRUE(combo.items.empty());
    // The file name is relative, so this looks in the current directory, where SaveExportToFile
    // would have written it.
    EXPECT_FALSE(fs::exists("unused.trvp"));

    // Without a database, the last export date is NoExport and carries the current time, which is
    // no earlier than `before`.
    const DateTime before = DateTime::Now();
    const LastExportDate last = db.GetLastExportDate();
    EXPECT_EQ(last.status, LastExportDate::Status::NoExport);
    EXPECT_GE(last.date, before);

    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_EQ(db.IsConnected(), 0);
}

class LogErrorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("qel-data-log-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        SetApplicationFolder(folder_.string());
    }
    void TearDown() override
    {
        SetApplicationFolder("");
        fs::remove_all(folder_);
    }
    // Reads the whole log. A missing file gives an empty string.
    std::string Log() const
    {
        std::ifstream in(folder_ / "sqlerror.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path folder_;
};

// Each log entry starts with "[QEL][", closes that bracket before the full text, and ends with a
// newline, so the next entry's "[" follows it. The "100% %s" must be written literally. The shown
// text of a "cod=" message is upper-cased and cut after the first "!", with two blanks after the
// colon. The communication message is shown unchanged.
TEST_F(LogErrorTest, AppendsToSqlErrorLogThenShowsTheShortText)
{
    tarvo::test::ScriptedMessages messages;
    CDataAccess db;
    db.LogError("Eroare: cod=547 ,Nu se poate sterge! (FK_X) 100% %s");
    db.LogError("Eroare de comunicatie.Conexiunea s-a intrerupt.");
    const std::string log = Log();
    EXPECT_NE(log.find("[QEL]["), std::string::npos);
    EXPECT_NE(log.find("] Eroare: cod=547 ,Nu se poate sterge! (FK_X) 100% %s\n["), std::string::npos) << log;
    EXPECT_NE(log.find("] Eroare de comunicatie.Conexiunea s-a intrerupt."), std::string::npos);
    ASSERT_EQ(messages.Shown().size(), 2u);
    EXPECT_EQ(messages.Shown()[0].text, "EROARE:  COD=547 ,NU SE POATE STERGE!");
    EXPECT_FALSE(messages.Shown()[0].question);
    EXPECT_EQ(messages.Shown()[1].text, "Eroare de comunicatie.Conexiunea s-a intrerupt.");
}

// The folder does not exist, so the log cannot be opened, yet the shortened message is still shown
// exactly once.
TEST_F(LogErrorTest, AnUnwritableLogNeverHidesTheMessage)
{
    SetApplicationFolder((folder_ / "missing" / "folder").string());
    tarvo::test::ScriptedMessages messages;
    CDataAccess db;
    db.LogError("Eroare: cod=1 ,salvare esuata!");
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"EROARE:  COD=1 ,SALVARE ESUATA!"});
}

TEST(ApplicationFolder, DefaultsToTheFolderOfTheRunningProgram)
{
    SetApplicationFolder("");
    // /proc/self/exe is a Linux link to the running executable.
    const fs::path self = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(ApplicationFolder(), self.parent_path().string());
}

}  // namespace

namespace {

// On a closed connection, a guard that must open a transaction reports it did not start, and
// Finish(1) returns 0. A guard asked for no transaction counts as started, and Finish passes its
// argument through.
TEST(TransactionGuard, ASaveWhoseTransactionCannotStartDoesNotRun)
{
    CDbConnection closed;
    {
        TransactionGuard guard(closed, true);
        EXPECT_FALSE(guard.Started());
        EXPECT_EQ(guard.Finish(1), 0);
    }
    TransactionGuard none(closed, false);
    EXPECT_TRUE(none.Started());
    EXPECT_EQ(none.Finish(1), 1);
    EXPECT_EQ(none.Finish(0), 0);
}

// Forget clears the recorder before each call, so every call must show exactly the one
// communication message by itself.
TEST(AgentDataAccessDisconnected, SavesAndLoadsFailWithOneMessageEach)
{
    tarvo::test::ScriptedMessages messages;
    CAgentDataAccess db;
    CNirRecord nir;
    nir.lines.resize(2);
    CGestiuneRecord depot;
    CPersoanaJuridicaRecord person;
    person.activitati = {1};
    const std::vector<std::pair<const char*, std::function<int()>>> calls = {
        {"SaveNir", [&] { return db.SaveNir(&nir); }},
        {"LoadNir", [&] { return db.LoadNir(&nir); }},
        {"SaveGestiune", [&] { return db.SaveGestiune(&depot); }},
        {"InsertPersoanaJuridica", [&] { return db.InsertPersoanaJuridica(&person, 0); }},
        {"ExecuteSql", [&] { return db.ExecuteSql("select 1"); }},
    };
    for (const auto& [label, call] : calls) {
        messages.Forget();
        EXPECT_EQ(call(), 0) << label;
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Eroare de comunicatie.Conexiunea s-a intrerupt."}) << label;
    }
    // After the failed save and load, the NIR id is still -1. SelectCount gives -1 and the last
    // export date reports Failed.
    EXPECT_EQ(nir.id, -1);
    EXPECT_EQ(db.SelectCount("select 1"), -1);
    EXPECT_EQ(db.GetLastExportDate().status, LastExportDate::Status::Failed);
}

}  // namespace
