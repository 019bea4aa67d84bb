/*
 * Builds the shell the register editors share. The constructor stacks a two-column grid form over
 * a footer row, and derived editors fill the form through AddFieldWidget, AddWide and
 * AddBesideLast. OnInitDialog then adds "&Salveaza" and "&Renunta" to the footer. m_initialized
 * makes that setup run once, whether EnsureInitialized or the first showEvent calls it first.
 * After SetLoadFailed the save button is disabled, and its click handler also checks m_loadFailed
 * before calling OnSalveaza.
 */
#include "qel/shell/registers/RegisterEditorDlg.h"

#include "qel/data/ShowMessage.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/registers/ReferenceCombo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The gradient kind and its two end colours, passed to SetBackground in OnInitDialog.
constexpr int kGradientKind = 2;
constexpr ColorRef kGradientFrom = 0xFB9C8F;
constexpr ColorRef kGradientTo = 0xFEEBE8;

}  // namespace

CRegisterEditorDlg::CRegisterEditorDlg(int templateId, const char* caption, QWidget* parent)
    : CDialogEx(templateId, parent)
    , m_caption(caption)
    , m_form(new QGridLayout)
    , m_footer(new QHBoxLayout)
{
    SetEnterMovesFocus(true);
    setWindowTitle(QString::fromUtf8(caption));
    m_form->setHorizontalSpacing(8);
    m_form->setVerticalSpacing(6);
    // Column 0 holds the labels at their natural width, and column 1 stretches, so the fields take
    // the rest of the width.
    m_form->setColumnStretch(1, 1);

    // The stretch goes in first, so buttons appended later sit at the right. AddFooterButton
    // inserts at index 0, before the stretch, so its buttons sit at the left.
    m_footer->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);
    layout->addLayout(m_form);
    // When the dialog is taller than its contents, this stretch keeps the form at the top and the
    // buttons at the bottom.
    layout->addStretch(1);
    layout->addLayout(m_footer);
}

QPushButton* CRegisterEditorDlg::MakeButton(int ctrlId, const char* text)
{
    auto* button = SetCtrlId(new QPushButton(QString::fromUtf8(text), this), ctrlId);
    // Never the default button: Enter in a field moves on, Enter on the button presses it.
    button->setAutoDefault(false);
    return button;
}

void CRegisterEditorDlg::AddFooterButton(QPushButton* button)
{
    button->setParent(this);
    m_footer->insertWidget(0, button);
}

void CRegisterEditorDlg::AddFieldWidget(const char* label, QWidget* control, int ctrlId)
{
    AssignCtrlId(control, ctrlId);
    control->setParent(this);
    // A null or empty label leaves column 0 of the row empty, but the field still gets a row of
    // its own.
    if (label != nullptr && *label != '\0') {
        auto* text = SetCtrlId(new QLabel(QString::fromUtf8(label), this), -1);
        // The buddy lets the label's mnemonic move the focus to the control.
        text->setBuddy(control);
        m_form->addWidget(text, m_rows, 0);
    }
    // Each field sits in its own horizontal box in column 1. AddBesideLast finds that box again by
    // row to put widgets beside the field.
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(control, 1);
    m_form->addLayout(row, m_rows, 1);
    ++m_rows;
    m_lastField = control;
}

void CRegisterEditorDlg::AddWide(QWidget* control)
{
    control->setParent(this);
    // The same row counter is used as in AddFieldWidget, so a wide control takes the next row and
    // the next field goes below it.
    m_form->addWidget(control, m_rows++, 0, 1, 2);
}

void CRegisterEditorDlg::AddBesideLast(QWidget* widget, int stretch)
{
    widget->setParent(this);
    // With no row yet there is nothing to join, so the widget is reparented but left out of the
    // layout.
    if (m_rows == 0)
        return;
    // If the last row came from AddWide, the spanning widget covers this cell and its item has no
    // layout. The cast then gives null and the widget is not placed.
    auto* row = qobject_cast<QHBoxLayout*>(m_form->itemAtPosition(m_rows - 1, 1)->layout());
    if (row == nullptr)
        return;
    // The new widget takes the stretch from the current last one. With stretch 1, a field that had
    // stretch 1 drops to 0 and the new widget fills the room the field had.
    if (stretch > 0 && row->count() > 0)
        row->setStretch(row->count() - 1, 0);
    row->addWidget(widget, stretch);
}

void CRegisterEditorDlg::SetupCombo(CMultiColumnCombo& combo, bool required)
{
    SetupReferenceCombo(combo, {300}, required);
}

void CRegisterEditorDlg::SetLoadFailed()
{
    m_loadFailed = true;
    m_save->setEnabled(false);
}

void CRegisterEditorDlg::EnsureInitialized()
{
    if (m_initialized)
        return;
    // With the flag set, OnInitDialog runs once, however often the dialog is shown or
    // EnsureInitialized is called.
    m_initialized = true;
    OnInitDialog();
}

void CRegisterEditorDlg::showEvent(QShowEvent* event)
{
    // Initialisation runs before the base show, so the fields are filled before the dialog first
    // appears.
    EnsureInitialized();
    CDialogEx::showEvent(event);
}

void CRegisterEditorDlg::OnInitDialog()
{
    // The buttons are made after every field, so that they come last in the tab order and the
    // first field has the focus when the editor opens.
    m_save = MakeButton(1003, "&Salveaza");
    m_cancel = MakeButton(2, "&Renunta");
    connect(m_save, &QPushButton::clicked, this, [this] {
        // The handler checks the flag as well as relying on the disabled button, so a failed load
        // never reaches OnSalveaza.
        if (!m_loadFailed)
            OnSalveaza();
    });
    // Cancelling leaves m_id as it was, so a caller reading GetId gets back the id it passed in.
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
    m_footer->addWidget(m_save);
    m_footer->addWidget(m_cancel);
    SetBackground({}, {}, 0, kGradientKind, kGradientFrom, kGradientTo);
    if (m_captionSuffix)
        setWindowTitle(QString::fromUtf8(m_caption) + (m_id == -1 ? QStringLiteral(" - Adaugare")
                                                                   : QStringLiteral(" - Modificare")));
}

void CRegisterEditorDlg::ShowValidationMessage(int x, int y, const std::string& text)
{
    ShowMessageAt(x, y, text);
}
