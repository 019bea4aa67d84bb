#include "qel/shell/controls/MultiColumnCombo.h"

#include "qel/shell/controls/ComboItemDelegate.h"
#include "qel/shell/controls/ComboListModel.h"
#include "qel/shell/controls/ComboPopup.h"
#include "qel/shell/controls/QtColor.h"
#include "qel/shell/controls/WindowAltKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleOptionComboBox>

#include <utility>

namespace {

// The logic counts edit positions in UTF-8 bytes; the line edit in UTF-16 units.
int QtPosition(const std::string& text, int bytes)
{
    return static_cast<int>(QString::fromUtf8(text.data(), std::min<qsizetype>(bytes, std::ssize(text))).size());
}

int Utf8Position(const QString& text, int units)
{
    return static_cast<int>(text.left(units).toUtf8().size());
}

// The edit's selection as start and end, or the caret twice when nothing is selected.
std::pair<int, int> EditSelection(const QLineEdit& edit)
{
    if (!edit.hasSelectedText())
        return {edit.cursorPosition(), edit.cursorPosition()};
    return {edit.selectionStart(), edit.selectionEnd()};
}

ComboKey KeyOf(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return ComboKey::Enter;
    case Qt::Key_Escape:
        return ComboKey::Escape;
    case Qt::Key_Delete:
        return ComboKey::Delete;
    case Qt::Key_Backspace:
        return ComboKey::Backspace;
    default:
        return ComboKey::Other;
    }
}

} // namespace

CMultiColumnCombo::CMultiColumnCombo(QWidget* parent)
    : QComboBox(parent),
      listModel_(std::make_unique<ComboListModel>(state_)),
      popup_(std::make_unique<ComboPopup>(this)),
      delegate_(new ComboItemDelegate(state_, popup_.get()))
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    popup_->setModel(listModel_.get());
    popup_->setItemDelegate(delegate_);
    state_.SetColumnCount(1, width());
    connect(lineEdit(), &QLineEdit::textEdited, this, &CMultiColumnCombo::OnTextEdited);
    connect(lineEdit(), &QLineEdit::selectionChanged, this, &CMultiColumnCombo::OnEditSelectionMoved);
    connect(lineEdit(), &QLineEdit::cursorPositionChanged, this, &CMultiColumnCombo::OnEditSelectionMoved);
    connect(popup_.get(), &ComboPopup::Picked, this, &CMultiColumnCombo::OnPicked);
    connect(popup_.get(), &ComboPopup::Highlighted, this, &CMultiColumnCombo::OnHighlighted);
    connect(popup_.get(), &ComboPopup::Hidden, this, [this] { state_.SetDropped(false); });
    connect(popup_.get(), &ComboPopup::ClosedByAltKey, this, [this] { altClosedList_ = true; });
    connect(popup_.get(), &ComboPopup::Cancelled, this, [this] {
        (void)state_.OnKeyDown(ComboKey::Escape);
        state_.SetDropped(false);
    });
}

CMultiColumnCombo::~CMultiColumnCombo()
{
    // The popup's view must let go of the model before the model goes.
    popup_.reset();
}

int CMultiColumnCombo::EditFieldWidth()
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width();
}

void CMultiColumnCombo::SetColumnCount(unsigned n)
{
    ownWidths_ = false;
    entriesMeasured_ = false;
    state_.SetColumnCount(n, EditFieldWidth());
}

int CMultiColumnCombo::SetColumnWidths(const std::vector<int>& widths)
{
    ownWidths_ = true;
    return state_.SetColumnWidths(widths);
}

void CMultiColumnCombo::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    if (!ownWidths_ && state_.GetColumnCount() <= 1)
        state_.SetColumnCount(1, EditFieldWidth());
}

int CMultiColumnCombo::SetColors(ColorRef noSelectionColor, ColorRef selectionColor)
{
    state_.SetColors(noSelectionColor, selectionColor);
    Sync();
    return 1;
}

void CMultiColumnCombo::SetSorted(bool sorted)
{
    state_.SetSorted(sorted);
}

void CMultiColumnCombo::ResetContent()
{
    state_.ResetContent();
    listDirty_ = true;
    entriesMeasured_ = false;
    Sync();
}

void CMultiColumnCombo::AddItem(int id, const std::vector<std::string>& texts)
{
    state_.AddItem(id, texts);
    listDirty_ = true;
    entriesMeasured_ = false;
}

int CMultiColumnCombo::AddItem(int id, const std::string& text)
{
    listDirty_ = true;
    entriesMeasured_ = false;
    return state_.AddItem(id, {text});
}

int CMultiColumnCombo::AddItem(int id, const std::string& text, const std::string& secondText)
{
    listDirty_ = true;
    entriesMeasured_ = false;
    return state_.AddItem(id, {text, secondText});
}

int CMultiColumnCombo::GetCount() const
{
    return state_.GetCount();
}

int CMultiColumnCombo::GetCurSel() const
{
    return state_.GetCurSel();
}

int CMultiColumnCombo::GetItemId(int position) const
{
    return state_.GetItemId(position);
}

int CMultiColumnCombo::GetSelectedId() const
{
    return state_.GetSelectedId();
}

int CMultiColumnCombo::SelectById(int id)
{
    const int count = state_.GetCount();
    const int position = state_.SelectById(id);
    listDirty_ = listDirty_ || count != state_.GetCount();
    Sync();
    return position;
}

int CMultiColumnCombo::SetSelectionById(int id)
{
    const int count = state_.GetCount();
    const int position = state_.SetSelectionById(id);
    listDirty_ = listDirty_ || count != state_.GetCount();
    Sync();
    return position;
}

int CMultiColumnCombo::SelectIndex(int position)
{
    const int result = state_.SelectIndex(position);
    Sync();
    return result;
}

bool CMultiColumnCombo::IsFilled() const
{
    return state_.IsFilled();
}

bool CMultiColumnCombo::IsDropped() const
{
    return popup_->isVisible();
}

void CMultiColumnCombo::showPopup()
{
    state_.SetDropped(true);
    Sync();
}

void CMultiColumnCombo::hidePopup()
{
    state_.SetDropped(false);
    Sync();
}

void CMultiColumnCombo::ReloadList()
{
    if (!listDirty_)
        return;
    listDirty_ = false;
    listModel_->Reload();
}

void CMultiColumnCombo::MeasureEntries()
{
    if (entriesMeasured_)
        return;
    entriesMeasured_ = true;
    widestTexts_.assign(state_.GetColumnCount(), 0);
    const QFontMetrics metrics = popup_->fontMetrics();
    for (const ComboEntry& entry : state_.Entries()) {
        const std::size_t n = std::min(entry.texts.size(), widestTexts_.size());
        for (std::size_t c = 0; c < n; ++c)
            widestTexts_[c] = std::max(widestTexts_[c], metrics.horizontalAdvance(QString::fromStdString(entry.texts[c])));
    }
}

void CMultiColumnCombo::Sync()
{
    ReloadList();
    QLineEdit* edit = lineEdit();
    const std::string& text = state_.EditText();
    const QString shown = QString::fromStdString(text);
    {
        const QScopedValueRollback<bool> pushing(pushingEdit_, true);
        if (edit->text() != shown)
            edit->setText(shown);
        const int start = QtPosition(text, state_.EditSelStart());
        const int end = QtPosition(text, state_.EditSelEnd());
        // A selection that is already there is left alone: a Shift+Home selection keeps its
        // caret at the start, where the next Shift+arrow goes on from.
        if (EditSelection(*edit) != std::pair{start, end}) {
            if (start == end)
                edit->setCursorPosition(start);
            else
                edit->setSelection(start, end - start);
        }
    }

    QPalette pal = palette();
    const std::optional<ColorRef> back = state_.EditBackground();
    pal.setColor(QPalette::Base, back ? FromColorRef(*back) : style()->standardPalette().color(QPalette::Base));
    setPalette(pal);
    edit->setPalette(pal);

    const int selected = state_.GetCurSel();
    popup_->setCurrentIndex(selected >= 0 ? listModel_->index(selected, 0) : QModelIndex());
    if (state_.IsDropped() && isVisible()) {
        // The list is as wide as its widest entry needs, the scroll bar included when it scrolls.
        MeasureEntries();
        const bool scrolls = listModel_->rowCount() > ComboPopup::kVisibleRows;
        const int scrollBar =
            scrolls ? popup_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, popup_->verticalScrollBar()) : 0;
        state_.SetContentWidths(widestTexts_, scrollBar);
        delegate_->SetScrollBarWidth(scrollBar);
        popup_->ShowUnder(this, state_.ListWidth(width(), popup_->frameWidth()));
        if (selected >= 0)
            popup_->scrollTo(listModel_->index(selected, 0));
    } else if (popup_->isVisible()) {
        popup_->hide();
    }
}

void CMultiColumnCombo::OnTextEdited(const QString& text)
{
    state_.OnEditChange(text.toStdString());
    listDirty_ = true;
    Sync();
}

void CMultiColumnCombo::OnEditSelectionMoved()
{
    // The caret and the selection that the user made (keys, mouse, the whole text selected on
    // entering) are the state's too, so that a later Sync, which every key release in a dialog
    // causes through the required-field colouring, does not put back an older selection.
    const QLineEdit* edit = lineEdit();
    if (pushingEdit_ || edit == nullptr)
        return;
    const QString text = edit->text();
    if (text.toStdString() != state_.EditText())
        return;  // a typed change: OnTextEdited takes the text and places the caret
    const auto [start, end] = EditSelection(*edit);
    state_.SetEditSelection(Utf8Position(text, start), Utf8Position(text, end));
}

void CMultiColumnCombo::OnPicked(int row)
{
    state_.OnSelChange(row);
    state_.SetDropped(false);
    Sync();
    emit SelEndOk();
}

void CMultiColumnCombo::OnHighlighted(int row)
{
    // Arrowing through the open list shows each entry in the edit, as a choice not yet ended.
    state_.OnSelChange(row);
    Sync();
}

void CMultiColumnCombo::StepSelection(int step)
{
    const int target = state_.GetCurSel() < 0 ? (step > 0 ? 0 : -1) : state_.GetCurSel() + step;
    if (target >= 0 && target < state_.GetCount())
        SelectIndex(target);
}

void CMultiColumnCombo::keyPressEvent(QKeyEvent* event)
{
    const bool arrow = event->key() == Qt::Key_Down || event->key() == Qt::Key_Up;
    // The Alt key pressed on the open list has closed it (so that the letter after it is the
    // window's): Alt+Down and Alt+Up have closed the list, and their arrow must not open it again.
    const bool altClosedList = event->key() != Qt::Key_Alt && std::exchange(altClosedList_, false);
    if (altClosedList && arrow && IsWindowAltKey(*event)) {
        event->accept();
        return;
    }
    if (state_.OnKeyDown(KeyOf(*event))) {
        // Enter chooses and moves on, with the list open or closed; it never reaches the
        // dialog's default button. Leaving the control tells the dialog of the choice.
        state_.SetDropped(false);
        Sync();
        event->accept();
        focusNextChild();
        return;
    }
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (IsDropped() && (arrow || event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp ||
                        event->key() == Qt::Key_Escape)) {
        // The open list's own keys, when they reach the combo rather than the list.
        QApplication::sendEvent(popup_.get(), event);
        event->accept();
        return;
    }
    if (arrow && plain) {
        // A closed list: the arrows step to the next or previous entry.
        StepSelection(event->key() == Qt::Key_Down ? 1 : -1);
        event->accept();
        return;
    }
    if (!arrow && IsWindowAltKey(*event)) {
        // A key with Alt never types into the edit: it is the window's.
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void CMultiColumnCombo::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Alt)
        altClosedList_ = false;
    QComboBox::keyReleaseEvent(event);
}

void CMultiColumnCombo::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    // Entered from the keyboard, the whole text is selected so that typing replaces it; the
    // edit would otherwise keep the completed part of an earlier choice selected and the typed
    // text would land after the part typed then.
    const Qt::FocusReason reason = event->reason();
    if (lineEdit() != nullptr
        && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || reason == Qt::ShortcutFocusReason))
        lineEdit()->selectAll();
}

void CMultiColumnCombo::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    altClosedList_ = false;
    // Opening the drop-down list takes the focus for a moment; that is no leaving.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    const bool notify = state_.OnKillFocus();
    Sync();
    if (notify)
        emit SelEndOk();
}
