/*
 * Base class of the stock-document editors. It owns the body layout that subclasses fill, and
 * FinishLayout, which they call last to add the save and cancel row. The subclass's OnInitDialog
 * runs once, on the first show. Saving stops at the first failing step: required fields, text
 * limits, CheckControls, CopyToRecord plus the id, CheckRecord, SaveRecord and finally AfterSave.
 * A failed load disables the save button and makes OnSalveaza do nothing.
 */
#include "qel/documents/StockDocumentDlg.h"

#include "common/records/Record.h"
#include "qel/data/ShowMessage.h"
#include "qel/documents/DocumentControls.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/TextLimit.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The two ends of the background gradient set in OnInitDialog.
constexpr ColorRef kGradientFrom = 0xFB9C8F;
constexpr ColorRef kGradientTo = 0xFEEBE8;

}  // namespace

CStockDocumentDlg::CStockDocumentDlg(int templateId, const char* caption, QWidget* parent)
    : CDialogEx(templateId, parent)
    , m_caption(caption)
    , m_body(new QVBoxLayout(this))
{
    SetEnterMovesFocus(true);
    setWindowTitle(QString::fromUtf8(caption));
    m_body->setContentsMargins(12, 12, 12, 12);
    m_body->setSpacing(8);
}

// Called by each subclass after its body is built, so the button row ends up at the bottom; the
// tab order runs save, then the extra buttons, then cancel.
void CStockDocumentDlg::FinishLayout(std::initializer_list<QPushButton*> afterSave)
{
    m_save = documents::MakeButton(1003, "&Salveaza", this);
    QPushButton* cancel = documents::MakeButton(2, "&Renunta", this);
    connect(m_save, &QPushButton::clicked, this, [this] { OnSalveaza(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    QWidget* previous = m_save;
    for (QPushButton* button : afterSave) {
        buttons->addWidget(button);
        setTabOrder(previous, button);
        previous = button;
    }
    setTabOrder(previous, cancel);
    buttons->addWidget(cancel);
    m_body->addLayout(buttons);
}

void CStockDocumentDlg::EnsureInitialized()
{
    // Guards against a second show running OnInitDialog again, which would reload the document and
    // re-add required fields.
    if (m_initialized)
        return;
    m_initialized = true;
    OnInitDialog();
}

void CStockDocumentDlg::showEvent(QShowEvent* event)
{
    EnsureInitialized();
    CDialogEx::showEvent(event);
}

void CStockDocumentDlg::OnInitDialog()
{
    SetBackground({}, {}, 0, BackgroundGradient, kGradientFrom, kGradientTo);
    // The title shows whether the document is being added (id -1) or modified.
    setWindowTitle(QString::fromUtf8(m_caption) +
                   (m_id == -1 ? QStringLiteral(" - Adaugare") : QStringLiteral(" - Modificare")));
}

void CStockDocumentDlg::ShowValidationMessage(int x, int y, const std::string& text)
{
    ShowMessageAt(x, y, text);
}

void CStockDocumentDlg::SetLoadFailed()
{
    m_loadFailed = true;
    // Before FinishLayout there is no save button; the flag alone still blocks OnSalveaza.
    if (m_save != nullptr)
        m_save->setEnabled(false);
}

void CStockDocumentDlg::OnSalveaza()
{
    if (m_loadFailed)
        return;
    if (!ValidateRequired() || !ValidateTextLimits(this) || !CheckControls())
        return;
    CopyToRecord();
    // The record carries the dialog's id: -1 for a new document, the loaded id otherwise.
    Record().id = m_id;
    // Subclasses can refuse the record here after its fields have been copied from the controls.
    if (!CheckRecord())
        return;
    if (!SaveRecord()) {
        // A new document stays new, so the next attempt inserts it again.
        Record().id = m_id;
        return;
    }
    AfterSave();
}

void CStockDocumentDlg::AfterSave()
{
    // Takes the id SaveRecord left in the record (a newly inserted document's new id), which
    // RunDocumentEditor returns after the dialog closes.
    m_id = Record().id;
    accept();
}
