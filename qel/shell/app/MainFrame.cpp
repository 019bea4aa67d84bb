/*
 * Implements the main window. It builds the menu from the command table, keeps each menu action's
 * enabled state in step with connected_, and routes chosen commands to their handlers. connected_
 * is refreshed from theDb after the login dialog and after a restore, followed by UpdateCommandUI
 * and UpdateView. Closing the window deletes the Temp folder's PDFs, disconnects, and may wait
 * before accepting.
 */
#include "qel/shell/app/MainFrame.h"

#include "qel/admin/backup/BackupCommands.h"
#include "qel/admin/exchange/ExchangeCommands.h"
#include "qel/admin/reports/ReportCommands.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/shell/app/AppPictures.h"
#include "qel/shell/app/CommandTable.h"
#include "qel/shell/app/ConectareDlg.h"
#include "qel/shell/app/PersonalizareDlg.h"
#include "qel/shell/app/QelApp.h"
#include "qel/shell/app/QelView.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/registers/RegisterCommands.h"

#include <QtCore/QFileInfo>
#include <QtCore/QThread>
#include <QtGui/QCloseEvent>
#include <QtGui/QCursor>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>

CMainFrame::CMainFrame(std::future<QImage> picture)
    : openUrl_([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowTitle(QStringLiteral("TARVO"));
    // The application's icon, set by main, is the same picture: read it only where none is set.
    setWindowIcon(QApplication::windowIcon().isNull() ? AppIcon() : QApplication::windowIcon());
    // The view must exist before OnInitialUpdate is called on it; it receives the background
    // picture's future, whose reading may still be running.
    view_ = new CQelView(this, std::move(picture));
    setCentralWidget(view_);
    CreateStatusBar();
    SwitchMenu();
    view_->OnInitialUpdate();
    resize(1024, 700);
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QString::number(0xE801));
    // The lock-key indicators; Qt does not report the lock states, so they stay greyed.
    for (const char* text : {"CAP", "NUM", "SCRL"}) {
        auto* indicator = new QLabel(QString::fromLatin1(text), bar);
        indicator->setEnabled(false);
        indicator->setFrameShape(QFrame::Panel);
        indicator->setFrameShadow(QFrame::Sunken);
        indicator->setAlignment(Qt::AlignCenter);
        // Every indicator is as wide as the widest text, "SCRL", plus 12 pixels, so the three
        // match.
        indicator->setMinimumWidth(indicator->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 12);
        bar->addPermanentWidget(indicator);
    }
}

void CMainFrame::SwitchMenu()
{
    QMenuBar* bar = menuBar();
    // Clearing the bar and actions_ first lets SwitchMenu run again without duplicated menus or
    // stale action pointers.
    bar->clear();
    actions_.clear();
    QMenu* popup = nullptr;
    for (const MenuEntry& entry : MainMenu()) {
        switch (entry.kind) {
        case MenuEntry::Kind::Popup:
            popup = bar->addMenu(QString::fromUtf8(entry.popupText.data(),
                                                   static_cast<qsizetype>(entry.popupText.size())));
            // Each time a pop-up opens, its items are enabled or greyed again from the current
            // connected_.
            connect(popup, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
            break;
        case MenuEntry::Kind::Separator:
            // A separator or command goes into the last pop-up opened; MainMenu() starts with a
            // Popup, so popup is set by then.
            popup->addSeparator();
            break;
        case MenuEntry::Kind::Command: {
            const CommandInfo* info = FindCommandInfo(entry.commandId);
            QAction* action = popup->addAction(
                QString::fromUtf8(info->text.data(), static_cast<qsizetype>(info->text.size())));
            action->setObjectName(QString::number(info->id));
            action->setProperty(kCtrlIdProperty, info->id);
            action->setStatusTip(QString::fromUtf8(info->prompt.data(),
                                                   static_cast<qsizetype>(info->prompt.size())));
            const int id = info->id;
            // The triggered signal goes through OnCommand, so the enable rule is checked again at
            // the moment of the click.
            connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
            actions_[id] = action;
            break;
        }
        }
    }
    UpdateCommandUI();
}

QAction* CMainFrame::FindCommand(int id) const
{
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void CMainFrame::UpdateCommandUI()
{
    // Only commands that are in the menu have actions, so commands outside it, such as
    // ImportPachet, are not touched here.
    for (const auto& [id, action] : actions_)
        action->setEnabled(IsCommandEnabled(id, connected_ != 0));
}

void CMainFrame::UpdateView()
{
    view_->UpdateStatus();
}

QPoint CMainFrame::GetCursorPoint()
{
    return QCursor::pos();
}

QString CMainFrame::HelpFilePath()
{
    return QString::fromStdString(CQelApp::GetAppPath()) + QStringLiteral("/help/index.html");
}

void CMainFrame::OnCommand(int id)
{
    // Repeats the menu's rule for callers that reach OnCommand without the menu's greying; e.g.
    // cmd::Nir while connected_ is 0 returns here without opening anything.
    if (!IsCommandEnabled(id, connected_ != 0))
        return;
    RunCommandHandler(id);
}

void CMainFrame::RunCommandHandler(int id)
{
    switch (id) {
    case cmd::Conectare:
        OnConectare();
        break;
    case cmd::Manual:
        OnHelp();
        break;
    case cmd::AppAbout:
        theApp.OnAppAbout();
        break;
    case cmd::AppExit:
        close();
        break;
    case cmd::ImportExport:
        RunExportCommand(this);
        break;
    case cmd::ImportPachet:
        RunImportCommand(this);
        break;
    case cmd::ImportDbf:
        RunImportDbfCommand(this);
        break;
    case cmd::Salvare:
        RunBackupCommand(this);
        break;
    case cmd::Restaurare:
        // A restore reconnects; when that fails the commands must follow the closed connection.
        RunRestoreCommand(this);
        // Read from theDb because the restore may have left the connection closed.
        connected_ = theDb.IsConnected();
        UpdateCommandUI();
        UpdateView();
        break;
    case cmd::Rapoarte:
        RunReportsCommand(this);
        break;
    case cmd::Personalizare:
        OnPersonalizare();
        break;
    default:
        // Any other id opens the register list named by its registerTemplate; ids with none, such
        // as cmd::FileNew, do nothing.
        if (const CommandInfo* info = FindCommandInfo(id); info && info->registerTemplate != 0)
            RunRegisterList(info->registerTemplate, this);
        break;
    }
}

void CMainFrame::OnConectare()
{
    {
        CConectareDlg dialog(this);
        const QPoint origin = GetCursorPoint();
        dialog.SetZoomOrigin(origin.x(), origin.y());
        dialog.exec();
    }
    // Taken from theDb rather than from the dialog's result, since a failed step inside the dialog
    // disconnects again.
    connected_ = theDb.IsConnected();
    UpdateCommandUI();
    UpdateView();
}

void CMainFrame::OnPersonalizare()
{
    CPersonalizareDlg dialog(this);
    const QPoint origin = GetCursorPoint();
    dialog.SetZoomOrigin(origin.x(), origin.y());
    dialog.exec();
}

void CMainFrame::OnHelp()
{
    // A missing manual shows nothing.
    const QString path = HelpFilePath();
    if (QFileInfo(path).isFile())
        openUrl_(QUrl::fromLocalFile(path));
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    CQelApp::DeleteFilesByExtension(CQelApp::GetAppPath() + "/Temp", "pdf");
    theDb.Disconnect();
    connected_ = 0;
    showMinimized();
    // exitDelay_ is passed to msleep as milliseconds, blocking the GUI thread while the minimised
    // window waits; zero or less skips the wait.
    if (exitDelay_.count() > 0)
        QThread::msleep(static_cast<unsigned long>(exitDelay_.count()));
    event->accept();
}
