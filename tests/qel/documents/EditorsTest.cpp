/*
 * Drives the document editor dialogs the way a clerk does and checks what reaches the database.
 * Each test opens an editor through OpenEditor and fills controls by numeric id with Type, Choose
 * and AddLine. Clicking control 1003 saves. The test then reads the fixture's collected messages
 * (messages_, cleared by Forget), the focused control, whether the dialog closed and the stored
 * rows through Sql. Most tests reopen the saved id to check the round trip. The two sawing-report
 * keyboard tests use the KeyboardDriver helpers, which need the dialog shown and active.
 */
#include "DocumentsTestSupport.h"
#include "KeyboardDriver.h"

#include "common/base/DateTime.h"
#include "qel/documents/DocumentIesireDlg.h"
#include "qel/documents/NirDlg.h"
#include "qel/documents/PvGaterareDlg.h"
#include "qel/documents/PvSortareDlg.h"
#include "qel/documents/StocuriDlg.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"

#include <functional>

namespace tarvo::test {
namespace {

// These are the seven control ids AddLine drives to enter one line. The exit document test reuses
// the entry note's set.
const StockLinesIds kNirLines{1030, 1031, 1024, 1025, 1021, 1023, 1004};
const StockLinesIds kStocLines{1032, 1033, 1028, 1029, 1026, 1027, 1005};
constexpr char kInvalid[] = "Valoare invalida !";

class EditorsTest : public DocumentsDbTest {
protected:
    // Each call looks the depot up by name again, so the id always matches the current database.
    static int LogDepot() { return Gestiune("Depozit busteni Gura Humorului"); }
    static int LumberDepot() { return Gestiune("Depozit cherestea Gura Humorului"); }
};

// Only the calendar day is compared, so the time a new document's date control is stamped with
// does not matter. An invalid date never counts as today.
bool IsToday(const DateTime& date)
{
    const DateTime now = DateTime::Now();
    return date.IsValid() && date.year() == now.year() && date.month() == now.month() &&
           date.day() == now.day();
}

TEST_F(EditorsTest, EntryNoteRoundTrip)
{
    auto nir = OpenEditor<CNirDlg>();
    EXPECT_EQ(nir->windowTitle().toStdString(), "Document de intrare (NIR) - Adaugare");
    EXPECT_EQ(TextOf(nir.get(), 1106), "");
    EXPECT_EQ(TextOf(nir.get(), 1107), "");
    EXPECT_TRUE(IsToday(Item<CStatusColorDateCtrl>(nir.get(), 1016)->GetTime()));
    EXPECT_TRUE(IsToday(Item<CStatusColorDateCtrl>(nir.get(), 1017)->GetTime()));

    Type(nir.get(), 1108, "SVZZ");
    ASSERT_TRUE(Choose(nir.get(), 1012, LogDepot()));
    Click(nir.get(), 1003);
    // The first save stops at the missing 1106 and focuses it, so 1106 is checked before 1107.
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{CDialogEx::kRequiredMessage});
    EXPECT_EQ(nir->focusWidget(), FindDlgItem(nir.get(), 1106));
    Type(nir.get(), 1106, "501");
    Click(nir.get(), 1003);
    // messages_ was not cleared, so only the focus shows that the second missing field was found.
    EXPECT_EQ(nir->focusWidget(), FindDlgItem(nir.get(), 1107)) << "Nr.Act is required";

    Type(nir.get(), 1107, "9");
    AddLine(nir.get(), kNirLines, Specie("Molid"), Sortiment("Busteni gros pentru cherestea"), "5");
    AddLine(nir.get(), kNirLines, Specie("Fag"), Sortiment("Lemn de foc gros"), "2", "30");
    // This drops the earlier required-field messages, so the next check sees only what the final
    // save reports.
    messages_.Forget();
    Click(nir.get(), 1003);
    ASSERT_EQ(messages_.Texts(), std::vector<std::string>{});
    EXPECT_FALSE(nir->isVisible());
    const int id = nir->GetId();
    ASSERT_GT(id, 0);
    // The columns are joined into one string so the whole row is compared at once. A new note is
    // stored with state 1.
    EXPECT_EQ(Sql("select numar || ',' || serie_act || ',' || numar_act || ',' || id_tip_gestiune "
                  "|| ',' || id_tip_stare_document from documente_intrare where id = " +
                  std::to_string(id)),
              "501,SVZZ,9," + std::to_string(LogDepot()) + ",1");

    auto again = OpenEditor<CNirDlg>(id);
    EXPECT_EQ(again->windowTitle().toStdString(), "Document de intrare (NIR) - Modificare");
    EXPECT_EQ(TextOf(again.get(), 1106), "501");
    EXPECT_EQ(TextOf(again.get(), 1108), "SVZZ");
    EXPECT_EQ(TextOf(again.get(), 1107), "9");
    EXPECT_EQ(Item<CMultiColumnCombo>(again.get(), 1012)->GetSelectedId(), LogDepot());
    auto& list = *Item<CReportListCtrl>(again.get(), 1004);
    // The order of rows after reload is not pinned, hence SortedRows. Molid shows 0.00 in the last
    // column because nothing was typed for it.
    EXPECT_EQ(SortedRows(list), (std::vector<std::string>{
                                    "Fag|Lemn de foc gros|2.00|30.00",
                                    "Molid|Busteni gros pentru cherestea|5.00|0.00"}));

    // The last assortment of a species goes; the species line stays and is saved without it.
    SelectRow(list, RowWithText(list, "Fag"));
    Click(again.get(), 1023);
    EXPECT_EQ(list.GetRowCount(), 1);
    Click(again.get(), 1003);
    EXPECT_FALSE(again->isVisible());
    EXPECT_EQ(again->GetId(), id);
    // The left join keeps the Fag species line with a null assortment. For example, two species
    // lines and one assortment give count(*) = 2 and count(a.id) = 1, that is "2,1".
    EXPECT_EQ(Sql("select count(*) || ',' || count(a.id) from documente_intrare_specii l left join "
                  "documente_intrare_specii_sortim a on a.id_documente_intrare_specii = l.id "
                  "where l.id_documente_intrare = " + std::to_string(id)),
              "2,1");
    // StoredLines writes "-" for the assortment and quantity a species line lacks.
    EXPECT_NE(StoredLines("documente_intrare", id).find("Fag/-/-"), std::string::npos);
}

// An entry note typed as a clerk types it: quantities with the decimal comma keep their
// decimals, and a number field holding what the keys cannot type (pasted) is refused at the
// field rather than cut to its leading digits.
TEST_F(EditorsTest, EntryNoteKeepsTypedQuantitiesAndRefusesWhatItsNumbersCannotHold)
{
    // Each case names the number field, the text pasted into it and the single message the save
    // must show.
    struct NumberCase {
        const char* name;
        int field;
        const char* pasted;
        const char* message;
    };
    const NumberCase refused[] = {
        {"number with a letter", 1106, "12a", "Introduceti un numar intreg."},
        {"number with the letter O", 1106, "1O5", "Introduceti un numar intreg."},
        {"act number beyond the column", 1107, "3000000000",
         "Introduceti un numar intreg intre 0 si 2147483647."},
    };
    auto nir = OpenEditor<CNirDlg>();
    Type(nir.get(), 1106, "1250");
    // The series "VIRGULA" marks this note, so the count query below can tell whether it was
    // stored.
    Type(nir.get(), 1108, "VIRGULA");
    Type(nir.get(), 1107, "1251");
    ASSERT_TRUE(Choose(nir.get(), 1012, LogDepot()));
    // The decimal comma is accepted. Of "1234,567" only two decimals are kept, so the list shows
    // 1234.56 and the row below stores 1234.560.
    AddLine(nir.get(), kNirLines, Specie("Molid"), Sortiment("Busteni gros pentru cherestea"), "12,5");
    AddLine(nir.get(), kNirLines, Specie("Fag"), Sortiment("Lemn de foc gros"), "1234,567", "30,5");
    EXPECT_EQ(Rows(*Item<CReportListCtrl>(nir.get(), 1004)),
              (std::vector<std::string>{"Molid|Busteni gros pentru cherestea|12.50|0.00",
                                        "Fag|Lemn de foc gros|1234.56|30.50"}));
    for (const NumberCase& c : refused) {
        SCOPED_TRACE(c.name);
        auto* edit = Item<QLineEdit>(nir.get(), c.field);
        // The valid text is put back after each case, so the next case fails only on its own
        // field.
        const QString kept = edit->text();
        edit->clear();
        edit->insert(QString::fromUtf8(c.pasted));  // what the context menu's Paste does
        messages_.Forget();
        Click(nir.get(), 1003);
        EXPECT_EQ(messages_.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(nir->focusWidget(), FindDlgItem(nir.get(), c.field));
        EXPECT_TRUE(nir->isVisible());
        edit->setText(kept);
    }
    // No refused save left a row behind.
    EXPECT_EQ(SqlInt("select count(*) from documente_intrare where serie_act = 'VIRGULA'"), 0);

    messages_.Forget();
    Click(nir.get(), 1003);
    // If the save is refused, the failure prints the messages it showed.
    ASSERT_FALSE(nir->isVisible()) << testing::PrintToString(messages_.Texts());
    EXPECT_EQ(Sql("select numar || ',' || numar_act from documente_intrare where id = " +
                  std::to_string(nir->GetId())),
              "1250,1251");
    // Quantities are stored with three decimals. The percentage typed for Fag is not part of
    // StoredLines.
    EXPECT_EQ(StoredLines("documente_intrare", nir->GetId()),
              "Molid/Busteni gros pentru cherestea/12.500;Fag/Lemn de foc gros/1234.560");
}

// The year and month of a stock statement: a pasted text outside their ranges is refused.
TEST_F(EditorsTest, StockStatementRefusesAYearOrMonthOutOfRange)
{
    struct Case {
        int field;
        const char* pasted;
        const char* message;
    };
    // The year must fall in 1..3000 and the month in 1..12. "2026a" fails the integer check before
    // any range check.
    const Case cases[] = {
        {1106, "30000", "Introduceti un numar intreg intre 1 si 3000."},
        {1106, "2026a", "Introduceti un numar intreg."},
        {1109, "13", "Introduceti un numar intreg intre 1 si 12."},
    };
    // The depot is chosen first, so the only fault on each save is the pasted field.
    auto stoc = OpenEditor<CStocuriDlg>();
    ASSERT_TRUE(Choose(stoc.get(), 1012, LogDepot()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        auto* edit = Item<QLineEdit>(stoc.get(), c.field);
        const QString kept = edit->text();
        edit->clear();
        edit->insert(QString::fromUtf8(c.pasted));
        messages_.Forget();
        Click(stoc.get(), 1003);
        EXPECT_EQ(messages_.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(stoc->focusWidget(), FindDlgItem(stoc.get(), c.field));
        EXPECT_TRUE(stoc->isVisible());
        edit->setText(kept);
    }
}

// A first save refused by the server must leave no row and no id. The retry must insert exactly
// one document with its lines.
TEST_F(EditorsTest, FailedFirstSaveThenSuccessInsertsOnce)
{
    // A number the server refuses stands for any failed save.
    Sql("alter table documente_intrare add constraint refuz_13 check (numar <> 13)");
    auto nir = OpenEditor<CNirDlg>();
    Type(nir.get(), 1106, "13");
    Type(nir.get(), 1108, "RETRY");
    Type(nir.get(), 1107, "1");
    ASSERT_TRUE(Choose(nir.get(), 1012, LogDepot()));
    AddLine(nir.get(), kNirLines, Specie("Brad"), Sortiment("Busteni gros pentru cherestea"), "1");
    Click(nir.get(), 1003);
    EXPECT_FALSE(messages_.Texts().empty()) << "the data layer reports the failure";
    EXPECT_TRUE(nir->isVisible());
    EXPECT_EQ(nir->GetId(), -1);

    // Only the refused number changes, so the retry saves the same header and lines.
    Type(nir.get(), 1106, "14");
    Click(nir.get(), 1003);
    // The constraint is dropped as soon as the save that needs it has run, before the checks
    // below.
    Sql("alter table documente_intrare drop constraint refuz_13");
    EXPECT_FALSE(nir->isVisible());
    // One row with series RETRY shows the failed attempt left nothing and the retry did not save
    // twice.
    EXPECT_EQ(SqlInt("select count(*) from documente_intrare where serie_act = 'RETRY'"), 1);
    EXPECT_EQ(StoredLines("documente_intrare", nir->GetId()),
              "Brad/Busteni gros pentru cherestea/1.000");
}

TEST_F(EditorsTest, ExitDocumentChecksItsQuantityFieldsOnSave)
{
    auto doc = OpenEditor<CDocumentIesireDlg>();
    EXPECT_EQ(TextOf(doc.get(), 1106), "");
    Type(doc.get(), 1108, "BC");
    Type(doc.get(), 1106, "77");
    ASSERT_TRUE(Choose(doc.get(), 1012, LumberDepot()));
    AddLine(doc.get(), kNirLines, Specie("Molid"), Sortiment("Scanduri"), "4.5");

    // An empty quantity field gives "Valoare invalida !" and focus on that field.
    Type(doc.get(), 1024, "");
    Click(doc.get(), 1003);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{kInvalid});
    EXPECT_EQ(doc->focusWidget(), FindDlgItem(doc.get(), 1024));
    Type(doc.get(), 1024, "1");
    // The percentage is disabled, but its value still has to be a percentage.
    Item<QLineEdit>(doc.get(), 1025)->setText("150");
    Click(doc.get(), 1003);
    // messages_ was not cleared, so these two are the earlier kInvalid plus one message for the
    // percentage of 150.
    EXPECT_EQ(messages_.Texts().size(), 2u);
    // Neither refused save stored the document.
    EXPECT_EQ(SqlInt("select count(*) from documente_iesire where numar = 77"), 0);

    Item<QLineEdit>(doc.get(), 1025)->setText("0");
    Click(doc.get(), 1003);
    EXPECT_FALSE(doc->isVisible());
    const int id = doc->GetId();
    ASSERT_GT(id, 0);

    auto again = OpenEditor<CDocumentIesireDlg>(id);
    EXPECT_EQ(TextOf(again.get(), 1108), "BC");
    EXPECT_EQ(TextOf(again.get(), 1106), "77");
    EXPECT_EQ(Item<CMultiColumnCombo>(again.get(), 1012)->GetSelectedId(), LumberDepot());
    auto& list = *Item<CReportListCtrl>(again.get(), 1004);
    EXPECT_EQ(Rows(list), std::vector<std::string>{"Molid|Scanduri|4.50|0.00"});
    SelectRow(list, 0);
    Click(again.get(), 1023);
    Click(again.get(), 1003);
    EXPECT_FALSE(again->isVisible());
    // Removing the only assortment still keeps its species line, stored as "Molid/-/-".
    EXPECT_EQ(StoredLines("documente_iesire", id), "Molid/-/-");
}

TEST_F(EditorsTest, StockStatementRoundTrip)
{
    auto stoc = OpenEditor<CStocuriDlg>();
    // A new stock statement starts on the current year and month.
    EXPECT_EQ(TextOf(stoc.get(), 1106), std::to_string(DateTime::Now().year()));
    EXPECT_EQ(TextOf(stoc.get(), 1109), std::to_string(DateTime::Now().month()));
    // Emptying the month makes the first save report the required-field message.
    Type(stoc.get(), 1109, "");
    ASSERT_TRUE(Choose(stoc.get(), 1012, LumberDepot()));
    Click(stoc.get(), 1003);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{CDialogEx::kRequiredMessage});
    Type(stoc.get(), 1109, "13");
    // Typing "13" keeps only the "1", because a second key that would pass 12 is refused.
    EXPECT_EQ(TextOf(stoc.get(), 1109), "1") << "a month past 12 cannot be typed";
    Type(stoc.get(), 1106, "2025");
    Type(stoc.get(), 1109, "7");

    // A firewood assortment takes a percentage; the next assortment does not.
    auto* percent = Item<QLineEdit>(stoc.get(), 1029);
    AddLine(stoc.get(), kStocLines, Specie("Fag"), Sortiment("Lemn de foc subtire"), "6", "40");
    // The percentage field enables for a firewood assortment. After a non-firewood line it is
    // disabled but keeps "40". That value is not stored for the second line, which reloads with
    // 0.00.
    EXPECT_TRUE(percent->isEnabled());
    AddLine(stoc.get(), kStocLines, Specie("Fag"), Sortiment("Busteni gros pentru cherestea"), "2");
    EXPECT_FALSE(percent->isEnabled());
    EXPECT_EQ(percent->text().toStdString(), "40");
    Click(stoc.get(), 1003);
    EXPECT_FALSE(stoc->isVisible());
    const int id = stoc->GetId();
    ASSERT_GT(id, 0);

    auto again = OpenEditor<CStocuriDlg>(id);
    EXPECT_EQ(again->windowTitle().toStdString(), "Stocuri - Modificare");
    EXPECT_EQ(TextOf(again.get(), 1106), "2025");
    EXPECT_EQ(TextOf(again.get(), 1109), "7");
    EXPECT_EQ(Item<CMultiColumnCombo>(again.get(), 1012)->GetSelectedId(), LumberDepot());
    EXPECT_EQ(SortedRows(*Item<CReportListCtrl>(again.get(), 1005)),
              (std::vector<std::string>{"Fag|Busteni gros pentru cherestea|2.00|0.00",
                                        "Fag|Lemn de foc subtire|6.00|40.00"}));
}

// The input lines and the result lines of a report as stored:
// "species/assortment/quantity>result/quantity,..." per input line, ";" between them.
std::string StoredReport(const std::string& doc, int id)
{
    // For each input line of doc_specii, ordered by id, this writes species/assortment/quantity
    // and ">", then its result lines from doc_specii_sortim, ordered by id and joined with ",".
    // coalesce turns an input with no results into a bare ">", as in "Brad/…/3.000>". The input
    // lines are joined with ";".
    return Sql("select string_agg(sp.denumire || '/' || so.denumire || '/' || l.cantitate || '>' "
               "|| coalesce((select string_agg(r2.denumire || '/' || r.cantitate, ',' order by r.id) "
               "from " + doc + "_specii_sortim r join tip_sortiment r2 on r2.id = r.id_tip_sortiment "
               "where r.id_" + doc + "_specii = l.id), ''), ';' order by l.id) from " + doc +
               "_specii l join tip_specii sp on sp.id = l.id_tip_specii join tip_sortiment so on "
               "so.id = l.id_tip_sortiment where l.id_" + doc + " = " + std::to_string(id));
}

TEST_F(EditorsTest, SortingReportResultsStayWithinTheInput)
{
    auto pv = OpenEditor<CPvSortareDlg>();
    ASSERT_TRUE(Choose(pv.get(), 1012, LogDepot()));
    auto& inputs = *Item<CReportListCtrl>(pv.get(), 1005);
    auto& results = *Item<CReportListCtrl>(pv.get(), 1004);
    auto* addResult = Item<QWidget>(pv.get(), 1021);
    // Results can be added only under a selected input line, so the add button starts disabled.
    EXPECT_FALSE(addResult->isEnabled());

    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Choose(pv.get(), 1032, Specie("Molid")));
        ASSERT_TRUE(Choose(pv.get(), 1033, Sortiment("Busteni gros pentru cherestea")));
        Type(pv.get(), 1028, "10");
        Click(pv.get(), 1026);
    }
    // The second identical input is not added as a new row, and its quantity is not summed either:
    // the row is stored as 10.000.
    ASSERT_EQ(inputs.GetRowCount(), 1) << "the same species and assortment once";

    SelectRow(inputs, 0);
    EXPECT_TRUE(addResult->isEnabled());
    // 4 + 6 already equals the input's 10, so the 0.01 would bring the sum to 10.01 and is refused
    // with the message below. The first two results stay.
    const std::pair<const char*, const char*> adds[] = {{"Busteni mijlociu pentru cherestea", "4"},
                                                        {"Lemn de foc gros", "6"},
                                                        {"Lemn de foc subtire", "0.01"}};
    for (const auto& [name, quantity] : adds) {
        ASSERT_TRUE(Choose(pv.get(), 1031, Sortiment(name)));
        Type(pv.get(), 1024, quantity);
        Click(pv.get(), 1021);
    }
    EXPECT_EQ(messages_.Texts(),
              std::vector<std::string>{"Suma cantitatilor rezultate in urma sortarii nu poate fi "
                                       "mai mare decat cantitatea initiala !"});
    EXPECT_EQ(Rows(results), (std::vector<std::string>{
                                 "Molid|Busteni mijlociu pentru cherestea|4.00",
                                 "Molid|Lemn de foc gros|6.00"}));

    // With no input selected, the results list shows nothing and adding a result is disabled
    // again.
    SelectRow(inputs, -1);
    EXPECT_EQ(results.GetRowCount(), 0);
    EXPECT_FALSE(addResult->isEnabled());

    Type(pv.get(), 1106, "2025");
    Type(pv.get(), 1109, "3");
    Click(pv.get(), 1003);
    EXPECT_FALSE(pv->isVisible());
    const int id = pv->GetId();
    ASSERT_GT(id, 0);
    EXPECT_EQ(StoredReport("pv_sortare", id),
              "Molid/Busteni gros pentru cherestea/10.000>Busteni mijlociu pentru cherestea/4.000,"
              "Lemn de foc gros/6.000");

    auto again = OpenEditor<CPvSortareDlg>(id);
    EXPECT_EQ(TextOf(again.get(), 1106), "2025");
    EXPECT_EQ(TextOf(again.get(), 1109), "3");
    auto& inputsAgain = *Item<CReportListCtrl>(again.get(), 1005);
    auto& resultsAgain = *Item<CReportListCtrl>(again.get(), 1004);
    // The results list shows only the results of the selected input line.
    SelectRow(inputsAgain, 0);
    EXPECT_EQ(resultsAgain.GetRowCount(), 2);
    SelectRow(resultsAgain, 0);
    Click(again.get(), 1023);
    EXPECT_EQ(Rows(resultsAgain), std::vector<std::string>{"Molid|Lemn de foc gros|6.00"});
    // Removing the input line takes its results with it.
    Click(again.get(), 1027);
    EXPECT_EQ(inputsAgain.GetRowCount(), 0);
    EXPECT_EQ(resultsAgain.GetRowCount(), 0);
    Click(again.get(), 1003);
    EXPECT_FALSE(again->isVisible());
    // Removing the only input line leaves no input rows stored for the report.
    EXPECT_EQ(SqlInt("select count(*) from pv_sortare_specii where id_pv_sortare = " +
                     std::to_string(id)),
              0);
}

TEST_F(EditorsTest, SawingReportSawsFollowTheLumberDepot)
{
    auto pv = OpenEditor<CPvGaterareDlg>();
    auto* lumber = Item<CMultiColumnCombo>(pv.get(), 1013);
    // Only one sawn-timber depot is offered, and the saws list stays empty until a depot is
    // chosen.
    EXPECT_EQ(lumber->GetCount(), 1) << "only the agent's sawn-timber depots";
    auto* saws = Item<CMultiColumnCombo>(pv.get(), 1014);
    EXPECT_EQ(saws->GetCount(), 0);
    ASSERT_TRUE(Choose(pv.get(), 1013, LumberDepot()));
    std::vector<std::string> names;
    for (const ComboEntry& entry : saws->State().Entries())
        names.push_back(entry.texts.front());
    std::sort(names.begin(), names.end());
    // Choosing the depot fills the saws combo with that depot's two saws.
    EXPECT_EQ(names, (std::vector<std::string>{"GB-03", "GV-01"}));

    ASSERT_TRUE(Choose(pv.get(), 1012, LogDepot()));
    ASSERT_TRUE(Choose(pv.get(), 1014, IdOf("tip_utilaj_date", "GB-03")));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Choose(pv.get(), 1032, Specie("Brad")));
        ASSERT_TRUE(Choose(pv.get(), 1033, Sortiment("Busteni gros pentru cherestea")));
        Type(pv.get(), 1028, "3");
        Click(pv.get(), 1026);
    }
    auto& inputs = *Item<CReportListCtrl>(pv.get(), 1005);
    // Unlike the sorting report, an identical input line is kept as a second row.
    EXPECT_EQ(inputs.GetRowCount(), 2) << "the sawing report repeats an input line";
    // The result goes under the second input line. Over its 3, 3.5 is refused and 2.5 accepted.
    SelectRow(inputs, 1);
    ASSERT_TRUE(Choose(pv.get(), 1031, Sortiment("Cherestea tivita")));
    Type(pv.get(), 1024, "3.5");
    Click(pv.get(), 1021);
    EXPECT_EQ(messages_.Texts(),
              std::vector<std::string>{"Suma cantitatilor rezultate in urma gaterarii nu poate fi "
                                       "mai mare decat cantitatea initiala !"});
    Type(pv.get(), 1024, "2.5");
    Click(pv.get(), 1021);
    Click(pv.get(), 1003);
    EXPECT_FALSE(pv->isVisible());
    const int id = pv->GetId();
    ASSERT_GT(id, 0);
    // The log depot, the lumber depot and the saw are stored in the report's header row.
    EXPECT_EQ(Sql("select id_tip_gestiune_bustean || ',' || id_tip_gestiune_cherestea || ',' || "
                  "id_tip_utilaj_date from pv_transformare where id = " + std::to_string(id)),
              std::to_string(LogDepot()) + "," + std::to_string(LumberDepot()) + "," +
                  std::to_string(IdOf("tip_utilaj_date", "GB-03")));
    // The first input line has no results, so it ends in a bare ">".
    EXPECT_EQ(StoredReport("pv_transformare", id),
              "Brad/Busteni gros pentru cherestea/3.000>;"
              "Brad/Busteni gros pentru cherestea/3.000>Cherestea tivita/2.500");

    auto again = OpenEditor<CPvGaterareDlg>(id);
    EXPECT_EQ(Item<CMultiColumnCombo>(again.get(), 1013)->GetSelectedId(), LumberDepot());
    EXPECT_EQ(Item<CMultiColumnCombo>(again.get(), 1014)->GetSelectedId(),
              IdOf("tip_utilaj_date", "GB-03"));
    EXPECT_EQ(Item<CReportListCtrl>(again.get(), 1005)->GetRowCount(), 2);
}

// A stored sawing report walked through its sawn-timber depot with Tab, Shift+Tab and Enter:
// the depot is left unchanged, its saws are not filled again and the saw stays chosen, so the
// report saves as it was.
TEST_F(EditorsTest, SawingReportKeepsItsSawWhenTheDepotIsLeftUnchanged)
{
    // The whole row as text, taken before the edit, proves the save changed no column.
    const int id = SqlInt("select min(id) from pv_transformare");
    const std::string row = "select t::text from pv_transformare t where id = " + std::to_string(id);
    const std::string before = Sql(row);
    const int saw = SqlInt("select id_tip_utilaj_date from pv_transformare where id = " + std::to_string(id));
    const std::string lines = StoredReport("pv_transformare", id);
    for (const LeavingKey& leave : kLeavingKeys) {
        SCOPED_TRACE(leave.name);
        auto pv = OpenEditor<CPvGaterareDlg>(id);
        // The dialog is shown and made active so focus moves and key presses act on it as they
        // would for a clerk.
        ShowActive(*pv);
        auto* saws = Item<CMultiColumnCombo>(pv.get(), 1014);
        ASSERT_EQ(saws->GetSelectedId(), saw);
        // The second pass proves that leaving the depot again still does not refill the saws.
        for (int pass = 0; pass < 2; ++pass) {
            ASSERT_NO_FATAL_FAILURE(TabInto(Item<QWidget>(pv.get(), 1013)));
            Press(*pv, leave.key, leave.modifiers);
            EXPECT_NE(FocusedId(*pv), 1013);
            EXPECT_EQ(saws->GetSelectedId(), saw);
            // The saw of the stored demo report is GV-01.
            EXPECT_EQ(ControlText(saws), "GV-01");
        }
        messages_.Forget();
        // The save is triggered from the keyboard, so it goes through the same focus path as the
        // key presses above.
        EnterOn(*pv, 1003);
        EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
        EXPECT_FALSE(pv->isVisible());
        EXPECT_EQ(Sql(row), before);
        EXPECT_EQ(StoredReport("pv_transformare", id), lines);
    }
}

// Another sawn-timber depot chosen from the keyboard fills the saws of that depot; a saw it
// also has stays chosen, one it has not is dropped and the save asks for a saw.
TEST_F(EditorsTest, SawingReportRefillsTheSawsForAnotherDepot)
{
    const int id = SqlInt("select min(id) from pv_transformare");
    // Sets the report's depot and saw.
    const auto store = [id](int depot, const char* saw) {
        Sql("update pv_transformare set id_tip_gestiune_cherestea = " + std::to_string(depot) +
            ", id_tip_utilaj_date = " + std::to_string(IdOf("tip_utilaj_date", saw)) + " where id = " +
            std::to_string(id));
    };
    // A second sawn-timber depot of the agent with the band saw and the circular saw; the demo
    // report as it was and the depot gone again, whatever the test does.
    struct Depot {
        std::function<void()> restore;
        // The insert runs when vama is built, and the destructor undoes the test at scope exit,
        // even after a failed ASSERT. It resets the report first, then deletes the depot, so the
        // report no longer points at it when it is deleted.
        int id = SqlInt("insert into tip_gestiune (denumire, id_tip_gestiune_fel, id_tip_persoana_fj, adresa) "
                        "values ('Depozit cherestea Vama', 2, 3, 'Vama') returning id");
        ~Depot()
        {
            restore();
            Sql("delete from tip_gestiune where id = " + std::to_string(id));
        }
    } vama{[&store, lumber = LumberDepot()] { store(lumber, "GV-01"); }};
    // GB-03 is shared with the lumber depot, while CR-02 belongs only to the new depot.
    for (const char* machine : {"GB-03", "CR-02"})
        Sql("insert into tip_gestiune_x_utilaj (id_tip_gestiune, id_tip_utilaj_date) values (" +
            std::to_string(vama.id) + ", " + std::to_string(IdOf("tip_utilaj_date", machine)) + ")");

    struct Case {
        const char* stored;  // the saw of the report as opened
        const char* kept;    // the saw chosen after the depot changed, "" for none
    };
    // GB-03 is a saw the new depot also has, so it stays chosen. GV-01 is not, so it is dropped
    // and the save must ask for a saw.
    for (const Case& c : {Case{"GB-03", "GB-03"}, Case{"GV-01", ""}}) {
        SCOPED_TRACE(c.stored);
        store(LumberDepot(), c.stored);
        auto pv = OpenEditor<CPvGaterareDlg>(id);
        ShowActive(*pv);
        auto* lumber = Item<CMultiColumnCombo>(pv.get(), 1013);
        auto* saws = Item<CMultiColumnCombo>(pv.get(), 1014);
        // There are now two sawn-timber depots to move between.
        ASSERT_EQ(lumber->GetCount(), 2);
        ASSERT_NO_FATAL_FAILURE(TabInto(lumber));
        // Down from the first entry or Up from the second reaches the other depot, whichever
        // position the stored one takes.
        Press(*pv, lumber->GetCurSel() == 0 ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(lumber->GetSelectedId(), vama.id);
        // Tab leaves the changed depot, which refills the saws.
        Press(*pv, Qt::Key_Tab);
        std::vector<std::string> names;
        for (const ComboEntry& entry : saws->State().Entries())
            names.push_back(entry.texts.front());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"CR-02", "GB-03"}));
        EXPECT_EQ(ControlText(saws), c.kept);
        messages_.Forget();
        EnterOn(*pv, 1003);
        // An empty kept marks the case where no saw remains chosen.
        if (*c.kept != '\0') {
            EXPECT_FALSE(pv->isVisible()) << testing::PrintToString(messages_.Texts());
            EXPECT_EQ(SqlInt("select id_tip_gestiune_cherestea from pv_transformare where id = " + std::to_string(id)),
                      vama.id);
        } else {
            EXPECT_EQ(messages_.Texts(), std::vector<std::string>{CDialogEx::kRequiredMessage});
            EXPECT_TRUE(pv->isVisible());
        }
    }
}

}  // namespace
}  // namespace tarvo::test
