#include "ExchangeTestSupport.h"

#include "qel/admin/exchange/ImportPachetDlg.h"
#include "qel/shell/controls/ReportListCtrl.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include <string>
#include <vector>

namespace tarvo::test {
namespace {

using ImportPachetDlgTest = ExchangeDbTest;

TEST_F(ImportPachetDlgTest, HistoryHasItsColumnsAndStaysEmptySoStergeDeletesNothing)
{
    Sql("insert into e_import_id default values");
    const int before = SqlInt("select count(*) from e_import_id");
    CImportPachetDlg dialog;
    auto* list = Item<CReportListCtrl>(&dialog, 1001);
    ASSERT_EQ(list->GetColumnCount(), 4);
    EXPECT_EQ(list->GetColumnTitle(0), "Agent");
    EXPECT_EQ(list->GetColumnTitle(3), "Data Import Server");
    // The agent's data access lists no imports.
    EXPECT_EQ(list->GetRowCount(), 0);
    Item<QAbstractButton>(&dialog, 1015)->click();
    EXPECT_TRUE(messages_.Texts().empty());
    EXPECT_EQ(SqlInt("select count(*) from e_import_id"), before);
}

// An empty path, a missing library and a library without the entry points all end the
// command without a message and without a progress text.
TEST_F(ImportPachetDlgTest, ImportEndsSilentlyWithoutPathOrLibrary)
{
    struct Case {
        const char* name;
        const char* path;
        const char* library;  // linked as pachetor.so, or none
    };
    const Case cases[] = {
        {"EmptyPath", "", TARVO_PACHETOR_PATH},
        {"NoLibrary", "pachet.trvp", nullptr},
        {"NotTheExchangeLibrary", "pachet.trvp", TARVO_OTHER_LIBRARY_PATH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder_ / "app" / "pachetor.so");
        if (c.library != nullptr)
            std::filesystem::create_symlink(c.library, folder_ / "app" / "pachetor.so");
        CImportPachetDlg dialog;
        Item<QLineEdit>(&dialog, 1028)->setText(QString::fromStdString(*c.path ? FilePath(c.path) : ""));
        Item<QAbstractButton>(&dialog, 1003)->click();
        EXPECT_TRUE(messages_.Texts().empty());
        EXPECT_TRUE(Item<QLabel>(&dialog, 1000)->text().isEmpty());
    }
}

}  // namespace
}  // namespace tarvo::test
