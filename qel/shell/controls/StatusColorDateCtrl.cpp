#include "qel/shell/controls/StatusColorDateCtrl.h"

#include "common/base/DateTime.h"
#include "qel/shell/controls/DatePickerState.h"
#include "qel/shell/controls/QtColor.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>

#include <algorithm>

namespace {

QDate ToQDate(const DateTime& value)
{
    return QDate(value.year(), value.month(), value.day());
}

} // namespace

CStatusColorDateCtrl::CStatusColorDateCtrl(QWidget* parent) : QDateEdit(parent), state_(std::make_unique<DatePickerState>()), noneBox_(new QCheckBox(this))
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
    if (syncing_ || !date.isValid())
        return;
    // Picking a date is what checks the box of a picker that shows one.
    state_->SetTime(DateTime(date.year(), date.month(), date.day()));
    SyncWidgets();
}

void CStatusColorDateCtrl::OnDateEntered()
{
    // Typing or picking the date already shown changes no value, so no dateChanged comes;
    // it is still the user's choice of that date.
    if (state_->IsChecked())
        return;
    const QDate shown = date();
    state_->SetTime(DateTime(shown.year(), shown.month(), shown.day()));
    SyncWidgets();
}

void CStatusColorDateCtrl::stepBy(int steps)
{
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
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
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
    const QString typed = event->text();
    if (!typed.isEmpty() && typed.front().isDigit())
        OnDateEntered();
}

void CStatusColorDateCtrl::mousePressEvent(QMouseEvent* event)
{
    // The calendar is made when it is first needed; a click on the date it already shows
    // chooses that date too.
    if (!calendarWatched_ && calendarPopup()) {
        calendarWatched_ = true;
        if (QCalendarWidget* calendar = calendarWidget())
            connect(calendar, &QCalendarWidget::clicked, this, [this] { OnDateEntered(); });
    }
    QDateEdit::mousePressEvent(event);
}

bool CStatusColorDateCtrl::focusNextPrevChild(bool next)
{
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
