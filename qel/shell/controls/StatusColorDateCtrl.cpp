#include "qel/shell/controls/StatusColorDateCtrl.h"

#include "common/base/DateTime.h"
#include "qel/shell/controls/DatePickerCalendar.h"
#include "qel/shell/controls/DatePickerState.h"
#include "qel/shell/controls/QtColor.h"
#include "qel/shell/controls/TypedDateEntry.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>
#include <optional>

namespace {

QDate ToQDate(const DateTime& value)
{
    return QDate(value.year(), value.month(), value.day());
}

DateTime FromQDate(QDate date)
{
    return DateTime(date.year(), date.month(), date.day());
}

// The digit or separator a key types into the date, or 0 for any other key.
char TypedDateKey(const QKeyEvent& event)
{
    const auto modifiers = event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const QString text = event.text();
    if (modifiers != Qt::NoModifier || text.size() != 1 || text.front().unicode() > 0x7f)
        return 0;
    const char key = static_cast<char>(text.front().unicode());
    return TypedDateEntry::IsDigit(key) || TypedDateEntry::IsSeparator(key) ? key : 0;
}

DatePart PartOf(QDateTimeEdit::Section section)
{
    switch (section) {
    case QDateTimeEdit::MonthSection:
        return DatePart::Month;
    case QDateTimeEdit::YearSection:
        return DatePart::Year;
    default:
        return DatePart::Day;
    }
}

bool OpensCalendar(const QKeyEvent& event)
{
    const auto modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return (event.key() == Qt::Key_Down && modifiers == Qt::AltModifier) ||
           (event.key() == Qt::Key_F4 && modifiers == Qt::NoModifier);
}

} // namespace

CStatusColorDateCtrl::CStatusColorDateCtrl(QWidget* parent)
    : QDateEdit(parent), state_(std::make_unique<DatePickerState>()), entry_(std::make_unique<TypedDateEntry>()),
      calendar_(std::make_unique<DatePickerCalendar>(*this)), noneBox_(new QCheckBox(this))
{
    setDisplayFormat("dd.MM.yyyy");
    setCalendarPopup(true);
    noneBox_->hide();
    // The box is part of the picker, not a stop of its own: Tab leaves the picker in one press
    // and Space in the date switches it off and on.
    noneBox_->setFocusPolicy(Qt::NoFocus);
    connect(noneBox_, &QCheckBox::toggled, this, [this](bool checked) {
        if (!syncing_)
            SetChecked(checked);
    });
    connect(this, &QDateEdit::dateChanged, this, &CStatusColorDateCtrl::OnDateChanged);
    connect(calendar_.get(), &DatePickerCalendar::Picked, this, &CStatusColorDateCtrl::OnDatePicked);
    // Closed without a pick (Escape, a click elsewhere): the day browsed to goes back to the
    // date the picker holds.
    connect(calendar_.get(), &DatePickerCalendar::Closed, this, &CStatusColorDateCtrl::SyncWidgets);
    SyncWidgets();
}

CStatusColorDateCtrl::~CStatusColorDateCtrl() = default;

bool CStatusColorDateCtrl::ShowsNone() const
{
    return state_->ShowsNone();
}

bool CStatusColorDateCtrl::IsFilled() const
{
    return state_->GetTime().IsValid();
}

void CStatusColorDateCtrl::SetColors(ColorRef noDateColor, ColorRef dateColor)
{
    state_->SetColors(noDateColor, dateColor);
    SyncWidgets();
}

void CStatusColorDateCtrl::SetShowNone(bool showNone)
{
    state_->SetShowNone(showNone);
    noneBox_->setVisible(showNone);
    lineEdit()->setTextMargins(NoneBoxRoom(), 0, 0, 0);
    updateGeometry();
    SyncWidgets();
}

int CStatusColorDateCtrl::NoneBoxRoom() const
{
    return state_->ShowsNone() ? noneBox_->sizeHint().width() + 2 : 0;
}

QSize CStatusColorDateCtrl::sizeHint() const
{
    return QDateEdit::sizeHint() + QSize(NoneBoxRoom(), 0);
}

QSize CStatusColorDateCtrl::minimumSizeHint() const
{
    return QDateEdit::minimumSizeHint() + QSize(NoneBoxRoom(), 0);
}

bool CStatusColorDateCtrl::SetTime(const DateTime& value)
{
    if (!state_->SetTime(value))
        return false;
    DropEntry();
    SyncWidgets();
    return true;
}

DateTime CStatusColorDateCtrl::GetTime() const
{
    return state_->GetTime();
}

void CStatusColorDateCtrl::SetChecked(bool checked)
{
    state_->SetChecked(checked);
    SyncWidgets();
}

void CStatusColorDateCtrl::OnDateChanged(QDate date)
{
    // While the calendar is open the date editor shows the days browsed: only a pick counts.
    if (syncing_ || calendar_->IsOpen() || !date.isValid())
        return;
    // The date editor also reports the date it already holds (it re-reads its text on Enter):
    // that changes neither the date, its time of day, nor whether an optional date is set.
    if (date == ToQDate(state_->ShownDate()))
        return;
    // Picking a date is what checks the box of a picker that shows one.
    state_->SetDay(FromQDate(date));
    SyncWidgets();
}

void CStatusColorDateCtrl::OnDatePicked(QDate date)
{
    if (!date.isValid())
        return;
    state_->SetDay(FromQDate(date));
    SyncWidgets();
}

void CStatusColorDateCtrl::OnDateEntered()
{
    // Typing or picking the date already shown changes no value, so no dateChanged comes;
    // it is still the user's choice of that date.
    if (state_->IsChecked())
        return;
    state_->SetDay(FromQDate(date()));
    SyncWidgets();
}

void CStatusColorDateCtrl::stepBy(int steps)
{
    // The wheel steps too, in the middle of typing.
    FinishEntry();
    QDateEdit::stepBy(steps);
    OnDateEntered();
}

void CStatusColorDateCtrl::MoveSection(int step)
{
    const int index = std::clamp(currentSectionIndex() + step, 0, std::max(sectionCount() - 1, 0));
    setCurrentSectionIndex(index);
    setSelectedSection(currentSection());
}

void CStatusColorDateCtrl::keyPressEvent(QKeyEvent* event)
{
    if (OpensCalendar(*event)) {
        calendar_->Open();
        event->accept();
        return;
    }
    if (const char key = TypedDateKey(*event); key != 0) {
        TypeKey(key);
        event->accept();
        return;
    }
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter ends what was typed and goes on to the window (next control, or its default
        // action); the date shown is not read again, so a date left alone stays as it was.
        FinishEntry();
        event->ignore();
        emit editingFinished();
        return;
    }
    if (plain && event->key() == Qt::Key_Backspace && entry_->Erase()) {
        ShowEntry();
        event->accept();
        return;
    }
    FinishEntry();
    if (plain && event->key() == Qt::Key_Space && ShowsNone()) {
        SetChecked(!state_->IsChecked());
        event->accept();
        return;
    }
    if (plain && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        MoveSection(event->key() == Qt::Key_Right ? 1 : -1);
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

void CStatusColorDateCtrl::TypeKey(char key)
{
    if (!entry_->IsActive())
        entry_->Begin(PartOf(currentSection()), FromQDate(date()));
    if (!entry_->Type(key))
        return;
    ShowEntry();
    if (TypedDateEntry::IsDigit(key))
        OnDateEntered();
}

void CStatusColorDateCtrl::ShowEntry()
{
    if (const std::optional<DateTime> typed = entry_->CompleteDate())
        setDate(ToQDate(*typed));
    ShowText(QString::fromStdString(entry_->Text()));
    QLineEdit* edit = lineEdit();
    const QSignalBlocker blocker(edit);
    const TypedDateEntry::Caret caret = entry_->CaretAt();
    if (caret.length > 0)
        edit->setSelection(caret.start, caret.length);
    else
        edit->setCursorPosition(caret.start);
}

void CStatusColorDateCtrl::FinishEntry()
{
    if (!entry_->IsActive())
        return;
    const DateTime typed = entry_->FinalDate();
    const DatePart part = entry_->Part();
    entry_->End();
    setDate(ToQDate(typed));
    // The typed text goes also when the date stays the same ("1" typed on the 1st).
    ShowText(textFromDateTime(dateTime()));
    setCurrentSectionIndex(static_cast<int>(part));
    setSelectedSection(currentSection());
}

void CStatusColorDateCtrl::DropEntry()
{
    if (!entry_->IsActive())
        return;
    entry_->End();
    ShowText(textFromDateTime(dateTime()));
}

void CStatusColorDateCtrl::ShowText(const QString& text)
{
    // The date editor would read a half-typed text against the month it shows and mend it
    // ("30" is no day of February, "3" becomes "03"): the text is shown without its knowing.
    QLineEdit* edit = lineEdit();
    const QSignalBlocker blocker(edit);
    const QPointer<const QValidator> validator = edit->validator();
    edit->setValidator(nullptr);
    edit->setText(text);
    edit->setValidator(validator);
}

void CStatusColorDateCtrl::mousePressEvent(QMouseEvent* event)
{
    FinishEntry();
    calendar_->Watch();
    QDateEdit::mousePressEvent(event);
}

void CStatusColorDateCtrl::focusInEvent(QFocusEvent* event)
{
    entry_->End();
    QDateEdit::focusInEvent(event);
}

void CStatusColorDateCtrl::focusOutEvent(QFocusEvent* event)
{
    FinishEntry();
    QDateEdit::focusOutEvent(event);
}

bool CStatusColorDateCtrl::focusNextPrevChild(bool next)
{
    FinishEntry();
    // Tab goes to the next control, not to the next part of the date.
    return QWidget::focusNextPrevChild(next);
}

void CStatusColorDateCtrl::SyncWidgets()
{
    syncing_ = true;
    const QDate shown = ToQDate(state_->ShownDate());
    if (shown.isValid() && shown != date())
        setDate(shown);
    noneBox_->setChecked(state_->IsChecked());
    // An unchecked picker shows its date greyed, as a value that does not count.
    QPalette pal = palette();
    const QPalette defaults = style()->standardPalette();
    pal.setColor(QPalette::Text, state_->IsChecked() ? defaults.color(QPalette::Text)
                                                    : defaults.color(QPalette::Disabled, QPalette::Text));
    const std::optional<ColorRef> back = state_->BackgroundColor();
    pal.setColor(QPalette::Base, back ? FromColorRef(*back) : defaults.color(QPalette::Base));
    setPalette(pal);
    syncing_ = false;
}

void CStatusColorDateCtrl::resizeEvent(QResizeEvent* event)
{
    QDateEdit::resizeEvent(event);
    const QSize box = noneBox_->sizeHint();
    noneBox_->move(3, (height() - box.height()) / 2);
    noneBox_->resize(box);
}
