/*
 * A single handler kept in a function-local static made on first use; reports are dropped while it
 * is empty.
 */
#include "common/xml/XmlDiagnostics.h"

#include <utility>

namespace {

XmlDiagnosticHandler& Handler()
{
    static XmlDiagnosticHandler handler;
    return handler;
}

} // namespace

XmlDiagnosticHandler SetXmlDiagnosticHandler(XmlDiagnosticHandler handler)
{
    return std::exchange(Handler(), std::move(handler));
}

void ReportXmlDiagnostic(const std::string& text)
{
    if (Handler())
        Handler()(text);
}
