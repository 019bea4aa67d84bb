#pragma once

#include "qel/shell/dialogs/DialogEx.h"

class CReportListCtrl;
class QPushButton;

// "Rapoarte": the reports of one report type from the report catalogue, one row each; running
// one (button "Executa Raport" or a double click) opens its parameter dialog. The caller sets
// the report type before DoModal (the main window's command uses 1).
class CRapoarteDlg : public CDialogEx {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 351;
    static constexpr int IdList = 1112;
    static constexpr int IdRun = 1119;

    explicit CRapoarteDlg(QWidget* parent = nullptr);

    void SetReportType(int type) { m_reportType = type; }
    [[nodiscard]] int ReportType() const { return m_reportType; }
    [[nodiscard]] CReportListCtrl* List() const { return m_list; }
    int DoModal() { return exec(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    void OnRunReport();

    CReportListCtrl* m_list = nullptr;
    QPushButton* m_run = nullptr;
    QPushButton* m_cancel = nullptr;
    int m_reportType = 1;
    bool m_initialised = false;
};
