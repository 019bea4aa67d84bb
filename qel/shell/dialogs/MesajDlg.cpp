#include "qel/shell/dialogs/MesajDlg.h"

#include "qel/shell/dialogs/BitmapWnd.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/Gradient.h"
#include "qel/shell/dialogs/ProgramBitmaps.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

CMesajDlg::CMesajDlg(QWidget* parent)
    : CDialogEx(TemplateIdValue, parent)
{
    setWindowTitle(QStringLiteral("Mesaj"));

    auto* frame = SetCtrlId(new QGroupBox(this), -1);
    m_edit = SetCtrlId(new QPlainTextEdit(frame), IdText);
    m_picture = SetCtrlId(new CBitmapWnd(frame), IdPicture);
    m_iesire = SetCtrlId(new QPushButton(QStringLiteral("&Iesire"), this), IdIesire);
    m_confirma = SetCtrlId(new QPushButton(QStringLiteral("&Confirma"), this), IdConfirma);
    m_renunta = SetCtrlId(new QPushButton(QStringLiteral("&Renunta"), this), IdRenunta);

    m_edit->setReadOnly(true);
    m_edit->setFrameShape(QFrame::NoFrame);
    m_edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Reachable with the mouse to select and copy, but Tab and the first focus go to the buttons.
    m_edit->setFocusPolicy(Qt::ClickFocus);

    auto* inner = new QHBoxLayout(frame);
    inner->addWidget(m_picture, 0, Qt::AlignTop);
    inner->addWidget(m_edit, 1);

    const int buttonWidth = DialogUnitsToPixels(50, 14).width();
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_confirma, m_iesire, m_renunta})
        b->setMinimumWidth(buttonWidth);
    buttons->addWidget(m_confirma);
    buttons->addStretch(1);
    buttons->addWidget(m_iesire);
    buttons->addStretch(1);
    buttons->addWidget(m_renunta);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);

    setTabOrder(m_iesire, m_confirma);
    setTabOrder(m_confirma, m_renunta);

    connect(m_iesire, &QPushButton::clicked, this, &CMesajDlg::OnIesire);
    connect(m_confirma, &QPushButton::clicked, this, [this] { done(IdConfirma); });
    connect(m_renunta, &QPushButton::clicked, this, [this] { done(IdRenunta); });

    SetBackground({}, {}, 0, BackgroundGradient, kGradientColor1, kGradientColor2);
    m_picture->SetBitmap(kMessageBitmapId);
    SetQuestion(0);
    ResizeToDialogUnits(205, 76);
}

void CMesajDlg::SetText(const std::string& text)
{
    m_text = text;
    // Texts from the database and the logs may carry Windows line ends.
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The program writes a blank before a closing "?" or "!"; a line break there would leave
    // the mark alone on the next line, so the blank is shown as one that does not break.
    static const QRegularExpression blankBeforeMark(QStringLiteral(" (?= *[?!])"));
    shown.replace(blankBeforeMark, QStringLiteral("\u00A0"));
    m_edit->setPlainText(shown);
}

void CMesajDlg::SetQuestion(int question)
{
    m_question = question;
    const bool ask = question != 0;
    m_confirma->setVisible(ask);
    m_renunta->setVisible(ask);
    m_iesire->setVisible(!ask);
    // Enter answers the default button: "&Renunta" in a question, so that a stray Enter says no.
    m_renunta->setDefault(ask);
    m_iesire->setDefault(!ask);
    m_confirma->setAutoDefault(false);
}

void CMesajDlg::OnIesire()
{
    done(0);
}

void CMesajDlg::showEvent(QShowEvent* event)
{
    CDialogEx::showEvent(event);
    (m_question ? m_renunta : m_iesire)->setFocus(Qt::OtherFocusReason);
}
