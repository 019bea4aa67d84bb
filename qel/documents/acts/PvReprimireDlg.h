#pragma once

#include "qel/data/AgentDataAccess.h"
#include "qel/documents/StockDocumentDlg.h"
#include "qel/documents/acts/PvReprimireRecord.h"

class CMultiColumnCombo;
class CNumericEdit;
class CReportListCtrl;
class CStatusColorDateCtrl;
class CStockLinesBlock;
class QLineEdit;
class QPushButton;

// The handover report of a felling parcel ("Proces verbal de reprimire a parchetului", template
// 157) for one act: who took part, how the works were carried out, the state of the
// regeneration, the damages found, the timber left on the loading platform, the people at
// fault, fines and damages. "&Validare" approves a stored report and reads it again; the
// exploitation result is edited in CRezultatExploatareDlg and goes back into the record.
//
// The act list sets the act id before the dialog runs. Loads, saves and the approval go
// through the data-access object the editor is given (the program's one by default).
class CPvReprimireDlg : public CStockDocumentDlg {
public:
    static constexpr int kTemplateId = 157;

    explicit CPvReprimireDlg(QWidget* parent = nullptr);
    explicit CPvReprimireDlg(CDataAccess& db, QWidget* parent = nullptr);

    void SetQelId(int qelId) { m_record.id_qel = qelId; }
    [[nodiscard]] const CPvReprimireRecord& GetRecord() const { return m_record; }

    void Load();

    void OnAdaugaMod();
    void OnStergeMod();
    void OnAdaugaPrejudiciu();
    void OnStergePrejudiciu();
    void OnValidare();
    void OnRezultatExploatare();

protected:
    void OnInitDialog() override;
    bool CheckControls() override;
    void CopyToRecord() override;
    int SaveRecord() override;
    CRecord& Record() override { return m_record; }

private:
    void FillCombos();
    void RefillModes();
    void RefillDamages();
    void SetButtonsByState();

    CDataAccess& m_db;
    CPvReprimireRecord m_record;

    QLineEdit* m_numar;
    CStatusColorDateCtrl* m_data;
    CMultiColumnCombo* m_imputernicit;
    CMultiColumnCombo* m_insotitor;
    QLineEdit* m_delegat;
    CMultiColumnCombo* m_mod;
    CReportListCtrl* m_moduri;
    QLineEdit* m_regenerare;
    CMultiColumnCombo* m_prejudiciu;
    CNumericEdit* m_cantitate;
    CNumericEdit* m_valoareUnitara;
    CNumericEdit* m_valoareTotala;
    CReportListCtrl* m_prejudicii;
    CStockLinesBlock* m_stocuri;
    QLineEdit* m_vinovati;
    CNumericEdit* m_amenzi;
    CNumericEdit* m_pagube;
    QLineEdit* m_alteMasuri;
    QPushButton* m_validare;
    QPushButton* m_listeaza;
};

// The handover report as the act list opens it: modally for the act, its zoom starting at the
// mouse position.
void RunPvReprimireEditor(QWidget* parent, int actId);
