#include "qel/shell/dialogs/DialogEx.h"

#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/QtColor.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"
#include "qel/shell/controls/WindowAltKey.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/FirstField.h"
#include "qel/shell/dialogs/Gradient.h"
#include "qel/shell/dialogs/ListComboField.h"
#include "qel/shell/dialogs/MultiLineField.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTextEdit>

#include <algorithm>

namespace {

// Marks a widget whose palette the dialog changed, so that it is only ever reset by the dialog.
constexpr char kColouredProperty[] = "dlgColoured";

// An edit control of the dialog itself: the edit fields inside combos and spin boxes are theirs.
bool IsEdit(const QWidget* w)
{
    return w->property(kCtrlIdProperty).isValid() &&
           (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w));
}

// A key with Alt that a text field would type as a character.
bool IsAltLetter(const QKeyEvent& event)
{
    const QString text = event.text();
    return IsWindowAltKey(event) && !text.isEmpty() && text.front().isPrint();
}

bool IsEnterKey(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// Types a line break into a multi-line edit as Enter would, replacing the selection: a new
// paragraph (Shift+Enter would have put in U+2028), which the save writes in the line-break
// form of the stored text (TextToSave).
void InsertLineBreak(QWidget* w)
{
    const QString lineBreak = QStringLiteral("\n");
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        p->insertPlainText(lineBreak);
        p->ensureCursorVisible();
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
        t->insertPlainText(lineBreak);
        t->ensureCursorVisible();
    }
}

bool IsReadOnlyEdit(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->isReadOnly();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return p->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return t->isReadOnly();
    return false;
}

void SetFieldColor(QWidget* w, const QColor& color)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::Base, color);
    // A combo without an edit field draws its face with the button colour.
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->isEditable())
        palette.setColor(QPalette::Button, color);
    w->setPalette(palette);
    w->setProperty(kColouredProperty, true);
}

void ResetFieldColor(QWidget* w)
{
    if (!w->property(kColouredProperty).toBool())
        return;
    w->setPalette(QPalette());
    w->setProperty(kColouredProperty, false);
}

}  // namespace

CDialogEx::CDialogEx(int templateId, QWidget* parent)
    : CResizeDialogEx(templateId, parent)
{
}

CDialogEx::CDialogEx(int originX, int originY, int templateId, QWidget* parent)
    : CResizeDialogEx(originX, originY, templateId, parent)
{
}

void CDialogEx::SetBackground(const QString& pictureName, const QString& /*pictureType*/,
                              int drawMode, int kind, ColorRef color1, ColorRef color2)
{
    m_backgroundKind = std::max(kind, 0);
    m_pictureMode = drawMode;
    m_color1 = color1;
    m_color2 = color2;
    m_picture = QImage();
    if (m_backgroundKind != BackgroundNone && m_backgroundKind != BackgroundGradient)
        m_picture.load(pictureName);
    RebuildBackground();
    ColorAllControls();
    update();
}

void CDialogEx::RebuildBackground()
{
    const int width = this->width();
    const int height = this->height();
    if (m_backgroundKind == BackgroundNone || width <= 0 || height <= 0) {
        m_background = QImage();
        return;
    }
    m_background = QImage(width, height, QImage::Format_RGB32);
    if (m_backgroundKind == BackgroundGradient) {
        std::vector<QRgb> colors;
        for (const Rgb& c : GradientLineColors(m_color1, m_color2, width, height))
            colors.push_back(qRgb(c.red, c.green, c.blue));
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(m_background.scanLine(y));
            for (int x = 0; x < width; ++x)
                line[x] = colors[static_cast<std::size_t>(GradientLineOfPixel(x, y))];
        }
        return;
    }
    m_background.fill(palette().color(QPalette::Window));
    if (m_picture.isNull())
        return;
    QPainter painter(&m_background);
    switch (m_pictureMode) {
    case PictureTile:
        painter.drawTiledPixmap(m_background.rect(), QPixmap::fromImage(m_picture));
        break;
    case PictureCentre:
        painter.drawImage((width - m_picture.width()) / 2, (height - m_picture.height()) / 2,
                          m_picture);
        break;
    default:
        painter.drawImage(m_background.rect(), m_picture);
        break;
    }
}

void CDialogEx::AddRequired(int id)
{
    if (std::ranges::find(m_required, static_cast<unsigned>(id)) == m_required.end())
        m_required.push_back(static_cast<unsigned>(id));
    if (QWidget* control = GetDlgItem(id)) {
        WatchControl(control);
        ColorControl(control);
    }
}

void CDialogEx::RemoveRequired(int id)
{
    std::erase(m_required, static_cast<unsigned>(id));
    if (QWidget* control = GetDlgItem(id))
        ColorControl(control);
}

void CDialogEx::SetRequiredLook(int id, bool on)
{
    const auto value = static_cast<unsigned>(id);
    const bool was = std::ranges::find(m_requiredLook, value) != m_requiredLook.end();
    if (on && !was)
        m_requiredLook.push_back(value);
    else if (!on)
        std::erase(m_requiredLook, value);
    QWidget* control = GetDlgItem(id);
    if (control == nullptr)
        return;
    // The picker and the combo keep the colours they were given: they are given plain ones.
    if (was && !on) {
        if (auto* date = qobject_cast<CStatusColorDateCtrl*>(control))
            date->SetColors(kWhiteColor, kWhiteColor);
        else if (auto* combo = qobject_cast<CMultiColumnCombo*>(control))
            (void)combo->SetColors(kWhiteColor, kWhiteColor);
    }
    WatchControl(control);
    ColorControl(control);
}

int CDialogEx::IsRequiredControl(const QWidget* control, bool& filled) const
{
    filled = false;
    if (!control || !control->property(kCtrlIdProperty).isValid())
        return 0;
    const auto id = static_cast<unsigned>(CtrlId(control));
    if (std::ranges::find(m_required, id) == m_required.end())
        return 0;
    filled = IsControlFilled(control);
    return 1;
}

int CDialogEx::ValidateRequired()
{
    // The tab order of the window stands for the order in which the controls were laid out;
    // the walk stops when it comes round or after every widget was seen once.
    QWidget* top = window();
    const int limit = static_cast<int>(top->findChildren<QWidget*>().size()) + 1;
    QWidget* w = top->nextInFocusChain();
    for (int seen = 0; w && w != top && seen < limit; ++seen, w = w->nextInFocusChain()) {
        if (!isAncestorOf(w))
            continue;
        bool filled = false;
        if (!IsRequiredControl(w, filled) || filled)
            continue;
        const QPoint centre = ControlScreenCentre(w);
        ShowValidationMessage(centre.x(), centre.y(), kRequiredMessage);
        w->setFocus(Qt::OtherFocusReason);
        return 0;
    }
    return 1;
}

void CDialogEx::ShowValidationMessage(int /*x*/, int /*y*/, const std::string& /*text*/) {}

void CDialogEx::UpdateRequiredColors()
{
    for (unsigned id : m_required)
        if (QWidget* control = GetDlgItem(static_cast<int>(id)))
            ColorControl(control);
}

void CDialogEx::ColorControl(QWidget* control)
{
    bool filled = false;
    bool required = IsRequiredControl(control, filled) != 0;
    if (!required && std::ranges::find(m_requiredLook, static_cast<unsigned>(CtrlId(control))) != m_requiredLook.end()) {
        required = true;
        filled = IsControlFilled(control);
    }
    // The date picker and the multi-column combo paint their own background from the two
    // colours they are given, following their value.
    if (auto* date = qobject_cast<CStatusColorDateCtrl*>(control)) {
        if (required)
            date->SetColors(m_emptyColor, m_filledColor);
        return;
    }
    if (auto* combo = qobject_cast<CMultiColumnCombo*>(control)) {
        if (required)
            (void)combo->SetColors(m_emptyColor, m_filledColor);
        return;
    }
    if (required) {
        SetFieldColor(control, FromColorRef(filled ? m_filledColor : m_emptyColor));
        return;
    }
    // Read-only and disabled edits read as labels: the background shows through them.
    if (m_backgroundKind != BackgroundNone && IsEdit(control) &&
        (IsReadOnlyEdit(control) || !control->isEnabled())) {
        SetFieldColor(control, Qt::transparent);
        return;
    }
    ResetFieldColor(control);
}

void CDialogEx::WatchControl(QWidget* control)
{
    std::erase_if(m_watched, [](const QPointer<QWidget>& w) { return w.isNull(); });
    if (std::ranges::any_of(m_watched, [control](const QPointer<QWidget>& w) { return w == control; }))
        return;
    m_watched.emplace_back(control);
    control->installEventFilter(this);
    const auto recolor = [this, control] { ColorControl(control); };
    if (auto* e = qobject_cast<QLineEdit*>(control))
        connect(e, &QLineEdit::textChanged, this, recolor);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(control))
        connect(p, &QPlainTextEdit::textChanged, this, recolor);
    else if (auto* t = qobject_cast<QTextEdit*>(control))
        connect(t, &QTextEdit::textChanged, this, recolor);
    else if (auto* c = qobject_cast<QComboBox*>(control)) {
        connect(c, &QComboBox::currentIndexChanged, this, recolor);
        connect(c, &QComboBox::editTextChanged, this, recolor);
    } else if (auto* s = qobject_cast<QAbstractSpinBox*>(control))
        connect(s, &QAbstractSpinBox::editingFinished, this, recolor);
}

void CDialogEx::ColorAllControls()
{
    for (QWidget* w : findChildren<QWidget*>()) {
        bool filled = false;
        if (IsRequiredControl(w, filled) || IsEdit(w)) {
            WatchControl(w);
            ColorControl(w);
        }
    }
}

bool CDialogEx::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Paint:
        // A coloured drop-down list (the CUI attribute) shows its colour in its text field.
        if (auto* combo = qobject_cast<QComboBox*>(watched);
            combo && !combo->isEditable() && combo->property(kColouredProperty).toBool()) {
            PaintListComboField(*combo, combo->palette().color(QPalette::Base));
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (auto* w = qobject_cast<QWidget*>(watched); w && IsEdit(w)) {
            const auto& key = *static_cast<QKeyEvent*>(event);
            // A letter with Alt is the window's (a button's or a label's, taken before the key
            // reaches the field); one that names no control types nothing either.
            if (IsAltLetter(key))
                return true;
            if (m_enterMovesFocus && IsEnterKey(key) && OnEnterInMultiLineEdit(w, key))
                return true;
        }
        break;
    case QEvent::EnabledChange:
    case QEvent::ReadOnlyChange:
    case QEvent::KeyRelease:
        if (auto* w = qobject_cast<QWidget*>(watched))
            ColorControl(w);
        break;
    default:
        break;
    }
    return CResizeDialogEx::eventFilter(watched, event);
}

bool CDialogEx::OnEnterInMultiLineEdit(QWidget* edit, const QKeyEvent& key)
{
    if (!IsMultiLineEdit(edit))
        return false;
    const auto modifiers = key.modifiers() & ~Qt::KeypadModifier;
    // Enter alone moves on, as from any other field, instead of typing a line break.
    if (modifiers == Qt::NoModifier) {
        focusNextChild();
        return true;
    }
    // Control+Enter and Shift+Enter type the line break that Enter no longer types. Alt and
    // Meta are left to the window.
    if ((modifiers & ~(Qt::ControlModifier | Qt::ShiftModifier)) != Qt::NoModifier || IsReadOnlyEdit(edit))
        return false;
    InsertLineBreak(edit);
    return true;
}

void CDialogEx::paintEvent(QPaintEvent* event)
{
    if (m_background.isNull()) {
        CResizeDialogEx::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, m_background);
}

void CDialogEx::resizeEvent(QResizeEvent* event)
{
    CResizeDialogEx::resizeEvent(event);
    RebuildBackground();
}

void CDialogEx::showEvent(QShowEvent* event)
{
    ColorAllControls();
    CResizeDialogEx::showEvent(event);
    // A dialog that did not choose where to start opens on its first field, so that typing goes
    // somewhere visible at once: Qt would start on the first tab stop, which may be a radio
    // button or a push button made before the fields.
    if (isWindow() && !event->spontaneous() && focusWidget() == nullptr)
        if (QWidget* field = FirstFieldInTabOrder(this))
            field->setFocus(Qt::TabFocusReason);
}

void CDialogEx::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (m_enterMovesFocus && enter && modifiers == Qt::NoModifier) {
        // Enter on a push button presses it; in a field it moves to the next control.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->isEnabled()) {
            button->click();
            event->accept();
            return;
        }
        focusNextChild();
        event->accept();
        return;
    }
    CResizeDialogEx::keyPressEvent(event);
}

QWidget* CDialogEx::GetDlgItem(int id) const
{
    return FindDlgItem(this, id);
}

std::string CDialogEx::GetDlgItemText(int id) const
{
    return ControlText(GetDlgItem(id));
}

void CDialogEx::SetDlgItemText(int id, const std::string& text)
{
    SetControlText(GetDlgItem(id), text);
}
