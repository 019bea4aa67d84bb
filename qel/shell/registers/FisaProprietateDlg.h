#pragma once

#include "qel/data/UpRow.h"
#include "qel/shell/registers/RegisterEditorDlg.h"

#include <vector>

class CDataAccess;
class CMultiColumnCombo;
class CReportListCtrl;
class CStatusColorDateCtrl;
class QLineEdit;

// Editor of a property deed (template 146): cadastral number, county and locality, the act that
// proves the property, the kind of property, the owners, the parent deeds and the production
// units received in property. A list that was not touched is sent empty to the save, which then
// leaves that part of the stored deed as it is.
class CFisaProprietateDlg : public CRegisterEditorDlg {
    Q_OBJECT
public:
    explicit CFisaProprietateDlg(QWidget* parent = nullptr);
    // Its loads, saves, usage tests and lookups run through `db`.
    CFisaProprietateDlg(CDataAccess& db, QWidget* parent);

    // Fills the form from the deed with that id; -1 for the editor's own deed, whose UPs and
    // parent deeds are taken too. Another deed's data replace the form (a parent's take-over).
    void LoadDeed(int deedId);

protected:
    void OnInitDialog() override;
    void OnSalveaza() override;
    void OnAdaugaProprietar();
    void OnStergeProprietar();
    void OnAdaugaUp();
    void OnModificaUp();
    void OnStergeUp();
    void OnFiseParinti();
    void OnJudetSelEndOk();
    void RefillUpList();

private:
    void AddOwnerRow(int personId, const std::string& name, const std::string& kind);

    CDataAccess& m_db;
    std::vector<UpRow> m_ups;
    std::vector<UpRow> m_removedUps;
    std::vector<unsigned> m_parinti;
    CStatusColorDateCtrl* m_data;
    CMultiColumnCombo* m_judet;
    CMultiColumnCombo* m_localitate;
    CMultiColumnCombo* m_tipAct;
    CMultiColumnCombo* m_tipProprietate;
    CReportListCtrl* m_proprietari;
    CReportListCtrl* m_upList;
    QLineEdit* m_nrCadastral;
    QLineEdit* m_nrAct;
    int m_parintiChanged = 0;
    int m_upsChanged = 0;
    int m_proprietariChanged = 0;
};
