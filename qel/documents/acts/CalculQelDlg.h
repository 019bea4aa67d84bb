#pragma once

#include "qel/shell/dialogs/DialogEx.h"

#include <string>

class CDataAccess;
class CNrArboriPageDlg;
class CPageTabCtrl;
class CQelDlg;
class CQelRecord;
class CSpeciiPageDlg;
class CUaPageDlg;
class CVolumePageDlg;
class QPushButton;

// "Calcul QEL" (template 180): describes the stand of an act on three pages (UAs, species, and
// the volumes of a manual act or the tree counts of an automatic one), working on a copy of the
// act's UA rows that goes back into the act record when it saves or closes.
class CCalculQelDlg : public CDialogEx {
public:
    // The lookups, coefficients and growth procedure go through the program's data access, or
    // through the one given.
    explicit CCalculQelDlg(QWidget* parent = nullptr);
    CCalculQelDlg(QWidget* parent, CDataAccess& db);
    ~CCalculQelDlg() override;

    void SetUpId(int upId) { m_upId = upId; }
    void SetManual(int manual) { m_manual = manual; }
    void SetStare(const std::string& stare) { m_stare = stare; }
    void SetRecord(CQelRecord* record) { m_record = record; }
    // The act editor that saves the act and reloads it after the growth procedure; may be null.
    void SetEditor(CQelDlg* editor) { m_editor = editor; }

    // Builds the pages; run when the dialog is first shown, or earlier by a caller.
    void EnsureInitialized();

    void LoadUaPage();
    // Stores the grid of the third page, then sets its closing flag.
    void CommitThirdPage(int closing);
    void CopyBack();
    // Runs the volume calculation over the UA page's rows. True when it was accepted.
    bool Calculate();

    void OnSalveazaDate();
    void OnSalveazaSiCalculeaza();
    void OnRenunta();

    [[nodiscard]] CDataAccess& Db() const { return m_db; }
    [[nodiscard]] CUaPageDlg& UaPage() const { return *m_uaPage; }
    [[nodiscard]] CSpeciiPageDlg& SpeciiPage() const { return *m_speciiPage; }
    [[nodiscard]] CPageTabCtrl& Tabs() const { return *m_tabs; }
    // Null unless the act is automatic.
    [[nodiscard]] CNrArboriPageDlg* NrArboriPage() const { return m_nrArboriPage; }
    // Null unless the act is manual.
    [[nodiscard]] CVolumePageDlg* VolumePage() const { return m_volumePage; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void SetGridPageClosing(int closing);

    CDataAccess& m_db;
    int m_manual = 1;
    int m_upId = -1;
    std::string m_stare;
    CQelRecord* m_record = nullptr;
    CQelDlg* m_editor = nullptr;
    bool m_initialized = false;
    bool m_copiedBack = false;

    CPageTabCtrl* m_tabs;
    QPushButton* m_calculeaza;
    CUaPageDlg* m_uaPage = nullptr;
    CSpeciiPageDlg* m_speciiPage = nullptr;
    CNrArboriPageDlg* m_nrArboriPage = nullptr;
    CVolumePageDlg* m_volumePage = nullptr;
};
