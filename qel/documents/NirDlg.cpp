/*
 * Editor for an entry note (NIR). A header with number, date and receiving depot sits above a
 * group box with the series, number and date of the transport note, followed by the species lines
 * block. OnInitDialog clears both numbers, runs the base init, marks the two numbers, the series
 * and the depot required and fills the depot combo. For an existing id it loads the note and
 * copies every field into the controls. Saving runs through the base class: CheckControls checks
 * the two numbers, CopyToRecord fills the header and transport-note fields, and SaveRecord stores
 * the note.
 */
#include "qel/documents/NirDlg.h"

#include "qel/data/AgentDataAccess.h"
#include "qel/data/ExportedTextLengths.h"
#include "qel/data/ShowMessage.h"
#include "qel/documents/DocumentControls.h"
#include "qel/documents/StockLinesBlock.h"
#include "qel/documents/TypedNumber.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/RangedNumericEdit.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/NumberField.h"
#include "qel/shell/dialogs/TextLimit.h"

#include <QGridLayout>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace documents;

CNirDlg::CNirDlg(QWidget* parent)
    : CStockDocumentDlg(160, "Document de intrare (NIR)", parent)
{
    auto* header = new QGridLayout;
    header->setHorizontalSpacing(8);
    header->addWidget(MakeLabel("Nr", this), 0, 0);
    m_numar = SetCtrlId(new CRangedNumericEdit(this), 1106);
    m_numar->setMaximumWidth(110);
    header->addWidget(m_numar, 0, 1);
    header->addWidget(MakeLabel("Data", this), 0, 2, Qt::AlignRight);
    m_data = MakeDate(1016, this, true);
    header->addWidget(m_data, 0, 3);
    header->addWidget(MakeLabel("Gestiune", this), 1, 0);
    m_gestiune = MakeCombo(1012, this, true);
    header->addWidget(m_gestiune, 1, 1, 1, 3);
    header->setColumnStretch(2, 1);
    Body()->addLayout(header);

    // The transport note's fields get their own ids (1108, 1107, 1017), which AddRequired and the
    // base validation use.
    auto* act = new QGroupBox(QStringLiteral("Detalii despre avizul de insotire"), this);
    auto* actRow = new QGridLayout(act);
    actRow->setHorizontalSpacing(8);
    actRow->addWidget(MakeLabel("Serie", act), 0, 0);
    m_serieAct = SetCtrlId(new QLineEdit(act), 1108);
    m_serieAct->setMaximumWidth(110);
    LimitText(m_serieAct, exported_text::kSeries);
    actRow->addWidget(m_serieAct, 0, 1);
    actRow->addWidget(MakeLabel("Nr.Act", act), 0, 2);
    m_numarAct = SetCtrlId(new CRangedNumericEdit(act), 1107);
    m_numarAct->setMaximumWidth(110);
    actRow->addWidget(m_numarAct, 0, 3);
    actRow->addWidget(MakeLabel("Data", act), 0, 4, Qt::AlignRight);
    m_dataAct = MakeDate(1017, act, true);
    actRow->addWidget(m_dataAct, 0, 5);
    actRow->setColumnStretch(4, 1);
    Body()->addWidget(act);

    // Same control ids as the exit document's lines block, but with the default percentage label.
    m_lines = new CStockLinesBlock(*this, {1030, 1031, 1024, 1025, 1021, 1023, 1004}, m_record.lines,
                                   StockLines::EmptySpecies::Keep);
    Body()->addWidget(m_lines->Widget(), 1);
    FinishLayout();

    // Both dates start at now for a new note; a loaded note replaces them.
    m_data->SetTime(DateTime::Now());
    m_dataAct->SetTime(DateTime::Now());
    ResizeToDialogUnits(386, 257);
}

void CNirDlg::OnInitDialog()
{
    // Both numbers start empty so a new note shows blanks; existing values come from the loaded
    // record.
    m_numar->clear();
    m_numarAct->clear();
    CStockDocumentDlg::OnInitDialog();
    for (int id : {1106, 1107, 1108, 1012})
        AddRequired(id);
    m_lines->Init();
    if (!theDb.FillCombo(m_gestiune, "Tip_Gestiune", "Denumire", "ID"))
        ShowMessage("Nu am putut incarca nomenclatorul de gestiuni !");
    if (m_id == -1)
        return;
    m_record.id = m_id;
    // On failure the controls are still filled from the record, but saving stays disabled.
    if (!theDb.LoadNir(&m_record))
        SetLoadFailed();
    m_numar->setText(QString::number(m_record.numar));
    m_data->SetTime(m_record.data);
    SetLimitedText(m_serieAct, m_record.serie_act);
    m_numarAct->setText(QString::number(m_record.numar_act));
    m_dataAct->SetTime(m_record.data_act);
    m_gestiune->SelectById(m_record.id_tip_gestiune);
    // Shows the lines LoadNir put into m_record.lines.
    m_lines->Refill();
}

bool CNirDlg::CheckControls()
{
    // Only the two numbers are checked here; unlike the exit document, the lines block's quantity
    // and percentage edits are not validated on save.
    return CheckIntegerFields({{m_numar}, {m_numarAct}});
}

void CNirDlg::CopyToRecord()
{
    m_record.numar = TextToInt(m_numar->text().toStdString());
    m_record.data = m_data->GetTime();
    m_record.serie_act = m_serieAct->text().toStdString();
    m_record.numar_act = TextToInt(m_numarAct->text().toStdString());
    m_record.data_act = m_dataAct->GetTime();
    // The lines need no copying: they live in m_record.lines, which the lines block was given.
    m_record.id_tip_gestiune = m_gestiune->GetSelectedId();
}

int CNirDlg::SaveRecord()
{
    // A zero result makes OnSalveaza keep the dialog open.
    return theDb.SaveNir(&m_record);
}
