/*
 * Shows one input per report parameter that has no stored default, runs the report with the values
 * entered, and stays open for further runs. The inputs are built on first show from the parameters
 * loaded for m_reportId. Each gets the control id kFirstControlId plus its parameter id, which is
 * how FindRow, ParentValue, RefillCombo and BuildRunRequest go between a parameter and its
 * control. Combos are filled on focus from their parents' current values. When no parameter needs
 * asking, the report runs as soon as the dialog shows, and the dialog then closes.
 */
#include "qel/admin/reports/ParametriiRaportDlg.h"

#include "common/records/AppSettings.h"
#include "qel/admin/reports/ReportParameterValues.h"
#include "qel/admin/reports/ReportRunner.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/data/AppFolder.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/NumericEdit.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/Gradient.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>

using reports::ParameterKind;

namespace {

// Row n starts at m_top + 40·n; its label spans y+13 to y+28 and its input y+10 to y+30, so row 2
// of a client starting at 0 puts the input between 90 and 110.
constexpr int kRowPitch = 40;
constexpr int kButtonWidth = 90;
// The tooltip shows at most this many characters of the control's text.
constexpr int kMaxTooltip = 1000;
// The designed window height (40 per parameter + 65) counts the caption bar, which Qt leaves
// out of the client size.
constexpr int kCaptionHeight = 20;
constexpr char kDefaultDatabase[] = "qel";

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

// Only the buttons are made here; the parameter inputs and the final height come in OnInitDialog
// at first show.
CParametriiRaportDlg::CParametriiRaportDlg(QWidget* parent)
    : CDialogEx(kTemplateId, parent)
{
    setWindowTitle(QStringLiteral("Parametrii raport"));
    ResizeToDialogUnits(265, 158);
    m_ok = SetCtrlId(new QPushButton(QStringLiteral("Executa"), this), IdOk);
    m_cancel = SetCtrlId(new QPushButton(QStringLiteral("Renunta"), this), IdCancel);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
}

void CParametriiRaportDlg::showEvent(QShowEvent* event)
{
    // The flag keeps a dialog that is shown again from building its inputs a second time.
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    CDialogEx::showEvent(event);
    if (m_runAtOnce) {
        // Nothing to ask: run once the dialog's own event loop runs (the opening zoom, which
        // dispatches events, is over by now), and close after the viewer does.
        m_runAtOnce = false;
        // A zero-delay timer queues the run behind the current event, after showEvent has
        // returned.
        QTimer::singleShot(0, this, [this] {
            OnOK();
            reject();
        });
    }
}

void CParametriiRaportDlg::accept()
{
    // Enter presses "Executa" and leaves the dialog open for another run.
    OnOK();
}

void CParametriiRaportDlg::OnInitDialog()
{
    SetBackground({}, {}, 0, BackgroundGradient, kGradientColor1, kGradientColor2);
    const QRect client = rect();
    m_top = client.top();
    m_bottom = client.bottom();
    m_left = client.left();
    m_right = client.right();
    m_labelLeft = m_left + 10;
    // Inputs start a third of the way across: a client 400 wide puts them at 133, with labels
    // ending at 123.
    m_inputLeft = client.width() / 3;

    int rowNumber = 0;
    // On a failed load the list is emptied, so no inputs are made and m_runAtOnce keeps its
    // earlier value.
    if (!theDb.LoadReportParameters(m_reportId, &m_parameters)) {
        m_parameters.items.clear();
        reports::ShowReportDialogMessage(this, "Nu am putut incarca parametrii raportului !");
    } else {
        for (const ReportParameter& row : m_parameters.items) {
            if (reports::HasDefault(row))
                continue;
            CreateInput(row, rowNumber);
            ++rowNumber;
        }
        // An empty parameter list also counts as nothing to ask.
        m_runAtOnce = rowNumber == 0;
    }

    // The height counts every loaded parameter, including those with a default that get no input:
    // three parameters give 40·3 + 65 − 20 = 165.
    const int height = kRowPitch * static_cast<int>(m_parameters.items.size()) + 65 - kCaptionHeight;
    resize(width(), height);
    // Both buttons sit 35 above the bottom and are 25 high; at a width of 400, Executa spans 200
    // to 290 and Renunta 300 to 390.
    m_ok->setGeometry(width() - 2 * kButtonWidth - 20, height - 35, kButtonWidth, 25);
    m_cancel->setGeometry(width() - kButtonWidth - 10, height - 35, kButtonWidth, 25);
    m_bottom = height - 1;
    QWidget* last = nullptr;
    // The last input in parameter order tabs to Executa, then Renunta; with no inputs the tab
    // order is left as it was.
    for (const ReportParameter& row : m_parameters.items)
        if (QWidget* input = GetDlgItem(kFirstControlId + row.id))
            last = input;
    if (last != nullptr) {
        setTabOrder(last, m_ok);
        setTabOrder(m_ok, m_cancel);
    }
}

void CParametriiRaportDlg::CreateInput(const ReportParameter& row, int rowNumber)
{
    // rowNumber counts only the inputs made, so parameters with a default leave no gap between
    // rows.
    const int y = m_top + kRowPitch * rowNumber;
    // The label gets no id, so the id lookups never take it for an input.
    auto* label = SetCtrlId(new QLabel(QStringLiteral("my static"), this), -1);
    label->setText(QString::fromStdString(row.nume_parametru));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(QRect(QPoint(m_labelLeft, y + 13), QPoint(m_inputLeft - 10, y + 28)));
    label->show();

    // The id is the parameter id offset by kFirstControlId; FindRow(CtrlId − kFirstControlId)
    // turns it back.
    const int id = kFirstControlId + row.id;
    QRect area(QPoint(m_inputLeft, y + 10), QPoint(m_right - 10, y + 30));
    QWidget* input = nullptr;
    switch (static_cast<ParameterKind>(row.id_tip_parametru)) {
    case ParameterKind::Date: {
        auto* date = new CStatusColorDateCtrl(this);
        // Dates start at today, without the time.
        date->SetTime(DateTime::Now().DatePart());
        input = date;
        break;
    }
    case ParameterKind::Text:
        input = new QLineEdit(this);
        break;
    case ParameterKind::Number:
        input = new CNumericEdit(this);
        break;
    case ParameterKind::CheckBox:
        input = new QCheckBox(this);
        break;
    case ParameterKind::Combo: {
        auto* combo = new CMultiColumnCombo(this);
        // Filled when it first gets the focus (and again at every later focus), so that a
        // combo that depends on others lists what matches their current choice.
        combo->installEventFilter(this);
        // Events on the line edit reach eventFilter, which maps them to the combo through the line
        // edit's parent.
        if (combo->lineEdit() != nullptr)
            combo->lineEdit()->installEventFilter(this);
        // The combo's area is 15 high instead of 20.
        area.setBottom(y + 25);
        input = combo;
        break;
    }
    default:
        // An unknown kind keeps its label and an empty row; nothing is handed for it.
        return;
    }
    AssignCtrlId(input, id);
    input->setGeometry(area);
    input->installEventFilter(this);
    input->show();
}

const ReportParameter* CParametriiRaportDlg::FindRow(int parameterId) const
{
    for (const ReportParameter& row : m_parameters.items)
        if (row.id == parameterId)
            return &row;
    return nullptr;
}

int CParametriiRaportDlg::ParentValue(int parameterId) const
{
    // A parent with a stored default stands for that value; a parent without a combo, or a
    // combo with nothing chosen, stands for "nothing chosen" (-1).
    if (const ReportParameter* row = FindRow(parameterId); row != nullptr && reports::HasDefault(*row))
        return reports::ParseWholeNumber(row->default_param);
    const auto* combo = qobject_cast<CMultiColumnCombo*>(GetDlgItem(kFirstControlId + parameterId));
    if (combo == nullptr || combo->GetCurSel() < 0)
        return -1;
    return combo->GetSelectedId();
}

void CParametriiRaportDlg::RefillCombo(CMultiColumnCombo* combo)
{
    const WaitCursor wait;
    const ReportParameter* row = FindRow(CtrlId(combo) - kFirstControlId);
    if (row == nullptr)
        return;
    // A refill keeps the entry chosen before when the new list still holds it.
    const int chosen = combo->GetCurSel() >= 0 ? combo->GetSelectedId() : -1;
    // A parameter with its own SQL gets each parent's current value, in the order depinde_de lists
    // them; one without SQL is filled from its table.
    if (!row->sql.empty()) {
        const std::vector<int> parents = reports::ParseDependsOn(row->depinde_de);
        std::vector<int> values;
        values.reserve(parents.size());
        for (int parent : parents)
            values.push_back(ParentValue(parent));
        theDb.FillDependentParameterCombo(row->sql, &m_parameters, parents, values, combo);
    } else {
        theDb.FillParameterCombo(row->tabela, combo, 1);
    }
    // Only an id above 0 is chosen again; -1 (nothing chosen) and 0 leave the combo as the fill
    // left it.
    if (chosen > 0)
        combo->SelectById(chosen);
}

bool CParametriiRaportDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // The focus coming back from the combo's own drop-down list or from another window is
        // no new visit to the combo.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            // Focus on the combo's line edit is mapped to the combo through its parent.
            auto* combo = qobject_cast<CMultiColumnCombo*>(watched);
            if (combo == nullptr && watched->parent() != nullptr)
                combo = qobject_cast<CMultiColumnCombo*>(watched->parent());
            // Ids below kFirstControlId leave out the dialog's other controls, and an open list is
            // not refilled while the user is in it.
            if (combo != nullptr && CtrlId(combo) >= kFirstControlId && !combo->IsDropped())
                RefillCombo(combo);
        }
    } else if (event->type() == QEvent::ToolTip) {
        // The control's own text, so that a selection the control cuts can be read in full.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && CtrlId(widget) >= kFirstControlId) {
            const QString text = QString::fromStdString(ControlText(widget)).left(kMaxTooltip);
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, widget);
            // Returning true keeps the default tooltip from replacing this one.
            return true;
        }
    }
    return CDialogEx::eventFilter(watched, event);
}

std::optional<reports::ReportRunRequest> CParametriiRaportDlg::BuildRunRequest()
{
    reports::ReportRunRequest request;
    const std::string code = theDb.GetScalarString(kReportCodeSql, "cod", m_reportId);
    request.reportFile = reports::ReportFilePath(ApplicationFolder() + "/Rapoarte", code);

    for (const ReportParameter& row : m_parameters.items) {
        // Defaults go in without looking for a control, so a defaulted parameter never needs an
        // input.
        if (reports::HasDefault(row)) {
            request.parameters.emplace_back(row.denumire, reports::DefaultValue(row));
            continue;
        }
        QWidget* input = GetDlgItem(kFirstControlId + row.id);
        // A parameter of unknown kind has no control with this id and is left out of the request.
        if (input == nullptr)
            continue;
        RaportValue value;
        switch (static_cast<ParameterKind>(row.id_tip_parametru)) {
        case ParameterKind::Date: {
            const DateTime date = static_cast<CStatusColorDateCtrl*>(input)->GetTime();
            // One invalid date cancels the whole run: the message is shown and no request is
            // returned.
            if (!date.IsValid()) {
                reports::ShowReportDialogMessage(this, "Data invalida!!!");
                return std::nullopt;
            }
            value = date.DatePart();
            break;
        }
        case ParameterKind::Text:
            value = static_cast<QLineEdit*>(input)->text().toStdString();
            break;
        case ParameterKind::Number:
            value = reports::ParseWholeNumber(static_cast<QLineEdit*>(input)->text().toStdString());
            break;
        case ParameterKind::CheckBox:
            value = static_cast<QCheckBox*>(input)->isChecked() ? 1 : 0;
            break;
        case ParameterKind::Combo: {
            const auto* combo = static_cast<CMultiColumnCombo*>(input);
            // No selection, or an id below 1, is sent as 0: an id of -3 becomes 0.
            const int id = combo->GetCurSel() >= 0 ? combo->GetSelectedId() : 0;
            value = id >= 1 ? id : 0;
            break;
        }
        default:
            continue;
        }
        request.parameters.emplace_back(row.denumire, std::move(value));
    }

    // An empty database setting means the default database, and keeps it from now on.
    if (theSettings.database.empty())
        theSettings.database = kDefaultDatabase;
    request.server = theSettings.server;
    request.database = theSettings.database;
    request.user = theSettings.user;
    request.password = theSettings.password;
    return request;
}

void CParametriiRaportDlg::OnOK()
{
    std::optional<reports::ReportRunRequest> request;
    {
        // The scope restores the cursor before the report viewer opens.
        const WaitCursor wait;
        request = BuildRunRequest();
    }
    if (request)
        reports::RunReport(this, *request);
}
