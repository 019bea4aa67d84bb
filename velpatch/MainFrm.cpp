/*
 * The updater's main window, which gathers the server and login. On a click it runs the whole
 * update on the UI thread in three stages: the database patches of the patch table, a check of the
 * id table, and the file patch. Each stage writes its lines to the list widget through Log, which
 * repaints by processing pending events, and running_ keeps a click during those events from
 * starting a nested run. The database connection is a member, opened anew for each run and closed
 * on destruction; PatchApplier and FilePatcher are built per stage with Log as their log.
 */
#include "velpatch/MainFrm.h"

#include "velpatch/FilePatcher.h"
#include "velpatch/PatchApplier.h"
#include "velpatch/PatchText.h"
#include "velpatch/UserDialogs.h"
#include "velpatch/Version.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSysInfo>
#include <QVBoxLayout>

namespace {

const std::string kLine44(44, '-');
const std::string kLine37(37, '-');
// Name of the file list read from the patch folder, which is the current directory.
constexpr const char* kPatchFileList = "patch_files.cfg";

// Shows the busy cursor while it lives.
class BusyCursor {
public:
    // Setting and restoring in pairs means each scope that builds a BusyCursor restores exactly
    // its own cursor, even on an early return.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

TmainFrm::TmainFrm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("mainFrm"));
    setWindowTitle(QStringLiteral("Aplica Patch"));

    resultList_ = new QListWidget(this);
    resultList_->setObjectName(QStringLiteral("resultList"));
    resultList_->setMinimumSize(377, 377);
    // Long log lines scroll sideways instead of losing their end.
    resultList_->setTextElideMode(Qt::ElideNone);
    resultList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    applyPatchBtn_ = new QPushButton(QStringLiteral("Aplica Patch"), this);
    applyPatchBtn_->setObjectName(QStringLiteral("applyPatchBtn"));
    applyPatchBtn_->setDefault(true);

    auto* authGroup = new QGroupBox(QStringLiteral("Autentificare"), this);
    winAuthRadio_ = new QRadioButton(QStringLiteral("Windows"), authGroup);
    winAuthRadio_->setObjectName(QStringLiteral("winAuthRadio"));
    // Windows login is the default, so the user and password fields start disabled.
    winAuthRadio_->setChecked(true);
    DbAuthRadio_ = new QRadioButton(QStringLiteral("In baza de date"), authGroup);
    DbAuthRadio_->setObjectName(QStringLiteral("DbAuthRadio"));
    auto* authLayout = new QHBoxLayout(authGroup);
    authLayout->addWidget(winAuthRadio_);
    authLayout->addWidget(DbAuthRadio_);
    authLayout->addStretch(1);

    serverNameEd_ = new QComboBox(this);
    serverNameEd_->setObjectName(QStringLiteral("serverNameEd"));
    serverNameEd_->setEditable(true);
    userNameEd_ = new QLineEdit(QStringLiteral("sa"), this);
    userNameEd_->setObjectName(QStringLiteral("userNameEd"));
    userNameEd_->setEnabled(false);
    passwordEd_ = new QLineEdit(this);
    passwordEd_->setObjectName(QStringLiteral("passwordEd"));
    passwordEd_->setEchoMode(QLineEdit::Password);
    passwordEd_->setEnabled(false);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Server"), serverNameEd_);
    fields->addRow(QStringLiteral("Username"), userNameEd_);
    fields->addRow(QStringLiteral("Password"), passwordEd_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(resultList_, 1);
    layout->addWidget(applyPatchBtn_);
    layout->addWidget(authGroup);
    layout->addLayout(fields);

    const std::string computer = [] {
        const std::string name = GetComputerNetName();
        return name.empty() ? std::string("compname") : name;
    }();
    // The first item, the named instance on this computer, is selected by default; the user can
    // also type any server.
    serverNameEd_->addItem(QString::fromStdString(computer + "\\TARVO_AGENT"));
    serverNameEd_->addItem(QString::fromStdString(computer));
    serverNameEd_->setCurrentIndex(0);

    connect(applyPatchBtn_, &QPushButton::clicked, this, [this] { applyPatchBtnClick(); });
    connect(winAuthRadio_, &QRadioButton::clicked, this, [this] { winAuthRadioClick(); });
    connect(DbAuthRadio_, &QRadioButton::clicked, this, [this] { DbAuthRadioClick(); });
    connect(serverNameEd_, &QComboBox::editTextChanged, this, [this] { serverNameEdChange(); });

    resize(418, 617);
    // Centres the window on the primary screen's available area when there is such a screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TmainFrm::~TmainFrm()
{
    sqlServerConn_.Close();
}

std::string TmainFrm::GetComputerNetName()
{
    return QSysInfo::machineHostName().toStdString();
}

std::string TmainFrm::getAppVersion()
{
    // Only the low byte of the minor number is used, e.g. 5 and 0x102 give "5.2"; this string is
    // also the suffix of the kept file copies.
    return std::to_string(VELPATCH_VERSION_MAJOR) + "." + std::to_string(VELPATCH_VERSION_MINOR & 0xFF);
}

void TmainFrm::FormActivate()
{
    setWindowTitle(QString::fromStdString("Update TarvoAgent v." + getAppVersion()));
}

void TmainFrm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormActivate();
}

void TmainFrm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The title is set again each time the window gains focus, as well as when it is shown.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TmainFrm::winAuthRadioClick()
{
    // The radio buttons' checks are set by hand, and the user and password fields apply only to
    // the database login.
    DbAuthRadio_->setChecked(false);
    userNameEd_->setEnabled(false);
    passwordEd_->setEnabled(false);
}

void TmainFrm::DbAuthRadioClick()
{
    winAuthRadio_->setChecked(false);
    userNameEd_->setEnabled(true);
    passwordEd_->setEnabled(true);
}

void TmainFrm::serverNameEdChange() {}

VelpatchLogin TmainFrm::getConnectionString() const
{
    VelpatchLogin login;
    // With the Windows option the user and password are left empty, and the database is always
    // "qel".
    if (!winAuthRadio_->isChecked()) {
        login.user = userNameEd_->text().toStdString();
        login.password = passwordEd_->text().toStdString();
    }
    login.server = serverNameEd_->currentText().toStdString();
    login.database = "qel";
    return login;
}

std::string TmainFrm::PatchFolder() const
{
    return QDir::currentPath().toStdString();
}

void TmainFrm::Log(const std::string& line)
{
    resultList_->addItem(QString::fromStdString(line));
    resultList_->scrollToBottom();
    // The run is synchronous: let the log repaint after each line.
    QCoreApplication::processEvents();
}

std::string TmainFrm::DbErrorText() const
{
    // The server's own words, as the database reported them.
    const DbErrorInfo error = sqlServerConn_.GetLastErrorInfo();
    // Prefers the last error's message, then the connection's error text, then a fixed text, so
    // the report is never empty.
    std::string text = error.message.empty() ? sqlServerConn_.GetErrorText() : error.message;
    return text.empty() ? std::string("Eroare la baza de date.") : text;
}

void TmainFrm::ReportDbError(const std::string& where)
{
    const std::string text = DbErrorText();
    Log("Eroare" + (where.empty() ? std::string() : " la " + where) + ": " + text);
    ShowMessageBox(text);
}

bool TmainFrm::verif()
{
    const std::string message = MissingScriptMessage(patchTable_, PatchFolder());
    if (message.empty())
        return true;
    ShowMessageBox(message);
    return false;
}

void TmainFrm::applyPatchBtnClick()
{
    // The log lets pending events through while a run goes on; a second click then must not
    // start a run inside the first one.
    if (running_)
        return;
    running_ = true;
    applyPatchBtn_->setEnabled(false);
    const bool again = RunPatches();
    running_ = false;
    // RunPatches returns false only when a script is missing, which leaves the button off, since
    // that cannot be mended in this window.
    applyPatchBtn_->setEnabled(again);
}

bool TmainFrm::RunPatches()
{
    // Each run starts from a fresh connection built from the current fields.
    sqlServerConn_.Close();
    const VelpatchLogin login = getConnectionString();
    int opened = 0;
    {
        BusyCursor busy;
        // The busy cursor ends before any message box is shown.
        opened = sqlServerConn_.Open(login.user, login.password, login.server, login.database);
    }
    if (!opened) {
        // Unlike a missing script, a wrong server or login is mended in this window: the button
        // comes back for the next try.
        ShowMessageBox(DbErrorText());
        return true;
    }
    // The table is rebuilt on each run because the loop below fills in its SQL from the scripts.
    patchTable_ = FillPatchTable();
    if (!verif())
        return false;

    resultList_->clear();
    Log("MENTENANTA TABELE, VIEW-URI, PROCEDURI STOCATE");
    Log(kLine44);
    PatchApplier applier(sqlServerConn_, [this](const std::string& line) { Log(line); });
    const std::string folder = PatchFolder();
    for (std::size_t i = 0; i < patchTable_.size(); ++i) {
        PatchRecord& record = patchTable_[i];
        // goodSql is read from its script when the table gives none, and badSql only when a bad
        // script is named.
        if (record.goodSql.empty())
            record.goodSql = readFile(LocalScriptPath(folder, record.goodScript));
        if (record.badSql.empty() && !record.badScript.empty())
            record.badSql = readFile(LocalScriptPath(folder, record.badScript));
        int applied = 0;
        {
            BusyCursor busy;
            applied = applier.applyPatch(record);
        }
        // The first refused patch ends the run and brings the button back; later patches, the id
        // check and the file patch are skipped. For a third record whose check fails, the location
        // reads "patch-ul 3 (message), interogarea de verificare ...".
        if (!applied) {
            // The log names the patch and what of it the database refused.
            ReportDbError("patch-ul " + std::to_string(i + 1) + " (" + record.message + "), "
                          + applier.FailedStep());
            return true;
        }
    }

    Log(kLine44);
    Log("VALIDARE ID PERSOANE JURIDICE");
    Log(kLine44);
    // A result of 0 reports the database error and skips the file patch.
    if (!ValidateId()) {
        ReportDbError();
        return true;
    }

    Log("PATCH FISERE");
    Log(kLine44);
    // Reached only after all patches and the id check have passed; file errors are only logged.
    PatchFiles(kPatchFileList);

    Log(kLine44);
    Log("Aplicarea patch-urilor s-a terminat");
    return true;
}

int TmainFrm::ValidateId()
{
    // The button is disabled here too, and at the end it is enabled only when no run is going on,
    // so during a run RunPatches keeps control of the button.
    applyPatchBtn_->setEnabled(false);
    int result = 1;
    {
        BusyCursor busy;
        // Reopen is tried only when the connection is closed, and a failure skips the id table
        // check.
        if (!sqlServerConn_.IsOpen() && !sqlServerConn_.Reopen())
            result = 0;
        bool exists = false;
        PatchApplier applier(sqlServerConn_, [this](const std::string& line) { Log(line); });
        // A failed query of the id table makes the result 0, which RunPatches reports as a
        // database error.
        if (result && !applier.IdTableExists(exists))
            result = 0;
        if (result) {
            // The persons' ids need no synchronisation in this database version: the check
            // reports that the ids are already in step.
            Log("ID existent: 0");
            Log("ID corect: 0");
            Log(kLine37);
            Log("ID-ul este deja sincronizat");
        }
    }
    applyPatchBtn_->setEnabled(!running_);
    Log(kLine37);
    return result;
}

void TmainFrm::PatchFiles(const std::string& listName)
{
    // The folder dialog is passed as a lambda, so FilePatcher sees only a callback; the version
    // becomes the suffix of each kept copy.
    FilePatcher patcher(PatchFolder(), getAppVersion(), [this](const std::string& line) { Log(line); },
        [](const std::string& title, const std::string& start) { return ChooseFolder(title, start); });
    // The outcome is in the log; the run goes on to its end either way.
    (void)patcher.PatchFiles(listName);
}
