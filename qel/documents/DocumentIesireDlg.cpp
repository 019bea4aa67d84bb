/*
 * Editor for an exit document: a header grid (series, number, date, depot) sits above a
 * stock-lines block that was handed m_record.lines. OnInitDialog clears the number, runs the base
 * init, marks the depot, series and number required and fills the depot combo. For an existing id
 * it then loads the record and copies it into the controls. On save the base class calls
 * CheckControls, CopyToRecord and SaveRecord in that order. The lines block's quantity and
 * percentage edits have fixed ids, so CheckControls can validate those edits by the same ids.
 */
#include "qel/documents/DocumentIesireDlg.h"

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
#include "qel/shell/dialogs/EditValidation.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace documents;

namespace {

// The ids given to the lines block for its quantity and percentage edits, reused by CheckControls
// so validation reaches those same edits.
constexpr int kCantitate = 1024;
constexpr int kProcent = 1025;

}  // namespace

CDocumentIesireDlg::CDocumentIesireDlg(QWidget* parent)
    : CStockDocumentDlg(164, "Document de iesire", parent)
{
    auto* header = new QGridLayout;
    header->setHorizontalSpacing(8);
    header->addWidget(MakeLabel("Serie", this), 0, 0);
    m_serie = SetCtrlId(new QLineEdit(this), 1108);
    m_serie->setMaximumWidth(110);
    LimitText(m_serie, exported_text::kSeries);
    header->addWidget(m_serie, 0, 1);
    header->addWidget(MakeLabel("Nr", this), 0, 2);
    m_numar = SetCtrlId(new CRangedNumericEdit(this), 1106);
    m_numar->setMaximumWidth(110);
    header->addWidget(m_numar, 0, 3);
    header->addWidget(MakeLabel("Data", this), 0, 4, Qt::AlignRight);
    m_data = MakeDate(1016, this, true);
    header->addWidget(m_data, 0, 5);
    header->addWidget(MakeLabel("Gestiune", this), 1, 0);
    m_gestiune = MakeCombo(1012, this, true);
    header->addWidget(m_gestiune, 1, 1, 1, 5);
    header->setColumnStretch(4, 1);
    Body()->addLayout(header);

    StockLinesIds ids{1030, 1031, kCantitate, kProcent, 1021, 1023, 1004};
    ids.procentLabel = "Procent";
    m_lines = new CStockLinesBlock(*this, ids, m_record.lines, StockLines::EmptySpecies::Keep);
    Body()->addWidget(m_lines->Widget(), 1);
    FinishLayout();

    // A new document starts dated now; OnInitDialog overwrites this only when it loads an existing
    // one.
    m_data->SetTime(DateTime::Now());
    ResizeToDialogUnits(386, 219);
}

void CDocumentIesireDlg::OnInitDialog()
{
    // Cleared before the base init so a new document shows no number; an existing one gets it from
    // the loaded record below.
    m_numar->clear();
    CStockDocumentDlg::OnInitDialog();
    // 1012, 1108 and 1106 are the depot, series and number controls created in the constructor.
    for (int id : {1012, 1108, 1106})
        AddRequired(id);
    m_lines->Init();
    if (!theDb.FillCombo(m_gestiune, "Tip_Gestiune", "Denumire", "ID"))
        ShowMessage("Nu am putut incarca nomenclatorul de gestiuni !");
    // A new document stops here, keeping the constructor's date and an empty lines block.
    if (m_id == -1)
        return;
    m_record.id = m_id;
    // A failed load still copies whatever the record holds into the controls; SetLoadFailed only
    // blocks saving.
    if (!theDb.LoadDocumentIesire(&m_record))
        SetLoadFailed();
    m_numar->setText(QString::number(m_record.numar));
    m_data->SetTime(m_record.data);
    SetLimitedText(m_serie, m_record.serie);
    m_gestiune->SelectById(m_record.id_tip_gestiune);
    // Redisplays the lines once LoadDocumentIesire has filled m_record.lines.
    m_lines->Refill();
}

bool CDocumentIesireDlg::CheckControls()
{
    return CheckIntegerFields({{m_numar}}) && ValidateQuantity(this, kCantitate) &&
           ValidatePercent(this, kProcent);
}

void CDocumentIesireDlg::CopyToRecord()
{
    // Only the header is copied; the lines are m_record.lines, which the lines block was given at
    // construction.
    m_record.numar = TextToInt(m_numar->text().toStdString());
    m_record.data = m_data->GetTime();
    m_record.serie = m_serie->text().toStdString();
    m_record.id_tip_gestiune = m_gestiune->GetSelectedId();
}

int CDocumentIesireDlg::SaveRecord()
{
    // OnSalveaza treats zero as a failed save.
    return theDb.SaveDocumentIesire(&m_record);
}
