/*
 * Takes four groups of Qt-drawn shots in a fixed order: the date calendar popup composited over
 * its editor, the choosers opened from the backup and package import dialogs, and the print dialog
 * with its sub-dialogs. The choosers and print windows are modal, so each is reached through
 * nested withModal calls: the outer call opens a dialog, its callback clicks the button that opens
 * the next one, and that inner callback shoots and closes it before control returns outward. Each
 * group reports whether the window its result depends on came up.
 */
#include "qel/shell/app/tools/RomanianQtShots.h"

#include "common/base/DateTime.h"
#include "qel/documents/acts/PvReprimireDlg.h"
#include "qel/shell/app/CommandTable.h"
#include "qel/shell/app/MainFrame.h"
#include "qel/shell/app/QelApp.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"
#include "qel/shell/dialogs/DlgItem.h"

#include <QtCore/QDir>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>

#include <algorithm>

namespace {

using Shoot = std::function<void(QWidget*, const char*)>;
using WithModal = std::function<void(const std::function<void()>&, const std::function<void(QWidget*)>&)>;

// Searches all descendant buttons and returns the first whose text matches exactly, mnemonic
// ampersand included; nullptr when none does.
QAbstractButton* ButtonWithText(const QWidget* window, const QString& text)
{
    const QList<QAbstractButton*> buttons = window->findChildren<QAbstractButton*>();
    const auto found = std::find_if(buttons.begin(), buttons.end(),
                                    [&](const QAbstractButton* button) { return button->text() == text; });
    return found == buttons.end() ? nullptr : *found;
}

// Press then release at a point in the widget's own coordinates, both delivered synchronously; the
// release carries no held buttons.
void LeftClick(QWidget* widget, const QPoint& at)
{
    const QPointF global = widget->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// The window with the popup drawn where it shows: the offscreen platform grabs one window at a time.
QPixmap WithPopup(QWidget* window, QWidget* popup)
{
    // Example: a 400×300 window with a 200×180 popup at offset (250, 280) gives a 450×460 picture.
    // White fills what neither covers, and the popup is drawn last, on top; a negative offset
    // moves both grabs right or down.
    const QPoint offset = popup->mapToGlobal(QPoint(0, 0)) - window->mapToGlobal(QPoint(0, 0));
    const QRect area = window->rect().united(popup->rect().translated(offset));
    QPixmap picture(area.size());
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawPixmap(-area.topLeft(), window->grab());
    painter.drawPixmap(offset - area.topLeft(), popup->grab());
    return picture;
}

// The handover report's date with its calendar open, as a click on the field's arrow opens it.
bool ShootCalendar(QWidget* parent, const Shoot& shoot)
{
    CPvReprimireDlg editor(parent);
    editor.SetAnimation(false);
    editor.show();
    auto* date = qobject_cast<CStatusColorDateCtrl*>(FindDlgItem(&editor, 1016));
    if (!date)
        return false;
    date->SetTime(DateTime(2025, 12, 15));
    // 6 pixels in from the right edge at mid-height, where the field's arrow is.
    LeftClick(date, QPoint(date->width() - 6, date->height() / 2));
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup)
        return false;
    // The composed pixmap goes into a label sized to it, because shoot grabs a widget.
    QLabel picture;
    picture.setPixmap(WithPopup(&editor, popup));
    picture.resize(picture.pixmap().size());
    shoot(&picture, "calendar.png");
    popup->close();
    editor.hide();
    return true;
}

bool ShootFolderChooser(CMainFrame* frame, const Shoot& shoot, const WithModal& withModal)
{
    // The chooser starts in the working folder: the application folder, as when qel is started there.
    QDir::setCurrent(QString::fromStdString(CQelApp::GetAppPath()));
    // Set only in the innermost callback, so true means the chooser came up.
    bool shown = false;
    // Runs nested: the command's dialog opens, its button 1001 opens the chooser, and the chooser
    // is shot and accepted; then the dialog is shot with the folder it took and rejected.
    withModal([frame] { frame->OnCommand(cmd::Salvare); },
              [&](QWidget* dialog) {
                  withModal([dialog] { static_cast<QAbstractButton*>(FindDlgItem(dialog, 1001))->click(); },
                            [&](QWidget* chooser) {
                                shoot(chooser, "salvare-cauta.png");
                                shown = true;
                                static_cast<QDialog*>(chooser)->accept();
                            });
                  shoot(dialog, "salvare.png");
                  static_cast<QDialog*>(dialog)->reject();
              });
    return shown;
}

// The package import's file chooser on the application folder: files with their sizes, types
// and dates.
bool ShootFileChooser(CMainFrame* frame, const Shoot& shoot, const WithModal& withModal)
{
    QDir::setCurrent(QString::fromStdString(CQelApp::GetAppPath()));
    bool shown = false;
    withModal([frame] { frame->OnCommand(cmd::ImportPachet); },
              [&](QWidget* dialog) {
                  // As for the backup, but the chooser is rejected and the import dialog itself is
                  // not shot here.
                  withModal([dialog] { static_cast<QAbstractButton*>(FindDlgItem(dialog, 1026))->click(); },
                            [&](QWidget* chooser) {
                                shoot(chooser, "import-pachet-cauta.png");
                                shown = true;
                                static_cast<QDialog*>(chooser)->reject();
                            });
                  static_cast<QDialog*>(dialog)->reject();
              });
    return shown;
}

bool ShootPrintDialog(QWidget* parent, const Shoot& shoot, const WithModal& withModal)
{
    QPrinter printer(QPrinter::HighResolution);
    // Pages 1 to 3 and a PDF file in the application folder fill the dialog's range and file
    // fields.
    printer.setFromTo(1, 3);
    printer.setOutputFileName(QDir(QString::fromStdString(CQelApp::GetAppPath())).filePath(QStringLiteral("raport.pdf")));
    // Declared after the printer it refers to, so it is destroyed first.
    QPrintDialog dialog(&printer, parent);
    bool shown = false;
    withModal([&dialog] { dialog.exec(); },
              [&](QWidget* print) {
                  // Matches the Romanian text with its mnemonic; when no button has it, the shot
                  // shows the options folded.
                  if (QAbstractButton* options = ButtonWithText(print, QStringLiteral("&Optiuni >>")))
                      options->click();
                  shoot(print, "tiparire.png");
                  // The chooser of the file to print to, which Qt makes itself, on the application folder.
                  if (auto* browse = print->findChild<QAbstractButton*>(QStringLiteral("fileBrowser"))) {
                      withModal([browse] { browse->click(); },
                                [&](QWidget* chooser) {
                                    shoot(chooser, "tiparire-fisier.png");
                                    static_cast<QDialog*>(chooser)->reject();
                                });
                  }
                  if (QAbstractButton* properties = ButtonWithText(print, QStringLiteral("P&roprietati"))) {
                      withModal([properties] { properties->click(); },
                                [&](QWidget* window) {
                                    // Switches to the tab with that title; without a tab widget
                                    // the window is shot as it opens.
                                    if (auto* tabs = window->findChild<QTabWidget*>()) {
                                        for (int i = 0; i < tabs->count(); ++i) {
                                            if (tabs->tabText(i) == QStringLiteral("Optiunile lucrarii"))
                                                tabs->setCurrentIndex(i);
                                        }
                                    }
                                    shoot(window, "tiparire-optiuni.png");
                                    // Only this innermost window sets shown, so the result ignores
                                    // whether the print dialog and its file chooser were shot.
                                    shown = true;
                                    static_cast<QDialog*>(window)->reject();
                                });
                  }
                  static_cast<QDialog*>(print)->reject();
              });
    return shown;
}

}  // namespace

bool ShootRomanianQt(CMainFrame* frame, const Shoot& shoot, const WithModal& withModal)
{
    // Each group runs and is stored before the results are combined, so one failure does not skip
    // the rest.
    const bool calendar = ShootCalendar(frame, shoot);
    const bool chooser = ShootFolderChooser(frame, shoot, withModal);
    const bool files = ShootFileChooser(frame, shoot, withModal);
    const bool print = ShootPrintDialog(frame, shoot, withModal);
    return calendar && chooser && files && print;
}
