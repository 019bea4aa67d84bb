/*
 * Register list of the qel acts, whose editing is handed to callbacks kept in a function-local
 * static QelListEditors and set through SetQelListEditors. Add, modify and verify call addAct or
 * editAct, the latter with mode 0 or 1 and the selected row's column 5 text. The authorization and
 * re-receipt buttons run their callback on the first selected act, then refresh the list at that
 * id. A Selecteaza button beside filter 1012 opens the property-deed register as a picker and
 * selects its result in that filter's combo.
 */
#include "qel/shell/registers/QelListDlg.h"

#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/registers/FiseProprietateListDlg.h"
#include "qel/shell/registers/FilterPanel.h"

#include <QCursor>
#include <QPushButton>

#include <utility>

namespace {

constexpr int kModeModify = 0;
constexpr int kModeVerify = 1;

QelListEditors& Editors()
{
    // Static, so callbacks set once are shared by every CQelListDlg; until set, each callback is
    // empty.
    static QelListEditors editors;
    return editors;
}

}  // namespace

void SetQelListEditors(QelListEditors editors)
{
    Editors() = std::move(editors);
}

CQelListDlg::CQelListDlg(QWidget* parent)
    : CListDlg(kTemplateId, parent)
{
    auto* pick = SetCtrlId(new QPushButton(QStringLiteral("S&electeaza")), 1207);
    pick->setAutoDefault(false);
    Filters().AddBeside(1012, pick);
    connect(pick, &QPushButton::clicked, this, [this] { OnPickDeed(); });
    if (auto* autorizatie = qobject_cast<QPushButton*>(FindDlgItem(this, 1008)))
        connect(autorizatie, &QPushButton::clicked, this, [this] { OnAutorizatie(); });
    if (auto* reprimire = qobject_cast<QPushButton*>(FindDlgItem(this, 1009)))
        connect(reprimire, &QPushButton::clicked, this, [this] { OnPvReprimire(); });
}

std::string CQelListDlg::GetSelectedStare() const
{
    return SelectedText(5);
}

void CQelListDlg::AddItem(int& id)
{
    // Without an addAct callback the id becomes -1.
    id = Editors().addAct ? Editors().addAct(this) : -1;
}

void CQelListDlg::ModifyItem(int& id)
{
    // Without editAct, modify leaves the id unchanged, while VerifyItem below sets it to -1.
    if (Editors().editAct)
        id = Editors().editAct(this, id, kModeModify, GetSelectedStare());
}

void CQelListDlg::VerifyItem(int& id)
{
    id = Editors().editAct ? Editors().editAct(this, id, kModeVerify, GetSelectedStare()) : -1;
}

void CQelListDlg::OnPickDeed()
{
    CFiseProprietateListDlg picker(this);
    const QPoint origin = QCursor::pos();
    picker.SetZoomOrigin(origin.x(), origin.y());
    picker.SetMode(1);
    // A cancelled picker leaves the deed filter as it was.
    if (picker.exec() != IdOk)
        return;
    if (CMultiColumnCombo* deeds = Filters().Combo(1012))
        deeds->SelectById(picker.GetSelectedId());
}

void CQelListDlg::RunForSelectedAct(const std::function<void(QWidget*, int)>& editor)
{
    bool found = false;
    const int id = FirstSelectedId(found);
    // Nothing runs, and the list is not refreshed, when no row is selected or the callback is
    // empty.
    if (!found || !editor)
        return;
    editor(this, id);
    Refresh(id);
    UpdateButtons();
}

void CQelListDlg::OnAutorizatie()
{
    RunForSelectedAct(Editors().autorizatie);
}

void CQelListDlg::OnPvReprimire()
{
    RunForSelectedAct(Editors().pvReprimire);
}
