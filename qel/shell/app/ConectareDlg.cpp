/*
 * Builds and runs the login dialog. The constructor lays out the user and password fields and the
 * two buttons, then OnInitDialog fills in the defaults. Confirma runs OnOK, which validates,
 * stores the credentials in theSettings, connects theDb, checks the agent id and registers the
 * agent, and only then accepts. Every failure after connecting disconnects theDb again, so the
 * frame, which reads theDb.IsConnected() once the dialog closes, sees no half-finished login.
 */
#include "qel/shell/app/ConectareDlg.h"

#include "common/records/AppSettings.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/data/ShowMessage.h"
#include "qel/shell/app/QelApp.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/Gradient.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Shows the wait cursor while the login runs.
class WaitCursor {
public:
    // The override cursor is restored on every return path of OnOK; copying is deleted so that one
    // restore matches one set.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

CConectareDlg::CConectareDlg(QWidget* parent) : CDialogEx(TemplateIdValue, parent)
{
    setWindowTitle(QStringLiteral("Conectare"));

    // The frame gets -1, no control id of its own; the fields carry the ids that GetDlgItemText
    // and AddRequired look up.
    auto* frame = SetCtrlId(new QGroupBox(this), -1);
    auto* icon = new QLabel(frame);
    icon->setPixmap(QPixmap(QStringLiteral(":/qel/res/login.png")));
    icon->setAlignment(Qt::AlignCenter);
    auto* userLabel = SetCtrlId(new QLabel(QStringLiteral("Utilizator"), frame), IdUserLabel);
    m_user = SetCtrlId(new QLineEdit(frame), IdUser);
    auto* passwordLabel = SetCtrlId(new QLabel(QStringLiteral("Parola"), frame), IdPasswordLabel);
    m_password = SetCtrlId(new QLineEdit(frame), IdPassword);
    userLabel->setBuddy(m_user);
    passwordLabel->setBuddy(m_password);
    auto* confirma = SetCtrlId(new QPushButton(QStringLiteral("&Confirma"), this), IdConfirma);
    auto* renunta = SetCtrlId(new QPushButton(QStringLiteral("&Renunta"), this), IdRenunta);
    confirma->setDefault(true);
    confirma->setAutoDefault(true);

    auto* fields = new QGridLayout;
    fields->addWidget(userLabel, 0, 0);
    fields->addWidget(m_user, 0, 1);
    fields->addWidget(passwordLabel, 1, 0);
    fields->addWidget(m_password, 1, 1);
    fields->setColumnStretch(1, 1);
    auto* inner = new QHBoxLayout(frame);
    inner->addWidget(icon, 0, Qt::AlignVCenter);
    inner->addSpacing(6);
    inner->addLayout(fields, 1);

    // Both buttons get the width of 50 dialog units, so they line up whatever their text.
    const int buttonWidth = DialogUnitsToPixels(50, 14).width();
    confirma->setMinimumWidth(buttonWidth);
    renunta->setMinimumWidth(buttonWidth);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(confirma);
    buttons->addWidget(renunta);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);

    setTabOrder(m_user, m_password);
    setTabOrder(m_password, confirma);
    setTabOrder(confirma, renunta);

    // Confirma goes to OnOK instead of accept, so the dialog closes only when the whole login
    // succeeds.
    connect(confirma, &QPushButton::clicked, this, &CConectareDlg::OnOK);
    connect(renunta, &QPushButton::clicked, this, &CConectareDlg::reject);

    // Runs last because it uses m_user and m_password, which exist only from here on.
    OnInitDialog();
    ResizeToDialogUnits(185, 58);
}

void CConectareDlg::OnInitDialog()
{
    // Marks the user field for ValidateRequired, which OnOK runs first.
    AddRequired(IdUser);
    SetBackground({}, {}, 0, BackgroundGradient, kGradientColor1, kGradientColor2);
    m_password->setEchoMode(QLineEdit::Password);
    m_user->setText(QStringLiteral("sa"));
    m_password->clear();
    m_user->setFocus();
}

void CConectareDlg::ShowValidationMessage(int x, int y, const std::string& text)
{
    ShowMessageAt(x, y, text, 0);
}

void CConectareDlg::OnOK()
{
    if (!ValidateRequired())
        return;
    const std::string user = GetDlgItemText(IdUser);
    const std::string password = GetDlgItemText(IdPassword);
    WaitCursor wait;

    if (user.empty()) {
        ShowMessage("Introduceti utilizatorul !");
        return;
    }
    // Stored before connecting, so a failed attempt still leaves the typed user and password in
    // theSettings.
    theSettings.user = user;
    theSettings.password = password;

    if (!theDb.Connect(theSettings.server, theSettings.database, theSettings.user,
                       theSettings.password)) {
        ShowMessage("Conectare la baza de date esuata !");
        return;
    }
    // The agent's id is checked before anything is registered under it.
    if (theSettings.agentPersonId <= 0) {
        ShowMessage("Firma pentru care s-a personalizat aplicatia este invalida !");
        // Undoes the connection made above; without it the frame, which reads theDb.IsConnected(),
        // would show a connected state for a rejected login.
        theDb.Disconnect();
        return;
    }
    if (!theApp.RegisterAgent()) {
        ShowMessage("Nu s-a putut initializa aplicatia agent !");
        theDb.Disconnect();
        return;
    }
    // A missing server address only warns; the login still completes.
    if (!theDb.GetServerIp(theSettings.serverAddress))
        ShowMessage("Nu s-a putut detecta adresa serverului de baza de date!");
    accept();
}
