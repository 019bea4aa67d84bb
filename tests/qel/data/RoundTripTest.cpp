/*
 * Saves every register and document record through CAgentDataAccess into a test database and reads
 * each one back. It then changes the record, saves it again as an update and reads it once more,
 * expecting each read to match what was saved. Trip bundles, per record type, how to build,
 * change, save, load and compare, and SaveAndReload turns a Trip into one runnable case. Two
 * machines and two depots are saved first so the documents can refer to real ids. Each case must
 * also leave no message shown.
 */
#include "AgentDbFixture.h"

#include "qel/data/AvizRecord.h"
#include "qel/data/CiocanRecord.h"
#include "qel/data/DocumentIesireRecord.h"
#include "qel/data/GestiuneRecord.h"
#include "qel/data/NirRecord.h"
#include "qel/data/PersoanaFizicaRecord.h"
#include "qel/data/PvTransformareRecord.h"
#include "qel/data/SerieAvizRecord.h"
#include "qel/data/StocRecord.h"
#include "qel/data/UtilajRecord.h"

#include <functional>

namespace tarvo::test {
namespace {

class RoundTrip : public AgentDbTest {
protected:
    void SetUp() override
    {
        AgentDbTest::SetUp();
        // Runs after the base SetUp, with a name used by this suite alone.
        Use("qel_data_roundtrip");
    }
};

// Builds one assortment line; procent defaults to 0, the only value a report reads back anyway.
SortimentRow Sortiment(int id, double cantitate, double procent = 0)
{
    SortimentRow s;
    s.id = id;
    s.cantitate = cantitate;
    s.procent = procent;
    return s;
}

// Builds one species line; ownSortiment -1 and cantitate 0 are left as defaults by the document
// lines, while report lines pass their own assortment and total.
SpecieRow Specie(int id, std::vector<SortimentRow> sortimente, int ownSortiment = -1, double cantitate = 0)
{
    SpecieRow line;
    line.id = id;
    line.sortimente = std::move(sortimente);
    line.id_tip_sortiment = ownSortiment;
    line.cantitate = cantitate;
    return line;
}

// Compares what the saves write and the loads read back: species and assortment ids,
// quantities and percentages; names come from the views and must be there.
void ExpectSameLines(const SpecieArray& saved, const SpecieArray& loaded, bool report)
{
    // A failed ASSERT here returns only from this function, so a size mismatch skips the per-line
    // checks without stopping the calling case.
    ASSERT_EQ(loaded.size(), saved.size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        EXPECT_EQ(loaded[i].id, saved[i].id);
        // Names are filled from the views on load rather than saved, so an empty name means the
        // stored id found no match.
        EXPECT_FALSE(loaded[i].name.empty());
        // Only reports carry a line's own assortment and total quantity; other documents leave
        // those out of the check.
        if (report) {
            EXPECT_EQ(loaded[i].id_tip_sortiment, saved[i].id_tip_sortiment);
            EXPECT_FALSE(loaded[i].tip_sortiment.empty());
            EXPECT_DOUBLE_EQ(loaded[i].cantitate, saved[i].cantitate);
        }
        ASSERT_EQ(loaded[i].sortimente.size(), saved[i].sortimente.size());
        for (std::size_t k = 0; k < saved[i].sortimente.size(); ++k) {
            const SortimentRow& a = saved[i].sortimente[k];
            const SortimentRow& b = loaded[i].sortimente[k];
            EXPECT_EQ(b.id, a.id);
            EXPECT_FALSE(b.name.empty());
            // Every loaded assortment must point back at its stored species line, whose id is
            // positive.
            EXPECT_GT(b.idSpecieLine, 0);
            EXPECT_DOUBLE_EQ(b.cantitate, a.cantitate);
            // Reports read procent back as 0 whatever was saved; other documents must return the
            // saved percentage, e.g. 30 for assortment 117 in twoSpecies.
            EXPECT_DOUBLE_EQ(b.procent, report ? 0.0 : a.procent);
        }
    }
}

// Saves a new record, reloads it into a fresh one, changes it (lines rewritten), saves it as an
// update and reloads it again.
template <class R>
struct Trip {
    // Builds a record not saved yet; its id must be -1 or the case stops.
    std::function<R()> make;
    // Alters a copy of the saved record, lines included, to drive the update path.
    std::function<void(R&)> change;
    // Returns 1 on success; for a new record it sets the id, and for a record with an id it must
    // update that same row.
    std::function<int(CAgentDataAccess&, R&)> save;
    // Fills a record from its id alone and returns 1 on success.
    std::function<int(CAgentDataAccess&, R&)> load;
    // Takes the expected record first and the loaded one second, and checks them with gtest
    // expectations.
    std::function<void(const R&, const R&)> expectSame;
};

template <class R>
std::function<void(CAgentDataAccess&)> SaveAndReload(Trip<R> t)
{
    // t is captured by copy so the returned case outlives the Trip passed in; a failed ASSERT
    // returns from this lambda only, ending this case alone.
    return [t](CAgentDataAccess& db) {
        R record = t.make();
        ASSERT_EQ(record.id, -1);
        ASSERT_EQ(t.save(db, record), 1);
        ASSERT_GT(record.id, 0);
        // A fresh record with only the id set, so every other field must come from the database.
        R loaded;
        loaded.id = record.id;
        ASSERT_EQ(t.load(db, loaded), 1);
        t.expectSame(record, loaded);

        // The copy keeps the saved id, so the next save takes the update path instead of
        // inserting.
        R changed = record;
        t.change(changed);
        ASSERT_EQ(t.save(db, changed), 1);
        // An update must not allocate a new id.
        EXPECT_EQ(changed.id, record.id);
        // Loaded into yet another fresh record, so nothing carries over from the first load.
        R again;
        again.id = record.id;
        ASSERT_EQ(t.load(db, again), 1);
        t.expectSame(changed, again);
    };
}

TEST_F(RoundTrip, EveryRegisterAndDocumentReadsBackWhatItSaved)
{
    // The fixture's agent owns every record built here.
    constexpr int owner = kAgentId;
    // What the documents refer to: two machines, a log depot and a sawn-timber depot.
    CUtilajRecord saw1, saw2;
    saw1.denumire = "Gater A";
    saw2.denumire = "Gater B";
    // Chained assignment gives both machines type 1 and the same owner.
    saw1.id_tip = saw2.id_tip = 1;
    saw1.id_persoana = saw2.id_persoana = owner;
    // Shown() appends any message shown so far to the failure, so a refused save explains itself.
    ASSERT_EQ(db_.SaveUtilaj(&saw1), 1) << Shown();
    ASSERT_EQ(db_.SaveUtilaj(&saw2), 1) << Shown();
    CGestiuneRecord logs, boards;
    logs.denumire = "Busteni";
    logs.id_tip = 1;
    boards.denumire = "Cherestea";
    boards.id_tip = 2;
    logs.id_persoana = boards.id_persoana = owner;
    ASSERT_EQ(db_.SaveGestiune(&logs), 1) << Shown();
    ASSERT_EQ(db_.SaveGestiune(&boards), 1) << Shown();
    // Ids are read only after the saves that fill them; the cases capture these copies by value.
    const int m1 = saw1.id, m2 = saw2.id, d1 = logs.id, d2 = boards.id;
    // Each factory returns a fresh array on every call, so make and change never share line
    // objects.
    const auto twoSpecies = [] {
        return SpecieArray{Specie(100, {Sortiment(103, 12.5, 0), Sortiment(117, 3.25, 30)}),
                           Specie(110, {Sortiment(104, 1.5, 10), Sortiment(118, 2, 100)})};
    };
    const auto oneSpecies = [] { return SpecieArray{Specie(111, {Sortiment(119, 7.75, 50)})}; };
    // Report lines carry their own assortment and total: species 100 has assortments 103 (5) and
    // 104 (2.5), own assortment 105 and total 7.5.
    const auto reportLines = [] {
        return SpecieArray{Specie(100, {Sortiment(103, 5), Sortiment(104, 2.5)}, 105, 7.5),
                           Specie(101, {Sortiment(118, 1)}, 117, 1)};
    };
    const struct {
        const char* name;
        std::function<void(CAgentDataAccess&)> run;
    } cases[] = {
        {"legal person", SaveAndReload(Trip<CPersoanaJuridicaRecord>{
             [] {
                 CPersoanaJuridicaRecord r;
                 r.denumire = "SC Padurea Verde SRL";
                 r.cf_atribut = "RO";
                 r.cf_cnp_numar = "1234567890123";
                 r.nr_registru = "J01/1/2020";
                 r.id_tip_judet = 1;
                 r.id_tip_localitate = 1;
                 r.data_infiintare = DateTime(2020, 2, 29);
                 r.adresa = "Str. Brazilor 1";
                 r.telefon = "0258";
                 r.fax = "0259";
                 r.email = "a@b.ro";
                 r.persoana_contact = "Ion";
                 r.activitati = {1, 2, 4};
                 r.id_activitate_principala = 2;
                 return r;
             },
             [](CPersoanaJuridicaRecord& r) {
                 r.denumire = "SC Padurea Verde SA";
                 // Activities shrink from three to one, so the update must remove the dropped ones
                 // and not only add the new one.
                 r.activitati = {3};
                 r.id_activitate_principala = 3;
                 // The first compare checks a default closing date and the second this one, so
                 // both an unset and a set date must survive storage.
                 r.data_desfiintare = DateTime(2026, 1, 31);
             },
             [](CAgentDataAccess& db, CPersoanaJuridicaRecord& r) {
                 // Insert for a new record and Update once an id exists, so one lambda serves both
                 // saves of the trip.
                 return r.id == -1 ? db.InsertPersoanaJuridica(&r, 0) : db.UpdatePersoanaJuridica(&r);
             },
             [](CAgentDataAccess& db, CPersoanaJuridicaRecord& r) { return db.LoadPersoanaJuridica(&r); },
             [](const CPersoanaJuridicaRecord& a, const CPersoanaJuridicaRecord& b) {
                 EXPECT_EQ(b.denumire, a.denumire);
                 EXPECT_EQ(b.cf_atribut, a.cf_atribut);
                 EXPECT_EQ(b.cf_cnp_numar, a.cf_cnp_numar);
                 EXPECT_EQ(b.nr_registru, a.nr_registru);
                 EXPECT_EQ(b.id_tip_judet, a.id_tip_judet);
                 EXPECT_EQ(b.id_tip_localitate, a.id_tip_localitate);
                 EXPECT_EQ(b.data_infiintare, a.data_infiintare);
                 EXPECT_EQ(b.data_desfiintare, a.data_desfiintare);
                 EXPECT_EQ(b.adresa, a.adresa);
                 EXPECT_EQ(b.telefon, a.telefon);
                 EXPECT_EQ(b.fax, a.fax);
                 EXPECT_EQ(b.email, a.email);
                 // id_parinte is never set for the legal person, so its default must read back
                 // unchanged.
                 EXPECT_EQ(b.id_parinte, a.id_parinte);
                 EXPECT_EQ(b.persoana_contact, a.persoana_contact);
                 EXPECT_EQ(b.activitati, a.activitati);
                 EXPECT_EQ(b.id_activitate_principala, a.id_activitate_principala);
             }})},
        {"natural person", SaveAndReload(Trip<CPersoanaFizicaRecord>{
             [] {
                 CPersoanaFizicaRecord r;
                 r.denumire = "Popescu Ion";
                 r.cf_cnp_numar = "1800101010011";
                 r.bi_serie = "AB";
                 r.bi_numar = "123456";
                 r.data_infiintare = DateTime(1980, 1, 1);
                 r.id_tip_judet = 2;
                 r.id_parinte = owner;
                 r.id_tip_functie = 4;
                 r.adresa = "Sat Lunca";
                 return r;
             },
             [](CPersoanaFizicaRecord& r) {
                 r.denumire = "Popescu Ioan";
                 r.bi_numar = "654321";
                 // Clearing both references to -1 checks that the update writes them back as
                 // unset.
                 r.id_parinte = -1;
                 r.id_tip_functie = -1;
             },
             [](CAgentDataAccess& db, CPersoanaFizicaRecord& r) {
                 return r.id == -1 ? db.InsertPersoanaFizica(&r, 0) : db.UpdatePersoanaFizica(&r);
             },
             [](CAgentDataAccess& db, CPersoanaFizicaRecord& r) { return db.LoadPersoanaFizica(&r); },
             [](const CPersoanaFizicaRecord& a, const CPersoanaFizicaRecord& b) {
                 EXPECT_EQ(b.denumire, a.denumire);
                 EXPECT_EQ(b.cf_cnp_numar, a.cf_cnp_numar);
                 EXPECT_EQ(b.bi_serie, a.bi_serie);
                 EXPECT_EQ(b.bi_numar, a.bi_numar);
                 EXPECT_EQ(b.data_infiintare, a.data_infiintare);
                 EXPECT_EQ(b.id_tip_judet, a.id_tip_judet);
                 // id_tip_localitate is never set here, so its default must survive the round
                 // trip.
                 EXPECT_EQ(b.id_tip_localitate, a.id_tip_localitate);
                 EXPECT_EQ(b.id_parinte, a.id_parinte);
                 EXPECT_EQ(b.id_tip_functie, a.id_tip_functie);
                 EXPECT_EQ(b.adresa, a.adresa);
             }})},
        {"depot with machines", SaveAndReload(Trip<CGestiuneRecord>{
             [m1, m2] {
                 CGestiuneRecord r;
                 r.denumire = "Depozit Nord";
                 r.id_tip = 1;
                 r.id_persoana = owner;
                 r.adresa = "Km 5";
                 // Machine ids are held as unsigned in utilaje; the change keeps only m2, so the
                 // update must drop the link to m1.
                 r.utilaje = {static_cast<unsigned>(m1), static_cast<unsigned>(m2)};
                 return r;
             },
             [m2](CGestiuneRecord& r) {
                 r.denumire = "Depozit Sud";
                 r.temporara = 1;
                 r.id_tip = 2;
                 r.utilaje = {static_cast<unsigned>(m2)};
             },
             [](CAgentDataAccess& db, CGestiuneRecord& r) { return db.SaveGestiune(&r); },
             [](CAgentDataAccess& db, CGestiuneRecord& r) { return db.LoadGestiune(&r); },
             [](const CGestiuneRecord& a, const CGestiuneRecord& b) {
                 EXPECT_EQ(b.denumire, a.denumire);
                 EXPECT_EQ(b.id_tip, a.id_tip);
                 EXPECT_EQ(b.temporara, a.temporara);
                 EXPECT_EQ(b.adresa, a.adresa);
                 EXPECT_EQ(b.utilaje, a.utilaje);
             }})},
        {"machine", SaveAndReload(Trip<CUtilajRecord>{
             [] {
                 CUtilajRecord r;
                 r.denumire = "Gater 1";
                 r.id_tip = 1;
                 r.vechime = 4.5;
                 r.productivitate = 12.25;
                 r.randament = 0.75;
                 r.id_persoana = owner;
                 return r;
             },
             [](CUtilajRecord& r) {
                 r.denumire = "Gater 2";
                 r.vechime = 5;
             },
             [](CAgentDataAccess& db, CUtilajRecord& r) { return db.SaveUtilaj(&r); },
             [](CAgentDataAccess& db, CUtilajRecord& r) { return db.LoadUtilaj(&r); },
             [](const CUtilajRecord& a, const CUtilajRecord& b) {
                 EXPECT_EQ(b.denumire, a.denumire);
                 EXPECT_EQ(b.id_tip, a.id_tip);
                 EXPECT_DOUBLE_EQ(b.vechime, a.vechime);
                 EXPECT_DOUBLE_EQ(b.productivitate, a.productivitate);
                 EXPECT_DOUBLE_EQ(b.randament, a.randament);
             }})},
        {"hammer", SaveAndReload(Trip<CCiocanRecord>{
             [] {
                 CCiocanRecord r;
                 r.indicativ = "CM 001";
                 r.id_tip = 1;
                 r.id_persoana = owner;
                 return r;
             },
             [](CCiocanRecord& r) {
                 r.indicativ = "CM 002";
                 r.id_tip = 2;
             },
             [](CAgentDataAccess& db, CCiocanRecord& r) { return db.SaveCiocan(&r); },
             [](CAgentDataAccess& db, CCiocanRecord& r) { return db.LoadCiocan(&r); },
             [](const CCiocanRecord& a, const CCiocanRecord& b) {
                 EXPECT_EQ(b.indicativ, a.indicativ);
                 EXPECT_EQ(b.id_tip, a.id_tip);
             }})},
        {"transport-note series", SaveAndReload(Trip<CSerieAvizRecord>{
             [] {
                 CSerieAvizRecord r;
                 r.serie = "RT";
                 r.numar_inceput = 1;
                 r.numar_sfarsit = 100;
                 r.id_persoana = owner;
                 return r;
             },
             [](CSerieAvizRecord& r) { r.numar_sfarsit = 200; },
             [](CAgentDataAccess& db, CSerieAvizRecord& r) { return db.SaveSerieAviz(&r); },
             [](CAgentDataAccess& db, CSerieAvizRecord& r) { return db.LoadSerieAviz(&r); },
             [](const CSerieAvizRecord& a, const CSerieAvizRecord& b) {
                 EXPECT_EQ(b.serie, a.serie);
                 EXPECT_EQ(b.numar_inceput, a.numar_inceput);
                 EXPECT_EQ(b.numar_sfarsit, a.numar_sfarsit);
             }})},
        {"justification", SaveAndReload(Trip<CSerieAvizRecord>{
             [] {
                 // Uses the same record type as the series case but goes through the justification
                 // calls, and also compares id_tip.
                 CSerieAvizRecord r;
                 r.serie = "RT";
                 r.numar_inceput = 5;
                 r.numar_sfarsit = 7;
                 r.id_tip = 1;
                 r.id_persoana = owner;
                 return r;
             },
             [](CSerieAvizRecord& r) {
                 r.id_tip = 2;
                 r.numar_sfarsit = 9;
             },
             [](CAgentDataAccess& db, CSerieAvizRecord& r) { return db.SaveJustificare(&r); },
             [](CAgentDataAccess& db, CSerieAvizRecord& r) { return db.LoadJustificare(&r); },
             [](const CSerieAvizRecord& a, const CSerieAvizRecord& b) {
                 EXPECT_EQ(b.serie, a.serie);
                 EXPECT_EQ(b.numar_inceput, a.numar_inceput);
                 EXPECT_EQ(b.numar_sfarsit, a.numar_sfarsit);
                 EXPECT_EQ(b.id_tip, a.id_tip);
             }})},
        {"entry note", SaveAndReload(Trip<CNirRecord>{
             [d1, twoSpecies] {
                 CNirRecord r;
                 r.numar = 41;
                 r.data = DateTime(2026, 3, 5);
                 r.serie_act = "AV";
                 r.numar_act = 9;
                 r.data_act = DateTime(2026, 3, 4);
                 // Points at the log depot saved above, so the reference is a real id.
                 r.id_tip_gestiune = d1;
                 r.lines = twoSpecies();
                 return r;
             },
             [d2, oneSpecies](CNirRecord& r) {
                 r.numar = 42;
                 r.id_tip_gestiune = d2;
                 // The update blanks the act date and number; unlike the transport note, numar_act
                 // must then read back as 0 and the date as default.
                 r.data_act = DateTime();
                 r.numar_act = 0;
                 r.lines = oneSpecies();
             },
             [](CAgentDataAccess& db, CNirRecord& r) { return db.SaveNir(&r); },
             [](CAgentDataAccess& db, CNirRecord& r) { return db.LoadNir(&r); },
             [](const CNirRecord& a, const CNirRecord& b) {
                 EXPECT_EQ(b.numar, a.numar);
                 EXPECT_EQ(b.data, a.data);
                 EXPECT_EQ(b.serie_act, a.serie_act);
                 EXPECT_EQ(b.numar_act, a.numar_act);
                 EXPECT_EQ(b.data_act, a.data_act);
                 EXPECT_EQ(b.id_tip_gestiune, a.id_tip_gestiune);
                 // id_tip_stare_document is never set for the entry note, so the loaded value must
                 // equal the record's default.
                 EXPECT_EQ(b.id_tip_stare_document, a.id_tip_stare_document);
                 ExpectSameLines(a.lines, b.lines, false);
             }})},
        {"sorting report", SaveAndReload(Trip<CPvTransformareRecord>{
             [d1, reportLines] {
                 CPvTransformareRecord r;
                 r.anul = 2026;
                 r.luna = 3;
                 r.id_tip_gestiune = d1;
                 r.lines = reportLines();
                 return r;
             },
             [](CPvTransformareRecord& r) {
                 r.luna = 4;
                 r.id_tip_stare_document = 2;
                 // Dropping the last line checks that the update removes lines no longer present.
                 r.lines.pop_back();
             },
             [](CAgentDataAccess& db, CPvTransformareRecord& r) { return db.SavePv(&r, 1); },
             [](CAgentDataAccess& db, CPvTransformareRecord& r) { return db.LoadPv(&r, 1); },
             [](const CPvTransformareRecord& a, const CPvTransformareRecord& b) {
                 EXPECT_EQ(b.anul, a.anul);
                 EXPECT_EQ(b.luna, a.luna);
                 EXPECT_EQ(b.id_tip_gestiune, a.id_tip_gestiune);
                 EXPECT_EQ(b.id_tip_stare_document, a.id_tip_stare_document);
                 // Report mode: each line's own assortment and total are compared, and percentages
                 // are expected back as 0.
                 ExpectSameLines(a.lines, b.lines, true);
             }})},
        {"sawing report", SaveAndReload(Trip<CPvTransformareRecord>{
             [d1, d2, m1, reportLines] {
                 CPvTransformareRecord r;
                 r.anul = 2026;
                 r.luna = 2;
                 r.id_tip_gestiune = d1;
                 r.id_tip_gestiune_cherestea = d2;
                 r.id_tip_utilaj_date = m1;
                 r.lines = reportLines();
                 return r;
             },
             [m2](CPvTransformareRecord& r) {
                 r.id_tip_utilaj_date = m2;
                 // Clearing every line means the reload must find none.
                 r.lines.clear();
             },
             [](CAgentDataAccess& db, CPvTransformareRecord& r) { return db.SavePv(&r, 0); },
             [](CAgentDataAccess& db, CPvTransformareRecord& r) { return db.LoadPv(&r, 0); },
             [](const CPvTransformareRecord& a, const CPvTransformareRecord& b) {
                 EXPECT_EQ(b.anul, a.anul);
                 EXPECT_EQ(b.luna, a.luna);
                 EXPECT_EQ(b.id_tip_gestiune, a.id_tip_gestiune);
                 EXPECT_EQ(b.id_tip_gestiune_cherestea, a.id_tip_gestiune_cherestea);
                 EXPECT_EQ(b.id_tip_utilaj_date, a.id_tip_utilaj_date);
                 ExpectSameLines(a.lines, b.lines, true);
             }})},
        {"exit document", SaveAndReload(Trip<CDocumentIesireRecord>{
             [d2, twoSpecies] {
                 CDocumentIesireRecord r;
                 r.serie = "BC";
                 r.numar = 7;
                 r.data = DateTime(2026, 3, 6);
                 r.id_tip_gestiune = d2;
                 r.lines = twoSpecies();
                 return r;
             },
             [oneSpecies](CDocumentIesireRecord& r) {
                 // Only the series and lines change; number, date and depot must stay as first
                 // saved.
                 r.serie = "BD";
                 r.lines = oneSpecies();
             },
             [](CAgentDataAccess& db, CDocumentIesireRecord& r) { return db.SaveDocumentIesire(&r); },
             [](CAgentDataAccess& db, CDocumentIesireRecord& r) { return db.LoadDocumentIesire(&r); },
             [](const CDocumentIesireRecord& a, const CDocumentIesireRecord& b) {
                 EXPECT_EQ(b.serie, a.serie);
                 EXPECT_EQ(b.numar, a.numar);
                 EXPECT_EQ(b.data, a.data);
                 EXPECT_EQ(b.id_tip_gestiune, a.id_tip_gestiune);
                 ExpectSameLines(a.lines, b.lines, false);
             }})},
        {"stock statement", SaveAndReload(Trip<CStocRecord>{
             [d1, twoSpecies] {
                 CStocRecord r;
                 r.anul = 2025;
                 r.luna = 12;
                 r.id_tip_gestiune = d1;
                 r.lines = twoSpecies();
                 return r;
             },
             [oneSpecies](CStocRecord& r) {
                 // The update also moves the statement to state 3, which the reload must keep.
                 r.id_tip_stare_document = 3;
                 r.lines = oneSpecies();
             },
             [](CAgentDataAccess& db, CStocRecord& r) { return db.SaveStoc(&r); },
             [](CAgentDataAccess& db, CStocRecord& r) { return db.LoadStoc(&r); },
             [](const CStocRecord& a, const CStocRecord& b) {
                 EXPECT_EQ(b.anul, a.anul);
                 EXPECT_EQ(b.luna, a.luna);
                 EXPECT_EQ(b.id_tip_gestiune, a.id_tip_gestiune);
                 EXPECT_EQ(b.id_tip_stare_document, a.id_tip_stare_document);
                 ExpectSameLines(a.lines, b.lines, false);
             }})},
        {"transport note", SaveAndReload(Trip<CAvizRecord>{
             [d1, twoSpecies] {
                 CAvizRecord r;
                 r.serie = "AV";
                 r.numar = 10;
                 r.data = DateTime(2026, 3, 7, 8, 30);
                 // The same agent fills both person fields of the note.
                 r.id_tip_persoana_fj_e = owner;
                 r.id_tip_gestiune_e = d1;
                 r.id_tip_persoana_fj_d = owner;
                 r.pozitie_registru = 3;
                 r.lines = twoSpecies();
                 return r;
             },
             [oneSpecies](CAvizRecord& r) {
                 // numar_la is left unset at first and set on update, so the reload must return
                 // 15.
                 r.numar_la = 15;
                 // Clearing the sending depot to -1 checks that an unset reference is stored as
                 // such.
                 r.id_tip_gestiune_e = -1;
                 r.punct_incarcare = "Parchet 12";
                 r.id_tip_aviz_act = 3;
                 r.numar_act = 77;
                 r.data_act = DateTime(2026, 3, 1);
                 r.numar_qel = 5;
                 r.lines = oneSpecies();
             },
             [](CAgentDataAccess& db, CAvizRecord& r) { return db.SaveAviz(&r); },
             [](CAgentDataAccess& db, CAvizRecord& r) { return db.LoadAviz(&r); },
             [](const CAvizRecord& a, const CAvizRecord& b) {
                 EXPECT_EQ(b.serie, a.serie);
                 EXPECT_EQ(b.numar, a.numar);
                 EXPECT_EQ(b.numar_la, a.numar_la);
                 EXPECT_EQ(b.data, a.data);
                 EXPECT_EQ(b.id_tip_persoana_fj_e, a.id_tip_persoana_fj_e);
                 EXPECT_EQ(b.id_tip_gestiune_e, a.id_tip_gestiune_e);
                 EXPECT_EQ(b.punct_incarcare, a.punct_incarcare);
                 // numar_qel below 1 reads back as -1, so an unset first value expects -1 while
                 // the update's 5 must come back as 5.
                 EXPECT_EQ(b.numar_qel, a.numar_qel < 1 ? -1 : a.numar_qel);
                 EXPECT_EQ(b.id_tip_aviz_act, a.id_tip_aviz_act);
                 // The same rule holds for numar_act: 77 comes back as 77 and anything below 1 as
                 // -1.
                 EXPECT_EQ(b.numar_act, a.numar_act < 1 ? -1 : a.numar_act);
                 EXPECT_EQ(b.data_act, a.data_act);
                 EXPECT_EQ(b.id_tip_persoana_fj_d, a.id_tip_persoana_fj_d);
                 EXPECT_EQ(b.pozitie_registru, a.pozitie_registru);
                 ExpectSameLines(a.lines, b.lines, false);
             }})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages left by the previous case are dropped so each case is judged on its own.
        messages_.Forget();
        // A failed ASSERT inside run ends only that case, so the later cases still run.
        c.run(db_);
        // Any message shown during the case fails it, with the messages' text added to the
        // failure.
        EXPECT_TRUE(messages_.Shown().empty()) << Shown();
    }
}

}  // namespace
}  // namespace tarvo::test
