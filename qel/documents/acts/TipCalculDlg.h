#pragma once

#include "qel/shell/dialogs/DialogEx.h"

class QButtonGroup;

// "Selectie tip calcul" (template 187): asks, before a new act, whether its volumes are computed
// from primary data ("Automat", index 0) or typed in ("Manual", index 1).
class CTipCalculDlg : public CDialogEx {
public:
    explicit CTipCalculDlg(QWidget* parent = nullptr);

    // The index of the selected radio button, read on "Confirma"; 0 on construction.
    [[nodiscard]] int GetSelected() const { return m_selected; }

private:
    void OnConfirma();

    QButtonGroup* m_group;
    int m_selected = 0;
};
