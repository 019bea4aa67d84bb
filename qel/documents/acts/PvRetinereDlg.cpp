/*
 * Editor of a retention or confiscation report, built on the stock-document dialog. The
 * constructor lays out the header controls and a species-lines block that works on m_lines.
 * OnInitDialog marks the required fields, fills the combos and loads an existing report. The base
 * class then calls CheckControls, CopyToRecord and SaveRecord for each save. The block's add and
 * remove callbacks set m_linesChanged, so a save hands its lines to the data layer only after such
 * a change. "Selecteaza" picks a legal person from its register and selects it in the person
 * combo.
 */
#include "qel/documents/acts/PvRetinereDlg.h"

#include "qel/data/AgentDataAccess.h"
#include "qel/data/ShowMessage.h"
#include "qel/documents/DocumentControls.h"
#include "qel/documents/DocumentEditors.h"
#include "qel/documents/RegisterPicker.h"
#include "qel/documents/StockLinesBlock.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/EditValidation.h"
#include "qel/shell/dialogs/MultiLineField.h"
#include "qel/shell/registers/PersoaneJuridiceListDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace documents;

namespace {

// Control ids through which AddRequired and the validation helpers find these fields; each id is
// attached to its widget with SetCtrlId or a Make helper.
constexpr int kNumar = 1105;
constexpr int kData = 1016;
constexpr int kJudet = 1011;
constexpr int kPersoana = 1020;
constexpr int kSelecteaza = 1023;
constexpr int kControl = 1012;
constexpr int kTipRetinere = 1019;
constexpr int kDescriere = 1008;
// Ids of the line-entry controls plus the two column titles handed to the stock lines block;
// CheckControls reads the quantity and percent fields back through kLinesIds.
constexpr StockLinesIds kLinesIds{1030, 1031, 1024, 1025, 1002, 1004, 1000,
                                  "Din care lemn foc (%)", "Volum (mc)"};

// The tip_persoana value by which FillComboByKey filters the person combo.
constexpr int kLegalPersons = 0;

}  // namespace

// Runs the editor on the program's shared data access, theDb.
CPvRetinereDlg::CPvRetinereDlg(QWidget* parent)
    : CPvRetinereDlg(theDb, parent)
{
}

// The layout is built here, but nothing is read from the database until OnInitDialog.
CPvRetinereDlg::CPvRetinereDlg(CDataAccess& db, QWidget* parent)
    : CStockDocumentDlg(152, "Proces Verbal de Retinere / Confiscare", parent)
    , m_db(db)
{
    auto* header = new QGridLayout;
    header->setHorizontalSpacing(8);
    header->addWidget(MakeLabel("Numar", this), 0, 0);
    m_numar = SetCtrlId(new QLineEdit(this), kNumar);
    header->addWidget(m_numar, 0, 1);
    header->addWidget(MakeLabel("Data", this), 0, 2, Qt::AlignRight);
    m_data = MakeDate(kData, this, true);
    header->addWidget(m_data, 0, 3);
    header->addWidget(MakeLabel("Judet", this), 1, 0);
    m_judet = MakeCombo(kJudet, this, true);
    header->addWidget(m_judet, 1, 1, 1, 3);
    header->addWidget(MakeLabel("Retinere facuta de", this), 2, 0);
    m_persoana = MakeCombo(kPersoana, this, true);
    header->addWidget(m_persoana, 2, 1, 1, 3);
    QPushButton* pick = MakeButton(kSelecteaza, "Selecteaza", this);
    header->addWidget(pick, 2, 4);
    header->addWidget(MakeLabel("Tip Control", this), 3, 0);
    m_control = MakeCombo(kControl, this, true);
    header->addWidget(m_control, 3, 1, 1, 3);
    header->addWidget(MakeLabel("Tip Retinere", this), 4, 0);
    m_tipRetinere = MakeCombo(kTipRetinere, this, true);
    header->addWidget(m_tipRetinere, 4, 1, 1, 3);
    header->addWidget(MakeLabel("Descriere", this), 5, 0, Qt::AlignTop);
    m_descriere = SetCtrlId(new QPlainTextEdit(this), kDescriere);
    m_descriere->setTabChangesFocus(true);
    // The description box is three times as tall as a one-line edit.
    m_descriere->setFixedHeight(m_numar->sizeHint().height() * 3);
    header->addWidget(m_descriere, 5, 1, 1, 4);
    // Only column 2, the one holding the "Data" label, takes extra width, so the edits keep their
    // natural size.
    header->setColumnStretch(2, 1);
    Body()->addLayout(header);

    auto* group = new QGroupBox(QStringLiteral("Specii si Sortimente"), this);
    auto* groupLayout = new QVBoxLayout(group);
    // The block is given m_lines; Load replaces m_lines and then calls Refill so the block shows
    // the loaded lines.
    m_block = new CStockLinesBlock(*this, kLinesIds, m_lines, StockLines::EmptySpecies::Keep,
                                   {.db = &m_db,
                                    .numbersFirst = true,
                                    .removeQuestion = "Sigur doriti sa stergeti specia selectata ? ",
                                    .widths = {130, 180, 70, 70},
                                    .quantityRight = true});
    groupLayout->addWidget(m_block->Widget());
    Body()->addWidget(group, 1);
    FinishLayout();

    // Either callback marks the lines as changed, which decides whether CopyToRecord copies them
    // into the record.
    m_block->SetOnAdded([this] { m_linesChanged = true; });
    m_block->SetOnRemoved([this] { m_linesChanged = true; });
    connect(pick, &QPushButton::clicked, this, [this] { OnSelecteaza(); });

    // A new report starts dated now; for an existing report, Load overwrites this with the stored
    // date.
    m_data->SetTime(DateTime::Now());
    ResizeToDialogUnits(370, 330);
}

void CPvRetinereDlg::OnInitDialog()
{
    CStockDocumentDlg::OnInitDialog();
    // Description, county, control type, person and retention kind must be filled; the number and
    // the date are not in this list.
    for (int id : {kDescriere, kJudet, kControl, kPersoana, kTipRetinere})
        AddRequired(id);
    FillCombos();
    // An id of -1 is a new report, so there is nothing to load.
    if (m_id != -1)
        Load();
}

void CPvRetinereDlg::FillCombos()
{
    if (!m_db.FillCombo(m_judet, "Tip_Judet", "Denumire", "ID"))
        ShowMessage("Nu am putut incarca nomenclatorul de judete !");
    if (!m_db.FillCombo(m_control, "Tip_Control", "Denumire", "ID"))
        ShowMessage("Nu am putut incarca nomenclatorul de tip control !");
    // The retention kind has two fixed items instead of a database list; ids 1 and 2 are what
    // tip_retinere stores.
    m_tipRetinere->ResetContent();
    m_tipRetinere->AddItem(1, "Fizica");
    m_tipRetinere->AddItem(2, "Valorica");
    if (!m_db.FillComboByKey(m_persoana, "Tip_Persoana_FJ", "Denumire", "ID", "tip_persoana",
                             kLegalPersons))
        ShowMessage("Nu am putut incarca nomenclatorul de tip persoana !");
    // The lines list and the species and assortment combos.
    m_block->Init();
}

void CPvRetinereDlg::Load()
{
    m_lines.clear();
    CPvRetinereRecord record;
    record.id = m_id;
    // A failed load has been reported by the data layer; the editor shows what was read.
    (void)m_db.LoadPvRetinere(&record);
    // Kept so that CopyToRecord writes the loaded state back unchanged.
    m_state = record.id_tip_stare_document;
    m_numar->setText(QString::fromStdString(record.numar));
    m_data->SetTime(record.data);
    ShowStoredText(m_descriere, record.descriere);
    m_judet->SelectById(record.id_tip_judet);
    m_persoana->SelectById(record.id_tip_persoana_fj);
    m_control->SelectById(record.id_tip_control);
    m_tipRetinere->SelectById(record.tip_retinere);
    m_lines = record.lines;
    m_block->Refill();
    // The selections above were set by code, so the required-field colours are refreshed here.
    UpdateRequiredColors();
}

bool CPvRetinereDlg::CheckControls()
{
    // The line-entry fields are checked too, although the save does not take their values.
    return ValidateQuantity(this, kLinesIds.cantitate) &&
           ValidatePercent(this, kLinesIds.procent);
}

void CPvRetinereDlg::CopyToRecord()
{
    // Each save starts from a fresh record, so its lines stay empty unless they were changed, and
    // nothing from an earlier save carries over.
    m_record = CPvRetinereRecord();
    m_record.numar = m_numar->text().toStdString();
    m_record.data = m_data->GetTime();
    m_record.descriere = TextToSave(m_descriere);
    m_record.id_tip_judet = m_judet->GetSelectedId();
    m_record.id_tip_persoana_fj = m_persoana->GetSelectedId();
    m_record.id_tip_control = m_control->GetSelectedId();
    m_record.tip_retinere = m_tipRetinere->GetSelectedId();
    // A new report is saved in state 1; an existing one keeps the state read by Load.
    m_record.id_tip_stare_document = m_id == -1 ? 1 : m_state;
    // Without a change, the lines are left empty, which the data layer reads as "lines unchanged".
    if (m_linesChanged)
        m_record.lines = m_lines;
}

int CPvRetinereDlg::SaveRecord()
{
    // The data layer's result is returned as is for the base class to act on.
    return m_db.SavePvRetinere(&m_record);
}

void CPvRetinereDlg::OnSelecteaza()
{
    const int picked = PickFromRegister<CPersoaneJuridiceListDlg>(this);
    // -1 means the register was closed without a pick; the current person stays.
    if (picked == -1)
        return;
    m_persoana->SelectById(picked);
    // The person combo is required, so its colour is refreshed after the change.
    UpdateRequiredColors();
}

int RunPvRetinereEditor(QWidget* parent, int id)
{
    // Opens the editor on the report with this id (-1 for a new one) through the shared
    // document-editor runner.
    return RunDocumentEditor<CPvRetinereDlg>(parent, id);
}
