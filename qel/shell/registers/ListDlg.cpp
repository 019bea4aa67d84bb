/*
 * Builds and drives every register window from the descriptor found for its template id.
 * BuildWindow lays out the filter panel, the list, the buttons and the counter at construction.
 * OnInitDialog runs once, either on first show or through EnsureInitialized, and sets up the
 * columns, caption and filter combos. Add, modify, delete, verify and approve act on the first
 * selected row's record id, kept as row data, and then call Refresh to reload the list or re-read
 * one row. UpdateButtons sets captions and enabled states from the selected row's state text, but
 * only for templates 151 and 154.
 */
#include "qel/shell/registers/ListDlg.h"

#include "common/records/AppSettings.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/data/ShowMessage.h"
#include "qel/shell/controls/ReportListCtrl.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/registers/CountLabel.h"
#include "qel/data/CriteriaList.h"
#include "qel/shell/registers/FilterPanel.h"
#include "qel/shell/registers/RegisterDescriptor.h"

#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kGradientKind = 2;
constexpr ColorRef kGradientFrom = 0xFB9C8F;
constexpr ColorRef kGradientTo = 0xFEEBE8;

// A template with no descriptor gets one static default-constructed descriptor, so the reference
// member m_descriptor never binds to a null pointer.
const RegisterDescriptor& DescriptorOf(int templateId)
{
    static const RegisterDescriptor none{};
    const RegisterDescriptor* d = FindRegisterDescriptor(templateId);
    return d != nullptr ? *d : none;
}

// The states in which deleting an act scraps it instead.
bool IsScrappableState(const std::string& state)
{
    // Exact, case-sensitive comparison with the state text of the row.
    return state == "APROBAT" || state == "AUTORIZAT" || state == "REPRIMIT";
}

}  // namespace

// BuildWindow reads m_descriptor, so it runs in the body, after the initialiser list has bound the
// descriptor.
CListDlg::CListDlg(int templateId, QWidget* parent)
    : CDialogEx(templateId, parent)
    , m_templateId(templateId)
    , m_descriptor(DescriptorOf(templateId))
{
    BuildWindow();
}

CListDlg::~CListDlg() = default;

QPushButton* CListDlg::AddButton(int id, const char* text)
{
    auto* button = SetCtrlId(new QPushButton(QString::fromUtf8(text), this), id);
    // Never the default button: Enter in a field moves on, Enter on the button presses it.
    button->setAutoDefault(false);
    return button;
}

void CListDlg::BuildWindow()
{
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    // Enter moves between fields instead of closing the dialog.
    SetEnterMovesFocus(true);

    m_filters = new FilterPanel(m_descriptor, this);
    m_list = SetCtrlId(new CReportListCtrl(this), 1000);

    auto* search = AddButton(1001, "&Cauta");
    auto* add = AddButton(1002, "&Adauga");
    auto* modify = AddButton(1003, "&Modifica");
    auto* remove = AddButton(1004, "&Sterge");
    connect(search, &QPushButton::clicked, this, [this] { OnSearch(); });
    connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(modify, &QPushButton::clicked, this, [this] { OnModify(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnDelete(); });

    // The row buttons stand level with the list's top edge, "&Cauta" beside the filters.
    auto* rowButtons = new QVBoxLayout;
    rowButtons->setSpacing(5);
    rowButtons->addWidget(add);
    rowButtons->addWidget(modify);
    rowButtons->addWidget(remove);
    // Mode 2 adds verify and approve, a gap, and two more buttons, 1008 and 1009, that
    // UpdateButtons enables only for finished rows; mode 3 adds approve alone.
    if (m_descriptor.mode == 2) {
        auto* verify = AddButton(1006, "&Verifica");
        auto* approve = AddButton(1007, "&Aproba");
        connect(verify, &QPushButton::clicked, this, [this] { OnVerify(); });
        connect(approve, &QPushButton::clicked, this, [this] { OnApprove(); });
        rowButtons->addWidget(verify);
        rowButtons->addWidget(approve);
        // The gap is the search button's height plus 5 pixels and separates the state buttons from
        // the two buttons below them.
        rowButtons->addSpacing(search->sizeHint().height() + 5);
        rowButtons->addWidget(AddButton(1008, "Au&toriz. Expl"));
        rowButtons->addWidget(AddButton(1009, "&PV Reprimire"));
    } else if (m_descriptor.mode == 3) {
        auto* approve = AddButton(1007, "&Aproba");
        connect(approve, &QPushButton::clicked, this, [this] { OnApprove(); });
        rowButtons->addWidget(approve);
    }
    rowButtons->addStretch(1);
    rowButtons->addWidget(SetCtrlId(new QLabel(QStringLiteral("Nr. Elemente:"), this), 1020));
    m_countLabel = SetCtrlId(new CountLabel(this), 1021);
    m_countLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_countLabel->setFrameShape(QFrame::StyledPanel);
    m_countLabel->setMinimumHeight(search->sizeHint().height());
    rowButtons->addWidget(m_countLabel);
    // The select button exists in every window, but SetMode shows it only in picker mode 1.
    m_selectButton = AddButton(1206, "S&electeaza");
    connect(m_selectButton, &QPushButton::clicked, this, [this] { OnSelect(); });
    rowButtons->addSpacing(10);
    rowButtons->addWidget(m_selectButton);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setHorizontalSpacing(10);
    layout->setVerticalSpacing(5);
    layout->addWidget(m_filters, 0, 0);
    layout->addWidget(search, 0, 1, Qt::AlignTop);
    layout->addWidget(m_list, 1, 0);
    layout->addLayout(rowButtons, 1, 1);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(1, 1);

    connect(m_list, &QAbstractItemView::doubleClicked, this, [this] { OnDblClkList(); });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { UpdateButtons(); });
    // New rows of a search, or rows taken away, change the list without a selection change:
    // the buttons follow the row then selected, if any, not the one selected before.
    connect(m_list->model(), &QAbstractItemModel::modelReset, this, [this] { UpdateButtons(); });
    connect(m_list->model(), &QAbstractItemModel::rowsRemoved, this, [this] { UpdateButtons(); });

    ResizeToDialogUnits(m_descriptor.widthDu, m_descriptor.heightDu);
}

// Can be called before the window is first shown; OnInitDialog applies the mode again, so a mode
// set early still decides the select button's visibility.
void CListDlg::SetMode(int mode)
{
    m_mode = mode;
    if (m_selectButton != nullptr)
        m_selectButton->setVisible(m_mode == 1);
}

void CListDlg::EnsureInitialized()
{
    // The flag is set before OnInitDialog runs, so a show triggered during initialisation does not
    // run it twice.
    if (m_initialized)
        return;
    m_initialized = true;
    OnInitDialog();
}

void CListDlg::showEvent(QShowEvent* event)
{
    // Initialisation comes before the base show, so the window appears with its columns and
    // caption already set.
    EnsureInitialized();
    CDialogEx::showEvent(event);
}

void CListDlg::OnInitDialog()
{
    SetBackground({}, {}, 0, kGradientKind, kGradientFrom, kGradientTo);
    // Several rows may be selected: every operation works on the first, Ctrl+C copies all.
    m_list->SetSingleSelection(false);
    m_list->SetGridLines(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    InitList();
    // Shows the select button only if the caller set picker mode; InitList has already forced mode
    // 2 or 3 where the descriptor asks for it.
    SetMode(m_mode);
}

void CListDlg::InitList()
{
    // Descriptor modes 2 and 3 replace any mode the caller set, including picker mode 1.
    if (m_descriptor.mode == 2 || m_descriptor.mode == 3)
        SetMode(m_descriptor.mode);
    // A null caption gives an empty title before the suffix.
    setWindowTitle(QString::fromUtf8(m_descriptor.caption ? m_descriptor.caption : "") +
                   QString::fromStdString(m_captionSuffix));
    std::vector<std::string> titles;
    std::vector<unsigned> widths;
    std::vector<unsigned> formats;
    // Column widths are pixels of the 8-point dialog font the registers were laid out for (six
    // pixels a character); scaled to this dialog's font they keep their share of the window,
    // which is sized in dialog units.
    const double scale = DialogUnitsToPixels(4, 0).width() / 6.0;
    for (const ColumnSpec& c : m_descriptor.columns) {
        titles.emplace_back(c.title);
        widths.push_back(static_cast<unsigned>(std::lround(c.width * scale)));
        formats.push_back(static_cast<unsigned>(c.align));
    }
    m_list->SetColumns(titles);
    m_list->SetColumnWidths(widths);
    m_list->SetColumnFormats(formats);
    m_filters->FillCombos(false);
}

CCriteriaList CListDlg::BuildQuery()
{
    return BuildRegisterCriteria(m_descriptor, m_filters->Inputs(), theSettings.agentPersonId);
}

int CListDlg::Refresh(int selectId)
{
    const CCriteriaList criteria = BuildQuery();
    return theDb.FillList(m_list, criteria, m_templateId, m_countLabel, selectId);
}

void CListDlg::VerifyItem(int& /*id*/) {}

void CListDlg::AddItem(int& id)
{
    // Without an editor in the descriptor, id stays -1, so OnAdd does not reload.
    if (m_descriptor.editor != nullptr)
        id = m_descriptor.editor(this, -1);
}

void CListDlg::ModifyItem(int& id)
{
    // Without an editor, id keeps the selected record's id, so OnModify still re-reads that row.
    if (m_descriptor.editor != nullptr)
        id = m_descriptor.editor(this, id);
}

void CListDlg::OnSearch()
{
    Refresh(-1);
}

int CListDlg::FirstSelectedId(bool& rowFound) const
{
    const int row = m_list->GetFirstSelectedRow();
    rowFound = row >= 0;
    return rowFound ? m_list->GetRowData(row) : -1;
}

std::string CListDlg::SelectedText(int column) const
{
    const int row = m_list->GetFirstSelectedRow();
    // A column index past the list's columns returns empty text, which UpdateButtons treats like a
    // row with no state.
    if (row < 0 || column >= m_list->GetColumnCount())
        return {};
    return m_list->GetCellText(row, column);
}

void CListDlg::OnAdd()
{
    int id = -1;
    AddItem(id);
    // The list reloads only when the editor stored something, but the buttons are updated either
    // way.
    if (id != -1)
        Refresh(-1);
    UpdateButtons();
}

void CListDlg::OnModify()
{
    bool found = false;
    int id = FirstSelectedId(found);
    if (!found)
        return;
    ModifyItem(id);
    // -1 from the editor leaves the list and the buttons untouched.
    if (id != -1) {
        Refresh(id);
        UpdateButtons();
    }
}

void CListDlg::OnSelect()
{
    bool found = false;
    const int id = FirstSelectedId(found);
    if (!found) {
        ShowMessage("Selectati un element din lista !");
        return;
    }
    m_selectedId = id;
    // The chosen id is kept before closing, so the caller reads it through GetSelectedId after
    // IdOk.
    done(IdOk);
}

void CListDlg::OnDblClkList()
{
    if (m_mode == 1)
        OnSelect();
    else
        OnModify();
}

void CListDlg::OnDelete()
{
    bool found = false;
    const int id = FirstSelectedId(found);
    // A descriptor without a delete procedure makes the button do nothing, not even ask for
    // confirmation.
    if (!found || m_descriptor.deleteProcedure == nullptr)
        return;
    if (ShowMessage("Sigur doriti sa stergeti elementul selectat ? ", 1) != 1)
        return;
    // Checked only after the confirmation: in register 131, records 1 and 2 are refused with a
    // message.
    if (m_templateId == 131 && (id == 1 || id == 2)) {
        ShowMessage("Agentii de Import / Export nu se pot sterge !");
        return;
    }
    const std::string procedure = m_descriptor.deleteProcedure;
    // For QEL_DELETE, an act whose column 5 holds a scrappable state is not deleted. Instead its
    // state column is set to 4 and its row is re-read in place, so the row stays in the list.
    if (procedure == "QEL_DELETE" && IsScrappableState(SelectedText(5))) {
        CCriteriaList where;
        where.Add("id", id, "=");
        if (theDb.UpdateColumn("QEL", "id_tip_stare_document", 4, &where)) {
            Refresh(id);
            UpdateButtons();
        }
        return;
    }
    // The person the application is set up for is never deleted through this procedure.
    if (procedure == "TIP_PERSOANA_FJ_DELETE" && id == theSettings.agentPersonId) {
        ShowMessage("Persoana pentru care s-a personalizat aplicatia nu se poate sterge !");
        return;
    }
    // Other deletions call the procedure with the id and, on success, reload the whole list,
    // because the row is gone.
    if (theDb.DeleteById(procedure, id))
        Refresh(-1);
}

void CListDlg::OnVerify()
{
    bool found = false;
    int id = FirstSelectedId(found);
    if (!found)
        return;
    // An override can cancel by setting id to -1; then nothing is asked and nothing is written.
    VerifyItem(id);
    if (id == -1)
        return;
    if (ShowMessage("S-a realizat verificarea QEL-ului ? ", 1) != 1)
        return;
    CCriteriaList where;
    where.Add("id", id, "=");
    // The state becomes 2 only after the user confirms; the buttons are updated even if the write
    // fails.
    if (theDb.UpdateColumn("QEL", "id_tip_stare_document", 2, &where))
        Refresh(id);
    UpdateButtons();
}

void CListDlg::OnApprove()
{
    bool found = false;
    const int id = FirstSelectedId(found);
    // A row whose data is -1 counts as no record to approve.
    if (!found || id == -1)
        return;
    if (ShowMessage("Doriti aprobarea ? ", 1) != 1)
        return;
    if (theDb.ApproveDocument(id, m_templateId)) {
        Refresh(id);
        UpdateButtons();
    }
}

void CListDlg::UpdateButtons()
{
    // Only templates 151 and 154 have buttons that follow the row's state; 151 reads it from
    // column 3 and 154 from column 5.
    if (m_templateId != 151 && m_templateId != 154)
        return;
    const std::string state = SelectedText(m_templateId == 151 ? 3 : 5);
    const auto set = [this](int id, bool enabled) {
        if (QWidget* w = GetDlgItem(id))
            w->setEnabled(enabled);
    };
    // The delete button's caption always follows the row's state, so a "Casare" from the
    // previous row never stays on a row that would be deleted.
    const bool scraps = m_templateId == 151 ? state == "APROBAT" : IsScrappableState(state);
    SetDlgItemText(1004, scraps ? "Casare" : "&Sterge");
    set(1004, state != "CASAT");
    // In 151 only APROBAT scraps, and approve is disabled once the row is approved or scrapped.
    if (m_templateId == 151) {
        set(1007, state != "APROBAT" && state != "CASAT");
        return;
    }
    // For 154 with state AUTORIZAT, scraps and done are true: verify and approve are off, 1008 and
    // 1009 are on, and delete reads Casare. With no selection the state is empty: verify and
    // approve are on, 1008 and 1009 are off, and delete reads &Sterge.
    const bool verified = state == "VERIFICAT";
    const bool done = scraps || state == "CASAT";
    set(1006, !verified && !done);
    set(1007, !done);
    set(1008, done);
    set(1009, done);
}
