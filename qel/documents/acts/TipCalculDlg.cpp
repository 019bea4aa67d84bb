/*
 * Builds the modal dialog that asks for the calculation mode. The two radio buttons sit in one
 * QButtonGroup with ids 0 and 1. "Confirma" copies the checked id into m_selected and then
 * accepts. "Anuleaza" rejects and leaves m_selected at its initial 0. Callers read GetSelected
 * after the dialog closes.
 */
#include "qel/documents/acts/TipCalculDlg.h"

#include "qel/documents/DocumentControls.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/Gradient.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CTipCalculDlg::CTipCalculDlg(QWidget* parent)
    : CDialogEx(187, parent)
    , m_group(new QButtonGroup(this))
{
    setWindowTitle(QStringLiteral("Selectie tip calcul"));
    SetBackground({}, {}, 0, BackgroundGradient, kGradientColor1, kGradientColor2);
    auto* body = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Selectati tipul de calcul"), this);
    auto* groupLayout = new QVBoxLayout(group);
    auto* automat = SetCtrlId(new QRadioButton(QStringLiteral("Automat"), group), 1012);
    auto* manual = SetCtrlId(new QRadioButton(QStringLiteral("Manual"), group), 1013);
    m_group->addButton(automat, 0);
    m_group->addButton(manual, 1);
    // Automat is checked from the start, so confirming without touching the buttons yields mode 0.
    automat->setChecked(true);
    groupLayout->addWidget(automat);
    groupLayout->addWidget(manual);
    auto* text = SetCtrlId(
        new QLabel(QStringLiteral(" - Modul automat implica introducerea  datelor primare iar "
                                  "aplicatia va face calculul  automat; \n - Modul  manual implica "
                                  "introducerea datelor deja calculate;"),
                   group),
        -1);
    text->setWordWrap(true);
    groupLayout->addWidget(text);
    body->addWidget(group);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* confirma = documents::MakeButton(1, "Confirma", this);
    QPushButton* anuleaza = documents::MakeButton(2, "Anuleaza", this);
    confirma->setDefault(true);
    buttons->addWidget(confirma);
    buttons->addWidget(anuleaza);
    body->addLayout(buttons);
    connect(confirma, &QPushButton::clicked, this, [this] { OnConfirma(); });
    connect(anuleaza, &QPushButton::clicked, this, [this] { reject(); });
}

void CTipCalculDlg::OnConfirma()
{
    // checkedId is -1 when no button is checked, and that case falls back to 0 (Automat), so the
    // stored result is only ever 0 or 1.
    m_selected = m_group->checkedId() < 0 ? 0 : m_group->checkedId();
    accept();
}
