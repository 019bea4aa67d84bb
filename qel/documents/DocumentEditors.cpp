/*
 * Gives each stock-document editor one entry point, which runs its dialog type through the
 * RunDocumentEditor template with the parent and the record id and returns that template's result.
 * Callers need only these functions, and the dialog headers are included here rather than in
 * theirs.
 */
#include "qel/documents/DocumentEditors.h"

#include "qel/documents/AvizDlg.h"
#include "qel/documents/DocumentIesireDlg.h"
#include "qel/documents/NirDlg.h"
#include "qel/documents/PvGaterareDlg.h"
#include "qel/documents/PvSortareDlg.h"
#include "qel/documents/StocuriDlg.h"

int RunAvizEditor(QWidget* parent, int id)
{
    return RunDocumentEditor<CAvizDlg>(parent, id);
}

int RunNirEditor(QWidget* parent, int id)
{
    return RunDocumentEditor<CNirDlg>(parent, id);
}

int RunDocumentIesireEditor(QWidget* parent, int id)
{
    return RunDocumentEditor<CDocumentIesireDlg>(parent, id);
}

int RunPvSortareEditor(QWidget* parent, int id)
{
    return RunDocumentEditor<CPvSortareDlg>(parent, id);
}

int RunPvGaterareEditor(QWidget* parent, int id)
{
    return RunDocumentEditor<CPvGaterareDlg>(parent, id);
}

int RunStocuriEditor(QWidget* parent, int id)
{
    return RunDocumentEditor<CStocuriDlg>(parent, id);
}
