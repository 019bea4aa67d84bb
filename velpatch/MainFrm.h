#pragma once

#include "common/db/DbConnection.h"
#include "velpatch/PatchTable.h"

#include <QWidget>

#include <string>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// The values the updater logs in with. The database is always "qel"; an empty user asks for
// the driver's integrated login.
struct VelpatchLogin {
    std::string user;
    std::string password;
    std::string server;
    std::string database;
};

// The updater's one window: the run log, the button that starts a run, the authentication
// choice, the server and the login. A run is synchronous; the log shows each step as it ends.
class TmainFrm : public QWidget {
    Q_OBJECT
public:
    explicit TmainFrm(QWidget* parent = nullptr);
    ~TmainFrm() override;

    void applyPatchBtnClick();
    [[nodiscard]] VelpatchLogin getConnectionString() const;
    [[nodiscard]] bool verif();
    void FormActivate();
    void DbAuthRadioClick();
    void winAuthRadioClick();
    void serverNameEdChange();
    // 1 when the check ran, 0 when the database refused it.
    [[nodiscard]] int ValidateId();
    void PatchFiles(const std::string& listName);

    // The computer's name, "" when it cannot be read.
    [[nodiscard]] static std::string GetComputerNetName();
    // "major.minor" of the updater's version.
    [[nodiscard]] static std::string getAppVersion();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Steps of a run; false when the button stays disabled (the patch folder is incomplete).
    [[nodiscard]] bool RunPatches();
    void Log(const std::string& line);
    [[nodiscard]] std::string DbErrorText() const;
    // Shows and logs the database's error of the last failing call: logs "Eroare la <where>: <the database's text>" ("Eroare: ..." without where) and shows
    // the text.
    void ReportDbError(const std::string& where = {});
    [[nodiscard]] std::string PatchFolder() const;

    QListWidget* resultList_ = nullptr;
    QPushButton* applyPatchBtn_ = nullptr;
    QRadioButton* winAuthRadio_ = nullptr;
    QRadioButton* DbAuthRadio_ = nullptr;
    QComboBox* serverNameEd_ = nullptr;
    QLineEdit* userNameEd_ = nullptr;
    QLineEdit* passwordEd_ = nullptr;

    CDbConnection sqlServerConn_;
    std::vector<PatchRecord> patchTable_;
    bool running_ = false;
};
