/*
 * Edits a working list of UA rows for the act. A combo picks the UA, offering only those of the
 * page's UP id. Edit fields hold its surface, slope, regeneration data and composition. The add,
 * modify and delete buttons copy the fields into m_rows and then rebuild the list through
 * FillList. Selecting a list row copies that row back into the fields, and choosing a UA in the
 * combo loads its stored surface and slope from the database. m_selected ties the list to m_rows
 * by index, and m_filling keeps the selection signals raised during a rebuild from changing that
 * index.
 */
#include "qel/documents/acts/UaPageDlg.h"

#include "qel/data/AgentDataAccess.h"
#include "qel/documents/DocumentControls.h"
#include "qel/documents/acts/CalculGrids.h"
#include "qel/documents/acts/CalculQelDlg.h"
#include "qel/documents/acts/QelActRules.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/NumericEdit.h"
#include "qel/shell/controls/ReportListCtrl.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/NumericText.h"
#include "qel/shell/registers/ReferenceCombo.h"

#include <QGridLayout>
#include <QLabel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using documents::MakeButton;
using documents::MakeCombo;
using documents::MakeLabel;
using qel_acts::FormatQuantity;

namespace {

// Formats a number with the act's quantity format and turns it into a QString for a Qt field.
QString Text(double value)
{
    return QString::fromStdString(FormatQuantity(value));
}

}  // namespace

CUaPageDlg::CUaPageDlg(CCalculQelDlg& owner, int upId, int manual)
    : CCalculPage(184, owner)
    , m_upId(upId)
    , m_manual(manual)
{
    SetEnterMovesFocus(true);
    auto* body = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    m_ua = MakeCombo(1021, this);
    m_tipArboret = MakeCombo(1023, this);
    m_suprafata = SetCtrlId(new CNumericEdit(this), 1107);
    m_panta = SetCtrlId(new QLineEdit(this), 1110);
    // Read-only, so its text is set only from TIP_UA on choosing a UA or from the selected row;
    // ReadFields stores it back as it stands.
    m_panta->setReadOnly(true);
    form->addWidget(MakeLabel("UA", this), 0, 0);
    form->addWidget(m_ua, 0, 1);
    form->addWidget(MakeLabel("Tip arboret", this), 0, 2);
    form->addWidget(m_tipArboret, 0, 3);
    form->addWidget(MakeLabel("Suprafata", this), 1, 0);
    form->addWidget(m_suprafata, 1, 1);
    form->addWidget(MakeLabel("Panta", this), 1, 2);
    form->addWidget(m_panta, 1, 3);
    body->addLayout(form);

    auto* semintis = new QGroupBox(QStringLiteral("Semintis"), this);
    auto* semintisLayout = new QGridLayout(semintis);
    m_suprafataRegenerare = SetCtrlId(new CNumericEdit(semintis), 1111);
    m_procentRegenerare = SetCtrlId(new CNumericEdit(semintis), 1114);
    m_inaltime = SetCtrlId(new CNumericEdit(semintis), 1115);
    semintisLayout->addWidget(MakeLabel("Suprafata (HA)", semintis), 0, 0);
    semintisLayout->addWidget(m_suprafataRegenerare, 0, 1);
    semintisLayout->addWidget(MakeLabel("Suprafata (%)", semintis), 0, 2);
    semintisLayout->addWidget(m_procentRegenerare, 0, 3);
    semintisLayout->addWidget(MakeLabel("Inaltime (m)", semintis), 0, 4);
    semintisLayout->addWidget(m_inaltime, 0, 5);
    body->addWidget(semintis);

    auto* compozitie = new QHBoxLayout;
    m_compozitie = SetCtrlId(new QLineEdit(this), 1116);
    compozitie->addWidget(MakeLabel("Compozitie", this));
    compozitie->addWidget(m_compozitie, 1);
    body->addLayout(compozitie);

    auto* buttons = new QHBoxLayout;
    QPushButton* adauga = MakeButton(1041, "Adauga UA", this);
    QPushButton* modifica = MakeButton(1043, "Modifica UA", this);
    QPushButton* sterge = MakeButton(1042, "Sterge UA", this);
    buttons->addWidget(adauga);
    buttons->addWidget(modifica);
    buttons->addWidget(sterge);
    buttons->addStretch(1);
    body->addLayout(buttons);

    auto* group = new QGroupBox(QStringLiteral("Lista UA-uri"), this);
    auto* groupLayout = new QVBoxLayout(group);
    m_list = SetCtrlId(new CReportListCtrl(group), 1001);
    documents::SetupLinesList(*m_list,
                              {"Unitate Amenajistica", "Suprafata", "PantaG", "SemHA", "%",
                               "Inaltime", "Compozitie"},
                              {100, 70, 70, 70, 70, 70, 200}, qel_acts::kUaCompozitieColumn);
    documents::WidenColumnsToContents(*m_list);
    groupLayout->addWidget(m_list);
    body->addWidget(group, 1);

    connect(adauga, &QPushButton::clicked, this, [this] { OnAdaugaUa(); });
    connect(modifica, &QPushButton::clicked, this, [this] { OnModificaUa(); });
    connect(sterge, &QPushButton::clicked, this, [this] { OnStergeUa(); });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { OnListSelection(); });
    OnSelEndOk(m_ua, this, [this] { OnUaChosen(); });

    // Only UAs whose id_tip_up equals the page's UP id are offered; the returned status of both
    // combo fills is discarded.
    CCriteriaList where;
    where.Add("id_tip_up", m_upId, "=");
    (void)Owner().Db().FillComboWhere(m_ua, "TIP_UA", "COD_UA", "ID", where);
    (void)Owner().Db().FillCombo(m_tipArboret, "TIP_ARBORET", "Denumire", "ID");
    // The stand type can be edited only in automatic mode (m_manual == 0), which is also the only
    // mode in which OnAdaugaUa requires it.
    m_tipArboret->setEnabled(m_manual == 0);
}

QelUaRow* CUaPageDlg::SelectedUa()
{
    // Rows() hands out the vector mutably, so the index is checked against its current size before
    // it is used.
    if (m_selected < 0 || m_selected >= static_cast<int>(m_rows.size()))
        return nullptr;
    return &m_rows[static_cast<std::size_t>(m_selected)];
}

void CUaPageDlg::FillList()
{
    // The flag is held for the whole rebuild so OnListSelection ignores the selection changes that
    // clearing and refilling emit, keeping m_selected intact for the reselect below.
    m_filling = true;
    m_list->DeleteAllRows();
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const QelUaRow& row = m_rows[i];
        documents::AddListRow(*m_list,
                              std::vector<std::string>{row.cod, FormatQuantity(row.suprafata),
                                                       FormatQuantity(row.panta),
                                                       FormatQuantity(row.suprafataRegenerare),
                                                       FormatQuantity(row.procentRegenerare),
                                                       FormatQuantity(row.inaltime),
                                                       row.compozitie},
                              static_cast<int>(i));
    }
    m_list->FinishFill();
    documents::WidenColumnsToContents(*m_list);
    // Restores the highlighted row after the rebuild; with m_filling still set, this selectRow
    // does not overwrite the fields through OnListSelection.
    if (SelectedUa() != nullptr)
        m_list->selectRow(m_selected);
    m_filling = false;
}

void CUaPageDlg::ReadFields(QelUaRow& row) const
{
    row.id_tip_up = m_upId;
    row.metodaCalcul = m_tipArboret->GetSelectedId();
    row.suprafata = documents::EditValue(*m_suprafata);
    // The slope is read back from the read-only field, so it holds whatever OnUaChosen or the list
    // selection last put there.
    row.panta = documents::EditValue(*m_panta);
    row.suprafataRegenerare = documents::EditValue(*m_suprafataRegenerare);
    row.procentRegenerare = documents::EditValue(*m_procentRegenerare);
    row.inaltime = documents::EditValue(*m_inaltime);
    row.compozitie = m_compozitie->text().toStdString();
}

double CUaPageDlg::SlopeOf(int uaId) const
{
    return Owner().Db().GetScalarDouble("select panta_g from TIP_UA where id=:id", "panta_g", uaId);
}

void CUaPageDlg::TakeCode(QelUaRow& row) const
{
    // The code is the UA combo's text of the id, read from its entries: selecting in the
    // combo to read it back would change what the user sees.
    row.cod = EntryText(*m_ua, row.id);
    row.text2 = row.cod;
}

void CUaPageDlg::OnUaChosen()
{
    QelUaRow row;
    row.id = m_ua->GetSelectedId();
    if (row.id == m_uaShown)
        return;
    m_uaShown = row.id;
    (void)Owner().Db().LoadUnitateAmenajistica(&row);
    m_suprafata->setText(Text(row.suprafata));
    // For a real UA id the slope comes from TIP_UA.panta_g; for an id of 0 or below the loaded
    // row's own value is shown instead.
    m_panta->setText(Text(row.id > 0 ? SlopeOf(row.id) : row.panta));
}

void CUaPageDlg::OnAdaugaUa()
{
    const int uaId = m_ua->GetSelectedId();
    // Adding needs a chosen UA (id of 1 or more) and, in automatic mode, a stand type; otherwise
    // the button does nothing.
    if (uaId < 1)
        return;
    if (m_manual == 0 && m_tipArboret->GetSelectedId() < 1)
        return;
    // A UA can appear in the list only once: adding an id that is already present is ignored.
    if (std::any_of(m_rows.begin(), m_rows.end(), [uaId](const QelUaRow& r) { return r.id == uaId; }))
        return;
    QelUaRow row;
    row.id = uaId;
    (void)Owner().Db().LoadUnitateAmenajistica(&row);
    // When the database load gives no code, the code is taken from the combo's entry text instead.
    if (row.cod.empty())
        TakeCode(row);
    // The fields overwrite what the load filled, so the surface and slope the user typed win over
    // the stored ones.
    ReadFields(row);
    m_rows.push_back(std::move(row));
    FillList();
}

void CUaPageDlg::OnModificaUa()
{
    QelUaRow* row = SelectedUa();
    const int uaId = m_ua->GetSelectedId();
    if (row == nullptr || uaId < 1)
        return;
    // The code is recomputed only when a different UA was chosen; otherwise the row keeps its
    // code, including one loaded from the database.
    if (row->id != uaId) {
        row->id = uaId;
        TakeCode(*row);
    }
    ReadFields(*row);
    FillList();
}

void CUaPageDlg::OnStergeUa()
{
    if (SelectedUa() == nullptr)
        return;
    // SelectedUa has just validated m_selected, so the erase index is in range; the selection is
    // then cleared because the later rows shift down by one.
    m_rows.erase(m_rows.begin() + m_selected);
    m_selected = -1;
    FillList();
}

void CUaPageDlg::OnListSelection()
{
    if (m_filling)
        return;
    // The list's row index is used directly as the index into m_rows.
    m_selected = m_list->GetFirstSelectedRow();
    const QelUaRow* row = SelectedUa();
    if (row == nullptr)
        return;
    m_ua->SelectById(row->id);
    // Marking the row's UA as shown keeps a later OnUaChosen for the same UA from replacing the
    // row's surface and slope with database values.
    m_uaShown = row->id;
    m_tipArboret->SelectById(row->metodaCalcul);
    m_suprafata->setText(Text(row->suprafata));
    m_panta->setText(Text(row->panta));
    m_suprafataRegenerare->setText(Text(row->suprafataRegenerare));
    m_procentRegenerare->setText(Text(row->procentRegenerare));
    m_inaltime->setText(Text(row->inaltime));
    m_compozitie->setText(QString::fromStdString(row->compozitie));
}

void CUaPageDlg::showEvent(QShowEvent* event)
{
    // Each time the page is shown, the owner's title is set to the calculation caption for this
    // page's mode.
    Owner().setWindowTitle(QString::fromStdString(qel_acts::CalculCaption(m_manual != 0)));
    CCalculPage::showEvent(event);
}
