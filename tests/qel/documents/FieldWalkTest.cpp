/*
 * Checks that each editor can be opened on a demo record, walked through with every leaving key,
 * and saved without changing anything. RowText, ChildRows and DocumentLines each take a text
 * snapshot through SQL. WalkCase pairs an editor opener with the record's table, the query that
 * finds its id, and an optional snapshot of its dependent rows. Stored joins the row and its
 * dependent rows into one string. The test compares that string before the walk and after each
 * key's save.
 */
#include "DocumentsTestSupport.h"
#include "FieldWalk.h"
#include "KeyboardDriver.h"

#include "qel/documents/AvizDlg.h"
#include "qel/documents/DocumentIesireDlg.h"
#include "qel/documents/NirDlg.h"
#include "qel/documents/PvGaterareDlg.h"
#include "qel/documents/PvSortareDlg.h"
#include "qel/documents/StocuriDlg.h"
#include "qel/shell/registers/CiocanDlg.h"
#include "qel/shell/registers/GestiuneDlg.h"
#include "qel/shell/registers/JustificariDlg.h"
#include "qel/shell/registers/PersoanaFizicaDlg.h"
#include "qel/shell/registers/PersoanaJuridicaDlg.h"
#include "qel/shell/registers/SeriiAvizeDlg.h"
#include "qel/shell/registers/UtilajDlg.h"

#include <functional>
#include <memory>
#include <string>

// Every editor opened on a stored record and walked through with Enter, Tab and Shift+Tab,
// typing nothing, then saved: the stored row and the rows that hang on it stay as they were.
namespace tarvo::test {
namespace {

// The row as PostgreSQL writes it, every column.
std::string RowText(const std::string& table, int id)
{
    // Casting the row alias to text yields PostgreSQL's composite literal of all columns, so a
    // change in any column changes the string.
    return Sql("select t::text from " + table + " t where id = " + std::to_string(id));
}

// The rows of a table that point at the record, without their own ids (a save may write them
// anew), in text order.
std::string ChildRows(const std::string& table, const std::string& key, int id)
{
    // Dropping 'id' from each row's JSON and ordering by text makes rows rewritten in another
    // order still compare equal. coalesce turns "no child rows" into '', so an empty set before
    // and after also matches.
    return Sql("select coalesce(string_agg(r, ';' order by r), '') from (select (to_jsonb(c) - 'id')::text "
               "as r from " + table + " c where " + key + " = " + std::to_string(id) + ") s");
}

// A document's species lines with their assortment lines, without ids, in text order.
std::string DocumentLines(const std::string& doc, int id)
{
    // Each species line becomes its JSON without id, then '>' and its assortment lines joined by
    // ','. Each assortment line drops its id and its id_<doc>_specii link, since both change when
    // lines are rewritten. For doc "pv_sortare" the tables read are pv_sortare_specii and
    // pv_sortare_specii_sortim.
    return Sql("select coalesce(string_agg(line, ';' order by line), '') from (select (to_jsonb(l) - 'id')::text "
               "|| '>' || coalesce((select string_agg(a, ',' order by a) from (select (to_jsonb(s) - 'id' - 'id_" +
               doc + "_specii')::text as a from " + doc + "_specii_sortim s where s.id_" + doc +
               "_specii = l.id) x), '') as line from " + doc + "_specii l where l.id_" + doc + " = " +
               std::to_string(id) + ") y");
}

struct WalkCase {
    const char* name;
    // Builds the editor for the id found by record; the returned widget owns it for one pass.
    std::function<std::unique_ptr<QWidget>(int id)> open;
    const char* table;
    const char* record;  // SQL giving the stored record's id
    // Left empty (nullptr) for records with no dependent rows; Stored then appends nothing after
    // the newline.
    std::function<std::string(int id)> children;
};

// Gives OpenEditor<Editor> a plain function shape, so &Open<...> converts to WalkCase::open.
template <class Editor>
std::unique_ptr<QWidget> Open(int id)
{
    return OpenEditor<Editor>(id);
}

std::function<std::string(int)> Lines(const char* doc)
{
    // Captures the pointer, which stays valid because every caller passes a string literal.
    return [doc](int id) { return DocumentLines(doc, id); };
}

std::function<std::string(int)> Children(const char* table, const char* key)
{
    return [table, key](int id) { return ChildRows(table, key, id); };
}

class FieldWalkTest : public DocumentsDbTest, public ::testing::WithParamInterface<WalkCase> {
protected:
    std::string Stored(int id) const
    {
        const WalkCase& c = GetParam();
        // Checks the std::function for emptiness rather than calling it, because calling an empty
        // one throws.
        return RowText(c.table, id) + "\n" + (c.children ? c.children(id) : std::string());
    }
};

TEST_P(FieldWalkTest, WalkingThroughChangesNothingSaved)
{
    const WalkCase& c = GetParam();
    // The record as the demo data stores it, not as a test before this one saved it.
    const FreshDemoDatabase demo;
    ASSERT_TRUE(demo.Connected());
    // Found once, before any pass, so every key works on the same record.
    const int id = SqlInt(c.record);
    // Taken once, so each key's pass is compared with the demo state; a pass that saved a change
    // also fails every later key.
    const std::string before = Stored(id);
    for (const LeavingKey& key : kLeavingKeys) {
        SCOPED_TRACE(key.name);
        // A fresh editor for each key, so one key's focus or edits never carry into the next.
        auto editor = c.open(id);
        ASSERT_NO_FATAL_FAILURE(ShowActive(*editor));
        WalkEveryField(*editor, key);
        // Clears earlier messages so the failure text on the next check shows only what the save
        // reported.
        messages_.Forget();
        EnterOn(*editor, 1003);
        // An editor still visible means the save was refused; the printed messages say why.
        EXPECT_FALSE(editor->isVisible()) << "saved and closed: " << testing::PrintToString(messages_.Texts());
        EXPECT_EQ(Stored(id), before);
    }
}

// The test names come from WalkCase::name. The two CAvizDlg cases pick notes 1 and 5 of series
// SVAA. The reports take their lowest id.
INSTANTIATE_TEST_SUITE_P(
    Editors, FieldWalkTest,
    ::testing::Values(
        WalkCase{"NaturalPerson", &Open<CPersoanaFizicaDlg>, "tip_persoana_fj",
                 "select id from tip_persoana_fj where denumire = 'Ionescu Vasile'", nullptr},
        WalkCase{"LegalPerson", &Open<CPersoanaJuridicaDlg>, "tip_persoana_fj",
                 "select id from tip_persoana_fj where denumire = 'SC PADUREA VERDE SRL'",
                 Children("tip_persoana_fj_oa", "id_tip_persoana_fj")},
        WalkCase{"Depot", &Open<CGestiuneDlg>, "tip_gestiune",
                 "select id from tip_gestiune where denumire = 'Depozit cherestea Gura Humorului'",
                 Children("tip_gestiune_x_utilaj", "id_tip_gestiune")},
        WalkCase{"Machine", &Open<CUtilajDlg>, "tip_utilaj_date",
                 "select id from tip_utilaj_date where denumire = 'GB-03'", nullptr},
        WalkCase{"Hammer", &Open<CCiocanDlg>, "tip_ciocan", "select id from tip_ciocan where indicativ = 'SV 0123'",
                 nullptr},
        WalkCase{"NoteSeries", &Open<CSeriiAvizeDlg>, "avize_insotire_serii",
                 "select id from avize_insotire_serii where serie = 'SVAB'", nullptr},
        WalkCase{"Justification", &Open<CJustificariDlg>, "avize_insotire_justificari",
                 "select id from avize_insotire_justificari where numar_inceput = 50", nullptr},
        WalkCase{"TransportNoteFromADepot", &Open<CAvizDlg>, "avize_insotire",
                 "select id from avize_insotire where serie = 'SVAA' and numar = 1", Lines("avize_insotire")},
        WalkCase{"TransportNoteToTheAgent", &Open<CAvizDlg>, "avize_insotire",
                 "select id from avize_insotire where serie = 'SVAA' and numar = 5", Lines("avize_insotire")},
        WalkCase{"EntryNote", &Open<CNirDlg>, "documente_intrare",
                 "select id from documente_intrare where serie_act = 'CJAB' and numar_act = 120",
                 Lines("documente_intrare")},
        WalkCase{"ExitDocument", &Open<CDocumentIesireDlg>, "documente_iesire",
                 "select id from documente_iesire where serie = 'BC' and numar = 1", Lines("documente_iesire")},
        WalkCase{"SortingReport", &Open<CPvSortareDlg>, "pv_sortare", "select min(id) from pv_sortare",
                 Lines("pv_sortare")},
        WalkCase{"SawingReport", &Open<CPvGaterareDlg>, "pv_transformare", "select min(id) from pv_transformare",
                 Lines("pv_transformare")},
        WalkCase{"Stocks", &Open<CStocuriDlg>, "stocuri", "select id from stocuri where anul = 2026 and luna = 11",
                 Lines("stocuri")}),
    [](const ::testing::TestParamInfo<WalkCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tarvo::test
