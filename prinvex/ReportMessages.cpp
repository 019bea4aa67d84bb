/*
 * Sends the report library's user-facing messages and program starts through replaceable hooks,
 * held in function-local statics. When a hook is set, it takes the call. Otherwise messages appear
 * in a modal warning box and programs are started detached.
 */
#include "prinvex/ReportMessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>

#include <utility>

namespace prinvex {
namespace {

MessageHandler& Handler()
{
    static MessageHandler handler;
    return handler;
}

ProgramLauncher& Launcher()
{
    static ProgramLauncher launcher;
    return launcher;
}

}  // namespace

void ShowReportMessage(const std::string& text)
{
    if (const MessageHandler& handler = Handler()) {
        handler(text);
        return;
    }
    // Without a QApplication (no application object, or a console-only one), the message is
    // dropped silently.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), QString::fromStdString(text),
        QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

MessageHandler SetReportMessageHandler(MessageHandler handler) { return std::exchange(Handler(), std::move(handler)); }

bool LaunchProgram(const std::string& program)
{
    if (const ProgramLauncher& launcher = Launcher())
        return launcher(program);
    return QProcess::startDetached(QString::fromStdString(program), {});
}

ProgramLauncher SetProgramLauncher(ProgramLauncher launcher) { return std::exchange(Launcher(), std::move(launcher)); }

}  // namespace prinvex
