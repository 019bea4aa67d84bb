/*
 * Tests for CParametriiRaportDlg, run against the reports database fixture. Each test sets a
 * report id before show or DoModal, reaches each parameter control at kFirstControlId plus the
 * parameter id, and presses button 1. It then reads the requests collected in runs_ and the
 * message texts in boxes_. ByName, Names and LabelTexts turn a request or the dialog into plain
 * values that can be compared. Some tests also render a collected request through CCrystallReport
 * to a PDF and search its pdftotext output, to show that the values handed over really filter and
 * head the report.
 */
#include "ComboDriver.h"
#include "KeyboardDriver.h"
#include "ReportsTestSupport.h"

#include "prinvex/CrystallReport.h"
#include "prinvex/RaportViewDlg.h"
#include "qel/admin/reports/ParametriiRaportDlg.h"
#include "qel/shell/controls/ComboListModel.h"
#include "qel/shell/controls/ComboPopup.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/NumericEdit.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace tarvo::test {
namespace {

// Every parameter control's id is this base plus the parameter's id, so kFirst + 12 is the control
// for parameter 12 and kFirst + 502 the one for parameter 502.
constexpr int kFirst = CParametriiRaportDlg::kFirstControlId;

// A map keyed by parameter name: if a name repeats, the last value wins, so this helper hides both
// order and duplicates; Names keeps them.
std::map<std::string, RaportValue> ByName(const reports::ReportRunRequest& request)
{
    std::map<std::string, RaportValue> values;
    for (const auto& [name, value] : request.parameters)
        values[name] = value;
    return values;
}

// Names in the order the request lists them, repeats kept, so tests can assert the order in which
// parameters reach the runner.
std::vector<std::string> Names(const reports::ReportRunRequest& request)
{
    std::vector<std::string> names;
    for (const auto& p : request.parameters)
        names.push_back(p.first);
    return names;
}

// Label texts in findChildren order; the expected lists below match it to the row order, e.g.
// {"Serie", "De la data", "Pina la data"} for report 4.
std::vector<std::string> LabelTexts(const QWidget& dialog)
{
    std::vector<std::string> texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts.push_back(label->text().toStdString());
    return texts;
}

// Reuses the reports database fixture, whose runs_ and boxes_ the tests read after each action.
class ParametriiRaportDlgTest : public ReportsDbTest {};

TEST_F(ParametriiRaportDlgTest, BuildsOneLabelledControlPerParameterWithoutDefault)
{
    // Each case gives a report id, the control class expected for each parameter id, and the label
    // texts in order.
    const struct {
        int report;
        std::vector<std::pair<int, const char*>> controls;  // parameter id, class
        std::vector<std::string> labels;
    } cases[] = {
        {1, {{1, "CStatusColorDateCtrl"}, {2, "CStatusColorDateCtrl"}}, {"De la data", "Pina la data"}},
        {4, {{9, "QLineEdit"}, {10, "CStatusColorDateCtrl"}, {11, "CStatusColorDateCtrl"}},
         {"Serie", "De la data", "Pina la data"}},
        {5, {{12, "CNumericEdit"}, {13, "CNumericEdit"}, {14, "CMultiColumnCombo"}, {15, "QCheckBox"}},
         {"Anul", "Luna", "Gestiune", "Detaliat pe sortimente"}},
        // Kind 4 keeps its label and an empty row; the defaults get neither.
        {50, {{502, "QLineEdit"}}, {"Nota", "Titlu"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("report " + std::to_string(c.report));
        CParametriiRaportDlg dialog;
        dialog.SetReportId(c.report);
        dialog.show();
        for (const auto& [id, cls] : c.controls) {
            QWidget* control = FindDlgItem(&dialog, kFirst + id);
            ASSERT_NE(control, nullptr) << id;
            EXPECT_STREQ(control->metaObject()->className(), cls) << id;
        }
        EXPECT_EQ(LabelTexts(dialog), c.labels);
        // Parameters 500 and 501 get no control. No report here has parameters with those ids
        // other than 50, so the checks hold for every case.
        EXPECT_EQ(FindDlgItem(&dialog, kFirst + 500), nullptr);
        EXPECT_EQ(FindDlgItem(&dialog, kFirst + 501), nullptr);
    }
    // Building and showing the dialogs alone runs no report and opens no message box.
    EXPECT_TRUE(runs_.empty());
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(ParametriiRaportDlgTest, RowsStackDownwardsAndTheHeightCountsDefaultsToo)
{
    CParametriiRaportDlg three;
    three.SetReportId(4);
    three.show();
    const QWidget* serie = FindDlgItem(&three, kFirst + 9);
    const QWidget* from = FindDlgItem(&three, kFirst + 10);
    const QWidget* to = FindDlgItem(&three, kFirst + 11);
    // Rows are 40 pixels apart, and controls start at a third of the dialog's width.
    EXPECT_EQ(from->y() - serie->y(), 40);
    EXPECT_EQ(to->y() - from->y(), 40);
    EXPECT_EQ(serie->x(), three.width() / 3);
    const QWidget* ok = FindDlgItem(&three, 1);
    EXPECT_GT(ok->y(), to->geometry().bottom());
    // Button 1 sits below the last row, with its geometry bottom at height - 11, so the dialog's
    // height follows from its row count.
    EXPECT_EQ(ok->geometry().bottom(), three.height() - 11);

    // Report 50 has four rows, two of them with defaults: as tall as a four-row dialog.
    CParametriiRaportDlg withDefaults;
    withDefaults.SetReportId(50);
    withDefaults.show();
    // Report 4 has three rows and report 50 has four, two of them defaults without controls, so
    // the dialog is one 40-pixel row taller.
    EXPECT_EQ(withDefaults.height() - three.height(), 40);
}

TEST_F(ParametriiRaportDlgTest, ExecutaHandsTypedValuesAndDefaultsToTheViewer)
{
    // Cleared so the run shows the fallback database name and that the fallback is written back
    // into the setting.
    theSettings.database.clear();
    CParametriiRaportDlg dialog;
    dialog.SetReportId(5);
    dialog.show();
    // keyClicks types through the edit's own key handling, while setText on the month control
    // bypasses it; the text "11abc" is still handed over as 11.
    QTest::keyClicks(Item<CNumericEdit>(&dialog, kFirst + 12), "2026");
    Item<QLineEdit>(&dialog, kFirst + 13)->setText("11abc");
    auto* combo = Item<CMultiColumnCombo>(&dialog, kFirst + 14);
    EXPECT_EQ(combo->GetCount(), 0) << "combos fill when they get the focus";
    GiveFocus(combo);
    const int depots = SqlInt("select count(*) from tip_gestiune");
    // The combo holds one entry more than the table has rows. That extra entry is at index 0 and
    // has id 0, so choosing nothing hands 0.
    ASSERT_EQ(combo->GetCount(), depots + 1);
    EXPECT_EQ(combo->GetItemId(0), 0);
    combo->SelectIndex(1);
    const int depot = combo->GetItemId(1);
    Item<QCheckBox>(&dialog, kFirst + 15)->setChecked(true);
    GrabWhenAsked(dialog, "parametrii.png");

    QTest::mouseClick(Item<QPushButton>(&dialog, 1), Qt::LeftButton);
    ASSERT_EQ(runs_.size(), 1U);
    const reports::ReportRunRequest& run = runs_[0];
    EXPECT_EQ(run.reportFile, (appFolder_ / "Rapoarte" / "STOCURI.RPT").string());
    // The request lists parameters in the dialog's row order: year, month, depot, detail box.
    EXPECT_EQ(Names(run), (std::vector<std::string>{"anul", "luna", "gestiune", "detaliat"}));
    auto values = ByName(run);
    EXPECT_EQ(values["anul"], RaportValue(2026));
    EXPECT_EQ(values["luna"], RaportValue(11));
    EXPECT_EQ(values["gestiune"], RaportValue(depot));
    EXPECT_EQ(values["detaliat"], RaportValue(1));
    EXPECT_EQ(run.server, PgCluster::Get().SocketDir());
    EXPECT_EQ(run.user, "postgres");
    // An empty database setting runs on "qel" and keeps that value.
    EXPECT_EQ(run.database, "qel");
    EXPECT_EQ(theSettings.database, "qel");
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open for another run";

    // The second run reads the inputs again: nothing chosen gives 0 for every kind.
    Item<QLineEdit>(&dialog, kFirst + 12)->clear();
    Item<QLineEdit>(&dialog, kFirst + 13)->setText("abc");
    combo->SelectIndex(0);
    Item<QCheckBox>(&dialog, kFirst + 15)->setChecked(false);
    QTest::mouseClick(Item<QPushButton>(&dialog, 1), Qt::LeftButton);
    ASSERT_EQ(runs_.size(), 2U);
    values = ByName(runs_[1]);
    for (const char* name : {"anul", "luna", "gestiune", "detaliat"})
        EXPECT_EQ(values[name], RaportValue(0)) << name;
}

TEST_F(ParametriiRaportDlgTest, DatesTextsAndDefaultsKeepTheirTypes)
{
    CParametriiRaportDlg dialog;
    dialog.SetReportId(50);
    dialog.show();
    Item<QLineEdit>(&dialog, kFirst + 502)->setText("Situatie lunara");
    QTest::mouseClick(Item<QPushButton>(&dialog, 1), Qt::LeftButton);
    ASSERT_EQ(runs_.size(), 1U);
    // Kind 4 hands nothing; the defaults are a number (kind 3) and a text (kind 2).
    EXPECT_EQ(Names(runs_[0]), (std::vector<std::string>{"fix", "titlu", "cod_fix"}));
    auto values = ByName(runs_[0]);
    EXPECT_EQ(values["fix"], RaportValue(7));
    EXPECT_EQ(values["titlu"], RaportValue(std::string("Situatie lunara")));
    EXPECT_EQ(values["cod_fix"], RaportValue(std::string("ABC")));
    // The database setting is left as the fixture set it here, so the run names that database.
    EXPECT_EQ(runs_[0].database, kReportsDb);

    CParametriiRaportDlg dates;
    dates.SetReportId(1);
    dates.show();
    // The picker gets 13:45 on 1 November, yet the request holds DateTime(2026, 11, 1): only the
    // day is handed on.
    Item<CStatusColorDateCtrl>(&dates, kFirst + 1)->setDateTime(QDateTime(QDate(2026, 11, 1), QTime(13, 45)));
    Item<CStatusColorDateCtrl>(&dates, kFirst + 2)->SetTime(DateTime(2026, 11, 30));
    QTest::mouseClick(Item<QPushButton>(&dates, 1), Qt::LeftButton);
    ASSERT_EQ(runs_.size(), 2U);
    values = ByName(runs_[1]);
    EXPECT_EQ(values["data_inceput"], RaportValue(DateTime(2026, 11, 1)));
    EXPECT_EQ(values["data_sfarsit"], RaportValue(DateTime(2026, 11, 30)));
}

TEST_F(ParametriiRaportDlgTest, ADatePickerWithoutDateStopsTheRun)
{
    CParametriiRaportDlg dialog;
    dialog.SetReportId(1);
    dialog.show();
    auto* from = Item<CStatusColorDateCtrl>(&dialog, kFirst + 1);
    // With SetShowNone the picker can be unchecked, meaning no date; the run is refused with one
    // box and the dialog stays open.
    from->SetShowNone(true);
    from->SetChecked(false);
    QTest::mouseClick(Item<QPushButton>(&dialog, 1), Qt::LeftButton);
    EXPECT_TRUE(runs_.empty());
    EXPECT_EQ(boxes_, (std::vector<std::string>{"Data invalida!!!"}));
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(ParametriiRaportDlgTest, AReportWithoutInputsRunsAtOnceAndClosesAfterTheViewer)
{
    const struct {
        int report;
        std::vector<std::string> names;
    } cases[] = {
        {9, {"sarite"}},                                    // every parameter has a default
        {7, {"anul", "luna", "gestiune", "necorelari"}},   // not all: the dialog asks
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("report " + std::to_string(c.report));
        runs_.clear();
        CParametriiRaportDlg dialog;
        dialog.SetReportId(c.report);
        bool timedOut = false;
        // The timer is the only thing that ends the modal loop for a report that waits for input.
        // Report 9 must return before it fires, which shows that the dialog ran and closed on its
        // own.
        QTimer::singleShot(3000, &dialog, [&] {
            timedOut = true;
            dialog.reject();
        });
        dialog.DoModal();
        // Report 9 has a default for every parameter, so DoModal runs it at once; report 7 has
        // inputs, so the dialog waits until the timer rejects it.
        if (c.report == 9) {
            EXPECT_FALSE(timedOut);
            ASSERT_EQ(runs_.size(), 1U);
            EXPECT_EQ(Names(runs_[0]), c.names);
            EXPECT_EQ(ByName(runs_[0])["sarite"], RaportValue(1));
            EXPECT_EQ(runs_[0].reportFile, (appFolder_ / "Rapoarte" / "RII_5.RPT").string());
        } else {
            EXPECT_TRUE(timedOut);
            EXPECT_TRUE(runs_.empty());
        }
    }
}

TEST_F(ParametriiRaportDlgTest, ADependentComboListsWhatMatchesItsParentsChoice)
{
    CParametriiRaportDlg dialog;
    dialog.SetReportId(6);
    dialog.show();
    auto* judet = Item<CMultiColumnCombo>(&dialog, kFirst + 20);
    auto* localitate = Item<CMultiColumnCombo>(&dialog, kFirst + 21);
    ASSERT_NE(judet, nullptr);
    ASSERT_NE(localitate, nullptr);

    // No county chosen: the query gets -1 for it and lists every locality.
    GiveFocus(localitate);
    // The extra entry is the empty index-0 row.
    EXPECT_EQ(localitate->GetCount(), SqlInt("select count(*) from tip_localitate") + 1);

    GiveFocus(judet);
    // Takes the county with the fewest localities, so the filtered list is the shortest one and is
    // checked against its own count.
    const int county = SqlInt("select id_tip_judet from tip_localitate group by 1 order by count(*) limit 1");
    ASSERT_GE(judet->SelectById(county), 0);
    GiveFocus(localitate);
    const int inCounty = SqlInt("select count(*) from tip_localitate where id_tip_judet = " + std::to_string(county));
    ASSERT_EQ(localitate->GetCount(), inCounty + 1);
    localitate->SelectIndex(1);
    const int place = localitate->GetItemId(1);

    // Coming back to a combo refills it and keeps the entry chosen before.
    GiveFocus(judet);
    // Refilling on focus keeps the chosen id, so the locality list refiltered for the same county
    // still finds the chosen place.
    EXPECT_EQ(judet->GetSelectedId(), county);
    GiveFocus(localitate);
    EXPECT_EQ(localitate->GetSelectedId(), place);

    QTest::mouseClick(Item<QPushButton>(&dialog, 1), Qt::LeftButton);
    ASSERT_EQ(runs_.size(), 1U);
    auto values = ByName(runs_[0]);
    EXPECT_EQ(values["judet"], RaportValue(county));
    EXPECT_EQ(values["localitate"], RaportValue(place));
}

// A parameter combo's list widens to its widest entry, beside the scroll bar when it has one,
// so that long depot and locality names show whole.
TEST_F(ParametriiRaportDlgTest, AComboListIsAsWideAsItsWidestEntry)
{
    // Adds report 52 with one parameter that lists the rows of proba_lista in a combo. "if not
    // exists" and "on conflict do nothing" let the set-up run again on the same database.
    Sql("create table if not exists proba_lista (id integer primary key, denumire text not null);"
        "insert into raport (id, nume_raport, cod, id_tip_raport) values (52, 'Lista lata', 'LATA.RPT', 3) "
        "on conflict do nothing;"
        "insert into parametru (id, id_raport, denumire, id_tip_parametru, nume_parametru, ordine, tabela) "
        "values (520, 52, 'loc', 6, 'Localitate', 1, 'proba_lista') on conflict do nothing");
    // Fourteen short names plus a long one make 15 entries, which the last case expects to need a
    // scroll bar.
    std::vector<std::string> many;
    for (int i = 1; i <= 14; ++i)
        many.push_back("Gestiunea " + std::to_string(1000 * i));
    many.push_back("Depozitul de busteni si cherestea Campulung Moldovenesc - Valea Putnei");
    const struct {
        const char* what;
        std::vector<std::string> names;
        bool widens;
        bool scrolls;
    } cases[] = {
        {"short names", {"Alba", "Arad"}, false, false},
        {"a long locality", {"Alba", "Sfantu Gheorghe - Ilieni - Valea Crisului (Covasna)"}, true, false},
        {"a long depot in a list that scrolls", many, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string values;
        for (std::size_t i = 0; i < c.names.size(); ++i)
            values += (i ? ",(" : "(") + std::to_string(i + 1) + ",'" + c.names[i] + "')";
        Sql("delete from proba_lista; insert into proba_lista values " + values);
        CParametriiRaportDlg dialog;
        dialog.SetReportId(52);
        dialog.show();
        auto* combo = Item<CMultiColumnCombo>(&dialog, kFirst + 520);
        ASSERT_NE(combo, nullptr);
        GiveFocus(combo);
        ASSERT_EQ(combo->GetCount(), static_cast<int>(c.names.size()) + 1);
        combo->showPopup();
        ASSERT_TRUE(combo->IsDropped());
        ComboPopup& list = combo->Popup();
        EXPECT_EQ(list.verticalScrollBar()->isVisible(), c.scrolls);
        // The list is never narrower than the combo, grows only when an entry needs it, and stays
        // within the screen's available width; CutTexts being empty means no entry is shortened.
        EXPECT_EQ(list.width() > combo->width(), c.widens) << list.width() << " " << combo->width();
        EXPECT_GE(list.width(), combo->width());
        EXPECT_EQ(CutTexts(*combo), std::vector<std::string>{});
        EXPECT_LE(list.width(), combo->screen()->availableGeometry().width());
        GrabWhenAsked(list, "parametru-lista.png");
        combo->hidePopup();
    }
}

// The dialog opens on its first parameter, not on "Executa", so that typing goes there at once;
// a combo there is filled as at any first visit.
TEST_F(ParametriiRaportDlgTest, OpensOnTheFirstParameter)
{
    const struct {
        int report;
        int first;
    } cases[] = {{1, 1}, {4, 9}, {5, 12}, {6, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE("report " + std::to_string(c.report));
        CParametriiRaportDlg dialog;
        dialog.SetAnimation(false);
        dialog.SetReportId(c.report);
        ShowActive(dialog);
        EXPECT_EQ(FocusedId(dialog), kFirst + c.first);
        if (auto* combo = qobject_cast<CMultiColumnCombo*>(FindDlgItem(&dialog, kFirst + c.first))) {
            EXPECT_EQ(combo->GetCount(), SqlInt("select count(*) from tip_judet") + 1);
        }
    }
}

// "Suc", Enter, "Gura", Enter: Enter in the county's open list takes Suceava and moves to the
// locality, which then lists Suceava's localities only.
TEST_F(ParametriiRaportDlgTest, EnterInTheOpenListChoosesAndTheDependentComboFollows)
{
    CParametriiRaportDlg dialog;
    dialog.SetAnimation(false);
    dialog.SetReportId(6);
    ShowActive(dialog);
    ASSERT_EQ(FocusedId(dialog), kFirst + 20);
    TypeKeys(dialog, "Suc");
    auto* judet = Item<CMultiColumnCombo>(&dialog, kFirst + 20);
    // Typing into the focused combo opens its list; Enter then takes the match, closes the list
    // and moves focus to the next parameter.
    ASSERT_TRUE(judet->IsDropped());
    Press(dialog, Qt::Key_Return);
    EXPECT_EQ(ControlText(judet), "Suceava");
    EXPECT_FALSE(judet->IsDropped());
    ASSERT_EQ(FocusedId(dialog), kFirst + 21);
    auto* localitate = Item<CMultiColumnCombo>(&dialog, kFirst + 21);
    // 33 is the county id this choice hands to the report, as checked at the end.
    EXPECT_EQ(localitate->GetCount(), SqlInt("select count(*) from tip_localitate where id_tip_judet = 33") + 1);
    TypeKeys(dialog, "Gura");
    Press(dialog, Qt::Key_Return);
    EXPECT_EQ(ControlText(localitate), "Gura Humorului");
    EXPECT_TRUE(runs_.empty()) << "Enter in a combo runs no report";
    EXPECT_TRUE(dialog.isVisible());

    QTest::mouseClick(Item<QPushButton>(&dialog, 1), Qt::LeftButton);
    ASSERT_EQ(runs_.size(), 1U);
    auto values = ByName(runs_[0]);
    EXPECT_EQ(values["judet"], RaportValue(33));
    EXPECT_EQ(values["localitate"], RaportValue(223));
}

TEST_F(ParametriiRaportDlgTest, UnreadableParametersLeaveADialogThatRunsWithoutThem)
{
    // With the connection closed the parameter query fails: one box, no controls. The reconnect at
    // the end restores the database for the tests that follow.
    theDb.Disconnect();
    CParametriiRaportDlg dialog;
    dialog.SetReportId(5);
    dialog.show();
    EXPECT_EQ(boxes_, (std::vector<std::string>{"Nu am putut incarca parametrii raportului !"}));
    EXPECT_EQ(FindDlgItem(&dialog, kFirst + 12), nullptr);
    ASSERT_EQ(theDb.Connect(PgCluster::Get().SocketDir(), kReportsDb, "postgres", ""), 1);
}

// Runs pdftotext -layout into pdf + ".txt" and returns that file's text. If the command fails it
// returns an empty string, so the searches that follow fail and print nothing.
std::string PdfText(const std::string& pdf)
{
    const std::string txt = pdf + ".txt";
    const std::string command = "pdftotext -layout '" + pdf + "' '" + txt + "'";
    if (std::system(command.c_str()) != 0)
        return {};
    std::ifstream in(txt);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(ParametriiRaportDlgTest, TheHandedValuesRenderTheDemoReport)
{
    CParametriiRaportDlg dialog;
    dialog.SetReportId(1);
    dialog.show();
    Item<CStatusColorDateCtrl>(&dialog, kFirst + 1)->SetTime(DateTime(2026, 11, 1));
    Item<CStatusColorDateCtrl>(&dialog, kFirst + 2)->SetTime(DateTime(2026, 11, 15));
    QTest::mouseClick(Item<QPushButton>(&dialog, 1), Qt::LeftButton);
    ASSERT_EQ(runs_.size(), 1U);
    const reports::ReportRunRequest& run = runs_[0];

    CCrystallReport report;
    // Each CCrystallReport call returns 1 on success, and GetMessages gives the reason for a
    // failure.
    report.SetIgnoreMessages(1);
    ASSERT_EQ(report.SetRaport(run.reportFile), 1) << report.GetMessages();
    for (const auto& [name, value] : run.parameters)
        ASSERT_EQ(report.AddParameter(name, value), 1) << name;
    ASSERT_EQ(report.SetConexiune(run.server, run.database, run.user, run.password, 0, 0), 1)
        << report.GetMessages();
    const std::string pdf = (appFolder_ / "registru.pdf").string();
    ASSERT_EQ(report.SaveRaport("", pdf, 0), 1) << report.GetMessages();
    // When TARVO_REPORTS_PDF is set, the PDF is also copied there, overwriting any file with that
    // name.
    if (const char* keep = std::getenv("TARVO_REPORTS_PDF"))
        std::filesystem::copy_file(pdf, keep, std::filesystem::copy_options::overwrite_existing);

    const std::string text = PdfText(pdf);
    // Documents of 03.11 and 10.11 lie inside the chosen 1-15 November period, so both must
    // appear.
    EXPECT_NE(text.find("03.11.2026"), std::string::npos) << text;
    EXPECT_NE(text.find("10.11.2026"), std::string::npos) << text;
    // The transport note of 20.11 lies after the chosen period.
    EXPECT_EQ(text.find("20.11.2026"), std::string::npos) << text;
}

// The run a request asks for, rendered to a PDF in the application folder; its text, laid out.
std::string Render(const reports::ReportRunRequest& run, const std::filesystem::path& pdf)
{
    CCrystallReport report;
    report.SetIgnoreMessages(1);
    EXPECT_EQ(report.SetRaport(run.reportFile), 1) << report.GetMessages();
    for (const auto& [name, value] : run.parameters)
        EXPECT_EQ(report.AddParameter(name, value), 1) << name;
    EXPECT_EQ(report.SetConexiune(run.server, run.database, run.user, run.password, 0, 0), 1) << report.GetMessages();
    EXPECT_EQ(report.SaveRaport("", pdf.string(), 0), 1) << report.GetMessages();
    return PdfText(pdf.string());
}

TEST_F(ParametriiRaportDlgTest, TheDepotChosenByKeyboardIsNamedInTheReportHeader)
{
    CParametriiRaportDlg dialog;
    dialog.SetReportId(2);
    dialog.show();
    // The dialog is made the active window so that setFocus and Tab really move keyboard focus
    // between its controls.
    QApplication::setActiveWindow(&dialog);
    auto* year = Item<QLineEdit>(&dialog, kFirst + 3);
    ASSERT_NE(year, nullptr);
    year->setFocus();
    QTest::keyClicks(year, "2026");
    QTest::keyClick(year, Qt::Key_Tab);
    // After the Tab, focus rests on the month control, reached through focusWidget rather than by
    // id.
    QTest::keyClicks(QApplication::focusWidget(), "11");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto* depot = Item<CMultiColumnCombo>(&dialog, kFirst + 5);
    ASSERT_NE(depot, nullptr);
    GiveFocus(depot);  // what the Tab into the combo does: it is filled
    const int logs = SqlInt("select id from tip_gestiune where denumire = 'Depozit busteni Gura Humorului'");
    ASSERT_GE(depot->SelectById(logs), 0);
    // Enter pressed on the dialog runs the report just as button 1 does.
    QTest::keyClick(&dialog, Qt::Key_Return);
    ASSERT_EQ(runs_.size(), 1U);
    auto values = ByName(runs_[0]);
    EXPECT_EQ(values["anul"], RaportValue(2026));
    EXPECT_EQ(values["luna"], RaportValue(11));
    EXPECT_EQ(values["gestiune"], RaportValue(logs));

    const std::string text = Render(runs_[0], appFolder_ / "busteni.pdf");
    EXPECT_NE(text.find("Gestiune: Depozit busteni Gura Humorului"), std::string::npos) << text;
    // The header names the depot by its text, never by its bare id.
    EXPECT_EQ(text.find("Gestiune: " + std::to_string(logs)), std::string::npos) << text;
    EXPECT_NE(text.find("47,500"), std::string::npos) << text;
}

TEST_F(ParametriiRaportDlgTest, TheDefaultRunnerShowsTheReportViewer)
{
    // An empty runner gives the default, which opens CRaportViewDlg. The callback closes the
    // viewer, and the 10 second timer ends the modal loop if the viewer never appears.
    reports::SetReportRunner({});
    CParametriiRaportDlg dialog;
    dialog.SetReportId(9);
    bool viewerShown = false;
    WhenOpen<CRaportViewDlg>(&dialog, [&](CRaportViewDlg* viewer) {
        viewerShown = true;
        viewer->reject();
    }, 400);
    QTimer::singleShot(10000, &dialog, [&] { dialog.reject(); });
    dialog.DoModal();
    EXPECT_TRUE(viewerShown);
    EXPECT_TRUE(boxes_.empty());
}

}  // namespace
}  // namespace tarvo::test
