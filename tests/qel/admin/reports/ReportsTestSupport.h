#pragma once

#include "AgentDatabase.h"
#include "PgCluster.h"
#include "ScriptedMessages.h"
#include "common/base/ProgramLocale.h"
#include "common/records/AppSettings.h"
#include "qel/admin/reports/ReportRunner.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/data/AppFolder.h"
#include "qel/shell/dialogs/DlgItem.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace tarvo::test {

// The one application object of the binary; never destroyed (Qt's statics go first at exit).
inline QApplication& QtApp()
{
    static int argc = 1;
    static char name[] = "qel-reports-test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        auto* made = new QApplication(argc, argv);
        SetProgramNumericLocale();  // as the programs set up theirs
        return made;
    }();
    return *app;
}

inline constexpr char kReportsDb[] = "qel_reports";

inline std::string Sql(const std::string& sql)
{
    std::string out = PgCluster::Get().Psql(kReportsDb, sql);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

inline int SqlInt(const std::string& sql)
{
    return std::stoi(Sql(sql));
}

// Catalogue rows beside the seed's: a report of type 1 with an unknown control kind, a
// parameter with a default between two inputs, and a report of another type.
inline void AddTestCatalogue()
{
    Sql("insert into raport (id, nume_raport, cod, id_tip_raport) values "
        "(50, 'Raport de proba', 'PROBA.RPT', 1), (51, 'Raport de alt tip', 'ALT.RPT', 2);"
        "insert into parametru (id, id_raport, denumire, id_tip_parametru, nume_parametru, ordine, "
        "tabela, default_param, sql, depinde_de) values "
        "(500, 50, 'nota', 4, 'Nota', 1, null, null, null, null),"
        "(501, 50, 'fix', 3, 'Fix', 2, null, '7', null, null),"
        "(502, 50, 'titlu', 2, 'Titlu', 3, null, null, null, null),"
        "(503, 50, 'cod_fix', 2, 'Cod fix', 4, null, 'ABC', null, null)");
}

// theDb on a demo agent database of this binary's cluster; the settings hold the test
// database's connection; the application folder is a temporary folder with the report
// definitions in its Rapoarte folder. The report viewer and the report dialogs' message box
// are replaced by recorders unless a test puts them back.
class ReportsDbTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        QtApp();
        static bool created = false;
        if (!created) {
            CreateAgentDatabase(kReportsDb, true);
            AddTestCatalogue();
            created = true;
        }
        if (!theDb.IsConnected()) {
            ASSERT_EQ(theDb.Connect(PgCluster::Get().SocketDir(), kReportsDb, "postgres", ""), 1);
        }
        theSettings.agentPersonId = kDemoAgentId;
    }

    void SetUp() override
    {
        appFolder_ = std::filesystem::temp_directory_path() / ("qel-reports-" + std::to_string(::getpid()));
        std::filesystem::create_directories(appFolder_);
        std::filesystem::copy(std::filesystem::path(TARVO_SOURCE_DIR) / "prinvex" / "Rapoarte",
                              appFolder_ / "Rapoarte",
                              std::filesystem::copy_options::recursive
                                  | std::filesystem::copy_options::overwrite_existing);
        SetApplicationFolder(appFolder_.string());
        theSettings.server = PgCluster::Get().SocketDir();
        theSettings.database = kReportsDb;
        theSettings.user = "postgres";
        theSettings.password = "";
        previousRunner_ = reports::SetReportRunner(
            [this](QWidget*, const reports::ReportRunRequest& request) { runs_.push_back(request); });
        previousBox_ = reports::SetReportDialogMessage(
            [this](QWidget*, const std::string& text) { boxes_.push_back(text); });
    }

    void TearDown() override
    {
        reports::SetReportRunner(std::move(previousRunner_));
        reports::SetReportDialogMessage(std::move(previousBox_));
        SetApplicationFolder("");
        std::error_code ignored;
        std::filesystem::remove_all(appFolder_, ignored);
    }

    std::filesystem::path appFolder_;
    std::vector<reports::ReportRunRequest> runs_;
    std::vector<std::string> boxes_;
    ScriptedMessages messages_;

private:
    reports::ReportRunner previousRunner_;
    reports::ReportDialogMessage previousBox_;
};

template <class W>
W* Item(const QWidget* dialog, int id)
{
    return qobject_cast<W*>(FindDlgItem(dialog, id));
}

// What the dialog sees when the user tabs into a control.
inline void GiveFocus(QWidget* control)
{
    QFocusEvent event(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(control, &event);
}

// Saves a picture of the widget into the folder named by TARVO_REPORTS_SHOTS, when set, for a
// look at the dialogs without a screen.
inline void GrabWhenAsked(QWidget& widget, const char* fileName)
{
    const char* folder = std::getenv("TARVO_REPORTS_SHOTS");
    if (folder == nullptr)
        return;
    QTest::qWait(20);
    widget.grab().save(QString::fromStdString(std::string(folder) + "/" + fileName));
}

// The top-level dialog of that class that is up, nullptr when none.
template <class D>
D* OpenDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<D*>(w); d != nullptr && d->isVisible())
            return d;
    return nullptr;
}

// Runs `act` on the dialog of class D once it is up (a modal dialog opens after its zoom),
// polling from the event loop; gives up after about two seconds.
template <class D>
void WhenOpen(QObject* context, std::function<void(D*)> act, int triesLeft = 100)
{
    QTimer::singleShot(20, context, [context, act = std::move(act), triesLeft]() mutable {
        if (D* dialog = OpenDialog<D>()) {
            act(dialog);
            return;
        }
        if (triesLeft > 0)
            WhenOpen<D>(context, std::move(act), triesLeft - 1);
    });
}

}  // namespace tarvo::test
