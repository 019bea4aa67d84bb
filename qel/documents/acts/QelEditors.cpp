/*
 * Runs the act editor modally for the act list. A new act first goes through the calculation-type
 * choice; an existing one opens with the list's id, mode and state. Both return the id the editor
 * holds when it closes.
 */
#include "qel/documents/acts/QelEditors.h"

#include "qel/documents/acts/QelActRules.h"
#include "qel/documents/acts/QelDlg.h"
#include "qel/documents/acts/TipCalculDlg.h"

namespace {

// The choice index that makes a new act automatic; any other selection gives a manual one.
constexpr int kChoiceAutomat = 0;

}  // namespace

int RunNewQelEditor(QWidget* parent, CDataAccess& db)
{
    int automat = 0;
    {
        CTipCalculDlg choice(parent);
        choice.SetZoomOriginAtCursor();
        if (choice.exec() != CDialogEx::IdOk)
            return -1;
        automat = choice.GetSelected() == kChoiceAutomat ? 1 : 0;
    }
    CQelDlg editor(parent, db);
    editor.SetZoomOriginAtCursor();
    editor.SetId(-1);
    editor.SetMode(qel_acts::kModeAdd);
    editor.SetAutomat(automat);
    editor.exec();
    return editor.GetId();
}

int RunQelEditor(QWidget* parent, int id, int mode, const std::string& stare, CDataAccess& db)
{
    CQelDlg editor(parent, db);
    editor.SetZoomOriginAtCursor();
    editor.SetId(id);
    editor.SetMode(mode);
    editor.SetStare(stare);
    editor.exec();
    return editor.GetId();
}
