#pragma once

#include "qel/shell/dialogs/DialogEx.h"

#include <string>

class QLineEdit;

// The login: the user and password of the agent's database (server and database come from the
// settings file). A successful login leaves theDb connected, the agent registered and the
// dialog closed with OK; any failed step keeps the dialog open for another try.
class CConectareDlg : public CDialogEx {
    Q_OBJECT

public:
    static constexpr int TemplateIdValue = 199;
    static constexpr int IdUserLabel = 1000;
    static constexpr int IdUser = 1104;
    static constexpr int IdPasswordLabel = 1001;
    static constexpr int IdPassword = 1007;
    static constexpr int IdConfirma = 1;
    static constexpr int IdRenunta = 2;

    explicit CConectareDlg(QWidget* parent = nullptr);

    // The login sequence of "&Confirma".
    void OnOK();
    void ShowValidationMessage(int x, int y, const std::string& text) override;

private:
    void OnInitDialog();

    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
};
