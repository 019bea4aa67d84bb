#include "ExchangeTestSupport.h"

#include "qel/admin/exchange/ImportPachetDlg.h"
#include "qel/shell/controls/ReportListCtrl.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <dlfcn.h>

#include <memory>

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

struct LibraryCloser {
    void operator()(void* handle) const noexcept { dlclose(handle); }
};

// A second "&Confirma" (click or Enter) and Escape while the import runs: the library's
// callback lets them through, yet only the one import runs, the dialog stays open, and the
// commands come back when it ends.
TEST_F(ImportPachetDlgTest, SecondConfirmaWhileTheImportRunsStartsNothing)
{
    std::filesystem::create_symlink(TARVO_FAKE_PACHETOR_PATH, folder_ / "app" / "pachetor.so");
    // Held open by the test too, so its counts outlive the dialog's unloading.
    const std::unique_ptr<void, LibraryCloser> fake(dlopen(TARVO_FAKE_PACHETOR_PATH, RTLD_NOW | RTLD_LOCAL));
    ASSERT_TRUE(fake);
    const auto importsBegun = reinterpret_cast<int (*)()>(dlsym(fake.get(), "FakeImportsBegun"));
    const auto deepestNesting = reinterpret_cast<int (*)()>(dlsym(fake.get(), "FakeDeepestNesting"));
    ASSERT_TRUE(importsBegun && deepestNesting);
    const int before = importsBegun();

    CImportPachetDlg dialog;
    dialog.show();
    auto* confirma = Item<QPushButton>(&dialog, 1003);
    Item<QLineEdit>(&dialog, 1028)->setText(QString::fromStdString(FilePath("pachet.trvp")));
    bool duringRun = false;
    bool commandsDisabled = false;
    QTimer::singleShot(0, &dialog, [&] {
        duringRun = dialog.IsRunning();
        commandsDisabled = !confirma->isEnabled() && !Item<QPushButton>(&dialog, 2)->isEnabled()
            && !Item<QPushButton>(&dialog, 1026)->isEnabled() && !Item<QLineEdit>(&dialog, 1028)->isEnabled();
        confirma->click();
        QTest::keyClick(&dialog, Qt::Key_Return);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        dialog.OnConfirma();
    });
    confirma->click();

    EXPECT_TRUE(duringRun);
    EXPECT_TRUE(commandsDisabled);
    EXPECT_EQ(importsBegun() - before, 1);
    EXPECT_EQ(deepestNesting(), 1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.IsRunning());
    EXPECT_TRUE(confirma->isEnabled());
    EXPECT_TRUE(Item<QLineEdit>(&dialog, 1028)->isEnabled());
    EXPECT_EQ(Item<QLabel>(&dialog, 1000)->text().toStdString(), "Pas de import");
}

}  // namespace
}  // namespace tarvo::test
