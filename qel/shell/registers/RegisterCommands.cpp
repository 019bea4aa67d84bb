/*
 * Maps the register template ids to their list-dialog classes and opens them, either as a plain
 * modal window or as a picker. Both openers build the dialog through the same switch and set its
 * zoom origin to the current mouse position before exec. Each holds the dialog in a unique_ptr, so
 * the window is destroyed when the opener returns.
 */
#include "qel/shell/registers/RegisterCommands.h"

#include "qel/shell/registers/AvizeListDlg.h"
#include "qel/shell/registers/CiocaneListDlg.h"
#include "qel/shell/registers/DocumenteIesireListDlg.h"
#include "qel/shell/registers/FiseProprietateListDlg.h"
#include "qel/shell/registers/GestiuniListDlg.h"
#include "qel/shell/registers/JustificariListDlg.h"
#include "qel/shell/registers/NirListDlg.h"
#include "qel/shell/registers/PersoaneFiziceListDlg.h"
#include "qel/shell/registers/PersoaneJuridiceListDlg.h"
#include "qel/shell/registers/PvGaterareListDlg.h"
#include "qel/shell/registers/PvRetinereListDlg.h"
#include "qel/shell/registers/PvSortareListDlg.h"
#include "qel/shell/registers/QelListDlg.h"
#include "qel/shell/registers/SeriiAvizeListDlg.h"
#include "qel/shell/registers/StocuriListDlg.h"
#include "qel/shell/registers/UtilajeListDlg.h"

#include <QCursor>

#include <memory>

CListDlg* CreateRegisterList(int templateId, QWidget* parent)
{
    // Each case must match the id listed in RegisterCommands.h. An unknown id yields nullptr, and
    // the caller owns any dialog returned.
    switch (templateId) {
    case 131: return new CPersoaneJuridiceListDlg(parent);
    case 132: return new CPersoaneFiziceListDlg(parent);
    case 134: return new CGestiuniListDlg(parent);
    case 135: return new CUtilajeListDlg(parent);
    case 136: return new CCiocaneListDlg(parent);
    case 145: return new CFiseProprietateListDlg(parent);
    case 151: return new CPvRetinereListDlg(parent);
    case 154: return new CQelListDlg(parent);
    case 159: return new CNirListDlg(parent);
    case 161: return new CPvSortareListDlg(parent);
    case 163: return new CDocumenteIesireListDlg(parent);
    case 165: return new CStocuriListDlg(parent);
    case 167: return new CPvGaterareListDlg(parent);
    case 169: return new CJustificariListDlg(parent);
    case 171: return new CSeriiAvizeListDlg(parent);
    case 173: return new CAvizeListDlg(parent);
    default: return nullptr;
    }
}

int RunRegisterList(int templateId, QWidget* parent)
{
    const std::unique_ptr<CListDlg> dialog(CreateRegisterList(templateId, parent));
    if (!dialog)
        return 0;
    const QPoint origin = QCursor::pos();
    dialog->SetZoomOrigin(origin.x(), origin.y());
    return dialog->exec();
}

int PickFromRegister(int templateId, QWidget* parent)
{
    const std::unique_ptr<CListDlg> picker(CreateRegisterList(templateId, parent));
    if (!picker)
        return -1;
    const QPoint origin = QCursor::pos();
    picker->SetZoomOrigin(origin.x(), origin.y());
    // Mode 1 turns the list into a picker. The selected id is read before the unique_ptr destroys
    // the window.
    picker->SetMode(1);
    // Cancel, or any result other than IdOk, gives -1, the same as an unknown template id.
    if (picker->exec() != CListDlg::IdOk)
        return -1;
    return picker->GetSelectedId();
}
