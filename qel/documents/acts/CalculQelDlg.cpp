/*
 * Tabbed calculation dialog with a UA page, a species page and a third page: volumes in manual
 * mode, tree counts in automatic mode. The pages are created once, on first show or on the first
 * button click; m_manual and m_upId are read at that moment. The UA page works on copies of the
 * record's UA rows. Every button first commits the grid page, then copies the rows back into the
 * record unless the act is approved, then saves through the editor. The calculating button also
 * computes volumes and runs the growth procedure.
 */
#include "qel/documents/acts/CalculQelDlg.h"

#include "qel/data/AgentDataAccess.h"
#include "qel/data/ShowMessage.h"
#include "qel/documents/DocumentControls.h"
#include "qel/documents/acts/CalculGrids.h"
#include "qel/documents/acts/DataAccessCalculationSource.h"
#include "qel/documents/acts/NrArboriPageDlg.h"
#include "qel/documents/acts/QelDlg.h"
#include "qel/documents/acts/QelRecord.h"
#include "qel/documents/acts/QelRowConversion.h"
#include "qel/documents/acts/QelVolumeCalculation.h"
#include "qel/documents/acts/SpeciiPageDlg.h"
#include "qel/documents/acts/UaPageDlg.h"
#include "qel/documents/acts/VolumePageDlg.h"
#include "qel/shell/controls/PageTabCtrl.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/Gradient.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Index of the third tab, whichever kind of grid page it holds.
constexpr int kGridTab = 2;
constexpr int kSpeciiTab = 1;
// Stored procedure run with the act id after the save.
constexpr char kGrowthProcedure[] = "calcul_crestere.Crestere_UA";

}  // namespace

CCalculQelDlg::CCalculQelDlg(QWidget* parent)
    : CCalculQelDlg(parent, theDb)
{
}

CCalculQelDlg::CCalculQelDlg(QWidget* parent, CDataAccess& db)
    : CDialogEx(180, parent)
    , m_db(db)
{
    SetBackground({}, {}, 0, BackgroundGradient, kGradientColor1, kGradientColor2);
    auto* body = new QVBoxLayout(this);
    m_tabs = SetCtrlId(new CPageTabCtrl(this), 1042);
    body->addWidget(m_tabs, 1);
    auto* buttons = new QHBoxLayout;
    QPushButton* salveaza = documents::MakeButton(1003, "&Salveaza date", this);
    m_calculeaza =
        documents::MakeButton(1004, "&Salveaza date si executa procedura de calcul", this);
    QPushButton* renunta = documents::MakeButton(1044, "&Renunta", this);
    buttons->addWidget(salveaza);
    buttons->addWidget(m_calculeaza);
    buttons->addStretch(1);
    buttons->addWidget(renunta);
    body->addLayout(buttons);
    connect(salveaza, &QPushButton::clicked, this, [this] { OnSalveazaDate(); });
    connect(m_calculeaza, &QPushButton::clicked, this, [this] { OnSalveazaSiCalculeaza(); });
    connect(renunta, &QPushButton::clicked, this, [this] { OnRenunta(); });
    ResizeToDialogUnits(420, 330);
}

CCalculQelDlg::~CCalculQelDlg()
{
    // The pages are hidden while the window goes; nothing may be stored into them by then.
    SetGridPageClosing(1);
}

void CCalculQelDlg::EnsureInitialized()
{
    if (m_initialized)
        return;
    // Set before the pages are built, so a nested call cannot build them twice.
    m_initialized = true;
    m_uaPage = new CUaPageDlg(*this, m_upId, m_manual);
    m_speciiPage = new CSpeciiPageDlg(*this, m_manual);
    m_tabs->AddPage(0, "UA-uri", m_uaPage);
    m_tabs->AddPage(1, "Specii", m_speciiPage);
    // Exactly one of m_volumePage and m_nrArboriPage ends up non-null. SetGridPageClosing and
    // CommitThirdPage test both.
    if (m_manual != 0) {
        m_volumePage = new CVolumePageDlg(*this);
        m_tabs->AddPage(2, "Modificare Volume", m_volumePage);
    } else {
        m_nrArboriPage = new CNrArboriPageDlg(*this);
        m_tabs->AddPage(2, "Calcul automat - Nr arbori", m_nrArboriPage);
    }
    setWindowTitle(QString::fromStdString(qel_acts::CalculCaption(m_manual != 0)));
    // The calculating button exists only in automatic mode.
    m_calculeaza->setVisible(m_manual == 0);
    m_tabs->SelectPage(0);
    // Rows are loaded before FillList, so the list shows them.
    LoadUaPage();
    m_uaPage->FillList();
}

void CCalculQelDlg::showEvent(QShowEvent* event)
{
    EnsureInitialized();
    CDialogEx::showEvent(event);
}

void CCalculQelDlg::LoadUaPage()
{
    // Without a record the UA page starts empty.
    if (m_record == nullptr)
        return;
    for (const QelUaRow& row : m_record->uaRows) {
        QelUaRow copy = row;
        // Each copy carries the record's calculation method.
        copy.metodaCalcul = m_record->metoda_calcul;
        m_uaPage->Rows().push_back(std::move(copy));
    }
}

void CCalculQelDlg::SetGridPageClosing(int closing)
{
    if (m_volumePage != nullptr)
        m_volumePage->SetClosing(closing);
    if (m_nrArboriPage != nullptr)
        m_nrArboriPage->SetClosing(closing);
}

void CCalculQelDlg::CommitThirdPage(int closing)
{
    // The grid is stored only while its tab is the selected one.
    if (m_tabs->GetCurSel() == kGridTab) {
        if (m_volumePage != nullptr)
            m_volumePage->StoreGrid();
        if (m_nrArboriPage != nullptr)
            m_nrArboriPage->StoreGrid();
    }
    SetGridPageClosing(closing);
}

void CCalculQelDlg::CopyBack()
{
    // Without the page or the record, or for an approved act, the record keeps its rows.
    if (m_uaPage == nullptr || m_record == nullptr || m_stare == "APROBAT")
        return;
    CopyQelUaRowsBack(*m_record, m_uaPage->Rows(), m_manual == 0);
}

bool CCalculQelDlg::Calculate()
{
    // Commits the grid first, so the calculation reads the latest counts.
    CommitThirdPage(0);
    DataAccessCalculationSource source(m_db);
    QelVolumeCalculation calculation(source);
    return calculation.Calculate(m_uaPage->Rows());
}

void CCalculQelDlg::OnSalveazaDate()
{
    EnsureInitialized();
    CommitThirdPage(0);
    CopyBack();
    if (m_editor != nullptr)
        (void)m_editor->Save(1, 1);
}

void CCalculQelDlg::OnSalveazaSiCalculeaza()
{
    EnsureInitialized();
    CommitThirdPage(0);
    (void)Calculate();
    CopyBack();
    if (m_editor != nullptr)
        (void)m_editor->Save(1, 1);
    // Without a record the procedure is called with −1.
    const int actId = m_record != nullptr ? m_record->id : -1;
    if (m_db.CallProcedureById(kGrowthProcedure, actId)) {
        if (m_editor != nullptr)
            m_editor->SetReload(1);
    } else {
        ShowMessage("Nu am putut aplica cresterea !");
    }
    // The species page is refreshed only if it is the one showing.
    if (m_tabs->GetCurSel() == kSpeciiTab)
        m_speciiPage->Refresh();
}

void CCalculQelDlg::OnRenunta()
{
    EnsureInitialized();
    // Shared with closeEvent, so the rows are written back at most once.
    if (!m_copiedBack) {
        m_copiedBack = true;
        CommitThirdPage(1);
        CopyBack();
    }
    reject();
}

void CCalculQelDlg::closeEvent(QCloseEvent* event)
{
    // The close box keeps the edits like "&Renunta"; Escape (reject) ends without them.
    if (m_initialized && !m_copiedBack) {
        m_copiedBack = true;
        CommitThirdPage(1);
        CopyBack();
    }
    CDialogEx::closeEvent(event);
}
