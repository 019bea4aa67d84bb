#include "ExchangeTestSupport.h"

#include "qel/admin/exchange/ImportDbfDlg.h"
#include "qel/admin/exchange/OldActTable.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <shapefil.h>

#include <string>
#include <vector>

namespace tarvo::test {
namespace {

struct DbfRecord {
    const char* actDate;        // "YYYYMMDD" or ""
    const char* inventoryDate;  // "YYYYMMDD" or ""
    double year;
    bool deleted;
};

// An old act table: 34 fields, the act date at 33, the inventory date at 13, the year at 14.
void WriteOldActTable(const std::string& path, const std::vector<DbfRecord>& records)
{
    DBFHandle table = DBFCreate(path.c_str());
    ASSERT_NE(table, nullptr);
    for (int field = 0; field < 34; ++field) {
        const std::string name = "F" + std::to_string(field);
        if (field == kOldActDateField || field == kOldInventoryDateField)
            DBFAddNativeFieldType(table, name.c_str(), 'D', 8, 0);
        else if (field == kOldYearField)
            DBFAddField(table, name.c_str(), FTDouble, 8, 2);
        else
            DBFAddField(table, name.c_str(), FTString, 4, 0);
    }
    for (int i = 0; i < static_cast<int>(records.size()); ++i) {
        const DbfRecord& r = records[static_cast<size_t>(i)];
        for (int field = 0; field < 34; ++field) {
            if (field == kOldActDateField || field == kOldInventoryDateField) {
                std::string date = field == kOldActDateField ? r.actDate : r.inventoryDate;
                // shapelib's typed writers treat a date field as a number; dates go in as text.
                if (date.empty())
                    DBFWriteNULLAttribute(table, i, field);
                else
                    DBFWriteAttributeDirectly(table, i, field, date.data());
            } else if (field == kOldYearField)
                DBFWriteDoubleAttribute(table, i, field, r.year);
            else
                DBFWriteStringAttribute(table, i, field, "x");
        }
        if (r.deleted)
            DBFMarkRecordDeleted(table, i, 1);
    }
    DBFClose(table);
}

class ImportDbfTest : public ExchangeDbTest {
protected:
    void SetUp() override
    {
        ExchangeDbTest::SetUp();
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
    WriteOldActTable(path, {{"20050314", "20041120", 2005.7, false},
                            {"20060101", "20051201", 2006, true},
                            {"", "", 0, false},
                            {"20070202", "20061010", 2007, false}});
    Run(path);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Import Finalizat"});
    EXPECT_EQ(Sql("select string_agg(coalesce(to_char(data, 'YYYY-MM-DD'), '-') || '/' "
                  "|| coalesce(to_char(data_inventariere, 'YYYY-MM-DD'), '-') || '/' || an_exploatare "
                  "|| '/' || id_tip_stare_document, ' ' order by id) from qel where import = 1"),
              "2005-03-14/2004-11-20/2005/1 -/-/0/1 2007-02-02/2006-10-10/2007/1");
}

TEST_F(ImportDbfTest, UnreadableOrEmptyTable)
{
    Run(FilePath("lipsa.dbf"));
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Nu am putut deschide vechea baza de date !"});
    messages_.Forget();
    const std::string empty = FilePath("gol.dbf");
    WriteOldActTable(empty, {});
    Run(empty);
    EXPECT_TRUE(messages_.Texts().empty());
    EXPECT_EQ(SqlInt("select count(*) from qel where import = 1"), 0);
}

}  // namespace
}  // namespace tarvo::test
