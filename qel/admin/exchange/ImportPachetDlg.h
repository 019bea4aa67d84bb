#pragma once

#include "qel/shell/dialogs/DialogEx.h"

#include <string>

class CReportListCtrl;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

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

    // True while an import goes on.
    [[nodiscard]] bool IsRunning() const { return m_running; }
    // Escape and the close box do nothing while an import goes on.
    void reject() override;

private:
    void OnInitDialog();
    void RunImport(const std::string& path);

    QLineEdit* m_pathEdit;
    CReportListCtrl* m_list;
    QProgressBar* m_progress;
    QLabel* m_status;
    QPushButton* m_cauta;
    QPushButton* m_sterge;
    QPushButton* m_confirma;
    QPushButton* m_renunta;
    bool m_running = false;
};
