#pragma once

#include <functional>
#include <string>

// Where the reader reports a child tag it cannot read: twice per bad tag, first the text as found
// in the document, then the tag text as the reader left it, before the parse returns its error.
// The reader shows no window itself. Each deliverable carries its own copy of this handler:
// the main program shows the reports as its messages from start-up on, and the exchange library
// as message boxes while an exported call runs inside a program with a window. Default, kept by
// headless callers (the settings-access library, the updater, tests, fuzz targets): the reports
// are dropped.
using XmlDiagnosticHandler = std::function<void(const std::string&)>;

// Installs a handler (an empty one drops the reports) and returns the previous one.
XmlDiagnosticHandler SetXmlDiagnosticHandler(XmlDiagnosticHandler handler);

void ReportXmlDiagnostic(const std::string& text);
