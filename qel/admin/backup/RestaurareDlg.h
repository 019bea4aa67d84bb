#pragma once

#include "common/base/DateTime.h"
#include "qel/admin/backup/BackupServiceFactory.h"
#include "qel/shell/dialogs/DialogEx.h"

#include <memory>
#include <string>

class CReportListCtrl;
class CStatusColorDateCtrl;
class QCheckBox;

// "Restaurare Baza de Date": lists the backups of the BackUp folder (optionally those of a
// date range) and restores the chosen one into the agent's database, after a safety backup of
// the current database. theDb is disconnected for the restore and connected again after it
// with the login of theSettings.
class CRestaurareDlg : public CDialogEx {
    Q_OBJECT

public:
    static constexpr int TemplateIdValue = 349;
    static constexpr int IdList = 1035;
    static constexpr int IdFiltru = 1191;
    static constexpr int IdFrom = 1192;
    static constexpr int IdTo = 1193;
    static constexpr int IdConfirma = 1050;
    static constexpr int IdStart = 1069;

    // factory empty: CreateBackupService.
    explicit CRestaurareDlg(QWidget* parent = nullptr, BackupServiceFactory factory = {});
    ~CRestaurareDlg() override;

    // True once a restore succeeded and theDb is connected again.
    [[nodiscard]] bool Restored() const { return m_restored; }
    // The filter's range, as read from the pickers at the last filter change or fill. Each
    // bound is a date and a time of day: the pickers show the date, and a date typed or picked
    // keeps the time of day its picker was given (the moment the dialog opened).
    [[nodiscard]] const DateTime& FromDate() const { return m_from; }
    [[nodiscard]] const DateTime& ToDate() const { return m_to; }
    void SetDateRange(const DateTime& from, const DateTime& to);

    void OnFiltru();
    void OnConfirma();
    void OnStart();
    void FillBackupList();

    [[nodiscard]] int SafetyBackup();
    [[nodiscard]] int RestoreDatabase(const std::string& file);

private:
    void OnInitDialog();
    void ReadControls();

    BackupServiceFactory m_factory;
    std::unique_ptr<CBackupService> m_service;
    DateTime m_from;
    DateTime m_to;
    bool m_filter = false;
    bool m_restored = false;
    CReportListCtrl* m_list = nullptr;
    QCheckBox* m_filterBox = nullptr;
    CStatusColorDateCtrl* m_fromEdit = nullptr;
    CStatusColorDateCtrl* m_toEdit = nullptr;
};
