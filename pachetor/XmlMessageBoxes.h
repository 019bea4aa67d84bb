#pragma once

#include "common/xml/XmlDiagnostics.h"

// While it lives, the XML reader's reports of a bad child tag (the text as found, then the tag
// as the reader left it) are shown as the library's message boxes, when the library runs
// inside a program with a window; in a program without one they stay dropped. The previous
// handler comes back at the end.
class XmlMessageBoxes {
public:
    XmlMessageBoxes();
    ~XmlMessageBoxes();
    XmlMessageBoxes(const XmlMessageBoxes&) = delete;
    XmlMessageBoxes& operator=(const XmlMessageBoxes&) = delete;

private:
    bool installed_ = false;
    XmlDiagnosticHandler previous_;
};
