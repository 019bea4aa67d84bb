/*
 * Builds the species page of the calculation dialog and edits, in place, the species vector of the
 * UA row that the UA page has selected. The page keeps no copy of the rows; it reaches them
 * through Owner().UaPage() each time. It remembers a selection only as an index (m_selected)
 * together with the UA index it belongs to (m_selectedUa), so SelectedSpecie can refuse a stale
 * one. Add, modify and delete read the form through ReadFields, change the vector and rebuild the
 * list with FillList, which guards against its own selection signals with m_filling. With m_manual
 * at zero, the computed fields, the tree count and the growth field are disabled, and ReadFields
 * leaves the last two alone.
 */
#include "qel/documents/acts/SpeciiPageDlg.h"

#include "qel/data/AgentDataAccess.h"
#include "qel/data/ShowMessage.h"
#include "qel/documents/DocumentControls.h"
#include "qel/documents/acts/CalculGrids.h"
#include "qel/documents/acts/CalculQelDlg.h"
#include "qel/documents/acts/QelActRules.h"
#include "qel/documents/acts/UaPageDlg.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/NumericEdit.h"
#include "qel/shell/controls/RangedNumericEdit.h"
#include "qel/shell/controls/ReportListCtrl.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/NumericText.h"
#include "qel/shell/registers/ReferenceCombo.h"

#include <QGridLayout>
#include <QLabel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QVBoxLayout>

using documents::MakeButton;
using documents::MakeCombo;
using documents::MakeLabel;
using qel_acts::FormatQuantity;

namespace {

// Formats a number with the acts' quantity format for a line edit.
QString Text(double value)
{
    return QString::fromStdString(FormatQuantity(value));
}

}  // namespace

CSpeciiPageDlg::CSpeciiPageDlg(CCalculQelDlg& owner, int manual)
    : CCalculPage(182, owner)
    , m_manual(manual)
{
    SetEnterMovesFocus(true);
    auto* body = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    m_specie = MakeCombo(1022, this);
    m_diametru = SetCtrlId(new CNumericEdit(this), 1117);
    m_diametruCalculat = SetCtrlId(new CNumericEdit(this), 1118);
    m_inaltime = SetCtrlId(new CNumericEdit(this), 1119);
    m_inaltimeCalculata = SetCtrlId(new CNumericEdit(this), 1120);
    m_varsta = SetCtrlId(new CRangedNumericEdit(this), 1122);
    m_volumMediu = SetCtrlId(new CNumericEdit(this), 1121);
    // Users cannot type the mean volume in either mode; Refresh and ShowSpecie fill it, and
    // ReadFields reads it back into the row.
    m_volumMediu->setReadOnly(true);
    m_nrArbori = SetCtrlId(new CNumericEdit(this), 1123);
    m_crestere = SetCtrlId(new CNumericEdit(this), 1124);
    form->addWidget(MakeLabel("Specie", this), 0, 0);
    form->addWidget(m_specie, 0, 1, 1, 3);
    form->addWidget(MakeLabel("Diametru mediu", this), 1, 0);
    form->addWidget(m_diametru, 1, 1);
    form->addWidget(MakeLabel("Diametru mediu calculat", this), 1, 2);
    form->addWidget(m_diametruCalculat, 1, 3);
    form->addWidget(MakeLabel("Inaltimea medie", this), 2, 0);
    form->addWidget(m_inaltime, 2, 1);
    form->addWidget(MakeLabel("Inaltimea arborelui mediu", this), 2, 2);
    form->addWidget(m_inaltimeCalculata, 2, 3);
    form->addWidget(MakeLabel("Varsta", this), 3, 0);
    form->addWidget(m_varsta, 3, 1);
    form->addWidget(MakeLabel("Volum mediu", this), 3, 2);
    form->addWidget(m_volumMediu, 3, 3);
    form->addWidget(MakeLabel("Numar arbori", this), 4, 0);
    form->addWidget(m_nrArbori, 4, 1);
    form->addWidget(MakeLabel("Crestere", this), 4, 2);
    form->addWidget(m_crestere, 4, 3);
    body->addLayout(form);

    auto* buttons = new QHBoxLayout;
    QPushButton* adauga = MakeButton(1043, "Adauga Specie", this);
    QPushButton* modifica = MakeButton(1045, "Modifica Specie", this);
    QPushButton* sterge = MakeButton(1044, "Sterge Specie", this);
    buttons->addWidget(adauga);
    buttons->addWidget(modifica);
    buttons->addWidget(sterge);
    buttons->addStretch(1);
    body->addLayout(buttons);

    auto* group =
        new QGroupBox(QStringLiteral("Configurare lista de specii pentru UA-ul selectat"), this);
    auto* groupLayout = new QVBoxLayout(group);
    m_list = SetCtrlId(new CReportListCtrl(group), 1002);
    documents::SetupLinesList(*m_list, {"Specie", "DM", "HM", "Varsta", "DC", "HC", "VM"},
                              {100, 70, 70, 70, 70, 70, 70}, 0);
    documents::WidenColumnsToContents(*m_list);
    groupLayout->addWidget(m_list);
    body->addWidget(group, 1);

    connect(adauga, &QPushButton::clicked, this, [this] { OnAdaugaSpecie(); });
    connect(modifica, &QPushButton::clicked, this, [this] { OnModificaSpecie(); });
    connect(sterge, &QPushButton::clicked, this, [this] { OnStergeSpecie(); });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { OnListSelection(); });

    // A failed fill only shows a message, and the page is still built.
    if (!Owner().Db().FillSpecieCombo(m_specie, 3))
        ShowMessage("Nu am putut incarca specii !");
    // In the non-manual mode these fields are shown but cannot be typed in; their values come from
    // the stored rows.
    if (m_manual == 0) {
        for (QWidget* result : std::initializer_list<QWidget*>{
                 m_diametruCalculat, m_inaltimeCalculata, m_volumMediu, m_nrArbori, m_crestere})
            result->setEnabled(false);
    }
}

QelSpecieRow* CSpeciiPageDlg::SelectedSpecie()
{
    QelUaRow* ua = Owner().UaPage().SelectedUa();
    // A selection made under another UA, or an index past the UA's species, gives null, so an old
    // index never reaches the wrong UA's species. The returned pointer points into the vector and
    // is valid only until the vector is next resized.
    if (ua == nullptr || m_selectedUa != Owner().UaPage().SelectedIndex() || m_selected < 0 ||
        m_selected >= static_cast<int>(ua->specii.size()))
        return nullptr;
    return &ua->specii[static_cast<std::size_t>(m_selected)];
}

void CSpeciiPageDlg::ClearSelection()
{
    // Only the index is cleared; m_selectedUa stays, and Refresh resets both when the UA changes.
    m_selected = -1;
}

void CSpeciiPageDlg::FillList()
{
    // DeleteAllRows and selectRow emit selectionChanged. The flag keeps OnListSelection from
    // resetting m_selected or reloading the form while the list is rebuilt.
    m_filling = true;
    m_list->DeleteAllRows();
    if (QelUaRow* ua = Owner().UaPage().SelectedUa()) {
        for (std::size_t i = 0; i < ua->specii.size(); ++i) {
            const QelSpecieRow& row = ua->specii[i];
            // The row data is the index into ua->specii, the same index m_selected holds.
            documents::AddListRow(
                *m_list,
                std::vector<std::string>{row.name, FormatQuantity(row.diametruMediu),
                                         FormatQuantity(row.inaltimeMedie),
                                         FormatQuantity(row.varsta),
                                         FormatQuantity(row.diametruCalculat),
                                         FormatQuantity(row.inaltimeCalculata),
                                         FormatQuantity(row.volumMediu)},
                static_cast<int>(i));
        }
    }
    m_list->FinishFill();
    documents::WidenColumnsToContents(*m_list);
    // The selection is restored only while it still fits the current UA and its species count.
    if (SelectedSpecie() != nullptr)
        m_list->selectRow(m_selected);
    m_filling = false;
}

void CSpeciiPageDlg::Refresh()
{
    // A species selection belongs to one UA: choosing another UA clears it.
    if (Owner().UaPage().SelectedIndex() != m_selectedUa) {
        m_selected = -1;
        m_selectedUa = Owner().UaPage().SelectedIndex();
    }
    Owner().setWindowTitle(QString::fromStdString(
        qel_acts::CalculCaption(m_manual != 0, Owner().UaPage().SelectedUa())));
    FillList();
    // Only the computed fields are rewritten from the selected row; the entered ones keep what
    // they hold.
    if (const QelSpecieRow* row = SelectedSpecie()) {
        m_diametruCalculat->setText(Text(row->diametruCalculat));
        m_inaltimeCalculata->setText(Text(row->inaltimeCalculata));
        m_volumMediu->setText(Text(row->volumMediu));
    }
}

void CSpeciiPageDlg::showEvent(QShowEvent* event)
{
    // Refreshing on every show picks up a UA chosen on the UA page while this page was hidden.
    Refresh();
    CCalculPage::showEvent(event);
}

bool CSpeciiPageDlg::ReadFields(QelSpecieRow& row)
{
    // A manual species' tree count is a whole number of trees that its int field holds; a
    // fraction, a letter or a count beyond the field is as invalid as none.
    const std::optional<int> trees = qel_acts::ReadTreeCount(m_nrArbori->text().toStdString());
    // The count is read and checked before any field is written, so a rejected count leaves the
    // row untouched. A count of 0 fails the lower bound. In the non-manual mode the disabled field
    // is not checked.
    if (m_manual != 0 && (!trees || *trees < 1)) {
        ShowMessage("Numar de arbori invalid !");
        return false;
    }
    row.id = m_specie->GetSelectedId();
    row.name = EntryText(*m_specie, row.id);
    row.diametruMediu = documents::EditValue(*m_diametru);
    row.inaltimeMedie = documents::EditValue(*m_inaltime);
    row.varsta = documents::EditValue(*m_varsta);
    row.diametruCalculat = documents::EditValue(*m_diametruCalculat);
    row.inaltimeCalculata = documents::EditValue(*m_inaltimeCalculata);
    row.volumMediu = documents::EditValue(*m_volumMediu);
    // In the non-manual mode, nrArbori and crestere keep their values: a default row's values for
    // an add, the previous ones for a modify.
    if (m_manual != 0) {
        row.nrArbori = *trees;
        row.crestere = documents::EditValue(*m_crestere);
    }
    return true;
}

void CSpeciiPageDlg::OnAdaugaSpecie()
{
    QelUaRow* ua = Owner().UaPage().SelectedUa();
    // An id below 1 counts as no species chosen, and the method ends without a message.
    if (ua == nullptr || m_specie->GetSelectedId() < 1)
        return;
    QelSpecieRow row;
    if (!ReadFields(row))
        return;
    ua->specii.push_back(std::move(row));
    FillList();
}

void CSpeciiPageDlg::OnModificaSpecie()
{
    QelSpecieRow* row = SelectedSpecie();
    if (row == nullptr || m_specie->GetSelectedId() < 1)
        return;
    // The method works on a copy, so a rejected tree count leaves the stored row as it was.
    QelSpecieRow changed = *row;
    if (!ReadFields(changed))
        return;
    // For example, 40 trees with a mean volume of 0.85 give a total volume of 34.
    if (m_manual != 0)
        changed.volumTotal = changed.nrArbori * changed.volumMediu;
    *row = std::move(changed);
    FillList();
}

void CSpeciiPageDlg::OnStergeSpecie()
{
    QelUaRow* ua = Owner().UaPage().SelectedUa();
    if (SelectedSpecie() == nullptr || ua == nullptr)
        return;
    // SelectedSpecie has already checked that m_selected is in range for this UA. The later
    // species move down one place, so the selection is cleared rather than left on the next
    // species.
    ua->specii.erase(ua->specii.begin() + m_selected);
    m_selected = -1;
    FillList();
}

void CSpeciiPageDlg::OnListSelection()
{
    if (m_filling)
        return;
    // The selection is recorded for the UA shown now, so Refresh clears it after a UA change.
    m_selected = m_list->GetFirstSelectedRow();
    m_selectedUa = Owner().UaPage().SelectedIndex();
    // A row outside the species vector gives null, and the form keeps its values.
    if (const QelSpecieRow* row = SelectedSpecie())
        ShowSpecie(*row);
}

void CSpeciiPageDlg::ShowSpecie(const QelSpecieRow& row)
{
    m_specie->SelectById(row.id);
    m_diametru->setText(Text(row.diametruMediu));
    m_diametruCalculat->setText(Text(row.diametruCalculat));
    m_inaltime->setText(Text(row.inaltimeMedie));
    m_inaltimeCalculata->setText(Text(row.inaltimeCalculata));
    // The age is cut to a whole number for display; for example, 12.7 shows as 12.
    m_varsta->setText(QString::number(static_cast<int>(row.varsta)));
    m_volumMediu->setText(Text(row.volumMediu));
    // nrArbori is an int, so it is shown with QString::number and not in the quantity format.
    m_nrArbori->setText(QString::number(row.nrArbori));
    m_crestere->setText(Text(row.crestere));
}
