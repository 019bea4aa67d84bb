#pragma once

#include "qel/shell/dialogs/DialogEx.h"

class CCalculQelDlg;

// Base of the calculation dialog's pages: a child dialog of the page tab control, painted with
// the program's gradient, that reaches the other pages through the calculation dialog.
class CCalculPage : public CDialogEx {
public:
    CCalculPage(int templateId, CCalculQelDlg& owner);

protected:
    [[nodiscard]] CCalculQelDlg& Owner() const { return m_owner; }

private:
    CCalculQelDlg& m_owner;
};
