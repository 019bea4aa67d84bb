#pragma once

#include "qel/shell/registers/RegisterEditorDlg.h"

#include <string>

class CDataAccess;
class CMultiColumnCombo;
class QButtonGroup;

// Picks one person, legal or natural (template 147): the owner of a property deed, or the
// agent's own person. After IdOk the caller reads the chosen id, the kind text ("PJ" or "PF")
// and the name.
class CProprietarDlg : public CRegisterEditorDlg {
    Q_OBJECT
public:
    static constexpr int kLegal = 0;
    static constexpr int kNatural = 1;

    explicit CProprietarDlg(QWidget* parent = nullptr);
    // Its lookups run through `db`.
    CProprietarDlg(CDataAccess& db, QWidget* parent);

    [[nodiscard]] int GetChosenId() const { return m_chosenId; }
    [[nodiscard]] const std::string& GetKindText() const { return m_kindText; }
    [[nodiscard]] const std::string& GetName() const { return m_name; }

protected:
    void OnInitDialog() override;
    void OnSalveaza() override;
    void OnSelecteaza();

private:
    CDataAccess& m_db;
    [[nodiscard]] int Kind() const;
    void FillPersons();

    std::string m_name;
    std::string m_kindText;
    int m_chosenId = -1;
    CMultiColumnCombo* m_persoana;
    QButtonGroup* m_kind;
};
