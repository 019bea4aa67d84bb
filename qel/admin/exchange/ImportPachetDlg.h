#pragma once

#include "qel/shell/dialogs/DialogEx.h"

class CReportListCtrl;
class QLabel;
class QLineEdit;
class QProgressBar;

// The dialog "Import" of packages (template 177): loads a package file into the central
// database through the exchange library and shows the import history.
class CImportPachetDlg : public CDialogEx {
    Q_OBJECT

public:
    explicit CImportPachetDlg(QWidget* parent = nullptr);

    void RefreshHistory();
    void OnCauta();
    void OnConfirma();
    void OnSterge();

    // The exchange library's progress reports; context is the dialog.
    static int ImportProgressCallback(const char* text, int position, int range, void* context);

private:
    void OnInitDialog();

    QLineEdit* m_pathEdit;
    CReportListCtrl* m_list;
    QProgressBar* m_progress;
    QLabel* m_status;
};
