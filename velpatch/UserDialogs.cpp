/*
 * Holds one process-wide handler for messages and one for folder choice. Each public call goes to
 * the installed handler, or to a Qt dialog over the active window when the handler is empty.
 */
#include "velpatch/UserDialogs.h"

#include "common/qtromanian/RomanianFileDialog.h"

#include <QApplication>
#include <QMessageBox>

#include <utility>

namespace {

MessageBoxHandler& MessageHandler()
{
    // A function-local static starts empty, so the windowed default holds until a handler is set.
    static MessageBoxHandler handler;
    return handler;
}

FolderChooserHandler& FolderHandler()
{
    static FolderChooserHandler handler;
    return handler;
}

}  // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    return std::exchange(MessageHandler(), std::move(handler));
}

FolderChooserHandler SetFolderChooserHandler(FolderChooserHandler handler)
{
    return std::exchange(FolderHandler(), std::move(handler));
}

void ShowMessageBox(const std::string& text)
{
    if (MessageHandler()) {
        MessageHandler()(text);
        return;
    }
    QMessageBox::information(QApplication::activeWindow(), QApplication::applicationDisplayName(),
        QString::fromStdString(text));
}

std::optional<std::string> ChooseFolder(const std::string& title, const std::string& startFolder)
{
    if (FolderHandler())
        return FolderHandler()(title, startFolder);
    // A window title holds one line.
    QString caption = QString::fromStdString(title);
    // Example: the title "Folder\rPatch" is shown as "Folder - Patch".
    caption.replace(QLatin1Char('\r'), QLatin1String(" - "));
    const QString folder
        = RomanianFolderChooser::Choose(QApplication::activeWindow(), caption, QString::fromStdString(startFolder));
    // An empty result is taken as a cancelled choice and returns no value.
    if (folder.isEmpty())
        return std::nullopt;
    return folder.toStdString();
}
