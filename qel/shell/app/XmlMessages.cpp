/*
 * Routes every XML diagnostic text unchanged to ShowMessage, one message per report.
 */
#include "qel/shell/app/XmlMessages.h"

#include "common/xml/XmlDiagnostics.h"
#include "qel/data/ShowMessage.h"

#include <string>

void ShowXmlDiagnosticsAsMessages()
{
    SetXmlDiagnosticHandler([](const std::string& text) { ShowMessage(text); });
}
