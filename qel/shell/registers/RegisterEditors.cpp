/*
 * Runs each register editor modally through one template. The template builds the dialog on the
 * stack, starts its zoom at the mouse position, passes it the record id, runs exec and returns the
 * dialog's id. The public functions match the EditorRunner signature, so the application can hand
 * them to SetRegisterEditor.
 */
#include "qel/shell/registers/RegisterEditors.h"

#include "qel/shell/registers/CiocanDlg.h"
#include "qel/shell/registers/FisaProprietateDlg.h"
#include "qel/shell/registers/GestiuneDlg.h"
#include "qel/shell/registers/JustificariDlg.h"
#include "qel/shell/registers/PersoanaFizicaDlg.h"
#include "qel/shell/registers/PersoanaJuridicaDlg.h"
#include "qel/shell/registers/SeriiAvizeDlg.h"
#include "qel/shell/registers/UtilajDlg.h"

#include <QCursor>

namespace {

template <class Editor>
int RunEditor(QWidget* parent, int id)
{
    Editor editor(parent);
    const QPoint origin = QCursor::pos();
    editor.SetZoomOrigin(origin.x(), origin.y());
    // The id is set before exec because the first show runs OnInitDialog, which reads m_id to
    // decide whether to load a record.
    editor.SetId(id);
    editor.exec();
    // After a cancel m_id is unchanged, so a new record that was not saved gives back -1.
    return editor.GetId();
}

}  // namespace

int RunPersoanaJuridicaEditor(QWidget* parent, int id)
{
    return RunEditor<CPersoanaJuridicaDlg>(parent, id);
}

int RunPersoanaFizicaEditor(QWidget* parent, int id)
{
    return RunEditor<CPersoanaFizicaDlg>(parent, id);
}

int RunGestiuneEditor(QWidget* parent, int id)
{
    return RunEditor<CGestiuneDlg>(parent, id);
}

int RunUtilajEditor(QWidget* parent, int id)
{
    return RunEditor<CUtilajDlg>(parent, id);
}

int RunCiocanEditor(QWidget* parent, int id)
{
    return RunEditor<CCiocanDlg>(parent, id);
}

int RunJustificareEditor(QWidget* parent, int id)
{
    return RunEditor<CJustificariDlg>(parent, id);
}

int RunSerieAvizEditor(QWidget* parent, int id)
{
    return RunEditor<CSeriiAvizeDlg>(parent, id);
}

int RunFisaProprietateEditor(QWidget* parent, int id)
{
    return RunEditor<CFisaProprietateDlg>(parent, id);
}
