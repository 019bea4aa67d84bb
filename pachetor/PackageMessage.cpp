/*
 * Sends a package message to the installed handler when there is one. Otherwise it goes to a
 * warning box when the process runs a widgets application, and to standard error when it does not.
 * The handler is kept in a function-local static that is made on first use.
 */
#include "pachetor/PackageMessage.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include <cstdio>

namespace {

PackageMessageHandler& Handler()
{
    static PackageMessageHandler handler;
    return handler;
}

}  // namespace

PackageMessageHandler SetPackageMessageHandler(PackageMessageHandler handler)
{
    PackageMessageHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

void ShowPackageMessage(const std::string& text)
{
    if (Handler()) {
        Handler()(text);
        return;
    }
    // qobject_cast yields null for a plain QCoreApplication or when no application exists, so
    // programs without widgets print the message instead.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QMessageBox::warning(nullptr, QStringLiteral("Pachetor"), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        return;
    }
    std::fprintf(stderr, "%s\n", text.c_str());
}
