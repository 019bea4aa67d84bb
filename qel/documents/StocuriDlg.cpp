/*
 * Editor of a depot's monthly stock statement, built on the base's save sequence. The constructor
 * lays out the year, month and depot header, then a lines block over m_record.lines that keeps
 * species left without assortments. OnInitDialog registers the required controls, fills the combos
 * and, for an existing id, loads the document. CheckControls, CopyToRecord and SaveRecord are the
 * steps the base's "&Salveaza" calls in turn.
 */
#include "qel/documents/StocuriDlg.h"

#include "qel/data/AgentDataAccess.h"
#include "qel/data/ShowMessage.h"
#include "qel/documents/DocumentControls.h"
#include "qel/documents/StockLinesBlock.h"
#include "qel/documents/TypedNumber.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/RangedNumericEdit.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/NumberField.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace documents;

CStocuriDlg::CStocuriDlg(QWidget* parent)
    : CStockDocumentDlg(166, "Stocuri", parent)
{
    auto* header = new QGridLayout;
    header->setHorizontalSpacing(8);
    m_an = AddYearMonth(*header, this, m_luna);
    header->addWidget(MakeLabel("Gestiune", this), 1, 0);
    m_gestiune = MakeCombo(1012, this, true);
    header->addWidget(m_gestiune, 1, 1, 1, 4);
    Body()->addLayout(header);

    // In field order these ids are species 1032, assortment 1033, quantity 1028, percentage 1029,
    // "Adauga" 1026, "Sterge" 1027 and list 1005.
    m_lines = new CStockLinesBlock(*this, {1032, 1033, 1028, 1029, 1026, 1027, 1005}, m_record.lines,
                                   StockLines::EmptySpecies::Keep);
    Body()->addWidget(m_lines->Widget(), 1);
    FinishLayout();
    ResizeToDialogUnits(386, 177);
}

void CStocuriDlg::OnInitDialog()
{
    // The base runs first, so its setup is in place before the required controls are registered.
    CStockDocumentDlg::OnInitDialog();
    for (int id : {1106, 1109, 1012})
        AddRequired(id);
    m_lines->Init();
    if (!theDb.FillCombo(m_gestiune, "Tip_Gestiune", "Denumire", "ID"))
        ShowMessage("Nu am putut incarca nomenclatorul de gestiuni !");
    // A new document starts at the current year and month.
    int year = CurrentYear();
    int month = CurrentMonth();
    if (m_id != -1) {
        m_record.id = m_id;
        // A failed load blocks saving, but the controls are still filled from whatever the record
        // holds.
        if (!theDb.LoadStoc(&m_record))
            SetLoadFailed();
        year = m_record.anul;
        month = m_record.luna;
        m_gestiune->SelectById(m_record.id_tip_gestiune);
        m_lines->Refill();
    }
    m_an->setText(QString::number(year));
    m_luna->setText(QString::number(month));
}

bool CStocuriDlg::CheckControls()
{
    // Years must be 1 to 3000 and months 1 to 12. The save stops before CopyToRecord when they are
    // not, so TextToInt only sees checked text.
    return CheckIntegerFields({{m_an, 1, 3000}, {m_luna, 1, 12}});
}

void CStocuriDlg::CopyToRecord()
{
    m_record.anul = TextToInt(m_an->text().toStdString());
    m_record.luna = TextToInt(m_luna->text().toStdString());
    // The lines block already edits m_record.lines in place, so only the header fields are copied
    // here.
    m_record.id_tip_gestiune = m_gestiune->GetSelectedId();
}

int CStocuriDlg::SaveRecord()
{
    return theDb.SaveStoc(&m_record);
}
