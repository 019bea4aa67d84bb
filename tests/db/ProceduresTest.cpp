// The procedures as the data layer calls them through psqlODBC: {call ...} escapes with the
// record id bound as an output parameter, NULL marking, refusals raised as SQLSTATE P0001.
#include "AgentDatabase.h"
#include "DemoDatabase.h"
#include "OdbcSession.h"
#include "PgCluster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tarvo::test::OdbcParam;
using tarvo::test::OdbcResult;
using tarvo::test::OdbcSession;
using P = tarvo::test::OdbcParam;

// Returns rest with first in front; the calls take the record id at their first "?", so inserts
// prepend an output id and updates the input id, e.g. With(P::Int(5), {a, b}) gives {5, a, b}.
std::vector<OdbcParam> With(OdbcParam first, std::vector<OdbcParam> rest)
{
    rest.insert(rest.begin(), std::move(first));
    return rest;
}

// A session on the demo database whose changes are rolled back when the test ends.
class DemoTransaction : public ::testing::Test {
protected:
    // Stops the test before its body if the demo session did not connect or autocommit could not
    // be switched off.
    void SetUp() override
    {
        ASSERT_TRUE(db_.Connected()) << db_.ConnectError();
        ASSERT_TRUE(db_.Begin());
    }
    // Rolls back everything the test did, passed or failed, so the demo data stays as the other
    // tests expect it.
    void TearDown() override { db_.Rollback(); }

    std::string Scalar(const std::string& sql, const std::vector<OdbcParam>& params = {})
    {
        const OdbcResult r = db_.Run(sql, params);
        EXPECT_TRUE(r.ok) << sql << ": " << r.message;
        if (!r.ok || r.rows.empty() || r.rows[0].empty())
            return "<none>";
        return r.rows[0][0].value_or("<NULL>");
    }

    // Runs an insert and returns the id that came back in the output parameter.
    int Insert(const std::string& call, const std::vector<OdbcParam>& args,
               OdbcParam id = P::IntInOut(0))
    {
        // The id binding goes first; Insert returns -1 when the call failed or gave no output,
        // which the callers' ASSERT_GT(id, 0) rejects.
        const OdbcResult r = db_.Run(call, With(id, args));
        EXPECT_TRUE(r.ok) << call << ": " << r.message;
        if (!r.ok || r.outputs.empty())
            return -1;
        // outputs[0] is the decimal text of that first output parameter.
        return std::stoi(r.outputs[0]);
    }

    // Opened when the fixture is built, which also creates the demo database on first use.
    OdbcSession db_{tarvo::test::DemoConnectionString()};
};

// One register's insert, update, read and delete; both argument lists leave out the record id,
// which the test adds in front.
struct RegisterCase {
    const char* name;
    const char* insertCall;
    std::vector<OdbcParam> insertArgs;
    const char* updateCall;
    std::vector<OdbcParam> updateArgs;
    const char* readSql;  // one column of the row with id = ?
    // Expected readSql value after the insert; afterUpdate is the value after the update.
    const char* afterInsert;
    const char* afterUpdate;
    // Only the procedure name; the test wraps it as "{call NAME(?)} " with the id bound.
    const char* deleteProcedure;
};

// Each readSql joins several columns with '/' and turns missing ids into 0, so one string compares
// a whole row: the hammer's owner -1 reads as 0 like the machine's NULL owner, and the series
// keeps 50 to 10 as typed.
std::vector<RegisterCase> RegisterCases()
{
    return {
        {"depot", "{call TIP_GESTIUNE_INSERT(?, ?, ?, ?, ?, ?)}",
         {P::Text("Depozit nou"), P::Int(1), P::Int(3), P::Int(0), P::Text("Str. 1")},
         "{call TIP_GESTIUNE_UPDATE(?, ?, ?, ?, ?, ?)}",
         {P::Text("Depozit mutat"), P::Int(2), P::Int(3), P::Int(1), P::Text("Str. 2")},
         "select denumire || '/' || tip_gestiune_fel || '/' || temporara from W_TIP_Gestiuni "
         "where id=?",
         "Depozit nou/Bustean/0", "Depozit mutat/Cherestea/1", "TIP_GESTIUNE_DELETE"},
        {"machine", "{call TIP_UTILAJ_DATE_INSERT(?, ?, ?, ?, ?, ?, ?)}",
         {P::Text("GX-1"), P::Double(2.5), P::Double(10), P::Double(60), P::Int(1), P::Null()},
         "{call TIP_UTILAJ_DATE_UPDATE(?, ?, ?, ?, ?, ?, ?)}",
         {P::Text("GX-2"), P::Double(3), P::Double(11), P::Double(61), P::Int(3), P::Int(3)},
         "select denumire || '/' || vechime || '/' || tip_utilaj || '/' || "
         "coalesce(id_tip_persoana_fj, 0) from W_TIP_UTILAJ where id=?",
         "GX-1/2.5/Gater vertical/0", "GX-2/3/Fierastrau circular/3", "TIP_UTILAJ_DATE_DELETE"},
        {"hammer, owner -1 stored as none", "{call TIP_CIOCAN_INSERT(?, ?, ?, ?)}",
         {P::Text("SV 0777"), P::Int(1), P::Int(-1)}, "{call TIP_CIOCAN_UPDATE(?, ?, ?, ?)}",
         {P::Text("SV 0778"), P::Int(3), P::Int(3)},
         "select indicativ || '/' || tip_ciocan_fel || '/' || coalesce(id_tip_persoana_fj, 0) "
         "from W_TIP_Ciocan where id=?",
         "SV 0777/Dreptunghiular/0", "SV 0778/Triunghiular/3", "TIP_CIOCAN_DELETE"},
        {"series, stored as typed", "{call AVIZE_INSOTIRE_SERII_INSERT(?, ?, ?, ?, ?)}",
         {P::Text("SVZZ"), P::Int(50), P::Int(10), P::Int(3)},
         "{call AVIZE_INSOTIRE_SERII_UPDATE(?, ?, ?, ?, ?)}",
         {P::Text("SVZY"), P::Int(1), P::Int(99), P::Int(3)},
         "select serie || '/' || numar_inceput || '/' || numar_sfarsit from "
         "W_AVIZE_INSOTIRE_SERII where id=?",
         "SVZZ/50/10", "SVZY/1/99", "AVIZE_INSOTIRE_SERII_DELETE"},
        {"justification from 0 to 0", "{call AVIZE_INSOTIRE_JUSTIFICARI_INSERT(?, ?, ?, ?, ?, ?)}",
         {P::Text("SVAB"), P::Int(0), P::Int(0), P::Int(1), P::Int(3)},
         "{call AVIZE_INSOTIRE_JUSTIFICARI_UPDATE(?, ?, ?, ?, ?, ?)}",
         {P::Text("SVAB"), P::Int(10), P::Int(12), P::Int(6), P::Int(3)},
         "select serie || '/' || numar_inceput || '/' || numar_sfarsit || '/' || "
         "tip_justificari_avize from W_AVIZE_INSOTIRE_JUSTIFICARI where id=?",
         "SVAB/0/0/ANULAT", "SVAB/10/12/ALTE JUSTIFICARI", "AVIZE_INSOTIRE_JUSTIFICARI_DELETE"},
    };
}

TEST_F(DemoTransaction, RegistersInsertUpdateAndDeleteUnderBothOutputBindings)
{
    for (const RegisterCase& c : RegisterCases()) {
        // Each case runs twice, with the id bound for input and output and then as output only,
        // all inside the test's single transaction.
        for (const OdbcParam& binding : {P::IntInOut(0), P::IntOut()}) {
            SCOPED_TRACE(std::string(c.name) +
                         (binding.kind == OdbcParam::Kind::IntOut ? " (output)" : " (in/out)"));
            const int id = Insert(c.insertCall, c.insertArgs, binding);
            // A non-positive id means Insert got no id back; ASSERT stops the test there.
            ASSERT_GT(id, 0);
            EXPECT_EQ(Scalar(c.readSql, {P::Int(id)}), c.afterInsert);

            // Updates bind the id as an ordinary input in front of the new values.
            const OdbcResult update = db_.Run(c.updateCall, With(P::Int(id), c.updateArgs));
            ASSERT_TRUE(update.ok) << update.message;
            EXPECT_EQ(Scalar(c.readSql, {P::Int(id)}), c.afterUpdate);

            const OdbcResult del =
                db_.Run(std::string("{call ") + c.deleteProcedure + "(?)} ", {P::Int(id)});
            ASSERT_TRUE(del.ok) << del.message;
            EXPECT_EQ(Scalar(c.readSql, {P::Int(id)}), "<none>");
        }
    }
}

TEST_F(DemoTransaction, DepotMachineLinksAreRewrittenWhole)
{
    // A fresh depot with no machines yet, removed by the fixture's rollback.
    const int depot = Insert("{call TIP_GESTIUNE_INSERT(?, ?, ?, ?, ?, ?)}",
                             {P::Text("Depozit"), P::Int(2), P::Int(3), P::Int(0), P::Text("")});
    const char* insertLink = "{call TIP_GESTIUNE_X_UTILAJ_INSERT(?, ?, ? )}";
    // Insert returns the link's own id; the two links join the new depot with machines 1 and 3.
    ASSERT_GT(Insert(insertLink, {P::Int(depot), P::Int(1)}), 0);
    ASSERT_GT(Insert(insertLink, {P::Int(depot), P::Int(3)}), 0);
    EXPECT_EQ(Scalar("select string_agg(denumire, ',' order by id) from W_TIP_UTILAJ_DATE where "
                     "id_tip_gestiune =?",
                     {P::Int(depot)}),
              "GV-01,GB-03");

    // The delete takes the depot id and removes every link of that depot, and only of that depot.
    ASSERT_TRUE(db_.Run("{call TIP_GESTIUNE_X_UTILAJ_DELETE(?)} ", {P::Int(depot)}).ok);
    EXPECT_EQ(Scalar("select count(*) from TIP_Gestiune_X_Utilaj where id_tip_gestiune=?",
                     {P::Int(depot)}),
              "0");
    // The demo depots keep their machines.
    EXPECT_EQ(Scalar("select count(*) from TIP_Gestiune_X_Utilaj where id_tip_gestiune=2"), "2");
}

TEST_F(DemoTransaction, LegalPersonWithActivitiesAndNaturalPersonRoundTrip)
{
    // Both procedures take 19 values: the insert an output id and 18 fields, the update the record
    // id and the same 18 fields, so one field vector serves both.
    const char* insert =
        "{call TIP_PERSOANA_FJ_INSERT(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)}";
    const char* update =
        "{call TIP_PERSOANA_FJ_UPDATE(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)}";
    // A legal person's insert sends an unchosen county and locality as -1.
    const std::vector<OdbcParam> legal = {
        P::Text("SC PROBA SRL"), P::Text("RO"), P::Double(1234567890), P::Text("J1/2/2020"),
        P::Date("2020-02-03 00:00:00"), P::NullDate(), P::Int(-1), P::Int(-1), P::Text("adr"),
        P::Text("tel"), P::Text("fax"), P::Text("mail"), P::Null(), P::NullText(), P::Null(),
        P::Null(), P::Int(0), P::Text("contact")};
    const int id = Insert(insert, legal);
    // Any id of 9 or less fails here, as does the -1 Insert returns on failure.
    ASSERT_GT(id, 9);
    // The county sent as -1 reads as 0 through coalesce, and the double 1234567890 comes back with
    // three decimals.
    EXPECT_EQ(Scalar("select coalesce(id_tip_judet, 0) || '/' || cf_cnp_numar from "
                     "TIP_Persoana_FJ where id=?",
                     {P::Int(id)}),
              "0/1234567890.000");

    // Each activity call binds its own output id, the person, the activity and a principal flag;
    // NULL flags read as -1 below, which gives "1:-1,2:1,4:-1".
    const char* activity = "{call TIP_PERSOANA_FJ_OA_INSERT(?, ?, ?, ?) }";
    for (const auto& [ob, pp] : std::vector<std::pair<int, OdbcParam>>{
             {1, P::Null()}, {2, P::Int(1)}, {4, P::Null()}}) {
        ASSERT_TRUE(db_.Run(activity, {P::IntInOut(0), P::Int(id), P::Int(ob), pp}).ok);
    }
    EXPECT_EQ(Scalar("select string_agg(ID_TIP_OBIECT_ACTIVITATE || ':' || "
                     "coalesce(OBIECT_PRINCIPAL, -1), ',' order by id) from TIP_PERSOANA_FJ_OA "
                     "where ID_TIP_PERSOANA_FJ=?",
                     {P::Int(id)}),
              "1:-1,2:1,4:-1");

    // Positions 6 and 7 of the field list are county and locality; setting them to 33 and 223
    // makes the view show the locality name.
    std::vector<OdbcParam> changed = legal;
    changed[0] = P::Text("SC PROBA NOUA SRL");
    changed[6] = P::Int(33);
    changed[7] = P::Int(223);
    ASSERT_TRUE(db_.Run(update, With(P::Int(id), changed)).ok);
    // Removes every activity of the person, found by the person's id.
    ASSERT_TRUE(db_.Run("{call TIP_PERSOANA_FJ_OA_DELETE(?) }", {P::Int(id)}).ok);
    EXPECT_EQ(Scalar("select DENUMIRE || '/' || TIP_LOCALITATE from W_TIP_Persoana_FJ where "
                     "ID =?",
                     {P::Int(id)}),
              "SC PROBA NOUA SRL/Gura Humorului");
    EXPECT_EQ(Scalar("select count(*) from TIP_PERSOANA_FJ_OA where ID_TIP_PERSOANA_FJ=?",
                     {P::Int(id)}),
              "0");

    // A natural person: 13-digit code as a double, identity-card number as an integer, and
    // the closing date bound as a NULL boolean.
    const int person = Insert(
        insert, {P::Text("Proba Ion"), P::NullText(), P::Double(1800101330044.0), P::NullText(),
                 P::Date("2021-05-06 00:00:00"), P::NullBool(), P::Int(33), P::Int(223),
                 P::Text(""), P::Text(""), P::Text(""), P::Text(""), P::Int(id), P::Text("SV"),
                 P::Int(123456), P::Null(), P::Int(1), P::Text("")});
    // The check requires the second person's generated id to be above the first's.
    ASSERT_GT(person, id);
    // Field 12, the first person's id here, is stored as id_parinte; the 13-digit code keeps every
    // digit through the double and gains three decimals.
    EXPECT_EQ(Scalar("select cf_cnp_numar || '/' || bi_numar || '/' || id_parinte from "
                     "TIP_Persoana_FJ where id=?",
                     {P::Int(person)}),
              "1800101330044.000/123456/" + std::to_string(id));

    // Deleting this new person is allowed, unlike the demo persons the refusal cases try to
    // delete.
    ASSERT_TRUE(db_.Run("{call TIP_PERSOANA_FJ_DELETE(?)} ", {P::Int(person)}).ok);
    EXPECT_EQ(Scalar("select count(*) from TIP_Persoana_FJ where id=?", {P::Int(person)}), "0");
}

// One document kind: header insert and arguments, the stem that names its tables, views and
// procedures, and the calls and extra values for one species line and one assortment under it.
struct DocumentCase {
    const char* name;
    const char* headerInsert;
    std::vector<OdbcParam> headerArgs;
    const char* doc;             // table and procedure stem
    const char* speciesInsert;   // with :id, :id_retinere, :id_tip_specie [, ...]
    std::vector<OdbcParam> speciesExtra;
    const char* sortimInsert;
    std::vector<OdbcParam> sortimArgs;  // after :id, :id_retinere_spec
    // The assortment view and its column that holds the species line id.
    const char* sortimView;
    const char* sortimKey;
};

// withPercent fills the assortment calls with five placeholders and withoutPercent those with
// four; both bind 8.25 as the quantity the test reads back.
std::vector<DocumentCase> DocumentCases()
{
    // Sortiment 117, quantity 8.25 and a percentage of 40, inside the 0 to 100 the procedures
    // accept.
    const std::vector<OdbcParam> withPercent = {P::Int(117), P::Double(8.25), P::Double(40)};
    const std::vector<OdbcParam> withoutPercent = {P::Int(104), P::Double(8.25)};
    return {
        {"entry note", "{call DOCUMENTE_INTRARE_INSERT(?, ?, ?, ?, ?, ?, ?, ?)}",
         {P::Int(7), P::Date("2026-12-01 00:00:00"), P::Text("SVAA"), P::Int(9),
          P::NullDate(), P::Int(1), P::Int(1)},
         "DOCUMENTE_INTRARE", "{call DOCUMENTE_INTRARE_SPECII_INSERT(?, ?, ?)} ", {},
         "{call DOCUMENTE_INTRARE_SPECII_SORT_INSERT(?, ?, ?, ?, ?)}", withPercent,
         "W_DOCUMENTE_INTRARE_SPECII_SORTIM", "ID_DOCUMENTE_INTRARE_SPECII"},
        {"exit document", "{call DOCUMENTE_IESIRE_INSERT(?, ?, ?, ?, ?, ?)}",
         {P::Text("BC"), P::Int(7), P::Date("2026-12-01 00:00:00"), P::Int(2), P::Int(1)},
         "DOCUMENTE_IESIRE", "{call DOCUMENTE_IESIRE_SPECII_INSERT(?, ?, ?)} ", {},
         "{call DOCUMENTE_IESIRE_SPECII_SORTIM_INSERT(?, ?, ?, ?, ?)}", withPercent,
         "W_DOCUMENTE_IESIRE_SPECII_SORTIM", "ID_DOCUMENTE_IESIRE_SPECII"},
        {"stock", "{call STOCURI_INSERT(?, ?, ?, ?, ?)}",
         {P::Int(2026), P::Int(12), P::Int(1), P::Int(1)}, "STOCURI",
         "{call STOCURI_SPECII_INSERT(?, ?, ?)} ", {},
         "{call STOCURI_SPECII_SORTIMENTE_INSERT(?, ?, ?, ?, ?)}", withPercent,
         "W_STOCURI_SPECII_SORTIM", "ID_STOCURI_SPECII"},
        {"transport note", "{call AVIZE_INSOTIRE_INSERT(?, ?, ?, ?, ?, ?, ?, ?, ?,?, ?, ?, ?, ?, ?, ?)}",
         {P::Text("SVAB"), P::Int(20), P::Int(0), P::Date("2026-12-01 00:00:00"), P::Int(3),
          P::Null(), P::Text(""), P::Null(), P::Null(), P::Null(), P::NullDate(), P::Int(4),
          P::Int(-1), P::Int(7), P::Int(1)},
         "AVIZE_INSOTIRE", "{call AVIZE_INSOTIRE_SPECII_INSERT(?, ?, ?)} ", {},
         "{call AVIZE_INSOTIRE_SPECII_SORTIM_INSERT(?, ?, ?, ?, ?)}", withPercent,
         "W_AVIZE_INSOTIRE_SPECII_SORTIM", "ID_AVIZE_INSOTIRE_SPECII"},
        {"sorting report", "{call PV_SORTARE_INSERT(?, ?, ?, ?, ?)}",
         {P::Int(1), P::Int(2026), P::Int(12), P::Int(1)}, "PV_SORTARE",
         "{call PV_SORTARE_SPECII_INSERT(?, ?, ?, ?, ?)} ", {P::Double(10), P::Int(103)},
         "{call PV_SORTARE_SPECII_SORTIMENTE_INSERT(?, ?, ?, ?)}", withoutPercent,
         "W_PV_SORTARE_SPECII_SORTIM", "ID_PV_SORTARE_SPECII"},
        {"sawing report", "{call PV_TRANSFORMARE_INSERT(?, ?, ?, ?, ?, ?, ?)}",
         {P::Int(1), P::Int(2), P::Int(2026), P::Int(12), P::Int(1), P::Int(1)},
         "PV_TRANSFORMARE", "{call PV_TRANSFORMARE_SPECII_INSERT(?, ?, ?, ?, ?)} ",
         {P::Double(10), P::Int(103)},
         "{call PV_TRANSFORMARE_SPECII_SORTIMENTE_INSERT(?, ?, ?, ?)}", withoutPercent,
         "W_PV_TRANSFORMARE_SPECII_SORTIM", "ID_PV_TRANSFORMARE_SPECII"},
    };
}

TEST_F(DemoTransaction, DocumentsSaveTheirLinesRewriteThemAndDeleteWithThem)
{
    for (const DocumentCase& c : DocumentCases()) {
        SCOPED_TRACE(c.name);
        const std::string doc = c.doc;
        // Insert prepends the output id to headerArgs.
        const int id = Insert(c.headerInsert, c.headerArgs);
        ASSERT_GT(id, 0);
        // A newly inserted header starts with id_tip_stare_document 1.
        EXPECT_EQ(Scalar("select id_tip_stare_document from " + doc + " where id=?",
                         {P::Int(id)}),
                  "1");

        // Two saves in a row: the second one's delete removes the first one's lines.
        int line = -1;
        for (int save = 0; save < 2; ++save) {
            // Each save first deletes all species lines of the document, then inserts one line for
            // species 100 and one assortment under it, so the second pass removes the first pass's
            // line.
            ASSERT_TRUE(db_.Run("{call " + doc + "_SPECII_DELETE(?)} ", {P::Int(id)}).ok);
            std::vector<OdbcParam> species = {P::IntInOut(0), P::Int(id), P::Int(100)};
            species.insert(species.end(), c.speciesExtra.begin(), c.speciesExtra.end());
            const OdbcResult s = db_.Run(c.speciesInsert, species);
            ASSERT_TRUE(s.ok) << s.message;
            // After the loop, line is the id of the line written by the second save.
            line = std::stoi(s.outputs.at(0));
            std::vector<OdbcParam> sortim = {P::IntInOut(0), P::Int(line)};
            sortim.insert(sortim.end(), c.sortimArgs.begin(), c.sortimArgs.end());
            const OdbcResult a = db_.Run(c.sortimInsert, sortim);
            ASSERT_TRUE(a.ok) << a.message;
        }
        // The view and key come from the stem, e.g. W_STOCURI_SPECII and ID_STOCURI; exactly one
        // line is left.
        EXPECT_EQ(Scalar("select count(*) from W_" + doc + "_SPECII where ID_" + doc + "=?",
                         {P::Int(id)}),
                  "1");
        // Species 100 must show as "Molid" in the view.
        EXPECT_EQ(Scalar("select tip_specii from W_" + doc + "_SPECII where ID_" + doc + "=?",
                         {P::Int(id)}),
                  "Molid");
        // Cast to float8 so the text is "8.25" whatever the column's own formatting.
        EXPECT_EQ(Scalar(std::string("select cantitate::float8 from ") + c.sortimView +
                             " where " + c.sortimKey + "=?",
                         {P::Int(line)}),
                  "8.25");

        // Deleting the header must also remove the assortments of its line, so their count drops
        // to 0.
        ASSERT_TRUE(db_.Run("{call " + doc + "_DELETE(?)} ", {P::Int(id)}).ok);
        EXPECT_EQ(Scalar("select count(*) from " + std::string(c.sortimView) + " where " +
                             c.sortimKey + "=?",
                         {P::Int(line)}),
                  "0");
    }
}

// Every optional reference sent as -1 reads back as 0, while pozitie_registru keeps its -1 and
// numar_la its 33, as "0/0/0/0/0/-1/33" spells out in column order.
TEST_F(DemoTransaction, TransportNoteStoresUnchosenReferencesAsNone)
{
    const int id = Insert(
        "{call AVIZE_INSOTIRE_INSERT(?, ?, ?, ?, ?, ?, ?, ?, ?,?, ?, ?, ?, ?, ?, ?)}",
        {P::Text("SVAB"), P::Int(30), P::Int(33), P::Date("2026-12-01 00:00:00"), P::Int(-1),
         P::Int(-1), P::Text(""), P::Null(), P::Int(-1), P::Null(), P::NullDate(), P::Int(-1),
         P::Int(-1), P::Int(-1), P::Int(1)});
    ASSERT_GT(id, 0);
    EXPECT_EQ(Scalar("select concat_ws('/', coalesce(id_tip_persoana_fj_e, 0), "
                     "coalesce(id_tip_gestiune_e, 0), coalesce(id_tip_aviz_act, 0), "
                     "coalesce(id_tip_persoana_fj_d, 0), coalesce(id_tip_ciocan, 0), "
                     "pozitie_registru, numar_la) from AVIZE_INSOTIRE where id=?",
                     {P::Int(id)}),
              "0/0/0/0/0/-1/33");
}

// A call a procedure must refuse and the text its raised error has to contain.
struct Refusal {
    const char* name;
    std::string call;
    std::vector<OdbcParam> params;
    const char* message;
};

std::vector<Refusal> Refusals()
{
    const char* person =
        "{call TIP_PERSOANA_FJ_UPDATE(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)}";
    // Update arguments with the record id first and county and locality at positions 7 and 8; the
    // other fields are fixed, so each person case differs only in the value it tests.
    auto personArgs = [](int id, const char* name, int county, int locality) {
        return std::vector<OdbcParam>{
            P::Int(id), P::Text(name), P::Text("RO"), P::Double(1), P::Text(""), P::NullDate(),
            P::NullDate(), P::Int(county), P::Int(locality), P::Text(""), P::Text(""), P::Text(""),
            P::Text(""), P::Null(), P::NullText(), P::Null(), P::Null(), P::Int(0), P::Text("")};
    };
    const char* note = "{call AVIZE_INSOTIRE_INSERT(?, ?, ?, ?, ?, ?, ?, ?, ?,?, ?, ?, ?, ?, ?, ?)}";
    // Insert arguments for a transport note with the given series, number and numar_la; the other
    // values are fixed.
    auto noteArgs = [](const char* serie, int numar, int la) {
        return std::vector<OdbcParam>{
            P::IntInOut(0), P::Text(serie), P::Int(numar), P::Int(la),
            P::Date("2026-12-01 00:00:00"), P::Int(3), P::Int(1), P::Text(""), P::Null(),
            P::Null(), P::Null(), P::NullDate(), P::Int(4), P::Int(1), P::Int(1), P::Int(1)};
    };
    // A refused call saves nothing, so the cases run on one session without a transaction; the
    // lowercase "svaa" must still clash with the stored "SVAA", and 3 to 6 must clash with an
    // existing range.
    return {
        {"deleting the import agent", "{call TIP_PERSOANA_FJ_DELETE(?)} ", {P::Int(1)},
         "Agentii de Import / Export nu se pot sterge !"},
        {"deleting the export agent", "{call TIP_PERSOANA_FJ_DELETE(?)} ", {P::Int(2)},
         "Agentii de Import / Export nu se pot sterge !"},
        {"deleting the agent itself", "{call TIP_PERSOANA_FJ_DELETE(?)} ", {P::Int(3)},
         "Persoana pentru care s-a personalizat aplicatia nu se poate sterge !"},
        {"deleting a person that documents use", "{call TIP_PERSOANA_FJ_DELETE(?)} ",
         {P::Int(4)}, "Persoana este folosita in alte inregistrari si nu poate fi stearsa !"},
        {"modifying the export agent", person, personArgs(2, "X", 33, 223),
         "Agentii de Import / Export nu se pot modifica !"},
        {"a person without a name", person, personArgs(4, " ", 33, 223),
         "Denumirea persoanei este obligatorie !"},
        {"a locality of another county", person, personArgs(4, "X", 12, 223),
         "Localitatea nu apartine judetului ales !"},
        {"a county the reference list lacks", person, personArgs(4, "X", 99, -1),
         "Judetul ales nu exista in nomenclatorul de judete !"},
        {"deleting a depot that documents use", "{call TIP_GESTIUNE_DELETE(?)} ", {P::Int(1)},
         "Gestiunea este folosita in documente si nu poate fi stearsa !"},
        {"a hammer without its kind", "{call TIP_CIOCAN_INSERT(?, ?, ?, ?)}",
         {P::IntInOut(0), P::Text("SV 1"), P::Int(-1), P::Int(-1)},
         "Tipul ciocanului este obligatoriu !"},
        {"a series without its numbers (NULL marking)",
         "{call AVIZE_INSOTIRE_SERII_INSERT(?, ?, ?, ?, ?)}",
         {P::IntInOut(0), P::Text("SVXX"), P::Null(), P::Int(10), P::Int(3)},
         "Numerele de inceput si de sfarsit sunt obligatorii si nu pot fi negative !"},
        {"a transport note whose number exists", note, noteArgs("svaa", 1, 0),
         "Exista deja un aviz cu aceasta serie si acest numar !"},
        {"a range of notes over an existing one", note, noteArgs("SVAA", 3, 6),
         "Exista deja un aviz cu aceasta serie si acest numar !"},
        {"a range that ends before it starts", note, noteArgs("SVAB", 40, 30),
         "Numarul final al borderoului nu poate fi mai mic decat numarul initial !"},
        {"a month of 13", "{call STOCURI_INSERT(?, ?, ?, ?, ?)}",
         {P::IntInOut(0), P::Int(2026), P::Int(13), P::Int(1), P::Int(1)},
         "Luna trebuie sa fie intre 1 si 12 !"},
        {"a document without its depot", "{call DOCUMENTE_INTRARE_INSERT(?, ?, ?, ?, ?, ?, ?, ?)}",
         {P::IntInOut(0), P::Int(1), P::NullDate(), P::Text("A"), P::Int(1), P::NullDate(),
          P::Null(), P::Int(1)},
         "Gestiunea este obligatorie !"},
        {"a firewood share above 100",
         "{call AVIZE_INSOTIRE_SPECII_SORTIM_INSERT(?, ?, ?, ?, ?)}",
         {P::IntInOut(0), P::Int(1), P::Int(117), P::Double(1), P::Double(150)},
         "Procentul de lemn de foc trebuie sa fie intre 0 si 100 !"},
        {"a negative quantity", "{call STOCURI_SPECII_SORTIMENTE_INSERT(?, ?, ?, ?, ?)}",
         {P::IntInOut(0), P::Int(1), P::Int(103), P::Double(-1), P::Double(0)},
         "Cantitatea nu poate fi negativa !"},
        {"a species group instead of a species", "{call STOCURI_SPECII_INSERT(?, ?, ?)} ",
         {P::IntInOut(0), P::Int(1), P::Int(10)}, "Specia aleasa nu este valida !"},
        // The demo sorting report's input line of 20 already has results of 12 and 7.
        {"sorting results above the input quantity",
         "{call PV_SORTARE_SPECII_SORTIMENTE_INSERT(?, ?, ?, ?)}",
         {P::IntInOut(0), P::Int(1), P::Int(104), P::Double(1.5)},
         "Suma cantitatilor rezultate in urma sortarii nu poate fi mai mare decat cantitatea "
         "initiala !"},
        {"sawing results above the input quantity",
         "{call PV_TRANSFORMARE_SPECII_SORTIMENTE_INSERT(?, ?, ?, ?)}",
         {P::IntInOut(0), P::Int(1), P::Int(121), P::Double(2.5)},
         "Suma cantitatilor rezultate in urma gaterarii nu poate fi mai mare decat cantitatea "
         "initiala !"},
    };
}

// Each case must fail with SQLSTATE P0001, the code PL/pgSQL uses for RAISE EXCEPTION by default,
// and its message must contain the expected text; find accepts extra text around it.
TEST(Procedures, RefuseBadDataWithTheProgramsError)
{
    OdbcSession db(tarvo::test::DemoConnectionString());
    ASSERT_TRUE(db.Connected()) << db.ConnectError();
    // EXPECT keeps going, so every refusal is checked even after one of them fails.
    for (const Refusal& r : Refusals()) {
        SCOPED_TRACE(r.name);
        const OdbcResult result = db.Run(r.call, r.params);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.sqlState, "P0001");
        EXPECT_NE(result.message.find(r.message), std::string::npos) << result.message;
    }
}

TEST(Procedures, SortingResultsUpToTheInputQuantityAreAccepted)
{
    OdbcSession db(tarvo::test::DemoConnectionString());
    ASSERT_TRUE(db.Connected()) << db.ConnectError();
    // In a transaction rolled back at the end, so the accepted row is not kept.
    ASSERT_TRUE(db.Begin());
    // 12 + 7 of 20 are used: exactly 1 more fits.
    const OdbcResult r = db.Run("{call PV_SORTARE_SPECII_SORTIMENTE_INSERT(?, ?, ?, ?)}",
                                {P::IntInOut(0), P::Int(1), P::Int(104), P::Double(1)});
    // 12 + 7 + 1 = 20 equals the input and is accepted; the refusal case's 1.5 would make 20.5.
    EXPECT_TRUE(r.ok) << r.message;
    db.Rollback();
}

TEST(Procedures, ServerAddressComesBackInItsOutputText)
{
    OdbcSession db(tarvo::test::DemoConnectionString());
    ASSERT_TRUE(db.Connected()) << db.ConnectError();
    // The single TextOut parameter comes back as the only entry of outputs.
    const OdbcResult r = db.Run("{call GETSERVERIP(?) }", {P::TextOut()});
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_EQ(r.outputs.size(), 1u);
    EXPECT_EQ(r.outputs[0], "localhost");
}

TEST(Procedures, ExportHistoryKeepsThePackageBytesAndMarksRowsExported)
{
    OdbcSession db(tarvo::test::DemoConnectionString());
    ASSERT_TRUE(db.Connected()) << db.ConnectError();
    ASSERT_TRUE(db.Begin());
    // The explicit length 10 keeps the zero byte inside; a constructor taking only a char pointer
    // would stop there.
    const std::string bytes("PK\x03\x04\x00\xff zip", 10);
    const OdbcResult insert =
        db.Run("{call EXPORT_HISTORY_INSERT(?,?,?)}",
               {P::IntInOut(0), P::Date("2026-12-10 12:30:45"), P::Bytes(bytes)});
    ASSERT_TRUE(insert.ok) << insert.message;
    // The generated id as decimal text.
    const std::string id = insert.outputs.at(0);
    const OdbcResult blob =
        db.Run("select encode(blob, 'hex'), data from EXPORT_HISTORY where id=?",
               {P::Int(std::stoi(id))});
    ASSERT_TRUE(blob.ok) << blob.message;
    // The server hex-encodes the stored bytes, which must match the bound ones byte for byte; the
    // timestamp comes back as text with its seconds.
    EXPECT_EQ(blob.rows.at(0)[0], "504b030400ff207a6970");
    EXPECT_EQ(blob.rows.at(0)[1], "2026-12-10 12:30:45");

    // Runs without parameters; the last_id of three export tables is then read in exporttabele id
    // order.
    ASSERT_TRUE(db.Run("{call Export_updatelastid}").ok);
    const OdbcResult last = db.Run(
        "select denumire, last_id from exporttabele where denumire in ('E_AVIZE_INSOTIRE', "
        "'E_TIP_PERSOANA_FJ', 'E_PV_SORTARE_SPECII_SORTIM') order by id");
    ASSERT_TRUE(last.ok) << last.message;
    ASSERT_EQ(last.rows.size(), 3u);
    EXPECT_EQ(last.rows[0][1], "10");
    EXPECT_EQ(last.rows[1][1], "3");
    EXPECT_EQ(last.rows[2][1], "2");
    // Discards the history row and the last_id changes.
    db.Rollback();
}

TEST(Procedures, ExporterFindsItsViewsAndTheirColumnTypes)
{
    OdbcSession db(tarvo::test::DemoConnectionString());
    ASSERT_TRUE(db.Connected()) << db.ConnectError();
    // Joins each export table name with the view of the same name in sysobjects; 26 rows means
    // every listed name has its view.
    const OdbcResult tables = db.Run(
        "select s.id, e.id as id_t, e.denumire,e.id_tabela_dep,e.last_id,e.id id_ordine, "
        "e.col_ref,e.col_id from exporttabele e, sysobjects s where s.name=e.denumire and "
        "s.xtype='V'");
    ASSERT_TRUE(tables.ok) << tables.message;
    EXPECT_EQ(tables.rows.size(), 26u) << "every export view exists";

    // Reads the columns of the first found view in column order, leaving out xtype 35.
    const OdbcResult columns =
        db.Run("select name,colid,xtype,t1,col1,id_col1,status from view_coloane where id=? and "
               "xtype<>? order by colid",
               {P::Int(std::stoi(*tables.rows.at(0).at(0))), P::Int(35)});
    ASSERT_TRUE(columns.ok) << columns.message;
    std::string kinds;
    // Each column becomes "name:xtype:status " with a trailing space, so a search for "id:56:128 "
    // cannot match a longer status.
    for (const auto& row : columns.rows)
        kinds += *row[0] + ":" + *row[2] + ":" + *row[6] + " ";
    EXPECT_NE(kinds.find("id:56:128 "), std::string::npos) << kinds;
    EXPECT_NE(kinds.find("denumire:167:0 "), std::string::npos) << kinds;
    EXPECT_NE(kinds.find("cf_cnp_numar:62:0 "), std::string::npos) << kinds;
    EXPECT_NE(kinds.find("data_infiintare:61:0 "), std::string::npos) << kinds;
}

TEST(AgentRegistration, FirstLoginRegistersTheAgentUnderItsOwnId)
{
    // A database of its own, so registering an agent here leaves the demo database untouched; the
    // returned text is its connection string.
    const std::string conn = tarvo::test::CreateAgentDatabase("agent_register", false);
    OdbcSession db(conn);
    ASSERT_TRUE(db.Connected()) << db.ConnectError();
    const char* first = "{call TIP_PERSOANA_FJ_INSERT_FIRST(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                        "?, ?, ?, ?, ?, ?, ?)}";
    // INSERT_FIRST takes the agent's id 1001 as a plain input in the first place, where
    // TIP_PERSOANA_FJ_INSERT expects an output id.
    auto args = [](const char* name) {
        // The registration sends county and locality 0 when the settings file has none.
        return std::vector<OdbcParam>{
            P::Int(1001), P::Text(name), P::Text("RO"), P::Double(987654), P::Text("J1"),
            P::Date("2004-03-05 00:00:00"), P::NullDate(), P::Int(0), P::Int(0), P::Text(""),
            P::Text(""), P::Text(""), P::Text(""), P::Null(), P::NullText(), P::Null(),
            P::Null(), P::Int(0), P::Text("")};
    };
    ASSERT_TRUE(db.Run(first, args("AGENT NOU")).ok);
    // Registering again (a second settings file for the same agent) rewrites the person.
    const OdbcResult again = db.Run(first, args("AGENT NOU REDENUMIT"));
    ASSERT_TRUE(again.ok) << again.message;

    const OdbcResult person = db.Run(
        "select denumire, coalesce(id_tip_judet, 0) from TIP_Persoana_FJ where id=?",
        {P::Int(1001)});
    ASSERT_TRUE(person.ok) << person.message;
    ASSERT_EQ(person.rows.size(), 1u);
    // Only one row has id 1001, carrying the second name, and its county reads as 0.
    EXPECT_EQ(person.rows[0][0], "AGENT NOU REDENUMIT");
    EXPECT_EQ(person.rows[0][1], "0");

    // Later persons get ids above the agent's, and the agent cannot be deleted.
    std::vector<OdbcParam> other = args("ALTA FIRMA");
    // The ordinary insert needs an output id in the first place instead of 1001.
    other[0] = P::IntInOut(0);
    const OdbcResult next = db.Run(
        "{call TIP_PERSOANA_FJ_INSERT(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)}",
        other);
    ASSERT_TRUE(next.ok) << next.message;
    // The next generated id must be above the agent's 1001.
    EXPECT_GT(std::stoi(next.outputs.at(0)), 1001);
    const OdbcResult del = db.Run("{call TIP_PERSOANA_FJ_DELETE(?)} ", {P::Int(1001)});
    // The agent's delete is refused with the procedures' P0001.
    EXPECT_EQ(del.sqlState, "P0001");
}

TEST(DemoLogin, TheDemoRoleLogsInWithItsPasswordAndSavesButIsNoSuperuser)
{
    // Makes sure the demo database exists before its login string is built.
    tarvo::test::DemoDatabaseName();
    OdbcSession db(tarvo::test::DemoLoginConnectionString(tarvo::test::DemoDatabaseName()));
    ASSERT_TRUE(db.Connected()) << db.ConnectError();
    // The save runs in a transaction that is rolled back, so the hammer is not kept.
    ASSERT_TRUE(db.Begin());
    const OdbcResult save = db.Run("{call TIP_CIOCAN_INSERT(?, ?, ?, ?)}",
                                   {P::IntInOut(0), P::Text("SV 9"), P::Int(1), P::Int(3)});
    EXPECT_TRUE(save.ok) << save.message;
    db.Rollback();
    // rolsuper is a boolean that comes back through SQL_C_CHAR as "0" for a role without superuser
    // rights.
    const OdbcResult super = db.Run("select rolsuper from pg_roles where rolname = current_user");
    ASSERT_TRUE(super.ok) << super.message;
    EXPECT_EQ(super.rows.at(0)[0], "0");

    // Same socket and database as the demo login, but a password the role does not have.
    const std::string wrong = "Driver={" + tarvo::test::PgCluster::OdbcDriver() +
                              "};Server=" + tarvo::test::PgCluster::Get().SocketDir() +
                              ";Port=5432;Database=" + tarvo::test::DemoDatabaseName() +
                              ";Uid=sa;Pwd={not-the-password};";
    OdbcSession refused(wrong);
    // A refused connection only leaves Connected() false; the destructor then frees the handles
    // without disconnecting.
    EXPECT_FALSE(refused.Connected());
}

}  // namespace
