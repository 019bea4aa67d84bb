#pragma once

// Makes the XML reader's reports of a child tag it cannot read (the text as found, then the
// tag as the reader left it) the program's own messages, each shown with its one button
// before the parse returns its error. Start-up calls it before the settings file is read.
void ShowXmlDiagnosticsAsMessages();
