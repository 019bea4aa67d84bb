#include "qel/shell/registers/QelListDlg.h"

#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/registers/FiseProprietateListDlg.h"
#include "qel/shell/registers/FilterPanel.h"

#include <QCursor>
#include <QPushButton>

CQelListDlg::CQelListDlg(QWidget* parent)
    : CListDlg(kTemplateId, parent)
{
    auto* pick = SetCtrlId(new QPushButton(QStringLiteral("S&electeaza")), 1207);
    pick->setAutoDefault(false);
    Filters().AddBeside(1012, pick);
    connect(pick, &QPushButton::clicked, this, [this] { OnPickDeed(); });
    if (auto* autorizatie = qobject_cast<QPushButton*>(GetDlgItem(1008)))
        connect(autorizatie, &QPushButton::clicked, this, [this] { OnAutorizatie(); });
}

void CQelListDlg::SetAutorizatieEditor(ActEditorRunner runner)
{
    s_autorizatieEditor = runner;
}

std::string CQelListDlg::GetSelectedStare() const
{
    return SelectedText(5);
}

void CQelListDlg::VerifyItem(int& id)
{
    id = -1;
}

void CQelListDlg::OnPickDeed()
{
    CFiseProprietateListDlg picker(this);
    const QPoint origin = QCursor::pos();
    picker.SetZoomOrigin(origin.x(), origin.y());
    picker.SetMode(1);
    if (picker.exec() != IdOk)
        return;
    if (CMultiColumnCombo* deeds = Filters().Combo(1012))
        deeds->SelectById(picker.GetSelectedId());
}

void CQelListDlg::OnAutorizatie()
{
    bool found = false;
    const int id = FirstSelectedId(found);
    if (!found || s_autorizatieEditor == nullptr)
        return;
    s_autorizatieEditor(this, id);
    Refresh(id);
}
