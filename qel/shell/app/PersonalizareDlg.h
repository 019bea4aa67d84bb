#pragma once

#include "qel/shell/dialogs/DialogEx.h"

#include <string>

class CMultiColumnCombo;
class QLineEdit;

// Prepares the settings file of a new agent installation: the agent's person, chosen from the
// connected database, with the connection values of the installation and its password, written
// as a new enciphered settings file at a path the user chooses. The first login with that file
// registers the person (procesat 0 until then).
class CPersonalizareDlg : public CDialogEx {
    Q_OBJECT

public:
    static constexpr int TemplateIdValue = 350;
    static constexpr int IdServer = 1107;
    static constexpr int IdDatabase = 1108;
    static constexpr int IdUser = 1104;
    static constexpr int IdPassword = 1105;
    static constexpr int IdAgent = 1018;
    static constexpr int IdPath = 1106;
    static constexpr int IdAlege = 1005;
    static constexpr int IdCauta = 1008;
    static constexpr int IdConfirma = 1;
    static constexpr int IdRenunta = 2;

    // Person types written as PERSOANA/tip_persoana.
    static constexpr int kLegalPerson = 0;
    static constexpr int kNaturalPerson = 1;

    explicit CPersonalizareDlg(QWidget* parent = nullptr);

    // "Alege": a save chooser for the file's path.
    void OnAlege();
    // "Cauta": the person picker; the chosen person's kind decides which persons the combo lists.
    void OnCauta();
    // "&Confirma": writes the settings file; the dialog stays open.
    void OnOK();

    [[nodiscard]] int GetPersonType() const { return m_personType; }

private:
    void OnInitDialog();
    // Lists the persons of one kind in the agent combo; false (after its message) on failure.
    bool FillPersons(int personType);
    void ReadControls();

    QLineEdit* m_serverEdit = nullptr;
    QLineEdit* m_databaseEdit = nullptr;
    QLineEdit* m_userEdit = nullptr;
    QLineEdit* m_passwordEdit = nullptr;
    QLineEdit* m_pathEdit = nullptr;
    CMultiColumnCombo* m_agent = nullptr;

    std::string m_server;
    std::string m_database;
    std::string m_user;
    std::string m_password;
    std::string m_path;
    int m_personType = kLegalPerson;
};
