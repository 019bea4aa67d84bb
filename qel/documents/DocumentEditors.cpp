#include "qel/documents/DocumentEditors.h"

#include "qel/documents/AvizDlg.h"
#include "qel/documents/DocumentIesireDlg.h"
#include "qel/documents/NirDlg.h"
#include "qel/documents/PvGaterareDlg.h"
#include "qel/documents/PvSortareDlg.h"
#include "qel/documents/StocuriDlg.h"

namespace {

template <class Editor>
int RunEditor(QWidget* parent, int id)
{
    Editor editor(parent);
    editor.SetZoomOriginAtCursor();
    editor.SetId(id);
    editor.exec();
    return editor.GetId();
}

}  // namespace

int RunAvizEditor(QWidget* parent, int id)
{
    return RunEditor<CAvizDlg>(parent, id);
}

int RunNirEditor(QWidget* parent, int id)
{
    return RunEditor<CNirDlg>(parent, id);
}

int RunDocumentIesireEditor(QWidget* parent, int id)
{
    return RunEditor<CDocumentIesireDlg>(parent, id);
}

int RunPvSortareEditor(QWidget* parent, int id)
{
    return RunEditor<CPvSortareDlg>(parent, id);
}

int RunPvGaterareEditor(QWidget* parent, int id)
{
    return RunEditor<CPvGaterareDlg>(parent, id);
}

int RunStocuriEditor(QWidget* parent, int id)
{
    return RunEditor<CStocuriDlg>(parent, id);
}
