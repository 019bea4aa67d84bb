#pragma once

#include "qel/data/PvTransformareRecord.h"
#include "qel/documents/PvLines.h"
#include "qel/documents/StockDocumentDlg.h"

class CMultiColumnCombo;
class CNumericEdit;
class CRangedNumericEdit;
class CReportListCtrl;
class QPushButton;

// The editor shared by the monthly sorting and sawing reports of a depot: year, month, depot(s)
// and the two-level lines (input lines, and under the selected one its result lines, whose sum
// may not exceed the input quantity). Differences, all decided by the sorting flag: the sawing
// report has a sawn-timber depot and a saw (required), lists its depots by the agent and the
// depot kind and its saws by the sawn-timber depot, offers assortments of two groups instead
// of one, accepts repeated input lines, and names "gaterarii" in the sum message.
class CPvTransformareDlg : public CStockDocumentDlg {
public:
    [[nodiscard]] bool IsSortare() const { return m_sortare; }

    void OnAdaugaInput();
    void OnStergeInput();
    void OnAdaugaResult();
    void OnStergeResult();
    void OnInputSelectionChanged();
    // Sawing report: the saws of the chosen sawn-timber depot.
    void OnChereasteSelEnd();

protected:
    CPvTransformareDlg(int templateId, const char* caption, bool sortare, QWidget* parent);

    void OnInitDialog() override;
    bool CheckControls() override;
    void CopyToRecord() override;
    int SaveRecord() override;
    CRecord& Record() override { return m_record; }

private:
    void FillDepots();
    void FillSaws(int depotId);
    void FillInputList();
    void FillResultList();
    [[nodiscard]] int SelectedInput() const;

    bool m_sortare;
    CPvTransformareRecord m_record;
    PvLines m_lines;
    CRangedNumericEdit* m_an;
    CRangedNumericEdit* m_luna;
    CMultiColumnCombo* m_gestiune;
    CMultiColumnCombo* m_cherestea = nullptr;
    CMultiColumnCombo* m_utilaj = nullptr;
    CMultiColumnCombo* m_specie;
    CMultiColumnCombo* m_sortiment;
    CNumericEdit* m_cantitate;
    CReportListCtrl* m_inputs;
    CMultiColumnCombo* m_rezultat;
    CNumericEdit* m_cantitateRezultat;
    QPushButton* m_adaugaRezultat;
    QPushButton* m_stergeRezultat;
    CReportListCtrl* m_results;
};
