/*
 * Drives the register list dialogs against a live database through RegistersDbTest. OpenList opens
 * a list by template id, and the controls are reached by their numeric ids through the Type,
 * Click, Choose* and Item helpers. Modal editors are handled by callbacks registered with
 * OnNextModal before the click that opens them, while messages_ records each message box and feeds
 * it queued answers. The parameterized suites run add, search, modify and delete round trips,
 * rename a row out of its filter, and find and delete rows inserted by SQL. The other tests cover
 * the 1021 counter, sorting, column widths, delete guards, picker mode, keyboard focus, dependent
 * combos and the act-state buttons.
 */
#include "RegisterTestSupport.h"

#include "common/text/DecimalText.h"
#include "qel/shell/registers/ListDlg.h"
#include "qel/shell/registers/PersoaneJuridiceListDlg.h"
#include "qel/shell/registers/QelListDlg.h"
#include "qel/shell/registers/RegisterDescriptor.h"
#include "qel/shell/registers/RegisterCommands.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarvo::test {
namespace {

// One register with an editor: what a new entry gets, the filter that finds it, the first
// cell it shows, and a change whose effect one cell shows.
struct RoundTrip {
    const char* name;
    int templateId;
    // Fills a fresh editor inside the modal callback, before that editor's 1003 is clicked.
    std::function<void(QWidget*)> fillNew;
    int filterId;
    const char* filterText;
    const char* firstCell;
    // Applied in the second editor. changedColumn and changedText name the cell of row 0 that must
    // show the change.
    std::function<void(QWidget*)> modify;
    int changedColumn;
    const char* changedText;
};

class RegisterRoundTripTest : public RegistersDbTest,
                              public ::testing::WithParamInterface<RoundTrip> {};

std::unique_ptr<CListDlg> OpenList(int templateId)
{
    // The returned pointer owns the dialog, so the list is destroyed when the test that opened it
    // ends.
    std::unique_ptr<CListDlg> list(CreateRegisterList(templateId, nullptr));
    list->SetAnimation(false);
    list->show();
    return list;
}

// The cells of one column, top to bottom.
std::vector<std::string> ColumnTexts(const CReportListCtrl& rows, int column)
{
    std::vector<std::string> texts;
    for (int r = 0; r < rows.GetRowCount(); ++r)
        texts.push_back(rows.GetCellText(r, column));
    return texts;
}

TEST_P(RegisterRoundTripTest, SearchAddModifyDelete)
{
    const RoundTrip& c = GetParam();
    auto list = OpenList(c.templateId);
    CReportListCtrl& rows = list->List();
    EXPECT_TRUE(list->windowTitle().endsWith(QString::fromUtf8(CListDlg::kCaptionSuffix)));
    // A list opens empty and reads nothing until a search.
    EXPECT_EQ(rows.GetRowCount(), 0);

    // The filter is typed before adding, so the reload after the save runs with it.
    Type(list.get(), c.filterId, c.filterText);
    // The callback is registered before the click because the editor runs modally inside that
    // click.
    OnNextModal([&](QWidget* editor) {
        EXPECT_TRUE(editor->windowTitle().endsWith(" - Adaugare"));
        c.fillNew(editor);
        Click(editor, 1003);
        // An editor that is still visible refused the save, and the recorded message texts are
        // printed to show why.
        EXPECT_FALSE(editor->isVisible()) << ::testing::PrintToString(messages_.Texts());
    });
    Click(list.get(), 1002);
    // A stored entry reloads the list with the filters as they are.
    const int row = RowWithText(rows, c.firstCell);
    ASSERT_GE(row, 0) << ::testing::PrintToString(messages_.Texts());
    const int id = rows.GetRowData(row);
    EXPECT_GT(id, 0);
    // The counter equals the reloaded row count, whatever that is, because other stored rows may
    // also match the filter.
    EXPECT_EQ(TextOf(list.get(), 1021), std::to_string(rows.GetRowCount()));

    // An explicit search narrows the list to the one new row, and the counter reads 1.
    Click(list.get(), 1001);
    EXPECT_EQ(rows.GetRowCount(), 1);
    EXPECT_EQ(TextOf(list.get(), 1021), "1");

    SelectRow(rows, 0);
    OnNextModal([&](QWidget* editor) {
        EXPECT_TRUE(editor->windowTitle().endsWith(" - Modificare"));
        c.modify(editor);
        Click(editor, 1003);
        EXPECT_FALSE(editor->isVisible()) << ::testing::PrintToString(messages_.Texts());
    });
    Click(list.get(), 1003);
    EXPECT_EQ(rows.GetCellText(0, c.changedColumn), c.changedText);
    // The modified row keeps the id it was stored with.
    EXPECT_EQ(rows.GetRowData(0), id);

    SelectRow(rows, 0);
    // The queued answer 1 is given to the confirmation question that 1004 asks before deleting.
    messages_.QueueAnswer(1);
    Click(list.get(), 1004);
    EXPECT_EQ(messages_.Texts().back(), "Sigur doriti sa stergeti elementul selectat ? ");
    EXPECT_EQ(rows.GetRowCount(), 0);
    EXPECT_EQ(TextOf(list.get(), 1021), "0");
}

void SelectAttribute(QWidget* editor, int index)
{
    // Picks the entry by position rather than by text.
    Item<QComboBox>(editor, 1018)->setCurrentIndex(index);
}

// Each editor case fills the fields its save needs. LegalPersons picks entry 0 of 1018, and its
// modified cell reads RO9876544, so that entry puts RO before the fiscal code.
INSTANTIATE_TEST_SUITE_P(
    Editors, RegisterRoundTripTest,
    ::testing::Values(
        RoundTrip{"LegalPersons", 131,
                  [](QWidget* e) {
                      Type(e, 1105, "SC RUNDA LEMN SRL");
                      SelectAttribute(e, 0);
                      Type(e, 1106, "9876543");
                      ChooseText(e, 1011, "Suceava");
                      ChooseFirst(e, 1012);
                      ChooseFirst(e, 1062);
                      Item<QCheckBox>(e, 1030)->setChecked(true);
                      Click(e, 1004);
                  },
                  1105, "RUNDA", "SC RUNDA LEMN SRL",
                  [](QWidget* e) { Type(e, 1106, "9876544"); }, 1, "RO9876544"},
        RoundTrip{"NaturalPersons", 132,
                  [](QWidget* e) {
                      Type(e, 1058, "Rundescu Ion");
                      Type(e, 1059, "1800101123456");
                      Type(e, 1010, "SV");
                      Type(e, 1060, "123456");
                      ChooseText(e, 1019, "Suceava");
                      ChooseFirst(e, 1012);
                  },
                  1105, "Rundescu", "Rundescu Ion",
                  [](QWidget* e) { Type(e, 1010, "XZ"); }, 2, "XZ"},
        RoundTrip{"Depots", 134, [](QWidget* e) { Type(e, 1105, "Depozit Runda"); }, 1105,
                  "Depozit Runda", "Depozit Runda", [](QWidget* e) { Click(e, 1013); }, 1,
                  "Cherestea"},
        RoundTrip{"Machines", 135,
                  [](QWidget* e) {
                      Type(e, 1105, "Gater Runda");
                      ChooseFirst(e, 1011);
                      Type(e, 1007, "2.5");
                      Type(e, 1008, "10");
                      Type(e, 1009, "1");
                  },
                  1105, "Gater Runda", "Gater Runda", [](QWidget* e) { Type(e, 1007, "3"); }, 1,
                  "3,000"},  // the list writes numbers with the decimal comma
        RoundTrip{"Hammers", 136,
                  [](QWidget* e) {
                      ChooseText(e, 1011, "Rotund");
                      Type(e, 1105, "RUNDA 01");
                  },
                  1105, "RUNDA 01", "RUNDA 01",
                  [](QWidget* e) { ChooseText(e, 1011, "Triunghiular"); }, 1, "Triunghiular"},
        RoundTrip{"Justifications", 169,
                  [](QWidget* e) {
                      // Stored before typing so that the numbers 5 to 9 fall inside a series RUNDJ
                      // numbered 1 to 100.
                      Sql("insert into avize_insotire_serii (serie, numar_inceput, numar_sfarsit, "
                          "id_tip_persoana_fj) values ('RUNDJ', 1, 100, 3)");
                      Type(e, 1105, "RUNDJ");
                      Type(e, 1007, "5");
                      Type(e, 1008, "9");
                      ChooseFirst(e, 1011);
                  },
                  1106, "RUNDJ", "RUNDJ", [](QWidget* e) { Type(e, 1008, "12"); }, 2, "12"},
        RoundTrip{"Series", 171,
                  [](QWidget* e) {
                      Type(e, 1105, "RUNDS");
                      Type(e, 1007, "1");
                      Type(e, 1008, "50");
                  },
                  1106, "RUNDS", "RUNDS", [](QWidget* e) { Type(e, 1008, "60"); }, 2, "60"}),
    [](const ::testing::TestParamInfo<RoundTrip>& p) { return std::string(p.param.name); });

// A record renamed in its editor so that the list's filter no longer finds it: the row shows
// the saved name in its place, still selected, the counter untouched; the next search drops it.
struct RenameOutOfFilter {
    const char* name;
    int templateId;
    std::function<int(const std::string&)> insert;  // stores a record by that name, gives its id
    const char* filterText;
    std::vector<std::string> names;  // the rows the filter finds, in the list's order
    const char* newName;             // given to the middle one
    const char* table;
};

class RegisterRenameTest : public RegistersDbTest,
                           public ::testing::WithParamInterface<RenameOutOfFilter> {};

TEST_P(RegisterRenameTest, ModifiedRowShowsWhatWasSavedUntilTheNextSearch)
{
    const RenameOutOfFilter& c = GetParam();
    std::vector<int> ids;
    // The ids are kept in insert order, matching names, so ids[1] is the middle row.
    for (const std::string& name : c.names)
        ids.push_back(c.insert(name));
    auto list = OpenList(c.templateId);
    CReportListCtrl& rows = list->List();
    Type(list.get(), 1105, c.filterText);
    Click(list.get(), 1001);
    // The filter must find exactly the three rows inserted here, or the index checks below lose
    // their meaning.
    ASSERT_EQ(rows.GetRowCount(), 3) << ::testing::PrintToString(messages_.Texts());
    ASSERT_EQ(rows.GetRowData(1), ids[1]);

    SelectRow(rows, 1);
    OnNextModal([&](QWidget* editor) {
        // Waits until the editor is active so that the key presses below reach it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
        FocusOn(*editor, 1105);
        // Ctrl+A selects the old name so that the typed text replaces it.
        Press(*editor, Qt::Key_A, Qt::ControlModifier);
        TypeText(*editor, QString::fromUtf8(c.newName));
        // Saves from the keyboard on 1003 instead of with a click.
        EnterOn(*editor, 1003);
        EXPECT_FALSE(editor->isVisible()) << ::testing::PrintToString(messages_.Texts());
    });
    Click(list.get(), 1003);
    const std::string id = std::to_string(ids[1]);
    // The database holds the new name even though it no longer matches the filter.
    ASSERT_EQ(Sql(std::string("select denumire from ") + c.table + " where id = " + id), c.newName);
    EXPECT_EQ(rows.GetCellText(1, 0), c.newName);
    EXPECT_EQ(rows.GetRowData(1), ids[1]);
    EXPECT_EQ(rows.GetFirstSelectedRow(), 1);
    // The renamed row keeps its place between the other two, and the counter stays at 3 until the
    // next search.
    EXPECT_EQ(ColumnTexts(rows, 0), (std::vector<std::string>{c.names[0], c.newName, c.names[2]}));
    EXPECT_EQ(TextOf(list.get(), 1021), "3");

    // A fresh search drops the renamed row, and the counter follows with 2.
    Click(list.get(), 1001);
    EXPECT_EQ(rows.FindRowByData(ids[1]), -1);
    EXPECT_EQ(rows.GetRowCount(), 2);
    EXPECT_EQ(TextOf(list.get(), 1021), "2");
    // Removes this test's rows by id.
    for (int recordId : ids)
        Sql(std::string("delete from ") + c.table + " where id = " + std::to_string(recordId));
}

INSTANTIATE_TEST_SUITE_P(
    Editors, RegisterRenameTest,
    ::testing::Values(
        // The depots' name filter asks for the whole name: three temporary depots share it.
        RenameOutOfFilter{"Depots", 134,
                          [](const std::string& name) {
                              return SqlInt("insert into tip_gestiune (denumire, "
                                            "id_tip_gestiune_fel, id_tip_persoana_fj) values ('" +
                                            name + "', 1, 3) returning id");
                          },
                          "Proba 101", {"Proba 101", "Proba 101", "Proba 101"},
                          "Alta gestiune Câmpulung", "tip_gestiune"},
        RenameOutOfFilter{"LegalPersons", 131,
                          [](const std::string& name) {
                              // The static counter gives each inserted legal person a different
                              // cf_cnp_numar across calls, starting at 7301.
                              static int fiscalCode = 7301;
                              // Takes the county and locality ids from the Suceava locality with
                              // the lowest id.
                              return SqlInt(
                                  "insert into tip_persoana_fj (denumire, cf_atribut, cf_cnp_numar, "
                                  "id_tip_judet, id_tip_localitate, id_tip_persoana) select '" +
                                  name + "', 'RO', " + std::to_string(fiscalCode++) +
                                  ", l.id_tip_judet, l.id, 0 from tip_localitate l join tip_judet "
                                  "j on j.id = l.id_tip_judet where j.denumire = 'Suceava' "
                                  "order by l.id limit 1 returning id");
                          },
                          "Zeta",
                          {"SC Zeta Lemn Vatra Dornei SRL", "Întreprinderea Forestieră Zeta Ștefănești",
                           "SC Zeta Cherestea Gura Humorului SA"},
                          "Întreprinderea Forestieră Ștefănești", "tip_persoana_fj"}),
    [](const ::testing::TestParamInfo<RenameOutOfFilter>& p) { return std::string(p.param.name); });

// The registers whose editors are not part of the program yet: rows made in the database are
// found with a filter and deleted with the register's procedure.
struct SearchDelete {
    const char* name;
    int templateId;
    const char* insertSql;  // returns the new id
    int filterId;
    const char* filterText;
    const char* firstCell;
};

class RegisterSearchDeleteTest : public RegistersDbTest,
                                 public ::testing::WithParamInterface<SearchDelete> {};

TEST_P(RegisterSearchDeleteTest, FilterFindsTheRowAndDeleteRemovesIt)
{
    const SearchDelete& c = GetParam();
    const int id = SqlInt(c.insertSql);
    auto list = OpenList(c.templateId);
    CReportListCtrl& rows = list->List();
    // QAbstractItemModelTester checks the list's model for consistency on every change while the
    // test runs.
    QAbstractItemModelTester tester(rows.model());

    Type(list.get(), c.filterId, c.filterText);
    Click(list.get(), 1001);
    ASSERT_EQ(rows.GetRowCount(), 1) << ::testing::PrintToString(messages_.Texts());
    EXPECT_EQ(rows.GetCellText(0, 0), c.firstCell);
    EXPECT_EQ(rows.GetRowData(0), id);

    // Adding without saving reloads nothing; an editor that opens is left with Escape.
    QTimer::singleShot(0, [] {
        // The timer fires once an event loop runs. If an editor's modal loop started, the active
        // modal widget is that editor and Escape closes it.
        if (QWidget* editor = QApplication::activeModalWidget())
            QTest::keyClick(editor, Qt::Key_Escape);
    });
    Click(list.get(), 1002);
    // Lets the timer run even when no modal loop started, so it cannot fire later during another
    // step.
    QApplication::processEvents();
    EXPECT_EQ(rows.GetRowCount(), 1);

    SelectRow(rows, 0);
    // Answers the delete confirmation so that the row is removed.
    messages_.QueueAnswer(1);
    Click(list.get(), 1004);
    EXPECT_EQ(rows.GetRowCount(), 0) << ::testing::PrintToString(messages_.Texts());
}

// Each row is inserted with a marker that the filter finds as a single row showing that marker
// first. Rows that need a depot take the lowest tip_gestiune id, and the sawing report takes the
// highest as its second depot.
INSTANTIATE_TEST_SUITE_P(
    Documents, RegisterSearchDeleteTest,
    ::testing::Values(
        SearchDelete{"PropertyDeeds", 145,
                     "insert into fise_proprietate (nr_cadastral, nr_act, id_tip_persoana_fj) "
                     "values ('CAD-RUNDA', 'A1', 3) returning id",
                     1105, "CAD-RUNDA", "CAD-RUNDA"},
        SearchDelete{"RetentionReports", 151,
                     "insert into pv_retinere_confiscare (numar, data) "
                     "values ('PV-RUNDA', '2024-03-01') returning id",
                     1106, "PV-RUNDA", "PV-RUNDA"},
        SearchDelete{"Acts", 154,
                     "insert into qel (numar, data, id_tip_persoana_fj) "
                     "values ('QEL-RUNDA', '2024-03-01', 3) returning id",
                     1105, "QEL-RUNDA", "QEL-RUNDA"},
        SearchDelete{"EntryNotes", 159,
                     "insert into documente_intrare (numar, data, id_tip_gestiune) "
                     "values (987654, '2024-03-01', (select min(id) from tip_gestiune)) "
                     "returning id",
                     1106, "987654", "987654"},
        SearchDelete{"SortingReports", 161,
                     "insert into pv_sortare (anul, luna, id_tip_gestiune) "
                     "values (2901, 1, (select min(id) from tip_gestiune)) returning id",
                     1106, "2901", "2901"},
        SearchDelete{"ExitDocuments", 163,
                     "insert into documente_iesire (serie, numar, data, id_tip_gestiune) "
                     "values ('IES-RUNDA', 5, '2024-03-01', (select min(id) from tip_gestiune)) "
                     "returning id",
                     1108, "IES-RUNDA", "IES-RUNDA"},
        SearchDelete{"Stocks", 165,
                     "insert into stocuri (anul, luna, id_tip_gestiune) "
                     "values (2902, 2, (select min(id) from tip_gestiune)) returning id",
                     1106, "2902", "2902"},
        SearchDelete{"SawingReports", 167,
                     "insert into pv_transformare (anul, luna, id_tip_gestiune_bustean, "
                     "id_tip_gestiune_cherestea) values (2903, 3, (select min(id) from "
                     "tip_gestiune), (select max(id) from tip_gestiune)) returning id",
                     1106, "2903", "2903"},
        SearchDelete{"TransportNotes", 173,
                     "insert into avize_insotire (serie, numar, data) "
                     "values ('AV-RUNDA', 10, '2024-03-01') returning id",
                     1106, "AV-RUNDA", "AV-RUNDA"}),
    [](const ::testing::TestParamInfo<SearchDelete>& p) { return std::string(p.param.name); });

TEST_F(RegistersDbTest, ListOpensEmptyAndSearchWithoutFiltersReadsTheAgentsRows)
{
    // For each of these registers the counter is empty before a search, and a search without
    // filters returns exactly the table's rows with id_tip_persoana_fj 3.
    for (const int templateId : {134, 136, 171}) {
        auto list = OpenList(templateId);
        EXPECT_EQ(list->List().GetRowCount(), 0);
        EXPECT_EQ(TextOf(list.get(), 1021), "");
        Click(list.get(), 1001);
        const char* table = templateId == 134 ? "tip_gestiune"
                            : templateId == 136 ? "tip_ciocan"
                                                : "avize_insotire_serii";
        EXPECT_EQ(list->List().GetRowCount(),
                  SqlInt(std::string("select count(*) from ") + table +
                         " where id_tip_persoana_fj = 3"))
            << templateId;
    }
}

// The machines' numbers read with the decimal comma and a header click sorts them by value,
// the largest first ("1.250,500" before "15,000", which text would put last).
TEST_F(RegistersDbTest, MachineNumbersShowTheDecimalCommaAndSortByValue)
{
    // min(id) from tip_utilaj gives the new row an existing id_tip_utilaj.
    Sql("insert into tip_utilaj_date (denumire, vechime, productivitate, randament, id_tip_utilaj) "
        "select 'Linie de debitare Gura Humorului', 12, 1250.5, 81.25, min(id) from tip_utilaj");
    auto list = OpenList(135);
    Click(list.get(), 1001);
    CReportListCtrl& rows = list->List();
    const int row = RowWithText(rows, "Linie de debitare Gura Humorului");
    ASSERT_GE(row, 0);
    // Whole numbers also show three decimals, and thousands get a dot: 1250.5 reads 1.250,500.
    EXPECT_EQ(rows.GetCellText(row, 1), "12,000");
    EXPECT_EQ(rows.GetCellText(row, 2), "1.250,500");
    EXPECT_EQ(rows.GetCellText(row, 3), "81,250");

    QHeaderView* header = rows.horizontalHeader();
    // Clicks inside header section 2, 5 pixels from its left edge, to sort by that column.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
    std::vector<std::string> sorted = ColumnTexts(rows, 2);
    std::vector<std::string> byValue = sorted;
    // The reference order strips the thousands dots and turns the comma into a point, so
    // "1.250,500" becomes "1250.500". The texts are then sorted by LeadingDecimal, largest first.
    std::ranges::sort(byValue, std::greater<>{}, [](const std::string& t) {
        std::string plain;
        for (char c : t)
            if (c != '.')
                plain.push_back(c == ',' ? '.' : c);
        return LeadingDecimal(plain);
    });
    EXPECT_EQ(sorted.front(), "1.250,500");
    EXPECT_EQ(sorted, byValue);
    Sql("delete from tip_utilaj_date where denumire = 'Linie de debitare Gura Humorului'");
}

// The sawing reports' list shows both depots whole in its window.
TEST_F(RegistersDbTest, SawingReportListShowsTheSawnTimberDepotWhole)
{
    auto list = OpenList(167);
    Click(list.get(), 1001);
    CReportListCtrl& rows = list->List();
    ASSERT_GT(rows.GetRowCount(), 0);
    // Lets pending layout work finish so that the column widths are final.
    QApplication::processEvents();
    int total = 0;
    // The four columns together fit in the viewport.
    for (int c = 0; c < 4; ++c)
        total += rows.columnWidth(c);
    EXPECT_LE(total, rows.viewport()->width());
    const QFontMetrics metrics = rows.fontMetrics();
    // Columns 2 and 3 must be wider than every text they hold, and column 3 also wider than its
    // header caption.
    for (int c : {2, 3})
        for (const std::string& text : ColumnTexts(rows, c))
            EXPECT_GT(rows.columnWidth(c), metrics.horizontalAdvance(QString::fromStdString(text))) << text;
    EXPECT_GT(rows.columnWidth(3),
              rows.horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Gestiune Cherestea")));
}

TEST_F(RegistersDbTest, LegalPersonListShowsOnlyLegalPersons)
{
    auto list = OpenList(131);
    Click(list.get(), 1001);
    // Each person list holds exactly the rows of its tip_persoana value, 0 for 131 and 1 for 132.
    EXPECT_EQ(list->List().GetRowCount(),
              SqlInt("select count(*) from tip_persoana_fj where tip_persoana = 0"));
    auto natural = OpenList(132);
    Click(natural.get(), 1001);
    EXPECT_EQ(natural->List().GetRowCount(),
              SqlInt("select count(*) from tip_persoana_fj where tip_persoana = 1"));
}

TEST_F(RegistersDbTest, DeleteGuardsOfThePersonLists)
{
    auto list = OpenList(131);
    Click(list.get(), 1001);
    CReportListCtrl& rows = list->List();
    const int before = rows.GetRowCount();
    struct Guard {
        int id;
        const char* message;
    };
    // Ids 1 and 2 and kDemoAgentId are refused after the confirmation. That gives two messages,
    // the question and then the refusal, and the row stays in both the list and the table.
    for (const Guard& g : {Guard{1, "Agentii de Import / Export nu se pot sterge !"},
                           Guard{2, "Agentii de Import / Export nu se pot sterge !"},
                           Guard{kDemoAgentId,
                                 "Persoana pentru care s-a personalizat aplicatia nu se poate sterge !"}}) {
        // Clears earlier messages so that each guard's two are counted on their own.
        messages_.Forget();
        const int row = rows.FindRowByData(g.id);
        ASSERT_GE(row, 0) << g.id;
        SelectRow(rows, row);
        messages_.QueueAnswer(1);
        Click(list.get(), 1004);
        ASSERT_EQ(messages_.Texts().size(), 2u) << g.id;
        EXPECT_TRUE(messages_.Shown()[0].question);
        EXPECT_EQ(messages_.Texts()[1], g.message);
        EXPECT_EQ(rows.GetRowCount(), before);
        EXPECT_EQ(SqlInt("select count(*) from tip_persoana_fj where id = " + std::to_string(g.id)), 1);
    }
}

TEST_F(RegistersDbTest, DeleteAsksOnceAndRemovesOnlyTheFirstSelectedRow)
{
    for (const char* name : {"MULTI A", "MULTI B", "MULTI C"})
        Sql(std::string("insert into tip_ciocan (indicativ, id_tip_ciocan_fel, id_tip_persoana_fj) "
                        "values ('") + name + "', (select min(id) from tip_ciocan_fel), 3)");
    auto list = OpenList(136);
    CReportListCtrl& rows = list->List();
    Click(list.get(), 1001);
    ASSERT_GE(RowWithText(rows, "MULTI A"), 0);
    rows.clearSelection();
    // Three rows are selected, but only one question is asked and only the first selected row is
    // deleted.
    for (const char* name : {"MULTI A", "MULTI B", "MULTI C"})
        rows.selectionModel()->select(rows.model()->index(RowWithText(rows, name), 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Read before the delete, because the row numbers change afterwards.
    const std::string firstSelected = rows.GetCellText(rows.GetFirstSelectedRow(), 0);
    messages_.QueueAnswer(1);
    Click(list.get(), 1004);
    EXPECT_EQ(messages_.Texts().size(), 1u);
    EXPECT_EQ(SqlInt("select count(*) from tip_ciocan where indicativ like 'MULTI %'"), 2);
    EXPECT_EQ(RowWithText(rows, firstSelected), -1);

    // Without a selection nothing is asked or done.
    messages_.Forget();
    rows.clearSelection();
    // Without a selection neither 1004 nor 1003 shows any message.
    Click(list.get(), 1004);
    Click(list.get(), 1003);
    EXPECT_TRUE(messages_.Texts().empty());
    Sql("delete from tip_ciocan where indicativ like 'MULTI %'");
}

TEST_F(RegistersDbTest, PickerReturnsTheChosenRecordId)
{
    CPersoaneJuridiceListDlg picker;
    picker.SetAnimation(false);
    // In mode 1, 1206 is visible and exec returns with the chosen id.
    picker.SetMode(1);
    OnNextModal([&](QWidget* dialog) {
        EXPECT_TRUE(Item<QWidget>(dialog, 1206)->isVisible());
        // Clicking 1206 with nothing selected shows a message and keeps the dialog open.
        Click(dialog, 1206);
        EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Selectati un element din lista !"});
        // The search has to run first so that the kDemoAgentId row can be found and selected.
        Click(dialog, 1001);
        SelectRow(picker.List(), picker.List().FindRowByData(kDemoAgentId));
        Click(dialog, 1206);
    });
    EXPECT_EQ(picker.exec(), CListDlg::IdOk);
    EXPECT_EQ(picker.GetSelectedId(), kDemoAgentId);

    CPersoaneJuridiceListDlg cancelled;
    cancelled.SetAnimation(false);
    cancelled.SetMode(1);
    // Escape cancels, giving IdCancel and a selected id of -1.
    OnNextModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    EXPECT_EQ(cancelled.exec(), CListDlg::IdCancel);
    EXPECT_EQ(cancelled.GetSelectedId(), -1);
}

TEST_F(RegistersDbTest, EnterInAFilterMovesOnAndNeverCloses)
{
    auto list = OpenList(131);
    QWidget* name = Item<QWidget>(list.get(), 1105);
    name->setFocus();
    // Return in 1105 moves the focus away without closing the list.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(list->isVisible());
    EXPECT_NE(QApplication::focusWidget(), name);
}

// Every filter field of every register, reached and left from the keyboard: Enter moves on to
// the next control and never closes the window nor searches.
TEST_F(RegistersDbTest, EnterInEveryFilterFieldMovesOn)
{
    for (const RegisterDescriptor& d : RegisterDescriptors()) {
        auto list = OpenList(d.templateId);
        list->activateWindow();
        // Key clicks go to the focused widget only if the list is the active window.
        ASSERT_TRUE(QTest::qWaitFor([&list] { return QApplication::activeWindow() == list.get(); }));
        for (const FilterSpec& f : d.filters) {
            SCOPED_TRACE(std::to_string(d.templateId) + " filter " + std::to_string(f.ctrlId));
            QWidget* field = FindDlgItem(list.get(), f.ctrlId);
            ASSERT_NE(field, nullptr);
            // A disabled field cannot take focus, so it is skipped.
            if (!field->isEnabled())
                continue;
            field->setFocus();
            // Focus in a child widget of the field still counts as being in the field.
            const auto inField = [field](QWidget* w) {
                return w != nullptr && (w == field || field->isAncestorOf(w));
            };
            ASSERT_TRUE(inField(QApplication::focusWidget()));
            // A date filter's box and its date are two stops, as with Tab.
            for (int press = 0; press < 3 && inField(QApplication::focusWidget()); ++press) {
                // At most three presses, each of which must keep the window open and move the
                // focus. By the last one the field must have been left.
                QWidget* before = QApplication::focusWidget();
                QTest::keyClick(before, Qt::Key_Return);
                ASSERT_TRUE(list->isVisible());
                ASSERT_NE(QApplication::focusWidget(), before);
            }
            EXPECT_FALSE(inField(QApplication::focusWidget()));
        }
        // Enter never searched, so the list is still empty.
        EXPECT_EQ(list->List().GetRowCount(), 0) << d.templateId;
    }
}

// A register sorted by its first column: the row reached with Tab (the first shown) and the
// one below it open in the editor.
TEST_F(RegistersDbTest, SortedListModifiesTheRowReachedWithTab)
{
    // Inserts depots numbered 1200 to 1202. After the header click, 1202 must be the first row
    // shown.
    for (int i = 0; i < 3; ++i)
        Sql("insert into tip_gestiune (denumire, id_tip_gestiune_fel, id_tip_persoana_fj) values "
            "('Depozitul " + std::to_string(1200 + i) + " Vatra Dornei', 1, 3)");
    auto list = OpenList(134);
    Click(list.get(), 1001);
    CReportListCtrl& rows = list->List();
    ASSERT_GE(rows.GetRowCount(), 3);
    ClickHeader(rows, 0);
    ASSERT_EQ(rows.GetCellText(0, 0), "Depozitul 1202 Vatra Dornei");

    std::string opened;
    const auto readName = [&opened](QWidget* editor) {
        opened = TextOf(editor, 1105);
        QTest::keyClick(editor, Qt::Key_Escape);
    };
    // Tabbing into the list reaches the first shown row, and 1003 must open that row in sorted
    // order.
    TabInto(&rows);
    OnNextModal(readName);
    Click(list.get(), 1003);
    EXPECT_EQ(opened, "Depozitul 1202 Vatra Dornei");

    TabInto(&rows);
    // Down moves to the row below, so the editor shows 1201.
    QTest::keyClick(&rows, Qt::Key_Down);
    OnNextModal(readName);
    Click(list.get(), 1003);
    EXPECT_EQ(opened, "Depozitul 1201 Vatra Dornei");
}

TEST_F(RegistersDbTest, ChoosingACountyRefillsTheLocalities)
{
    auto list = OpenList(132);
    auto* localities = Item<CMultiColumnCombo>(list.get(), 1011);
    // Localities stay empty until a county is chosen.
    EXPECT_EQ(localities->State().Entries().size(), 0u);
    ASSERT_TRUE(ChooseText(list.get(), 1010, "Suceava"));
    const auto count = localities->State().Entries().size();
    EXPECT_EQ(static_cast<int>(count),
              SqlInt("select count(*) from tip_localitate l join tip_judet j on j.id = "
                     "l.id_tip_judet where j.denumire = 'Suceava'"));
    ChooseFirst(list.get(), 1011);
    // Changing the county after a locality was picked clears that choice to -1.
    ASSERT_TRUE(ChooseText(list.get(), 1010, "Alba"));
    EXPECT_EQ(localities->GetSelectedId(), -1);
}

TEST_F(RegistersDbTest, DeleteButtonCaptionFollowsTheActState)
{
    // Three acts with the states 3, 2 and 4, held in the variables approved, verified and
    // scrapped.
    const int approved = SqlInt("insert into qel (numar, id_tip_stare_document, id_tip_persoana_fj) "
                                "values ('STARE-A', 3, 3) returning id");
    const int verified = SqlInt("insert into qel (numar, id_tip_stare_document, id_tip_persoana_fj) "
                                "values ('STARE-V', 2, 3) returning id");
    const int scrapped = SqlInt("insert into qel (numar, id_tip_stare_document, id_tip_persoana_fj) "
                                "values ('STARE-C', 4, 3) returning id");
    CQelListDlg list;
    list.SetAnimation(false);
    list.show();
    // An empty name filter and a search bring all three acts into the list.
    Type(&list, 1105, "");
    Click(&list, 1001);
    CReportListCtrl& rows = list.List();
    auto* remove = Item<QAbstractButton>(&list, 1004);
    struct Step {
        int id;
        const char* caption;
        bool deleteEnabled, verifyEnabled, approveEnabled, autorizEnabled;
    };
    // Each step checks the delete caption and the four button states for one act. The approved act
    // comes last again, so its caption and buttons must return after the other two.
    for (const Step& s : {Step{approved, "Casare", true, false, false, true},
                          Step{verified, "&Sterge", true, false, true, false},
                          Step{scrapped, "&Sterge", false, false, false, true},
                          Step{approved, "Casare", true, false, false, true}}) {
        SelectRow(rows, rows.FindRowByData(s.id));
        EXPECT_EQ(remove->text().toStdString(), s.caption) << s.id;
        EXPECT_EQ(remove->isEnabled(), s.deleteEnabled) << s.id;
        EXPECT_EQ(Item<QWidget>(&list, 1006)->isEnabled(), s.verifyEnabled) << s.id;
        EXPECT_EQ(Item<QWidget>(&list, 1007)->isEnabled(), s.approveEnabled) << s.id;
        EXPECT_EQ(Item<QWidget>(&list, 1008)->isEnabled(), s.autorizEnabled) << s.id;
    }
    // Deleting an approved act asks to scrap it instead: the row stays.
    SelectRow(rows, rows.FindRowByData(approved));
    messages_.QueueAnswer(1);
    Click(&list, 1004);
    EXPECT_EQ(SqlInt("select count(*) from qel where id = " + std::to_string(approved)), 1);
    // Removes the acts this test inserted.
    Sql("delete from qel where numar like 'STARE-%'");
}

}  // namespace
}  // namespace tarvo::test
