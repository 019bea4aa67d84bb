// Takes the main program's screenshots on Qt's offscreen platform: the main window before and
// after a login, the login dialog, agent personalisation, the exploitation authorisation editor,
// the About box, the message box, the retention report editor, the species dialog, the parcel
// handover report and its exploitation result, the act family's calculation-type choice, act
// editor and calculation pages on the demo agent's forest, and the widgets Qt draws for the
// program (a date field's calendar, the backup's folder chooser, the print dialog).
//
//   qel_screenshots <output folder> <application folder> <user> <password>
//
// The application folder must hold a settings file whose database is reachable (the demo
// database of scripts/screenshots.sh).

#include "common/base/DateTime.h"
#include "common/base/ProgramLocale.h"
#include "common/qtromanian/ScopedRomanianUi.h"
#include "common/records/AppSettings.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/data/ShowMessage.h"
#include "qel/documents/acts/PvReprimireDlg.h"
#include "qel/documents/acts/PvRetinereDlg.h"
#include "qel/documents/acts/RezultatExploatareDlg.h"
#include "qel/documents/acts/SpecieDlg.h"
#include "qel/shell/app/CommandTable.h"
#include "qel/shell/app/MainFrame.h"
#include "qel/shell/app/QelApp.h"
#include "qel/shell/app/tools/ActShots.h"
#include "qel/shell/app/tools/AutorizatieShot.h"
#include "qel/shell/app/tools/RomanianQtShots.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/ReportListCtrl.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"
#include "qel/shell/controls/TreeCtrl.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/MesajDlg.h"

#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>

#include <cstdio>
#include <functional>
#include <string>

namespace {

QString g_out;
bool g_ok = true;

void Settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

void Shoot(QWidget* widget, const char* name)
{
    Settle();
    const QString path = g_out + QLatin1Char('/') + QLatin1String(name);
    if (!widget || !widget->grab().save(path, "PNG")) {
        std::fprintf(stderr, "qel_screenshots: could not take %s\n", name);
        g_ok = false;
        return;
    }
    std::printf("%s\n", qPrintable(path));
}

// Runs `inside` on the modal dialog that `open` brings up, as soon as it shows.
void WithModal(const std::function<void()>& open, const std::function<void(QWidget*)>& inside)
{
    QTimer::singleShot(0, [inside] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) {
            std::fprintf(stderr, "qel_screenshots: no dialog came up\n");
            g_ok = false;
            return;
        }
        inside(dialog);
    });
    open();
}

void Select(QWidget* dialog, int comboId, int position)
{
    if (auto* combo = qobject_cast<CMultiColumnCombo*>(FindDlgItem(dialog, comboId)))
        combo->SelectIndex(position);
}

// A report being typed: every field filled from the demo database, three lines.
void ShootPvRetinere(QWidget* parent)
{
    CPvRetinereDlg editor(parent);
    editor.SetAnimation(false);
    editor.show();
    SetControlText(FindDlgItem(&editor, 1105), "PV-1250/2026");
    Select(&editor, 1011, 32);
    Select(&editor, 1020, 2);
    Select(&editor, 1012, 2);
    Select(&editor, 1019, 1);
    if (auto* descriere = qobject_cast<QPlainTextEdit*>(FindDlgItem(&editor, 1008)))
        descriere->setPlainText(QStringLiteral(
            "Transport de lemn de foc fara aviz de insotire, oprit pe DN17 la Vama; marfa a fost "
            "predata Ocolului Silvic Campulung Moldovenesc spre pastrare."));
    const struct {
        int specie;
        int sortiment;
        const char* volume;
    } lines[] = {{0, 3, "1250.75"}, {0, 5, "3120.5"}, {9, 16, "1005"}};
    for (const auto& line : lines) {
        Select(&editor, 1030, line.specie);
        Select(&editor, 1031, line.sortiment);
        SetControlText(FindDlgItem(&editor, 1024), line.volume);
        static_cast<QAbstractButton*>(FindDlgItem(&editor, 1002))->click();
    }
    editor.UpdateRequiredColors();
    Shoot(&editor, "pv-retinere.png");
    editor.hide();
}

// The species dialog with sample trees (the program's data access fills none) and two lines.
void ShootSpecie(QWidget* parent)
{
    CSpecieDlg dialog(parent);
    dialog.SetAnimation(false);
    dialog.show();
    auto* specii = qobject_cast<CTreeCtrl*>(FindDlgItem(&dialog, 1026));
    auto* sortimente = qobject_cast<CTreeCtrl*>(FindDlgItem(&dialog, 1027));
    if (!specii || !sortimente) {
        g_ok = false;
        return;
    }
    const TreeSink::Item rasinoase = specii->InsertItem("Rasinoase", 1, specii->Root());
    specii->InsertItem("Molid", 100, rasinoase);
    specii->InsertItem("Brad", 101, rasinoase);
    const TreeSink::Item foioase = specii->InsertItem("Foioase", 2, specii->Root());
    specii->InsertItem("Fag", 110, foioase);
    const TreeSink::Item busteni =
        sortimente->InsertItem("Busteni pentru cherestea", 52, sortimente->Root());
    sortimente->InsertItem("Busteni gros pentru cherestea", 103, busteni);
    sortimente->InsertItem("Busteni mijlociu pentru cherestea", 104, busteni);
    const TreeSink::Item foc = sortimente->InsertItem("Lemn de foc", 59, sortimente->Root());
    sortimente->InsertItem("Lemn de foc gros", 117, foc);
    specii->expandAll();
    sortimente->expandAll();
    specii->SelectById(100);
    for (const auto& [sortiment, quantity] : {std::pair{103, "1250.5"}, std::pair{117, "3400"}}) {
        sortimente->SelectById(sortiment);
        SetControlText(FindDlgItem(&dialog, 1109), quantity);
        dialog.OnAdauga();
    }
    Shoot(&dialog, "specie.png");
    dialog.hide();
}

// Puts a long text into an edit showing its beginning, as after the clerk leaves it.
void SetLongText(QWidget* dialog, int editId, const char* text)
{
    SetControlText(FindDlgItem(dialog, editId), text);
    if (auto* edit = qobject_cast<QLineEdit*>(FindDlgItem(dialog, editId)))
        edit->setCursorPosition(0);
}

void Click(QWidget* dialog, int buttonId)
{
    if (auto* button = qobject_cast<QAbstractButton*>(FindDlgItem(dialog, buttonId)))
        button->click();
}

// Chooses the entry with that id and tells the dialog, as leaving the combo does.
void Choose(QWidget* dialog, int comboId, int entryId)
{
    if (auto* combo = qobject_cast<CMultiColumnCombo*>(FindDlgItem(dialog, comboId))) {
        combo->SelectById(entryId);
        emit combo->SelEndOk();
    }
}

// Species and assortments of the reference data (their seeded ids).
constexpr int kMolid = 100;
constexpr int kFag = 110;
constexpr int kBusteniGros = 103;
constexpr int kLemnFocGros = 117;

// A handover report being typed on the demo agent's lookups: every field, three execution
// modes, two damages and three lines of timber left on the platform.
void ShootPvReprimire(QWidget* parent)
{
    CPvReprimireDlg editor(parent);
    editor.SetAnimation(false);
    editor.show();
    SetControlText(FindDlgItem(&editor, 1105), "PV-1250/2026");
    if (auto* date = qobject_cast<CStatusColorDateCtrl*>(FindDlgItem(&editor, 1016)))
        date->SetTime(DateTime(2026, 6, 30));
    Select(&editor, 1011, 1);
    Select(&editor, 1012, 0);
    SetLongText(&editor, 1106,
                "Constantinescu Vlad, delegat al SC Exploatari Forestiere Bucovina SRL");
    for (int mode : {0, 1, 3}) {
        Select(&editor, 1017, mode);
        Click(&editor, 1013);
    }
    SetLongText(&editor, 1107,
                "Semintis natural de fag si brad instalat pe 2400 mp, in stare buna");
    const struct {
        int kind;
        const char* quantity;
        const char* unit;
        const char* total;
    } damages[] = {{0, "12.5", "185", "2312.50"}, {2, "1250.75", "3.2", "4002.40"}};
    for (const auto& damage : damages) {
        Select(&editor, 1029, damage.kind);
        SetControlText(FindDlgItem(&editor, 1008), damage.quantity);
        SetControlText(FindDlgItem(&editor, 1018), damage.unit);
        SetControlText(FindDlgItem(&editor, 1019), damage.total);
        Click(&editor, 1010);
    }
    const struct {
        int specie;
        int sortiment;
        const char* volume;
        const char* percent;
    } lines[] = {{kMolid, kBusteniGros, "1250.75", "0"},
                 {kFag, kBusteniGros, "3120.5", "0"},
                 {kFag, kLemnFocGros, "1005", "35"}};
    for (const auto& line : lines) {
        Choose(&editor, 1030, line.specie);
        Choose(&editor, 1031, line.sortiment);
        SetControlText(FindDlgItem(&editor, 1023), line.volume);
        SetControlText(FindDlgItem(&editor, 1024), line.percent);
        Click(&editor, 1021);
    }
    SetControlText(FindDlgItem(&editor, 1025), "Echipa de doborare a SC Padurea Verde SRL");
    SetControlText(FindDlgItem(&editor, 1026), "1500.00");
    SetControlText(FindDlgItem(&editor, 1027), "6314.90");
    SetControlText(FindDlgItem(&editor, 1032),
                   "Refacerea drumului de tractor pe 1200 m pana la 30.07.2026");
    editor.UpdateRequiredColors();
    Shoot(&editor, "pv-reprimire.png");
    editor.hide();
}

// The exploitation result with two transport notes, the second chosen to show its lines.
void ShootRezultatExploatare(QWidget* parent)
{
    CRezultatExploatareDlg dialog(parent);
    dialog.SetAnimation(false);
    dialog.show();
    const struct {
        const char* serie;
        const char* numar;
        int specie;
        int sortiment;
        const char* volume;
    } notes[] = {{"SVAA", "1001", kMolid, kBusteniGros, "24.5"},
                 {"SVAB", "20045", kFag, kLemnFocGros, "1250.75"}};
    for (const auto& note : notes) {
        SetControlText(FindDlgItem(&dialog, 1025), note.serie);
        SetControlText(FindDlgItem(&dialog, 1026), note.numar);
        Choose(&dialog, 1030, note.specie);
        Choose(&dialog, 1031, note.sortiment);
        SetControlText(FindDlgItem(&dialog, 1023), note.volume);
        Click(&dialog, 1021);
        Click(&dialog, 1003);
    }
    if (auto* list = qobject_cast<CReportListCtrl*>(FindDlgItem(&dialog, 1006)))
        list->selectRow(1);
    Shoot(&dialog, "rezultat-exploatare.png");
    dialog.hide();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr,
                     "usage: qel_screenshots <output folder> <application folder> <user> <password>\n");
        return 2;
    }
    QApplication application(argc, argv);
    SetProgramNumericLocale();
    // As qel's start-up: calendars and Qt's own dialogs in Romanian whatever the desktop's language.
    const ScopedRomanianUi romanianUi;
    g_out = QString::fromLocal8Bit(argv[1]);
    CQelApp::SetAppPath(argv[2]);
    const std::string user = argv[3];
    const std::string password = argv[4];

    // Messages are printed, not shown, so that nothing blocks the run.
    SetMessageHandler([](const MessageRequest& request) {
        std::fprintf(stderr, "message: %s\n", request.text.c_str());
        g_ok = false;
        return 0;
    });

    if (!theApp.InitInstance())
        return 1;
    CMainFrame* frame = theApp.GetMainWnd();
    frame->SetExitDelay(std::chrono::milliseconds(0));
    Shoot(frame, "main-before-login.png");

    WithModal([frame] { frame->OnCommand(cmd::Conectare); },
              [&](QWidget* dialog) {
                  Shoot(dialog, "login.png");
                  SetControlText(FindDlgItem(dialog, 1104), user);
                  SetControlText(FindDlgItem(dialog, 1007), password);
                  static_cast<QAbstractButton*>(FindDlgItem(dialog, 1))->click();
                  if (dialog->isVisible()) {
                      std::fprintf(stderr, "qel_screenshots: the login failed\n");
                      g_ok = false;
                      static_cast<QAbstractButton*>(FindDlgItem(dialog, 2))->click();
                  }
              });
    Shoot(frame, "main-after-login.png");

    if (!ShootAutorizatie(frame, Shoot)) {
        std::fprintf(stderr, "qel_screenshots: the authorisation editor could not be shown\n");
        g_ok = false;
    }

    // The "Nomenclatoare" menu opened over the logged-in window.
    QMenu* menu = nullptr;
    for (QAction* top : frame->menuBar()->actions()) {
        if (top->text() == QStringLiteral("&Nomenclatoare"))
            menu = top->menu();
    }
    if (menu) {
        menu->popup(frame->mapToGlobal(QPoint(0, 0)));
        Shoot(menu, "menu-nomenclatoare.png");
        menu->hide();
    }

    // Agent personalisation (a command the installed menu does not offer): as it opens, and
    // with a password, the demo agent and a path filled in.
    WithModal([frame] { frame->OnCommand(cmd::Personalizare); },
              [](QWidget* dialog) {
                  Shoot(dialog, "personalizare.png");
                  SetControlText(FindDlgItem(dialog, 1105), "parola");
                  static_cast<CMultiColumnCombo*>(FindDlgItem(dialog, 1018))->SelectById(3);
                  SetControlText(FindDlgItem(dialog, 1106),
                                 CQelApp::GetAppPath() + "/Agent Nou/Tarvo_Agent.cfg");
                  Shoot(dialog, "personalizare-completat.png");
                  static_cast<QAbstractButton*>(FindDlgItem(dialog, 2))->click();
              });

    // The exchange dialogs: the export behind the greyed "Import / Export" item, and the two
    // imports that no menu offers.
    const struct {
        int command;
        const char* file;
    } exchange[] = {{cmd::ImportExport, "export.png"}, {cmd::ImportPachet, "import-pachet.png"},
                    {cmd::ImportDbf, "import-dbf.png"}};
    for (const auto& shot : exchange) {
        WithModal([frame, &shot] { frame->RunCommandHandler(shot.command); },
                  [&shot](QWidget* dialog) {
                      Shoot(dialog, shot.file);
                      static_cast<QAbstractButton*>(FindDlgItem(dialog, 2))->click();
                  });
    }

    WithModal([frame] { frame->OnCommand(cmd::AppAbout); },
              [](QWidget* dialog) {
                  Shoot(dialog, "about.png");
                  static_cast<QAbstractButton*>(FindDlgItem(dialog, 1))->click();
              });

    {
        CMesajDlg message(frame);
        message.SetText("Conectare la baza de date esuata !");
        message.SetQuestion(0);
        message.show();
        Shoot(&message, "message.png");
        message.hide();
        CMesajDlg question(frame);
        question.SetText("Sigur doriti sa realizati exportul ? ");
        question.SetQuestion(1);
        question.show();
        Shoot(&question, "question.png");
        question.hide();
        CMesajDlg deleting(frame);
        deleting.SetText("Sigur doriti sa stergeti elementul selectat ? ");
        deleting.SetQuestion(1);
        deleting.show();
        Shoot(&deleting, "question-delete.png");
        deleting.hide();
    }

    ShootPvRetinere(frame);
    ShootSpecie(frame);
    ShootPvReprimire(frame);
    ShootRezultatExploatare(frame);
    if (!ShootActs(frame, Shoot)) {
        std::fprintf(stderr, "qel_screenshots: the act editors could not be shown\n");
        g_ok = false;
    }
    if (!ShootRomanianQt(frame, Shoot, WithModal)) {
        std::fprintf(stderr, "qel_screenshots: a calendar, folder chooser or print dialog did not come up\n");
        g_ok = false;
    }

    frame->close();
    theApp.DestroyMainWnd();
    return g_ok ? 0 : 1;
}
