#pragma once

#include "common/base/DateTime.h"
#include "qel/admin/exchange/CheckReport.h"
#include "qel/shell/dialogs/DialogEx.h"

#include <string>
#include <vector>

class CReportListCtrl;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

// The dialog "Export" (template 175): the export history, writing a stored package to a file,
// a new package through the exchange library after the check reports, or another
// application's file wrapped into a package.
class CExportDlg : public CDialogEx {
    Q_OBJECT

public:
    // Support choice (radio 1012 / 1013).
    static constexpr int SupportFile = 0;
    static constexpr int SupportInternet = 1;
    // Mode (radio 1014 / 1015 / 1017), handed unchanged to the library's Export.
    static constexpr int ModeExisting = 0;
    static constexpr int ModeNew = 1;
    static constexpr int ModeOtherApplication = 2;

    // Asked when the stored package chosen for "Export existent" is no longer in the history.
    static constexpr const char* kMissingPackageQuestion =
        "Pachetul selectat nu mai exista in istoricul exporturilor ! Doriti sa realizati un export nou ? ";

    explicit CExportDlg(QWidget* parent = nullptr);

    void RefreshHistory();
    // Enables the path, its label and "Alege" only for files on a medium, the history only
    // for an existing export.
    void UpdateControls();
    void OnAlege();
    void OnConfirma();

    void BuildCheckDates();
    void ShowCheckReport(int mode, const DateTime& date);
    [[nodiscard]] const std::vector<DateTime>& CheckDates() const { return m_checkDates; }

    // The exchange library's progress reports; context is the dialog.
    static int ExportProgressCallback(const char* text, int position, int range, void* context);

    // True while a run (check reports, question, export) goes on.
    [[nodiscard]] bool IsRunning() const { return m_running; }
    // Escape and the close box do nothing while a run goes on.
    void reject() override;

private:
    void OnInitDialog();
    void ReadControls();
    void Run();
    // Confirmation (unless already given), then the library's Export in the dialog's mode; the
    // progress text is the only report of the result.
    void RunExport(bool confirmed = false);

    std::vector<DateTime> m_checkDates;
    QProgressBar* m_progress;
    CReportListCtrl* m_list;
    QLabel* m_status;
    QLabel* m_pathLabel;
    QLineEdit* m_pathEdit;
    QPushButton* m_alege;
    QPushButton* m_confirma;
    QPushButton* m_renunta;
    QRadioButton* m_supportFile;
    QRadioButton* m_supportInternet;
    QRadioButton* m_modeExisting;
    QRadioButton* m_modeNew;
    QRadioButton* m_modeOther;
    std::string m_path;
    int m_support = SupportFile;
    int m_mode = ModeNew;
    bool m_running = false;
};
