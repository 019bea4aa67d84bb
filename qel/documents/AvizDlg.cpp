/*
 * Edits a transport note. The constructor builds the series and number row, a sender box with four
 * sender kinds, the receiver box, the species lines and an entry-note (NIR) box. OnInitDialog
 * fills the combos and loads a stored note. The sender kind decides, through OnSenderKind and
 * ApplyEnabling, which sender fields are enabled and which are emptied. Choosing the agent's own
 * person as receiver turns on the NIR block. The remaining overrides check the fields, copy them
 * into m_record, check the sender, save, and for a new note may also generate the entry note.
 */
#include "qel/documents/AvizDlg.h"

#include "common/records/AppSettings.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/data/ExportedTextLengths.h"
#include "qel/data/CriteriaList.h"
#include "qel/data/ShowMessage.h"
#include "qel/documents/AvizRules.h"
#include "qel/documents/DocumentControls.h"
#include "qel/documents/RegisterPicker.h"
#include "qel/documents/StockLinesBlock.h"
#include "qel/documents/TypedNumber.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/RangedNumericEdit.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/NumberField.h"
#include "qel/shell/dialogs/TextLimit.h"
#include "qel/shell/registers/PersoaneFiziceListDlg.h"
#include "qel/shell/registers/PersoaneJuridiceListDlg.h"
#include "qel/shell/registers/ReferenceCombo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace documents;
using namespace aviz_rules;

namespace {

constexpr int kPersonKeyLegal = 0;
constexpr int kPersonKeyNatural = 1;
constexpr char kPersonsMessage[] = "Nu am putut incarca nomenclatorul de tip persoana !";

// Creates a radio with its control id and adds it to the group under index, the id that checkedId
// and idClicked report.
QRadioButton* MakeRadio(int ctrlId, const char* text, QButtonGroup* group, int index,
                        QWidget* parent)
{
    auto* radio = SetCtrlId(new QRadioButton(QString::fromUtf8(text), parent), ctrlId);
    group->addButton(radio, index);
    return radio;
}

int FillPersons(CMultiColumnCombo* combo, int key)
{
    // Non-zero on success; each caller decides whether a failure is reported.
    return theDb.FillComboByKey(combo, "Tip_Persoana_FJ", "Denumire", "ID", "tip_persoana", key);
}

QString Number(int value)
{
    return QString::number(value);
}

// The number after a stored one; the largest number has none within the column, and the field
// then shows the value that its check refuses.
QString NextNumber(int value)
{
    // Widening to qlonglong keeps the sum from overflowing: for the largest int, 2147483647, it
    // shows 2147483648.
    return QString::number(static_cast<qlonglong>(value) + 1);
}

}  // namespace

// Builds the layout top to bottom; m_status is created after the lines block, whose added-line
// callback only uses it later, when a line is added.
CAvizDlg::CAvizDlg(QWidget* parent)
    : CStockDocumentDlg(174, "Aviz de Insotire", parent)
{
    BuildTop(this);
    BuildSender(this);
    BuildReceiver(this);

    auto* details = new QHBoxLayout;
    details->setSpacing(8);
    details->addWidget(MakeLabel("Dispozitiv Dreptunghiular", this));
    m_ciocan = MakeCombo(1039, this);
    details->addWidget(m_ciocan, 1);
    details->addSpacing(12);
    details->addWidget(MakeLabel("Pozitie registru iesire", this));
    m_pozitie = SetCtrlId(new QLineEdit(this), 1046);
    m_pozitie->setMaximumWidth(90);
    details->addWidget(m_pozitie);
    Body()->addLayout(details);

    m_lines = new CStockLinesBlock(*this, {1053, 1054, 1055, 1056, 1026, 1027, 1005}, m_record.lines,
                                   StockLines::EmptySpecies::Remove);
    m_lines->SetOnAdded([this] { m_status->setText(QStringLiteral("-")); });
    Body()->addWidget(m_lines->Widget(), 1);

    BuildNirBox(this);

    m_status = SetCtrlId(new QLabel(QStringLiteral(" - "), this), 1057);
    Body()->addWidget(m_status);
    FinishLayout();

    // Defaults for a new note: today's date, no act or NIR date, act number 0, and a legal-person
    // sender and receiver; LoadNote overwrites them for a stored note.
    m_data->SetTime(DateTime::Now());
    m_dataAct->SetTime(DateTime::Null());
    m_nirData->SetTime(DateTime::Null());
    m_numarAct->setText(QStringLiteral("0"));
    CheckIndex(*m_senderKind, kSenderPj);
    CheckIndex(*m_receiverKind, 0);
    ResizeToDialogUnits(500, 389);
}

void CAvizDlg::BuildTop(QWidget* parent)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    m_borderou = SetCtrlId(new QCheckBox(QStringLiteral("Borderou"), parent), 1030);
    row->addWidget(m_borderou);
    row->addSpacing(8);
    row->addWidget(MakeLabel("Serie", parent));
    m_serie = SetCtrlId(new QLineEdit(parent), 1048);
    m_serie->setMaximumWidth(90);
    LimitText(m_serie, exported_text::kSeries);
    row->addWidget(m_serie);
    row->addWidget(MakeLabel("Numar", parent));
    m_numar = SetCtrlId(new CRangedNumericEdit(parent), 1049);
    m_numar->setMaximumWidth(90);
    row->addWidget(m_numar);
    m_pinaLaLabel = SetCtrlId(new QLabel(QStringLiteral("Pina la"), parent), 1040);
    row->addWidget(m_pinaLaLabel);
    m_pinaLa = SetCtrlId(new CRangedNumericEdit(parent), 1050);
    m_pinaLa->setMaximumWidth(90);
    row->addWidget(m_pinaLa);
    row->addStretch(1);
    row->addWidget(MakeLabel("Data", parent));
    m_data = MakeDate(1016, parent, true);
    row->addWidget(m_data);
    Body()->addLayout(row);
    connect(m_borderou, &QCheckBox::toggled, this, [this] { OnBorderou(); });
}

void CAvizDlg::BuildSender(QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral("Expeditor"), parent);
    m_senderGrid = new QGridLayout(box);
    m_senderGrid->setHorizontalSpacing(8);
    m_senderGrid->setVerticalSpacing(6);
    m_senderKind = new QButtonGroup(this);
    // Each radio's group index is its sender kind, so checkedId gives the kind directly.
    QRadioButton* radios[] = {MakeRadio(1012, "PJ", m_senderKind, kSenderPj, box),
                              MakeRadio(1013, "PF", m_senderKind, kSenderPf, box),
                              MakeRadio(1014, "QEL", m_senderKind, kSenderQel, box),
                              MakeRadio(1017, "ALTE", m_senderKind, kSenderAlte, box)};
    // The radios fill rows 1 to 4 of column 0; row 0 holds the header.
    for (int i = 0; i < 4; ++i)
        m_senderGrid->addWidget(radios[i], i + 1, 0);

    // m_senderRow holds the sender combo and the Sel button; PlaceSender moves it between grid
    // rows.
    m_senderRow = new QWidget(box);
    auto* senderLayout = new QHBoxLayout(m_senderRow);
    senderLayout->setContentsMargins(0, 0, 0, 0);
    senderLayout->setSpacing(4);
    m_sender = MakeCombo(1034, m_senderRow);
    m_sel = MakeButton(1015, "Sel", m_senderRow);
    m_sel->setMaximumWidth(48);
    senderLayout->addWidget(m_sender, 1);
    senderLayout->addWidget(m_sel);

    auto* header = MakeLabel("Punct de Incarcare (Depozit / PF)", box);
    m_senderGrid->addWidget(header, 0, 2, 1, 2);
    m_senderGrid->addWidget(MakeLabel("Depozit", box), 1, 2);
    m_depozit = MakeCombo(1035, box);
    m_senderGrid->addWidget(m_depozit, 1, 3);
    m_senderGrid->addWidget(MakeLabel("PF", box), 2, 2);
    m_punct = SetCtrlId(new QLineEdit(box), 1051);
    LimitText(m_punct, exported_text::kLoadingPoint);
    m_senderGrid->addWidget(m_punct, 2, 3);

    auto* qelRow = new QHBoxLayout;
    qelRow->addWidget(MakeLabel("Nr Act", box));
    m_numarQel = SetCtrlId(new QLineEdit(box), 1047);
    m_numarQel->setMaximumWidth(90);
    qelRow->addWidget(m_numarQel);
    qelRow->addStretch(1);
    m_senderGrid->addLayout(qelRow, 3, 1);

    auto* alteRow = new QHBoxLayout;
    alteRow->addWidget(MakeLabel("Tip Act", box));
    m_tipAct = MakeCombo(1036, box);
    alteRow->addWidget(m_tipAct, 1);
    alteRow->addSpacing(8);
    alteRow->addWidget(MakeLabel("Nr", box));
    m_numarAct = SetCtrlId(new CRangedNumericEdit(box), 1052);
    m_numarAct->setMaximumWidth(80);
    alteRow->addWidget(m_numarAct);
    alteRow->addWidget(MakeLabel("Data", box));
    m_dataAct = MakeDate(1018, box, false, true);
    m_dataAct->setMinimumWidth(m_dataAct->sizeHint().width() + 24);
    alteRow->addWidget(m_dataAct);
    m_senderGrid->addLayout(alteRow, 4, 1, 1, 3);
    m_senderGrid->setColumnStretch(1, 3);
    m_senderGrid->setColumnStretch(3, 2);
    // Starts in row 1, beside the PJ radio.
    PlaceSender(0);
    Body()->addWidget(box);

    connect(m_senderKind, &QButtonGroup::idClicked, this, [this](int kind) { OnSenderKind(kind); });
    connect(m_sel, &QPushButton::clicked, this, [this] { OnSel(); });
}

void CAvizDlg::BuildReceiver(QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral("Destinatar"), parent);
    auto* row = new QHBoxLayout(box);
    row->setSpacing(8);
    m_receiverKind = new QButtonGroup(this);
    row->addWidget(MakeRadio(1019, "PJ", m_receiverKind, 0, box));
    row->addWidget(MakeRadio(1020, "PF", m_receiverKind, 1, box));
    m_receiver = MakeCombo(1037, box, true);
    row->addWidget(m_receiver, 1);
    QPushButton* pick = MakeButton(1021, "Selecteaza", box);
    row->addWidget(pick);
    Body()->addWidget(box);

    connect(m_receiverKind, &QButtonGroup::idClicked, this, [this](int kind) { OnReceiverKind(kind); });
    connect(pick, &QPushButton::clicked, this, [this] { OnSelecteaza(); });
    // Only a finished selection in the receiver combo may switch the NIR block.
    OnSelEndOk(m_receiver, this, [this] { OnReceiverSelEnd(); });
}

void CAvizDlg::BuildNirBox(QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral("Generare NIR"), parent);
    auto* row = new QHBoxLayout(box);
    row->setSpacing(8);
    row->addWidget(MakeLabel("Nr. NIR", box));
    m_nirNumar = SetCtrlId(new QLineEdit(box), 1064);
    m_nirNumar->setMaximumWidth(90);
    row->addWidget(m_nirNumar);
    row->addWidget(MakeLabel("Data NIR", box));
    m_nirData = MakeDate(1065, box, false, true);
    m_nirData->setMinimumWidth(m_nirData->sizeHint().width() + 24);
    row->addWidget(m_nirData);
    row->addWidget(MakeLabel("Gestiune", box));
    m_nirGestiune = MakeCombo(1066, box);
    row->addWidget(m_nirGestiune, 1);
    m_generareNir = SetCtrlId(new QCheckBox(QStringLiteral("Generare NIR"), box), 1067);
    row->addWidget(m_generareNir);
    Body()->addWidget(box);
    connect(m_generareNir, &QCheckBox::toggled, this, [this] { ApplyNirRequired(); });
}

// Order matters. The combos are filled before OnSenderKind selects the agent and before LoadNote
// selects stored ids. m_nirReceiver is taken last, so the first selection event compares against
// the loaded receiver.
void CAvizDlg::OnInitDialog()
{
    CStockDocumentDlg::OnInitDialog();
    // The receiver, series and number are always required; the NIR fields become required only
    // through ApplyNirRequired.
    AddRequired(1037);
    AddRequired(1048);
    AddRequired(1049);

    m_lines->Init();
    if (!FillPersons(m_sender, kPersonKeyLegal))
        ShowMessage(kPersonsMessage);
    if (!FillPersons(m_receiver, kPersonKeyLegal))
        ShowMessage(kPersonsMessage);
    if (!theDb.FillCombo(m_nirGestiune, "Tip_Gestiune", "Denumire", "ID"))
        ShowMessage("Nu am putut incarca nomenclatorul de gestiuni !");
    // Only hammers that belong to the agent's person and whose id_tip_ciocan_fel is 1; a failed
    // fill is not reported.
    CCriteriaList hammers;
    hammers.Add("id_tip_persoana_fj", theSettings.agentPersonId, "=");
    hammers.Add("id_tip_ciocan_fel", 1, "=");
    (void)theDb.FillComboWhere(m_ciocan, "Tip_Ciocan", "Indicativ", "ID", hammers);

    OnSenderKind(kSenderPj);
    OnBorderou();
    if (m_id != -1)
        LoadNote();
    // A loaded note starts with the NIR block off even when its receiver is the agent; the block
    // turns on only when the receiver selection changes.
    SetNirBlock(false);
    m_nirReceiver = m_receiver->GetSelectedId();
}

int CAvizDlg::SenderKind() const
{
    // No checked radio (-1) counts as PJ.
    const int kind = m_senderKind->checkedId();
    return kind < 0 ? kSenderPj : kind;
}

int CAvizDlg::ReceiverKind() const
{
    // Any id other than 1, including none, reads as PJ (0).
    return m_receiverKind->checkedId() == 1 ? 1 : 0;
}

void CAvizDlg::PlaceSender(int row)
{
    // Removing the widget first lets it be added again at the new position.
    m_senderGrid->removeWidget(m_senderRow);
    m_senderGrid->addWidget(m_senderRow, row + 1, 1);
}

// Passes the sender kind itself as the person key; a failed fill is not reported.
void CAvizDlg::FillSender(int kind)
{
    (void)FillPersons(m_sender, kind);
}

void CAvizDlg::OnSenderKind(int kind)
{
    // Checks the radio as well, because the kind also comes from LoadNote and OnSel, not only from
    // a click.
    CheckIndex(*m_senderKind, kind);
    // A natural-person sender moves the combo beside the PF radio; other kinds keep it beside PJ,
    // preselect the agent's person and refill the depots.
    if (kind == kSenderPf) {
        PlaceSender(1);
        FillSender(kSenderPf);
    } else {
        PlaceSender(0);
        FillSender(kind);
        m_sender->SelectById(theSettings.agentPersonId);
        (void)theDb.FillCombo(m_depozit, "Tip_Gestiune", "Denumire", "ID");
    }
    ApplyEnabling();
    // Act types are reloaded each time ALTE is chosen; leaving ALTE empties them in ApplyEnabling.
    if (kind == kSenderAlte &&
        !theDb.FillCombo(m_tipAct, "Tip_Aviz_Act", "Denumire", "ID"))
        ShowMessage("Nu am putut incarca nomenclatorul de tip act !");
}

void CAvizDlg::ApplyEnabling()
{
    const int kind = SenderKind();
    const bool pj = kind == kSenderPj;
    const bool pf = kind == kSenderPf;
    const bool qel = kind == kSenderQel;
    const bool alte = kind == kSenderAlte;
    // The sender combo is enabled only for PF; for other kinds it stays disabled, on the agent's
    // preselected person.
    m_sender->setEnabled(pf);
    m_depozit->setEnabled(pj);
    m_punct->setEnabled(pf);
    m_sel->setEnabled(pf);
    m_numarQel->setEnabled(qel);
    m_tipAct->setEnabled(alte);
    m_numarAct->setEnabled(alte);
    m_dataAct->setEnabled(alte);
    // Fields of unused kinds are emptied so that CopyToRecord, which reads every field, saves no
    // value left from another kind: leaving ALTE resets the act type, number 0 and a null date.
    if (!pj)
        m_depozit->ResetContent();
    if (!pf)
        m_punct->clear();
    // The save asks for the depot of a legal-person sender and the loading point of a natural
    // one, each with its own message: they look required while they are asked for.
    SetRequiredLook(1035, pj);
    SetRequiredLook(1051, pf);
    if (!qel)
        m_numarQel->clear();
    if (!alte) {
        m_tipAct->ResetContent();
        m_numarAct->setText(QStringLiteral("0"));
        m_dataAct->SetTime(DateTime::Null());
    }
}

void CAvizDlg::OnSel()
{
    // -1 means nothing was picked; a pick first switches the sender to PF, so the combo holds
    // natural persons before the selection.
    const int picked = PickFromRegister<CPersoaneFiziceListDlg>(this);
    if (picked == -1)
        return;
    OnSenderKind(kSenderPf);
    m_sender->SelectById(picked);
}

void CAvizDlg::OnReceiverKind(int kind)
{
    // Kind 1 lists natural persons in the receiver combo; any other kind lists legal persons.
    CheckIndex(*m_receiverKind, kind);
    (void)FillPersons(m_receiver, kind == 1 ? kPersonKeyNatural : kPersonKeyLegal);
}

void CAvizDlg::OnSelecteaza()
{
    // The register dialog matches the receiver kind, so the picked id is one from the combo's
    // current list.
    const int picked = ReceiverKind() == 1 ? PickFromRegister<CPersoaneFiziceListDlg>(this)
                                           : PickFromRegister<CPersoaneJuridiceListDlg>(this);
    if (picked != -1)
        m_receiver->SelectById(picked);
}

void CAvizDlg::OnReceiverSelEnd()
{
    const int receiver = m_receiver->GetSelectedId();
    // Selecting the same receiver again changes nothing, so the user's NIR entries stay.
    if (receiver == m_nirReceiver)
        return;
    m_nirReceiver = receiver;
    // The NIR block is offered only when the goods go to the agent's own person; its date then
    // starts at the note's date.
    const bool agent = receiver == theSettings.agentPersonId;
    SetNirBlock(agent);
    if (agent)
        m_nirData->SetTime(m_data->GetTime());
}

void CAvizDlg::SetNirBlock(bool on)
{
    for (QWidget* control : std::initializer_list<QWidget*>{m_nirNumar, m_nirData, m_nirGestiune,
                                                            m_generareNir})
        control->setEnabled(on);
    // Turning the block on also checks Generare NIR; ApplyNirRequired then marks the required
    // fields.
    m_generareNir->setChecked(on);
    ApplyNirRequired();
}

void CAvizDlg::ApplyNirRequired()
{
    // The entry-note fields are needed only while an entry note is to be generated.
    const bool required = m_generareNir->isEnabled() && m_generareNir->isChecked();
    for (int id : {1064, 1065, 1066}) {
        if (required)
            AddRequired(id);
        else
            RemoveRequired(id);
    }
    // Controls that are no longer required lose the required colours they were given.
    if (!required && m_nirColoured) {
        // White on white gives the two coloured controls their plain look again; m_nirColoured
        // makes this happen once per switch-off.
        m_nirData->SetColors(kWhiteColor, kWhiteColor);
        (void)m_nirGestiune->SetColors(kWhiteColor, kWhiteColor);
    }
    m_nirColoured = required;
    UpdateRequiredColors();
}

void CAvizDlg::OnBorderou()
{
    // Pina la applies only to a Borderou, a range of notes.
    const bool range = m_borderou->isChecked();
    m_pinaLa->setEnabled(range);
    m_pinaLaLabel->setEnabled(range);
}

void CAvizDlg::LoadNote()
{
    m_record.id = m_id;
    // A failed load is marked, and the fields below are still filled from m_record.
    if (!theDb.LoadAviz(&m_record))
        SetLoadFailed();

    SetLimitedText(m_serie, m_record.serie);
    m_numar->setText(Number(m_record.numar));
    m_data->SetTime(m_record.data);
    SetLimitedText(m_punct, m_record.punct_incarcare);
    m_numarQel->setText(Number(m_record.numar_qel));
    m_numarAct->setText(Number(m_record.numar_act));
    m_dataAct->SetTime(m_record.data_act);
    m_pozitie->setText(Number(m_record.pozitie_registru));
    // A stored range end above 0 means the note was saved as a Borderou.
    if (m_record.numar_la > 0) {
        m_borderou->setChecked(true);
        m_pinaLa->setText(Number(m_record.numar_la));
    }
    OnBorderou();
    m_ciocan->SelectById(m_record.id_tip_ciocan);

    // The sender kind is not stored: a depot makes it PJ, a loading point PF, a QEL act number
    // QEL and an act type ALTE.
    int kind = kSenderPj;
    const std::string punct = m_record.punct_incarcare;
    const int numarQel = m_record.numar_qel;
    const int numarAct = m_record.numar_act;
    const DateTime dataAct = m_record.data_act;
    // A sender person with neither a depot nor a loading point leaves the kind at PJ and selects
    // no sender here.
    if (m_record.id_tip_persoana_fj_e > 0) {
        if (m_record.id_tip_gestiune_e > 0) {
            OnSenderKind(kSenderPj);
            m_sender->SelectById(m_record.id_tip_persoana_fj_e);
            m_depozit->SelectById(m_record.id_tip_gestiune_e);
        } else if (!punct.empty()) {
            kind = kSenderPf;
            OnSenderKind(kSenderPf);
            m_sender->SelectById(m_record.id_tip_persoana_fj_e);
            SetLimitedText(m_punct, punct);
        }
    }
    // Later checks win over earlier ones: a note with numar_qel 5 and id_tip_aviz_act 2 ends with
    // ALTE checked.
    if (numarQel > 0) {
        kind = kSenderQel;
        OnSenderKind(kSenderQel);
        m_numarQel->setText(Number(numarQel));
    }
    if (m_record.id_tip_aviz_act > 0) {
        kind = kSenderAlte;
        OnSenderKind(kSenderAlte);
        m_tipAct->SelectById(m_record.id_tip_aviz_act);
        m_numarAct->setText(Number(numarAct));
        m_dataAct->SetTime(dataAct);
    }
    // Sets the radio once more for the final kind, after the OnSenderKind calls above.
    CheckIndex(*m_senderKind, kind);

    // The receiver's kind is not stored either: the receiver is first sought among legal persons,
    // then among natural ones if the combo did not select it.
    if (m_record.id_tip_persoana_fj_d > 0) {
        OnReceiverKind(0);
        m_receiver->SelectById(m_record.id_tip_persoana_fj_d);
        if (m_receiver->GetSelectedId() != m_record.id_tip_persoana_fj_d) {
            OnReceiverKind(1);
            m_receiver->SelectById(m_record.id_tip_persoana_fj_d);
        }
    }
    // This also clears the loaded loading point, QEL number and act fields when the final kind
    // does not use them.
    ApplyEnabling();
    m_lines->Refill();
}

bool CAvizDlg::CheckControls()
{
    // Every number field must hold a number its integer column can take.
    const std::pair<QLineEdit*, bool> numbers[] = {
        {m_numar, true},
        {m_pinaLa, m_borderou->isChecked()},
        {m_numarQel, m_numarQel->isEnabled()},
        {m_numarAct, m_numarAct->isEnabled()},
        {m_pozitie, true},
        {m_nirNumar, m_generareNir->isEnabled() && m_generareNir->isChecked()}};
    // Fields of unused sender kinds, an unticked Borderou or an inactive NIR are skipped.
    for (const auto& [edit, used] : numbers)
        if (used && !ReadIntegerField(*edit, 0, 0))
            return false;
    const std::string serie = m_serie->text().toStdString();
    const int numar = TextToInt(m_numar->text().toStdString());
    // CheckSeries gets 0 as the range end when Borderou is off.
    const int pinaLa = m_borderou->isChecked() ? TextToInt(m_pinaLa->text().toStdString()) : 0;
    const std::string message = CheckSeries(serie, numar, pinaLa);
    if (!message.empty()) {
        ShowMessage(message);
        return false;
    }
    if (m_lines->Empty()) {
        ShowMessage(kNoLinesMessage);
        return false;
    }
    return true;
}

void CAvizDlg::CopyToRecord()
{
    m_record.serie = m_serie->text().toStdString();
    // Without Borderou the range end is saved as 0, which LoadNote reads back as no range.
    m_record.numar_la =
        m_borderou->isChecked() ? TextToInt(m_pinaLa->text().toStdString()) : 0;
    m_record.numar = TextToInt(m_numar->text().toStdString());
    m_record.data = m_data->GetTime();
    // The kinds go with the record to CheckSender and the save; LoadNote rebuilds them from the
    // other fields.
    m_record.senderKind = SenderKind();
    m_record.punct_incarcare = m_punct->text().toStdString();
    m_record.numar_qel = TextToInt(m_numarQel->text().toStdString());
    m_record.numar_act = TextToInt(m_numarAct->text().toStdString());
    m_record.data_act = m_dataAct->GetTime();
    m_record.receiverKind = ReceiverKind();
    m_record.pozitie_registru = TextToInt(m_pozitie->text().toStdString());
    m_record.id_tip_ciocan = m_ciocan->GetSelectedId();
    // Ids are copied as the combos read them; ApplyEnabling has emptied the combos of unused
    // kinds.
    m_record.id_tip_persoana_fj_e = m_sender->GetSelectedId();
    m_record.id_tip_gestiune_e = m_depozit->GetSelectedId();
    m_record.id_tip_persoana_fj_d = m_receiver->GetSelectedId();
    m_record.id_tip_aviz_act = m_tipAct->GetSelectedId();
}

bool CAvizDlg::CheckRecord()
{
    const std::string message = CheckSender(m_record);
    if (message.empty())
        return true;
    ShowMessage(message);
    return false;
}

int CAvizDlg::SaveRecord()
{
    return theDb.SaveAviz(&m_record);
}

void CAvizDlg::AfterSave()
{
    // A new note keeps the dialog open for the next one; an edited note closes the dialog with its
    // id.
    if (m_id == -1) {
        // The entry note is made only after the transport note is saved, and from the saved
        // record.
        if (m_generareNir->isChecked())
            GenerateNir();
        m_status->setText(QString::fromUtf8(kSavedMessage));
        // After a range of notes the next free number follows its last one.
        m_numar->setText(NextNumber(m_record.numar_la > 0 ? m_record.numar_la : m_record.numar));
    } else {
        m_id = m_record.id;
        accept();
    }
    // The lines are cleared in both cases, so the next note starts empty.
    m_lines->Clear();
}

void CAvizDlg::GenerateNir()
{
    // CheckControls checked the NIR number while generation was on.
    const int numar = TextToInt(m_nirNumar->text().toStdString());
    // MakeEntryNote builds the NIR from the saved note, taking its date, depot and number from the
    // NIR box.
    CNirRecord nir = MakeEntryNote(m_record, m_nirData->GetTime(), m_nirGestiune->GetSelectedId(),
                                   numar);
    // The note stays saved whatever happens here; a failure was reported by the data layer, and
    // the number stays for the entry note still to be made.
    if (theDb.SaveNir(&nir))
        m_nirNumar->setText(NextNumber(numar));
}
