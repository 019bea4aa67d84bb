#pragma once

#include "qel/admin/backup/BackupServiceFactory.h"
#include "qel/shell/dialogs/DialogEx.h"

#include <memory>
#include <string>

class QLineEdit;

// "Salvare Baza de Date": backs up the agent's database into a zip archive, by default in the
// BackUp folder of the application folder.
class CSalvareDlg : public CDialogEx {
    Q_OBJECT

public:
    static constexpr int TemplateIdValue = 300;
    static constexpr int IdPath = 1071;
    static constexpr int IdCauta = 1001;
    static constexpr int IdStart = 1154;

    // factory empty: CreateBackupService.
    explicit CSalvareDlg(QWidget* parent = nullptr, BackupServiceFactory factory = {});
    ~CSalvareDlg() override;

    [[nodiscard]] const std::string& BackupName() const { return m_name; }
    [[nodiscard]] const std::string& BackupPath() const { return m_path; }

    void OnCauta();
    void OnStart();

protected:
    // The chosen folder, or "" when the choice was cancelled.
    [[nodiscard]] virtual std::string BrowseForFolder(const std::string& title);

private:
    void OnInitDialog();

    BackupServiceFactory m_factory;
    std::unique_ptr<CBackupService> m_service;
    std::string m_name;
    std::string m_path;
    QLineEdit* m_pathEdit = nullptr;
};
