/*
 * The constructor routes XML diagnostics to ShowPackageMessage, but only when a widgets
 * application exists, and keeps the handler it replaced. The destructor restores that handler only
 * if it installed one, so nested instances unwind when destroyed in reverse order.
 */
#include "pachetor/XmlMessageBoxes.h"

#include "pachetor/PackageMessage.h"

#include <QApplication>

#include <string>
#include <utility>

XmlMessageBoxes::XmlMessageBoxes()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    previous_ = SetXmlDiagnosticHandler([](const std::string& text) { ShowPackageMessage(text); });
    installed_ = true;
}

XmlMessageBoxes::~XmlMessageBoxes()
{
    if (installed_)
        SetXmlDiagnosticHandler(std::move(previous_));
}
