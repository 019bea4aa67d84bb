#pragma once

#include "qel/shell/registers/RegisterEditorDlg.h"

#include <vector>

class CDataAccess;
class CMultiColumnCombo;
class CReportListCtrl;

// The parent deeds of a property deed (template 148): the caller sets the parent ids before
// exec() and reads them, and the deed chosen for a take-over, after it. exec() returns
//   kSavedChanged (1)  "&Salveaza", the list changed      kSavedUnchanged (0) list unchanged
//   IdCancel (2)       cancelled
//   kTakeOverChanged (3) take over the selected deed's data, the list changed
//   kTakeOverUnchanged (4) take over, the list unchanged
class CParintiDlg : public CRegisterEditorDlg {
    Q_OBJECT
public:
    static constexpr int kSavedUnchanged = 0;
    static constexpr int kSavedChanged = 1;
    static constexpr int kTakeOverChanged = 3;
    static constexpr int kTakeOverUnchanged = 4;

    explicit CParintiDlg(QWidget* parent = nullptr);
    // Its lookups run through `db`.
    CParintiDlg(CDataAccess& db, QWidget* parent);

    void SetParentIds(const std::vector<unsigned>& ids) { m_parentIds = ids; }
    [[nodiscard]] const std::vector<unsigned>& GetParentIds() const { return m_parentIds; }
    // The deed whose data are taken over; -1 until "&Preia ..." chose one.
    [[nodiscard]] int GetTakeOverId() const { return m_takeOverId; }

protected:
    void OnInitDialog() override;
    void OnSalveaza() override;
    void OnSelecteaza();
    void OnAdauga();
    void OnSterge();
    void OnPreia();

private:
    CDataAccess& m_db;
    void AddDeedRow(int deedId);

    std::vector<unsigned> m_parentIds;
    CReportListCtrl* m_list;
    CMultiColumnCombo* m_fisa;
    int m_changed = 0;
    int m_takeOverId = -1;
};
