// Pictures of the editors on the demo documents, for a look at their layout; written only when
// TARVO_DOCUMENTS_SHOTS names a folder.
#include "DocumentsTestSupport.h"

#include "qel/documents/AvizDlg.h"
#include "qel/documents/DocumentIesireDlg.h"
#include "qel/documents/NirDlg.h"
#include "qel/documents/PvGaterareDlg.h"
#include "qel/documents/PvSortareDlg.h"
#include "qel/documents/StocuriDlg.h"

#include <QPixmap>

#include <cstdlib>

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

}  // namespace
}  // namespace tarvo::test
