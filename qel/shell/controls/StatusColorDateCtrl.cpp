#include "qel/shell/controls/StatusColorDateCtrl.h"

#include "common/base/DateTime.h"
#include "qel/shell/controls/DatePickerState.h"
#include "qel/shell/controls/QtColor.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QStyle>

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
    // The box takes the focus in the tab order so that Space can switch the date off and on.
    noneBox_->setFocusPolicy(Qt::StrongFocus);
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

void CStatusColorDateCtrl::showEvent(QShowEvent* event)
{
    QDateEdit::showEvent(event);
    // Moving the picker into its dialog can leave the box elsewhere in the dialog's tab order;
    // it belongs right after the date.
    if (!isWindow() && ShowsNone())
        setTabOrder(this, noneBox_);
}
