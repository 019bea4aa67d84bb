/*
 * Builds the species-line editor's window and wires it to a SpecieRowLines that holds the line
 * being edited. The trees and the list's columns are filled once, on the first show or on an
 * earlier EnsureInitialized call. After that, each edit goes to m_lines and Refill redraws the
 * whole list from it. Selecting a list row moves the assortment tree to that row's assortment.
 * Once the line holds an assortment, any change of the species tree is turned back to the line's
 * species.
 */
#include "qel/documents/acts/SpecieDlg.h"

#include "qel/data/AgentDataAccess.h"
#include "qel/data/ShowMessage.h"
#include "qel/documents/DocumentControls.h"
#include "qel/shell/controls/NumericEdit.h"
#include "qel/shell/controls/ReportListCtrl.h"
#include "qel/shell/controls/ReportRow.h"
#include "qel/shell/controls/TreeCtrl.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/NumericText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace documents;

namespace {

constexpr int kSortimenteLevel = 1;

}  // namespace

// Delegates to the other constructor with the global data access theDb.
CSpecieDlg::CSpecieDlg(QWidget* parent)
    : CSpecieDlg(theDb, parent)
{
}

CSpecieDlg::CSpecieDlg(CDataAccess& db, QWidget* parent)
    : CDialogEx(153, parent)
    , m_db(db)
{
    setWindowTitle(QStringLiteral("Specie"));
    SetEnterMovesFocus(true);

    auto* body = new QVBoxLayout(this);
    body->setContentsMargins(12, 12, 12, 12);
    body->setSpacing(8);

    auto* trees = new QHBoxLayout;
    trees->setSpacing(8);
    m_specii = SetCtrlId(new CTreeCtrl(this), 1026);
    m_sortimente = SetCtrlId(new CTreeCtrl(this), 1027);
    // In their row the trees get stretch 2 and 3, and the trees' row takes 3 parts of the height
    // against the list's 2.
    trees->addWidget(m_specii, 2);
    trees->addWidget(m_sortimente, 3);
    body->addLayout(trees, 3);

    auto* entry = new QHBoxLayout;
    entry->setSpacing(8);
    entry->addWidget(MakeLabel("Cantitate", this));
    m_cantitate = SetCtrlId(new CNumericEdit(this), 1109);
    m_cantitate->setMaximumWidth(110);
    entry->addWidget(m_cantitate);
    QPushButton* add = MakeButton(1024, "&Adauga", this);
    QPushButton* remove = MakeButton(1025, "&Sterge", this);
    entry->addWidget(add);
    entry->addWidget(remove);
    entry->addStretch(1);
    body->addLayout(entry);

    m_list = SetCtrlId(new CReportListCtrl(this), 1000);
    m_list->setMinimumHeight(110);
    body->addWidget(m_list, 2);

    QPushButton* save = MakeButton(1003, "&Salveaza", this);
    QPushButton* cancel = MakeButton(2, "&Renunta", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    body->addLayout(buttons);

    connect(add, &QPushButton::clicked, this, [this] { OnAdauga(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnSterge(); });
    connect(save, &QPushButton::clicked, this, [this] { OnSalveaza(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    // row() is -1 when the current index is cleared, and OnLineSelected ignores that.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { OnLineSelected(current.row()); });
    connect(m_specii, &QTreeWidget::itemSelectionChanged, this, [this] { OnSpecieChanged(); });

    ResizeToDialogUnits(300, 260);
}

void CSpecieDlg::SetRow(const SpecieRow& row)
{
    // Before initialisation the list has no columns yet, so the refill is left to OnInitDialog.
    m_lines = SpecieRowLines(row);
    if (m_initialized)
        Refill();
}

void CSpecieDlg::EnsureInitialized()
{
    if (m_initialized)
        return;
    // The flag is set before the work, so the fill runs once whether it comes from a direct call
    // or from showEvent.
    m_initialized = true;
    OnInitDialog();
}

void CSpecieDlg::showEvent(QShowEvent* event)
{
    // Initialising first fills the trees and the list before the base class handles the show.
    EnsureInitialized();
    CDialogEx::showEvent(event);
}

void CSpecieDlg::OnInitDialog()
{
    // The tree fillers report nothing; a tree they leave empty keeps its root item.
    m_specii->SetRoot("Specii");
    (void)m_db.FillSpeciiTree(m_specii);
    m_specii->expandAll();
    m_sortimente->SetRoot("Sortimente");
    (void)m_db.FillSortimenteTree(m_sortimente, kSortimenteLevel);
    m_sortimente->expandAll();

    m_list->SetColumns({"Specie", "Sortiment", "Cantitate"});
    m_list->SetColumnWidths({150, 270, 70});
    m_list->SetColumnFormat(2, kAlignRight);
    m_list->SetSortableHeader(false);
    m_list->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Shows a line that SetRow gave before initialisation.
    Refill();
}

void CSpecieDlg::ShowValidationMessage(int x, int y, const std::string& text)
{
    ShowMessageAt(x, y, text);
}

void CSpecieDlg::OnAdauga()
{
    const int sortiment = m_sortimente->GetSelectedId();
    // The assortment is checked first, so with neither tree chosen only the assortment message
    // appears.
    if (sortiment == -1) {
        ShowMessage("Selectati un sortiment !");
        return;
    }
    const int specie = m_specii->GetSelectedId();
    if (specie == -1) {
        ShowMessage("Selectati o specie !");
        return;
    }
    // The species comes from the species tree, which OnSpecieChanged keeps on the line's species
    // once it has an assortment. The quantity is not checked, so whatever value the text yields is
    // stored.
    m_lines.Add({specie, m_specii->GetSelectedText()},
                {sortiment, m_sortimente->GetSelectedText()},
                LeadingDecimalValue(m_cantitate->text().toStdString()));
    Refill();
}

void CSpecieDlg::OnSterge()
{
    // A position out of range, such as -1, makes Remove return false, and the list stays as it is.
    if (m_lines.Remove(m_list->GetFirstSelectedRow()))
        Refill();
}

void CSpecieDlg::OnSalveaza()
{
    if (!ValidateRequired())
        return;
    accept();
}

void CSpecieDlg::Refill()
{
    m_list->DeleteAllRows();
    int position = 0;
    for (const auto& cells : m_lines.Rows())
        AddListRow(*m_list, cells, position++);
    m_list->FinishFill();
}

void CSpecieDlg::OnLineSelected(int row)
{
    const int sortiment = m_lines.SortimentAt(row);
    // -1 comes for a cleared current row or a position with no line, and the assortment tree is
    // then left alone.
    if (sortiment != -1)
        m_sortimente->SelectById(sortiment);
}

void CSpecieDlg::OnSpecieChanged()
{
    const int locked = m_lines.LockedSpecie();
    // SelectById raises itemSelectionChanged again, but by then the selection equals the locked
    // species and the handler stops, so there is no loop. While the line has no assortment (locked
    // is -1), any species may be chosen.
    if (locked != -1 && m_specii->GetSelectedId() != locked)
        m_specii->SelectById(locked);
}
