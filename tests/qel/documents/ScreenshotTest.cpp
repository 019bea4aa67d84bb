// Pictures of the editors on the demo documents, for a look at their layout; written only when
// TARVO_DOCUMENTS_SHOTS names a folder.
#include "DocumentsTestSupport.h"
#include "KeyboardDriver.h"

#include "qel/documents/AvizDlg.h"
#include "qel/documents/DocumentIesireDlg.h"
#include "qel/documents/NirDlg.h"
#include "qel/documents/PvGaterareDlg.h"
#include "qel/documents/PvSortareDlg.h"
#include "qel/documents/StocuriDlg.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"
#include "qel/shell/registers/ListDlg.h"
#include "qel/shell/registers/RegisterCommands.h"

#include <QCalendarWidget>
#include <QPainter>

#include <QPixmap>

#include <cstdlib>
#include <memory>

namespace tarvo::test {
namespace {

class ScreenshotTest : public DocumentsDbTest {
protected:
    // With selectRow, that row of the list 1005 is selected first (the reports show its results).
    template <class Editor>
    void Shoot(const char* file, int id, int selectRow = -1)
    {
        auto editor = OpenEditor<Editor>(id);
        if (selectRow >= 0)
            SelectRow(*Item<CReportListCtrl>(editor.get(), 1005), selectRow);
        QApplication::processEvents();
        const QString path = QString::fromUtf8(folder_) + "/" + file;
        EXPECT_TRUE(editor->grab().save(path)) << file;
    }

    const char* folder_ = std::getenv("TARVO_DOCUMENTS_SHOTS");
};

TEST_F(ScreenshotTest, Editors)
{
    if (folder_ == nullptr)
        GTEST_SKIP() << "TARVO_DOCUMENTS_SHOTS not set";
    Shoot<CAvizDlg>("aviz.png", SqlInt("select id from avize_insotire where numar = 1"));
    Shoot<CAvizDlg>("aviz-pf.png", SqlInt("select id from avize_insotire where numar = 5"));
    Shoot<CNirDlg>("nir.png", SqlInt("select max(id) from documente_intrare"));
    Shoot<CDocumentIesireDlg>("iesire.png", SqlInt("select max(id) from documente_iesire"));
    Shoot<CStocuriDlg>("stocuri.png", SqlInt("select max(id) from stocuri"));
    Shoot<CPvSortareDlg>("sortare.png", SqlInt("select max(id) from pv_sortare"), 0);
    Shoot<CPvGaterareDlg>("gaterare.png", SqlInt("select max(id) from pv_transformare"), 0);
    Shoot<CAvizDlg>("aviz-nou.png", -1);
}

// Opens the calendar of the date with Alt+Down and saves the window with the calendar drawn
// over it where it stands (the calendar is a window of its own).
void ShootCalendarOpen(QWidget& window, int dateId, const QString& path)
{
    ShowActive(window);
    auto* date = Item<CStatusColorDateCtrl>(&window, dateId);
    ASSERT_NO_FATAL_FAILURE(TabInto(date));
    Press(window, Qt::Key_Down, Qt::AltModifier);
    QWidget* calendar = date->calendarWidget()->window();
    ASSERT_TRUE(QTest::qWaitFor([calendar] { return calendar->isVisible(); }));
    QApplication::processEvents();
    const QPoint at = calendar->mapToGlobal(QPoint()) - window.mapToGlobal(QPoint());
    const QRect whole = window.rect().united(QRect(at, calendar->size()));
    QPixmap shot(whole.size());
    shot.fill(Qt::darkGray);
    QPainter painter(&shot);
    painter.drawPixmap(-whole.topLeft(), window.grab());
    painter.drawPixmap(at - whole.topLeft(), calendar->grab());
    painter.end();
    EXPECT_TRUE(shot.save(path)) << path.toStdString();
    Press(window, Qt::Key_Escape);
}

TEST_F(ScreenshotTest, DateCalendarOpen)
{
    if (folder_ == nullptr)
        GTEST_SKIP() << "TARVO_DOCUMENTS_SHOTS not set";
    const QString folder = QString::fromUtf8(folder_);
    auto editor = OpenEditor<CNirDlg>();
    ShootCalendarOpen(*editor, 1016, folder + "/nir-calendar.png");
    std::unique_ptr<CListDlg> list(CreateRegisterList(159, nullptr));
    list->SetAnimation(false);
    ShootCalendarOpen(*list, 1016, folder + "/nir-list-calendar.png");
}

}  // namespace
}  // namespace tarvo::test
