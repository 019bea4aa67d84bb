#pragma once

#include <functional>
#include <string>

// Where the reader reports a child tag it cannot read: twice per bad tag, first the text as found
// in the document, then the tag text as the reader left it. The library shows no window; the
// program routes these to its message dialog. Default: the reports are dropped.
using XmlDiagnosticHandler = std::function<void(const std::string&)>;

// Installs a handler (an empty one drops the reports) and returns the previous one.
XmlDiagnosticHandler SetXmlDiagnosticHandler(XmlDiagnosticHandler handler);

void ReportXmlDiagnostic(const std::string& text);
