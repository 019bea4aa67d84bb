/*
 * Imports the headers of old acts from a DBF table into the qel table within one transaction.
 * ImportOldActs reads the whole table first. Each kind of read failure gets its own message, and
 * then nothing is imported. Otherwise every row is inserted with its dates, its year of use, the
 * import flag and state 1, and the work is kept only if Finish accepts the loop's result. The
 * dialog only chooses the file and calls ImportOldActs on Confirma.
 */
#include "qel/admin/exchange/ImportDbfDlg.h"

#include "common/qtromanian/RomanianFileDialog.h"
#include "qel/admin/exchange/OldActTable.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/data/ParamsScope.h"
#include "qel/data/ShowMessage.h"
#include "qel/data/TransactionGuard.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/Gradient.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void BindDate(CDbParams& params, const std::string& name, const DateTime& value)
{
    // The date is bound first so that the parameter exists. An invalid date then turns that
    // parameter into NULL.
    params.AddDate(name, value);
    if (!value.IsValid())
        params.SetNull(name);
}

int InsertOldAct(const OldActRow& row)
{
    CDbParams* params = theDb.GetConnection().GetParams();
    // A closed connection has no buffer; the data layer then reports it.
    if (params == nullptr)
        return theDb.ExecuteSql("");
    const ParamsScope scope(params);
    BindDate(*params, "data", row.data);
    BindDate(*params, "data_inventariere", row.dataInventariere);
    params->AddInt("an_exploatare", row.anExploatare);
    // The agent's data access hands out no ids (0): the database numbers the act then, where
    // a fixed 0 would make every act after the first a duplicate key.
    const int id = theDb.GetNextId("qel");
    // A positive id is named in the insert. Otherwise the id column is left out of the column
    // list.
    if (id > 0) {
        params->AddInt("id", id);
        return theDb.ExecuteSql(
            "insert into qel (id, data, data_inventariere, an_exploatare, import, id_tip_stare_document) "
            "values (:id, :data, :data_inventariere, :an_exploatare, 1, 1)");
    }
    return theDb.ExecuteSql(
        "insert into qel (data, data_inventariere, an_exploatare, import, id_tip_stare_document) "
        "values (:data, :data_inventariere, :an_exploatare, 1, 1)");
}

}  // namespace

int ImportOldActs(const std::string& path)
{
    const OldActTable table = ReadOldActTable(path);
    // Every failed read shows its message and returns 0 before any transaction starts.
    switch (table.status) {
    case OldActTable::Status::Read:
        break;
    case OldActTable::Status::CannotOpen:
        ShowMessage("Nu am putut deschide vechea baza de date !");
        return 0;
    case OldActTable::Status::NotActTable:
        ShowMessage(kNotOldActTableMessage);
        return 0;
    case OldActTable::Status::Damaged:
        ShowMessage(DamagedTableMessage(table.declaredRecords, table.recordsInFile));
        return 0;
    case OldActTable::Status::ReadError:
        ShowMessage(UnreadableRecordMessage(table.failedRecord));
        return 0;
    }
    // An empty table returns 0, with no message and no transaction.
    if (table.rows.empty())
        return 0;
    // All or nothing: the first failed insert (reported by the data layer) undoes the others.
    TransactionGuard transaction(theDb.GetConnection(), true);
    // If the transaction did not start, ok stays 0. No row is inserted, and that 0 goes to Finish
    // like a failed insert.
    int ok = transaction.Started() ? 1 : 0;
    // The loop stops at the first insert that returns 0. With 5 rows and the third failing, rows 4
    // and 5 are never tried.
    for (std::size_t i = 0; ok && i < table.rows.size(); ++i)
        ok = InsertOldAct(table.rows[i]);
    if (!transaction.Finish(ok)) {
        ShowMessage(kImportCancelledMessage);
        return 0;
    }
    // The returned count is the table's row count, reached only when every insert succeeded and
    // Finish accepted.
    ShowMessage("Import Finalizat");
    return static_cast<int>(table.rows.size());
}

std::string DamagedTableMessage(std::uint32_t declared, std::uint64_t inFile)
{
    // Both counts come from OldActTable: the count the header declares and the whole records the
    // file size allows, for example 120 against 97.
    return "Vechea baza de date este deteriorata: antetul anunta " + std::to_string(declared)
        + " inregistrari, fisierul are doar " + std::to_string(inFile) + " ! Nu s-a importat nimic.";
}

std::string UnreadableRecordMessage(std::uint32_t record)
{
    return "Nu am putut citi inregistrarea " + std::to_string(record)
        + " din vechea baza de date ! Nu s-a importat nimic.";
}

CImportDbfDlg::CImportDbfDlg(QWidget* parent)
    : CDialogEx(179, parent)
{
    setWindowTitle("Import");
    // The background is set here in the constructor, before the controls are built.
    SetBackground({}, {}, 0, BackgroundGradient, kGradientColor1, kGradientColor2);
    auto* pathLabel = SetCtrlId(new QLabel("Fisier"), -1);
    m_pathEdit = SetCtrlId(new QLineEdit, 1028);
    auto* cauta = SetCtrlId(new QPushButton("Cauta"), 1026);
    // Present on the dialog; the import reports only its end.
    auto* progress = SetCtrlId(new QProgressBar, 1029);
    progress->setTextVisible(false);
    progress->setValue(0);
    auto* status = SetCtrlId(new QLabel, 1000);
    auto* confirma = SetCtrlId(new QPushButton("&Confirma"), 1003);
    auto* renunta = SetCtrlId(new QPushButton("&Renunta"), 2);

    auto* layout = new QVBoxLayout(this);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(pathLabel);
    pathRow->addWidget(m_pathEdit, 1);
    pathRow->addWidget(cauta);
    layout->addLayout(pathRow);
    layout->addWidget(progress);
    layout->addWidget(status);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(confirma);
    buttons->addWidget(renunta);
    layout->addLayout(buttons);
    ResizeToDialogUnits(240, 90);

    connect(cauta, &QPushButton::clicked, this, &CImportDbfDlg::OnCauta);
    connect(confirma, &QPushButton::clicked, this, &CImportDbfDlg::OnConfirma);
    connect(renunta, &QPushButton::clicked, this, &CImportDbfDlg::reject);
}

void CImportDbfDlg::OnCauta()
{
    RomanianFileDialog chooser(this);
    // The "*.dbf" filter comes first, so it is the one selected when the chooser opens.
    chooser.setNameFilters({"Fisiere de import (*.dbf)", "Toate Fisierele (*)"});
    chooser.setDefaultSuffix("fox");
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    chooser.setFileMode(QFileDialog::ExistingFile);
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return;
    m_pathEdit->setText(chooser.selectedFiles().front());
}

// The path is used as typed, even if it never came through Cauta. The returned count is dropped,
// so the messages of ImportOldActs are the only report, and an empty table shows none. The dialog
// stays open afterwards.
void CImportDbfDlg::OnConfirma()
{
    (void)ImportOldActs(m_pathEdit->text().toStdString());
}
