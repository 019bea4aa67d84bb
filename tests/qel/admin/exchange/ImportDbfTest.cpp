/*
 * Tests CImportDbfDlg, which reads an old act table from a DBF file and inserts a qel row per
 * record, marked with import = 1. The tables are written with WriteOldActTable or with shapelib,
 * sometimes with a patched record count in the header. Run opens a dialog, types the path and
 * clicks 1003 to confirm. Each case checks the messages shown and the imported rows, which SetUp
 * deletes beforehand.
 */
#include "ExchangeTestSupport.h"
#include "OldActTableFile.h"

#include "qel/admin/exchange/ImportDbfDlg.h"
#include "qel/admin/exchange/OldActTable.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <shapefil.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace tarvo::test {
namespace {

class ImportDbfTest : public ExchangeDbTest {
protected:
    void SetUp() override
    {
        ExchangeDbTest::SetUp();
        // Only imported rows are removed, so every count below starts at zero.
        Sql("delete from qel where import = 1");
    }
    void Run(const std::string& path)
    {
        CImportDbfDlg dialog;
        Item<QLineEdit>(&dialog, 1028)->setText(QString::fromStdString(path));
        Item<QAbstractButton>(&dialog, 1003)->click();
    }
};

TEST_F(ImportDbfTest, OneActPerRecordNotMarkedDeleted)
{
    const std::string path = FilePath("acte.dbf");
    // The second record is marked deleted and is skipped. The empty record becomes null dates and
    // year 0. The year 2005.7 is stored as 2005.
    WriteOldActTable(path, {{"20050314", "20041120", 2005.7, false},
                            {"20060101", "20051201", 2006, true},
                            {"", "", 0, false},
                            {"20070202", "20061010", 2007, false}});
    Run(path);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Import Finalizat"});
    // The rows are aggregated in id order, so they read in insert order; a null date shows as "-".
    EXPECT_EQ(Sql("select string_agg(coalesce(to_char(data, 'YYYY-MM-DD'), '-') || '/' "
                  "|| coalesce(to_char(data_inventariere, 'YYYY-MM-DD'), '-') || '/' || an_exploatare "
                  "|| '/' || id_tip_stare_document, ' ' order by id) from qel where import = 1"),
              "2005-03-14/2004-11-20/2005/1 -/-/0/1 2007-02-02/2006-10-10/2007/1");
}

TEST_F(ImportDbfTest, UnreadableOrEmptyTable)
{
    // A missing file gives the open error; an empty table ends without any message and inserts
    // nothing.
    Run(FilePath("lipsa.dbf"));
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Nu am putut deschide vechea baza de date !"});
    messages_.Forget();
    const std::string empty = FilePath("gol.dbf");
    WriteOldActTable(empty, {});
    Run(empty);
    EXPECT_TRUE(messages_.Texts().empty());
    EXPECT_EQ(SqlInt("select count(*) from qel where import = 1"), 0);
}

// The table with its header's record count replaced (bytes 4-7, little-endian).
void SetDeclaredRecords(const std::string& path, std::uint32_t records)
{
    // The file is opened for both reading and writing, so only bytes 4 to 7 change: 100000 =
    // 0x000186A0 is written as A0 86 01 00.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(4);
    for (int i = 0; i < 4; ++i)
        file.put(static_cast<char>((records >> (8 * i)) & 0xFF));
}

// A DBF table that is not the old act table: three fields.
void WriteOtherTable(const std::string& path)
{
    // The table is valid DBF, but its layout differs from the old act table's.
    DBFHandle table = DBFCreate(path.c_str());
    ASSERT_NE(table, nullptr);
    DBFAddField(table, "NUME", FTString, 20, 0);
    DBFAddNativeFieldType(table, "DATA", 'D', 8, 0);
    DBFAddField(table, "AN", FTDouble, 8, 2);
    std::string date = "20050314";
    for (int i = 0; i < 2; ++i) {
        DBFWriteStringAttribute(table, i, 0, "Ocolul Silvic Campulung Moldovenesc");
        // The 'D' field takes the 8 date characters as they are.
        DBFWriteAttributeDirectly(table, i, 1, date.data());
        DBFWriteDoubleAttribute(table, i, 2, 2005);
    }
    DBFClose(table);
}

// A table the import must not trust inserts nothing and says why; so does a failed insert,
// which undoes the inserts before it.
TEST_F(ImportDbfTest, NothingIsInsertedFromATableThatCannotBeTrusted)
{
    const std::vector<DbfRecord> threeActs = {{"20050314", "20041120", 2005, false},
                                             {"20060101", "20051201", 2006, false},
                                             {"20070202", "20061010", 2007, false}};
    struct Case {
        const char* name;
        std::function<void(const std::string&)> write;
        std::vector<std::string> messages;
    };
    // The header declares more records than are present, by a little, by a lot and at the uint32
    // maximum. The message names both counts.
    const Case cases[] = {
        {"cut short: 100 000 records said, 2 there",
         [&](const std::string& p) {
             WriteOldActTable(p, {threeActs[0], threeActs[1]});
             SetDeclaredRecords(p, 100000);
         },
         {DamagedTableMessage(100000, 2)}},
        {"lying header: 1 000 records said, 3 there",
         [&](const std::string& p) {
             WriteOldActTable(p, threeActs);
             SetDeclaredRecords(p, 1000);
         },
         {DamagedTableMessage(1000, 3)}},
        {"header saying 0xFFFFFFFF records",
         [&](const std::string& p) {
             WriteOldActTable(p, threeActs);
             SetDeclaredRecords(p, 0xFFFFFFFFu);
         },
         {DamagedTableMessage(0xFFFFFFFFu, 3)}},
        {"another table (3 fields)", [&](const std::string& p) { WriteOtherTable(p); }, {kNotOldActTableMessage}},
        {"a file that is no table", [&](const std::string& p) { std::ofstream(p) << "acte vechi"; },
         {"Nu am putut deschide vechea baza de date !"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages_.Forget();
        const std::string path = FilePath("acte.dbf");
        // Each case starts from no file, so nothing from the case before can remain.
        std::filesystem::remove(path);
        c.write(path);
        Run(path);
        EXPECT_EQ(messages_.Texts(), c.messages);
        EXPECT_EQ(SqlInt("select count(*) from qel where import = 1"), 0);
    }

    // The database refuses the third act: the first two are undone with it.
    messages_.Forget();
    const std::string path = FilePath("acte.dbf");
    std::filesystem::remove(path);
    WriteOldActTable(path, threeActs);
    // The check constraint makes the third insert fail after two have succeeded.
    Sql("alter table qel add constraint refuza_2007 check (an_exploatare <> 2007)");
    Run(path);
    // The constraint is dropped right after the run, so later tests can insert 2007 again.
    Sql("alter table qel drop constraint refuza_2007");
    const std::vector<std::string> texts = messages_.Texts();
    ASSERT_EQ(texts.size(), 2u);
    // The first message carries the database's error, in which the constraint name appears in
    // upper case; the second says the import was cancelled.
    EXPECT_NE(texts[0].find("REFUZA_2007"), std::string::npos) << texts[0];
    EXPECT_EQ(texts[1], kImportCancelledMessage);
    // No rows remain: the two earlier inserts were undone with the failed one.
    EXPECT_EQ(SqlInt("select count(*) from qel where import = 1"), 0);
}

}  // namespace
}  // namespace tarvo::test
