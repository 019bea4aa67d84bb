#pragma once

#include "qel/admin/backup/BackupServiceFactory.h"
#include "qel/shell/dialogs/DialogEx.h"

#include <QDate>

#include <memory>
#include <string>

class CReportListCtrl;
class QCheckBox;
class QDateEdit;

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
    [[nodiscard]] const QDate& FromDate() const { return m_from; }
    [[nodiscard]] const QDate& ToDate() const { return m_to; }
    // The filter takes whole days: from the start of `from` to the end of `to`.
    void SetDateRange(const QDate& from, const QDate& to);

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
    QDate m_from;
    QDate m_to;
    bool m_filter = false;
    bool m_restored = false;
    CReportListCtrl* m_list = nullptr;
    QCheckBox* m_filterBox = nullptr;
    QDateEdit* m_fromEdit = nullptr;
    QDateEdit* m_toEdit = nullptr;
};
