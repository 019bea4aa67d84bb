// Screenshots of every register window (after "&Cauta" on the demo data) and of every
// reference-data editor, new and on a stored record, as PNG files in a folder. The property
// deed's dialogs show a sample deed that a data access of this tool hands them, since the
// agent's own stores no deeds. Starts its own
// PostgreSQL cluster with the demo agent's database in a temporary folder and removes it after.
//
//   qel_registers_screenshots <output folder> [--source <source tree>]
#include "common/base/ProgramLocale.h"
#include "common/db/DbLibrary.h"
#include "common/qtromanian/ScopedRomanianUi.h"
#include "common/records/AppSettings.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/data/ShowMessage.h"
#include "qel/data/FisaProprietateRecord.h"
#include "qel/shell/registers/CiocanDlg.h"
#include "qel/shell/registers/FisaProprietateDlg.h"
#include "qel/shell/registers/GestiuneDlg.h"
#include "qel/shell/registers/JustificariDlg.h"
#include "qel/shell/registers/ParintiDlg.h"
#include "qel/shell/registers/ListDlg.h"
#include "qel/shell/registers/PersoanaFizicaDlg.h"
#include "qel/shell/registers/PersoanaJuridicaDlg.h"
#include "qel/shell/registers/ProprietarDlg.h"
#include "qel/shell/registers/RegisterCommands.h"
#include "qel/shell/registers/RegisterDescriptor.h"
#include "qel/shell/registers/SeriiAvizeDlg.h"
#include "qel/shell/registers/UnitateProductieDlg.h"
#include "qel/shell/registers/UtilajDlg.h"
#include "qel/shell/controls/ComboPopup.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/ReportListCtrl.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Name of the database that the creation script makes in the cluster, and that both the global
// connection and the sample deed access open.
constexpr const char* kDatabase = "qel";
// Person id of the demo agent: it is set as the program's agent, opened as the stored legal-person
// record, and matches the literal 3 that agentRow and the inserted deed rows use.
constexpr int kDemoAgentId = 3;

// Wraps a string in single quotes for the shell; each single quote inside becomes '\'' (close,
// escaped quote, reopen), so it's turns into 'it'\''s'.
std::string Quote(const std::string& s)
{
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// True only when the shell ran, the command ended normally and its exit status was 0; a command
// killed by a signal or exiting with 1 counts as a failure.
bool Run(const std::string& command)
{
    const int status = std::system(command.c_str());
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The first id a query returns, -1 when none.
int FirstId(const std::string& sql)
{
    CDbRecordset rs;
    // A query that fails to open and one that returns no rows both yield -1.
    if (!rs.Open(sql, &theDb.GetConnection()) || rs.IsEOF())
        return -1;
    return rs.GetIntAt(0);
}

// Grabs the window and writes it as <name>.png in the folder; the written path goes to standard
// output and a failure to standard error, and the run goes on either way.
void Save(QWidget& window, const QString& folder, const std::string& name)
{
    // Runs pending events first, so layout and painting queued since show() are in the grab.
    QApplication::processEvents();
    const QString path = folder + "/" + QString::fromStdString(name) + ".png";
    if (!window.grab().save(path))
        std::cerr << "cannot write " << path.toStdString() << '\n';
    else
        std::cout << path.toStdString() << '\n';
}

// The window with a drop-down list of one of its combos open over it.
void SaveWithList(QWidget& window, CMultiColumnCombo& combo, const QString& folder, const std::string& name)
{
    combo.setFocus();
    combo.showPopup();
    QApplication::processEvents();
    // The list is a window of its own and window.grab() does not contain it, so both are grabbed
    // and painted onto one picture.
    QWidget& list = combo.Popup();
    // Position of the list relative to the window's top-left corner, computed from both in global
    // coordinates.
    const QPoint at = list.pos() - window.mapToGlobal(QPoint(0, 0));
    // Union of the window and the list: a 400×300 window with a 200×150 list at (20, 280) gives a
    // 400×430 picture; a list above or left of the window makes the top-left negative, and the two
    // offsets below shift that back.
    const QRect area = QRect(QPoint(0, 0), window.size()).united(QRect(at, list.size()));
    QPixmap shot(area.size());
    // Parts covered by neither window stay white.
    shot.fill(Qt::white);
    QPainter painter(&shot);
    painter.drawPixmap(-area.topLeft(), window.grab());
    painter.drawPixmap(at - area.topLeft(), list.grab());
    painter.end();
    combo.hidePopup();
    const QString path = folder + "/" + QString::fromStdString(name) + ".png";
    if (!shot.save(path))
        std::cerr << "cannot write " << path.toStdString() << '\n';
    else
        std::cout << path.toStdString() << '\n';
}

// Builds an editor, opens it on the given id and saves it; callers pass -1 for the "-new" shots
// and a stored row's id for the "-stored" ones, and the editor is destroyed on return.
template <class Editor>
void ShootEditor(const QString& folder, const std::string& name, int id)
{
    Editor editor;
    editor.SetAnimation(false);
    editor.SetId(id);
    editor.show();
    Save(editor, folder, name);
}

UaRow SampleUa(int id, const char* cod, double suprafata, double panta)
{
    UaRow ua;
    ua.id = id;
    ua.cod = cod;
    ua.suprafata = suprafata;
    ua.panta = panta;
    return ua;
}

// A sample UP with eleven UAs numbered 1 to 11 in the order of the codes; UA n has area 1250.5 / n
// and slope 20 + n, so "12B" (n = 2) gets 625.25 and 22.
UpRow SampleUp()
{
    UpRow up;
    up.id = 1;
    up.nr_up = "UP IV Moldovita";
    up.denumire = "Ocolul Silvic Campulung Moldovenesc";
    const char* codes[] = {"12A", "12B", "13C", "14A", "15D", "16A", "17B", "21A", "22C", "23A", "24B"};
    int id = 0;
    for (const char* code : codes) {
        ++id;
        up.uas.push_back(SampleUa(id, code, 1250.5 / id, 20 + id));
    }
    return up;
}

// Hands the deed dialogs one sample deed with two owners and two UPs.
class SampleDeedAccess : public CAgentDataAccess {
public:
    // The record's id is not read: every deed loaded through this access gets the same contents.
    int LoadFisaProprietate(CFisaProprietateRecord* record) override
    {
        // The county is looked up by name and the locality is the lowest id in that county; if the
        // county is missing, FirstId gives -1 and the locality query searches county -1.
        record->id_tip_judet = FirstId("select id from tip_judet where denumire = 'Suceava'");
        record->id_tip_localitate = FirstId(
            "select min(id) from tip_localitate where id_tip_judet = " +
            std::to_string(record->id_tip_judet));
        record->id_tip_proprietate_act = 1;
        record->id_tip_proprietate_fel = 12;
        record->nr_cadastral = "CAD-30412";
        record->nr_act = "TP 1204/12.05.1998";
        record->data_act = DateTime(1998, 5, 12);
        // Owner ids 3 and 4 are the ones LoadProprietar below describes: 3 as a legal person, any
        // other id as a natural person.
        record->proprietari = {3, 4};
        record->ups = {SampleUp(), SampleUp()};
        // The second UP starts as a full copy of the first, then gets its own id and number and
        // keeps only its first two UAs.
        record->ups[1].id = 2;
        record->ups[1].nr_up = "UP II Sadova";
        record->ups[1].uas.resize(2);
        return 1;
    }
    int LoadProprietar(int personId, std::string& name, std::string& kind) override
    {
        name = personId == 3 ? "SC DEMO LEMN SRL" : "Barbulescu-Ionescu Stefan Constantin";
        kind = personId == 3 ? "PJ" : "PF";
        return 1;
    }
};

// Owns a temporary PostgreSQL cluster through the source tree's pg-cluster.sh; copying is deleted
// so the removal in the destructor runs only once.
class Cluster {
public:
    Cluster(std::string source, std::string dir)
        : source_(std::move(source))
        , dir_(std::move(dir))
    {
    }
    // Runs even when Start failed, so a half-started cluster is still removed; the script's result
    // is ignored.
    ~Cluster() { Run(Quote(source_ + "/scripts/pg-cluster.sh") + " remove " + Quote(dir_)); }
    Cluster(const Cluster&) = delete;
    Cluster& operator=(const Cluster&) = delete;

    // The database is created only after the cluster has started, since && skips the second script
    // when the first fails.
    bool Start() const
    {
        return Run(Quote(source_ + "/scripts/pg-cluster.sh") + " start " + Quote(dir_) + " --fast") &&
               Run(Quote(source_ + "/db/create-database.sh") + " " + Quote(dir_) + " " + kDatabase);
    }

private:
    std::string source_;
    std::string dir_;
};

// Like ShootEditor, but for dialogs that the caller constructs with its own arguments and keeps
// alive.
template <class Dialog>
void Shoot(Dialog& dialog, const QString& folder, const std::string& name)
{
    dialog.SetAnimation(false);
    dialog.show();
    Save(dialog, folder, name);
}

// Shoots the property-deed dialogs with SampleDeedAccess as their data access, on its own
// connection to the same cluster.
void ShootDeedDialogs(const QString& folder, const std::string& cluster)
{
    SampleDeedAccess sample;
    if (!sample.Connect(cluster, kDatabase, "postgres", "")) {
        std::cerr << "cannot connect the sample deed access\n";
        return;
    }
    // Makes theDb's connection the default one; the insert that follows runs on theDb and its
    // result is ignored.
    SetDefaultConnection(&theDb.GetConnection());
    (void)theDb.ExecuteSql(
        "insert into fise_proprietate (nr_cadastral, nr_act, id_tip_persoana_fj1, "
        "id_tip_persoana_fj) values ('CAD-11802', 'TP 88/1996', 3, 3), "
        "('CAD-11803', 'TP 89/1996', 3, 3)");
    {
        // Each dialog lives in its own block, so it is destroyed before the next one is built.
        CFisaProprietateDlg added(sample, nullptr);
        Shoot(added, folder, "editor-146-new");
    }
    {
        CFisaProprietateDlg stored(sample, nullptr);
        stored.SetId(1);
        Shoot(stored, folder, "editor-146-stored");
    }
    {
        CProprietarDlg picker(sample, nullptr);
        Shoot(picker, folder, "dialog-147");
    }
    {
        CParintiDlg parents(sample, nullptr);
        parents.SetParentIds({static_cast<unsigned>(FirstId("select min(id) from fise_proprietate")),
                              static_cast<unsigned>(FirstId("select max(id) from fise_proprietate"))});
        Shoot(parents, folder, "dialog-148");
    }
    {
        // This dialog takes its row straight from SampleUp, not through the data access.
        CUnitateProductieDlg up(sample, nullptr);
        up.SetRow(SampleUp());
        Shoot(up, folder, "dialog-150");
    }
}

}  // namespace

// "--source" followed by a value replaces the source tree, which defaults to TARVO_SOURCE_DIR; any
// other argument becomes the output folder, with the last one winning, and a trailing "--source"
// with no value is taken as the folder.
int main(int argc, char** argv)
{
    std::string output;
    std::string source = TARVO_SOURCE_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--source" && i + 1 < argc)
            source = argv[++i];
        else
            output = arg;
    }
    // Exit status 2 marks a usage error; failures later on return 1.
    if (output.empty()) {
        std::cerr << "usage: " << argv[0] << " <output folder> [--source <source tree>]\n";
        return 2;
    }
    std::filesystem::create_directories(output);
    // The shots are drawn offscreen unless the caller chose a platform; this has to happen before
    // QApplication is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetProgramNumericLocale();
    const ScopedRomanianUi romanianUi;
    const QString folder = QDir(QString::fromStdString(output)).absolutePath();

    // mkdtemp replaces the XXXXXX in place in the string's buffer, so afterwards temp holds the
    // path of the folder it made.
    std::string temp = (std::filesystem::temp_directory_path() / "tarvo-registers-XXXXXX").string();
    if (mkdtemp(temp.data()) == nullptr) {
        std::cerr << "cannot make a temporary folder\n";
        return 1;
    }
    // The database server may run under its own account: it must reach the folder.
    chmod(temp.c_str(), 0755);
    int result = 0;
    {
        // Scoped so that the cluster's destructor removes it before the whole temporary folder is
        // deleted below.
        const Cluster cluster(source, temp + "/cluster");
        if (!cluster.Start()) {
            std::cerr << "cannot start the demo database\n";
            result = 1;
        } else if (!theDb.Connect(temp + "/cluster", kDatabase, "postgres", "")) {
            std::cerr << "cannot connect to the demo database\n";
            result = 1;
        } else {
            // Messages are written out instead of waiting for an answer.
            SetMessageHandler([](const MessageRequest& r) {
                std::cerr << "message: " << r.text << '\n';
                return r.question ? 2 : 0;
            });
            // Set before the first window is built.
            theSettings.agentPersonId = kDemoAgentId;
            // One list per register descriptor: Refresh(-1) runs its search on the demo data, and
            // the first row is selected only when there is one; the unique_ptr deletes each list
            // after its shot.
            for (const RegisterDescriptor& d : RegisterDescriptors()) {
                std::unique_ptr<CListDlg> list(CreateRegisterList(d.templateId, nullptr));
                list->SetAnimation(false);
                list->show();
                list->Refresh(-1);
                if (list->List().GetRowCount() > 0)
                    list->List().selectRow(0);
                Save(*list, folder, "list-" + std::to_string(d.templateId));
            }
            // Lowest id in the table among the demo agent's rows (id_tip_persoana_fj = 3), or -1
            // when there are none.
            const auto agentRow = [](const char* table) {
                return FirstId(std::string("select min(id) from ") + table +
                               " where id_tip_persoana_fj = 3");
            };
            ShootEditor<CPersoanaJuridicaDlg>(folder, "editor-141-new", -1);
            {
                CPersoanaJuridicaDlg editor;
                editor.SetAnimation(false);
                editor.show();
                // qobject_cast gives null when that control is missing or is not a
                // CMultiColumnCombo, and then this shot is skipped.
                if (auto* activities = qobject_cast<CMultiColumnCombo*>(editor.GetDlgItem(1062)))
                    SaveWithList(editor, *activities, folder, "editor-141-activities");
            }
            ShootEditor<CPersoanaJuridicaDlg>(folder, "editor-141-stored", kDemoAgentId);
            ShootEditor<CPersoanaFizicaDlg>(folder, "editor-140-new", -1);
            ShootEditor<CPersoanaFizicaDlg>(
                folder, "editor-140-stored",
                FirstId("select min(id) from tip_persoana_fj where tip_persoana = 1"));
            ShootEditor<CGestiuneDlg>(folder, "editor-139-new", -1);
            ShootEditor<CGestiuneDlg>(folder, "editor-139-stored", agentRow("tip_gestiune"));
            ShootEditor<CUtilajDlg>(folder, "editor-138-new", -1);
            ShootEditor<CUtilajDlg>(folder, "editor-138-stored",
                                    FirstId("select min(id) from tip_utilaj_date"));
            ShootEditor<CCiocanDlg>(folder, "editor-137-new", -1);
            ShootEditor<CCiocanDlg>(folder, "editor-137-stored", agentRow("tip_ciocan"));
            ShootEditor<CSeriiAvizeDlg>(folder, "editor-172-new", -1);
            ShootEditor<CSeriiAvizeDlg>(folder, "editor-172-stored",
                                        agentRow("avize_insotire_serii"));
            ShootEditor<CJustificariDlg>(folder, "editor-170-new", -1);
            const int justification = agentRow("avize_insotire_justificari");
            // The stored justification shot is taken only when the agent has a justification row.
            if (justification != -1)
                ShootEditor<CJustificariDlg>(folder, "editor-170-stored", justification);
            // The deed dialogs connect to the same cluster folder as theDb.
            ShootDeedDialogs(folder, temp + "/cluster");
            // Disconnected inside the block, before the Cluster destructor removes the server.
            theDb.Disconnect();
        }
    }
    // Reached on every path past mkdtemp, after the cluster is gone; result is 1 when either the
    // start or the connection failed.
    std::filesystem::remove_all(temp);
    return result;
}
