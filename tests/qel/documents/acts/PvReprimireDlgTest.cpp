/*
 * Tests the reprocessing-report editor, CPvReprimireDlg, by driving its controls with keys, picks
 * and button presses, and checking what it shows, what messages it raises and which records it
 * hands back. Most tests run against a scripted data access. StoreReport fills that access's
 * stored record, Open binds a dialog to it and waits until the window is active, and the tests
 * then work on controls by their dialog ids. Saved records are compared through Describe, so a
 * mismatch names its field. The last two tests open the dialog on the program's own data access,
 * theDb, and check its empty load and its lookup tables.
 */
#include "FieldWalk.h"
#include "KeyboardDriver.h"
#include "ListDriver.h"
#include "PvReprimireTestSupport.h"

#include "qel/documents/acts/PvReprimireDlg.h"
#include "qel/documents/acts/RezultatExploatareDlg.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"
#include "qel/shell/registers/ReferenceCombo.h"

#include <QTimer>

namespace tarvo::test {
namespace {

// The exact text shown when a number fails its check; messages are compared verbatim, so any
// change to the dialog's wording must be made here as well.
constexpr char kInvalid[] = "Valoare invalida !";
// The confirmation asked before approval, trailing space included, compared verbatim with the
// question the dialog shows.
constexpr char kQuestion[] = "Sigur doriti sa aprobati procesul verbal de reprimire ? ";
// Act id passed to SetQelId; the scripted access's loadedActs and the saved id_qel are both
// checked against it.
constexpr int kAct = 77;

// Every field and line of a report, one per line, so that a mismatch names the field.
std::string Describe(const CPvReprimireRecord& r)
{
    // A null date prints "null" instead of calling Format. Dates print only as day.month.year, so
    // the time of day is not compared here, which is why the walk test also compares data
    // directly.
    std::string out = "id " + std::to_string(r.id) + "\nact " + std::to_string(r.id_qel) +
                      "\nstare " + std::to_string(r.id_tip_stare_document) + "\nimputernicit " +
                      std::to_string(r.id_persoana_imputernicita) + "\ninsotitor " +
                      std::to_string(r.id_persoana_insotitor) + "\nnumar " + r.numar + "\ndata " +
                      (r.data.IsNull() ? "null" : r.data.Format("%d.%m.%Y")) + "\ndelegat " +
                      r.delegat + "\nregenerare " + r.stare_regenerare + "\nvinovati " +
                      r.vinovati + "\nalte masuri " + r.alte_masuri + "\namenzi " +
                      StockLines::FormatNumber(r.valoare_amenzi) + "\npagube " +
                      StockLines::FormatNumber(r.valoare_pagube) + "\nmoduri";
    // Modes print in record order with repeats, so both the order and any duplicate take part in
    // the comparison.
    for (unsigned mode : r.moduri_executie)
        out += " " + std::to_string(mode);
    // The row id is printed, so a row added in the dialog (id -1) is told apart from a stored one
    // with the same values.
    for (const PrejudiciuRow& p : r.prejudicii)
        out += "\nprejudiciu " + std::to_string(p.id) + " " + std::to_string(p.id_tip_prejudiciu) +
               " " + StockLines::FormatNumber(p.cantitate) + " " +
               StockLines::FormatNumber(p.valoare_unitara) + " " +
               StockLines::FormatNumber(p.valoare_totala);
    // A species whose sortiment list is empty still prints as "stoc Name:", so an emptied species
    // kept in the record is compared too.
    for (const SpecieRow& s : r.stocuri) {
        out += "\nstoc " + s.name + ":";
        for (const SortimentRow& a : s.sortimente)
            out += " " + a.name + "=" + StockLines::FormatNumber(a.cantitate) + "/" +
                   StockLines::FormatNumber(a.procent);
    }
    // Only the count of a note's species is printed, not their contents.
    for (const RezultatExploatareRow& n : r.rezultat)
        out += "\naviz " + std::to_string(n.id) + " " + n.serie + " " + n.numar + " " +
               n.data.Format("%d.%m.%Y") + " specii " + std::to_string(n.specii.size());
    return out;
}

// Builds one species row holding exactly one sortiment; the caller supplies both ids and both
// display names.
SpecieRow StockLine(int specie, const std::string& specieName, int sortiment,
                    const std::string& sortimentName, double quantity, double percent)
{
    SpecieRow line;
    line.id = specie;
    line.name = specieName;
    SortimentRow a;
    a.id = sortiment;
    a.name = sortimentName;
    a.cantitate = quantity;
    a.procent = percent;
    line.sortimente.push_back(a);
    return line;
}

// Fixture over PvReprimireDbTest, which supplies Scripted, theDb, messages_ and the Person, Mod,
// Prejudiciu, Specie and Sortiment lookups used below.
class PvReprimireDlgTest : public PvReprimireDbTest {
protected:
    // A stored report in work, with every field and list filled.
    void StoreReport(ScriptedPvReprimireAccess& db)
    {
        // Writes into the scripted access's stored record. The first test shows that the dialog's
        // load then displays these values.
        CPvReprimireRecord& r = db.stored;
        r.id = 41;
        r.id_qel = kAct;
        // State 1 leaves validation enabled and listing disabled, as ButtonsFollowTheLoadedState
        // checks.
        r.id_tip_stare_document = 1;
        r.id_persoana_imputernicita = Person(kImputernicit);
        r.id_persoana_insotitor = Person(kInsotitor);
        r.numar = "PV-1234/2026";
        r.data = DateTime(2026, 3, 15);
        r.delegat = "Ionescu-Bratianu Gheorghe, delegat al SC Exploatari Forestiere Bucovina SRL";
        r.stare_regenerare = "Regenerare naturala instalata pe 1250 mp, in stare buna";
        r.vinovati = "Echipa de doborare a SC Padurea Verde SRL";
        r.alte_masuri = "Refacerea drumului de tractor pe 1200 m pana la 30.06.2026";
        r.valoare_amenzi = 1250.5;
        r.valoare_pagube = 3400.75;
        // Tractor appears twice, so the mode list must keep duplicates and remove rows by
        // position.
        r.moduri_executie = {static_cast<unsigned>(Mod(kModTractor)),
                             static_cast<unsigned>(Mod(kModFunicular)),
                             static_cast<unsigned>(Mod(kModTractor))};
        // The damage total of 99 is not quantity times unit value (1500.25 × 12.5 = 18753.125), so
        // a dialog that recalculated totals would fail the display and save checks.
        r.prejudicii = {{5, Prejudiciu(kPrejudiciuSemintis), 1500.25, 12.5, 99.0}};
        // The Molid line has percent 0 and the Fag firewood line has 35. They are shown as "0.00"
        // and "35.00".
        r.stocuri = {StockLine(Specie("Molid"), "Molid", Sortiment("Busteni gros pentru cherestea"),
                               "Busteni gros pentru cherestea", 1234.5, 0),
                     StockLine(Specie("Fag"), "Fag", Sortiment("Lemn de foc gros"),
                               "Lemn de foc gros", 1100, 35)};
        RezultatExploatareRow note;
        note.id = 9;
        note.serie = "SVAA";
        note.numar = "1001";
        note.data = DateTime(2026, 4, 2);
        // The note gets its own copy of the first stock line. The save test checks that it still
        // holds one species after Molid loses its only sortiment.
        note.specii = {r.stocuri[0]};
        r.rezultat = {note};
        db.hasStored = true;
    }

    // Narrows OpenOn to the scripted access so that test bodies read alike.
    std::unique_ptr<CPvReprimireDlg> Open(ScriptedPvReprimireAccess& db)
    {
        return OpenOn(db);
    }

    // Takes any CDataAccess, so the same opening steps serve the program's own theDb. The act id
    // is set before show, and the window must be active before keyboard input reaches the
    // controls. EXPECT rather than ASSERT is used because the helper returns a value.
    static std::unique_ptr<CPvReprimireDlg> OpenOn(CDataAccess& db)
    {
        auto dlg = std::make_unique<CPvReprimireDlg>(db);
        dlg->SetAnimation(false);
        dlg->SetQelId(kAct);
        dlg->show();
        dlg->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        return dlg;
    }

    // The three required fields, by keys.
    static void FillRequired(QWidget* dlg)
    {
        // Pick selects by typed text and returns the chosen id. ASSERT stops the test as soon as
        // the lookup lands on another person.
        ASSERT_EQ(Pick(dlg, 1011, "Dumitrescu"), Person(kImputernicit));
        ASSERT_EQ(Pick(dlg, 1012, "Popovici"), Person(kInsotitor));
        // The regeneration text is the third required field, alongside the two persons.
        Key(dlg, 1107, "Semintis natural bine instalat");
    }
};

TEST_F(PvReprimireDlgTest, StoredReportShowsFieldByField)
{
    auto db = Scripted();
    StoreReport(*db);
    auto dlg = Open(*db);

    // Opening a complete stored report must raise no message.
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
    EXPECT_EQ(db->loadedActs, std::vector<int>{kAct});
    EXPECT_EQ(dlg->windowTitle().toStdString(), "Proces verbal de reprimire a parchetului");
    EXPECT_EQ(TextOf(dlg.get(), 1105), "PV-1234/2026");
    EXPECT_EQ(Item<CStatusColorDateCtrl>(dlg.get(), 1016)->GetTime().Format("%d.%m.%Y"),
              "15.03.2026");
    EXPECT_EQ(Item<CMultiColumnCombo>(dlg.get(), 1011)->GetSelectedId(), Person(kImputernicit));
    EXPECT_EQ(Item<CMultiColumnCombo>(dlg.get(), 1012)->GetSelectedId(), Person(kInsotitor));
    EXPECT_EQ(TextOf(dlg.get(), 1106), db->stored.delegat);
    EXPECT_EQ(TextOf(dlg.get(), 1107), db->stored.stare_regenerare);
    EXPECT_EQ(TextOf(dlg.get(), 1025), db->stored.vinovati);
    EXPECT_EQ(TextOf(dlg.get(), 1032), db->stored.alte_masuri);
    // Amounts are shown with two decimals: 1250.5 appears as "1250.50".
    EXPECT_EQ(TextOf(dlg.get(), 1026), "1250.50");
    EXPECT_EQ(TextOf(dlg.get(), 1027), "3400.75");

    auto& modes = *Item<CReportListCtrl>(dlg.get(), 1002);
    EXPECT_EQ(Rows(modes), (std::vector<std::string>{kModTractor, kModFunicular, kModTractor}));
    // Row data holds the mode id, so row 1 carries the funicular's id while its neighbours carry
    // the tractor's.
    EXPECT_EQ(modes.GetRowData(1), Mod(kModFunicular));
    auto& damages = *Item<CReportListCtrl>(dlg.get(), 1001);
    EXPECT_EQ(Rows(damages),
              std::vector<std::string>{std::string(kPrejudiciuSemintis) + "|1500.25|12.50|99.00"});
    // Damage row data holds the record's row id (5), not the damage type id.
    EXPECT_EQ(damages.GetRowData(0), 5);
    EXPECT_EQ(Rows(*Item<CReportListCtrl>(dlg.get(), 1004)),
              (std::vector<std::string>{"Molid|Busteni gros pentru cherestea|1234.50|0.00",
                                        "Fag|Lemn de foc gros|1100.00|35.00"}));

    // For state 1, validation (1028) is enabled, listing (1034) is disabled and 1035 is hidden.
    EXPECT_TRUE(Item<QWidget>(dlg.get(), 1028)->isEnabled());
    EXPECT_FALSE(Item<QWidget>(dlg.get(), 1034)->isEnabled());
    EXPECT_FALSE(Item<QWidget>(dlg.get(), 1035)->isVisible());
    // The lists' texts come from the combos' entries without choosing them.
    EXPECT_EQ(Item<CMultiColumnCombo>(dlg.get(), 1017)->GetCurSel(), -1);
    EXPECT_EQ(Item<CMultiColumnCombo>(dlg.get(), 1029)->GetCurSel(), -1);
}

// The report's lists remove by position: a header click leaves their order as it is, and
// "Sterge" removes the row reached with Tab and the arrows.
TEST_F(PvReprimireDlgTest, ListsKeepTheirOrderAndLoseTheRowChosenFromTheKeyboard)
{
    // The stored damages become first, cioate, then a copy of first. The duplicate means removal
    // has to go by position, not by value.
    const std::string semintis = std::string(kPrejudiciuSemintis) + "|1500.25|12.50|99.00";
    const std::string cioate = std::string(kPrejudiciuCioate) + "|12.00|1250.00|15000.00";
    const std::string molid = "Molid|Busteni gros pentru cherestea|1234.50|0.00";
    const std::string fag = "Fag|Lemn de foc gros|1100.00|35.00";
    const struct {
        int list;
        int sterge;
        std::vector<std::string> before;
        std::vector<std::string> after;
    } cases[] = {
        {1002, 1015, {kModTractor, kModFunicular, kModTractor}, {kModTractor, kModTractor}},
        {1001, 1014, {semintis, cioate, semintis}, {semintis, semintis}},
        {1004, 1022, {molid, fag}, {molid}},
    };
    // Each case gets a fresh access and dialog, so removals in one list cannot affect the next
    // case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        auto db = Scripted();
        StoreReport(*db);
        // Copied before push_back, because a reference to element 0 could dangle once the vector
        // grows.
        const PrejudiciuRow first = db->stored.prejudicii[0];
        db->stored.prejudicii.push_back({6, Prejudiciu(kPrejudiciuCioate), 12, 1250, 15000});
        db->stored.prejudicii.push_back(first);
        auto dlg = Open(*db);
        auto& list = *Item<CReportListCtrl>(dlg.get(), c.list);
        // The first header is clicked twice, and the rows must still read in record order
        // afterwards.
        ClickHeader(list, 0);
        ClickHeader(list, 0);
        ASSERT_EQ(Rows(list), c.before);
        // Focus is entered by Tab and Down moves the selection from row 0 to row 1. Sterge then
        // removes the funicular, the cioate damage or the Fag line respectively.
        TabInto(&list);
        QTest::keyClick(&list, Qt::Key_Down);
        ASSERT_EQ(list.GetSelectedRows(), std::vector<int>{1});
        Press(dlg.get(), c.sterge);
        EXPECT_EQ(Rows(list), c.after);
    }
}

TEST_F(PvReprimireDlgTest, UnknownIdsShowEmptyTextsAndLeaveTheClerksChoice)
{
    auto db = Scripted();
    StoreReport(*db);
    // 999999 matches no mode; the row stays in the list with empty text instead of being dropped.
    db->stored.moduri_executie = {999999, static_cast<unsigned>(Mod(kModFunicular))};
    db->stored.prejudicii[0].id_tip_prejudiciu = 999999;
    auto dlg = Open(*db);
    EXPECT_EQ(Rows(*Item<CReportListCtrl>(dlg.get(), 1002)),
              (std::vector<std::string>{"", kModFunicular}));
    EXPECT_EQ(Rows(*Item<CReportListCtrl>(dlg.get(), 1001)),
              std::vector<std::string>{"|1500.25|12.50|99.00"});

    // A mode chosen but not yet added stays chosen while the list is filled again.
    ASSERT_EQ(Pick(dlg.get(), 1017, "Apropiere"), Mod(kModTractor));
    // 1013 adds the chosen tractor, giving ["", funicular, tractor]. Removing row 0 leaves
    // [funicular, tractor] while the combo keeps tractor selected.
    Press(dlg.get(), 1013);
    Item<CReportListCtrl>(dlg.get(), 1002)->selectRow(0);
    Press(dlg.get(), 1015);
    EXPECT_EQ(Rows(*Item<CReportListCtrl>(dlg.get(), 1002)),
              (std::vector<std::string>{kModFunicular, kModTractor}));
    EXPECT_EQ(Item<CMultiColumnCombo>(dlg.get(), 1017)->GetSelectedId(), Mod(kModTractor));
}

TEST_F(PvReprimireDlgTest, SaveHandsBackExactlyTheRecordTyped)
{
    auto db = Scripted();
    StoreReport(*db);
    auto dlg = Open(*db);
    // A copy taken before any edit. Each edit below is mirrored into it, so the final Describe
    // comparison covers every field.
    CPvReprimireRecord expected = db->stored;

    Key(dlg.get(), 1105, "PV-2048/2026");
    auto* date = Item<CStatusColorDateCtrl>(dlg.get(), 1016);
    // The date is set through the control rather than by keys.
    date->SetTime(DateTime(2026, 6, 30));
    expected.numar = "PV-2048/2026";
    expected.data = DateTime(2026, 6, 30);
    // The two persons are exchanged, so the saved ids must swap places relative to the stored
    // ones.
    ASSERT_EQ(Pick(dlg.get(), 1011, "Popovici"), Person(kInsotitor));
    ASSERT_EQ(Pick(dlg.get(), 1012, "Dumitrescu"), Person(kImputernicit));
    std::swap(expected.id_persoana_imputernicita, expected.id_persoana_insotitor);
    Key(dlg.get(), 1106, "Constantinescu-Marasesti Vlad, sef de echipa");
    expected.delegat = "Constantinescu-Marasesti Vlad, sef de echipa";

    // Modes: the funicular added twice more, the first row removed.
    ASSERT_EQ(Pick(dlg.get(), 1017, "Funicular"), Mod(kModFunicular));
    // Two additions give [tractor, funicular, tractor, funicular, funicular]. Removing row 0
    // yields the four ids expected below.
    Press(dlg.get(), 1013);
    Press(dlg.get(), 1013);
    Item<CReportListCtrl>(dlg.get(), 1002)->selectRow(0);
    Press(dlg.get(), 1015);
    expected.moduri_executie = {static_cast<unsigned>(Mod(kModFunicular)),
                                static_cast<unsigned>(Mod(kModTractor)),
                                static_cast<unsigned>(Mod(kModFunicular)),
                                static_cast<unsigned>(Mod(kModFunicular))};

    Key(dlg.get(), 1107, "Semintis de fag si brad pe 2400 mp");
    expected.stare_regenerare = "Semintis de fag si brad pe 2400 mp";

    // A damage whose total is not quantity times unit value is kept as typed.
    ASSERT_EQ(Pick(dlg.get(), 1029, "Zdrelirea"), Prejudiciu(kPrejudiciuCioate));
    // 1008 is quantity, 1018 unit value and 1019 total. The product 1250.75 × 1500 = 1876125, yet
    // the typed 1234.5 must be saved unchanged.
    Key(dlg.get(), 1008, "1250.75");
    Key(dlg.get(), 1018, "1500");
    Key(dlg.get(), 1019, "1234.5");
    // 1010 adds the damage. A row added here carries id -1 in the saved record.
    Press(dlg.get(), 1010);
    expected.prejudicii.push_back({-1, Prejudiciu(kPrejudiciuCioate), 1250.75, 1500, 1234.5});
    EXPECT_EQ(Rows(*Item<CReportListCtrl>(dlg.get(), 1001)).back(),
              std::string(kPrejudiciuCioate) + "|1250.75|1500.00|1234.50");

    // Stock: a firewood line of an existing species, then the only Molid line removed; the
    // emptied Molid line stays in the record but leaves the list.
    ASSERT_EQ(Pick(dlg.get(), 1030, "Fag"), Specie("Fag"));
    // Choosing a firewood sortiment enables the percent field 1024. For a non-firewood sortiment
    // it stays disabled.
    Pick(dlg.get(), 1031, "Lemn de foc subtire");
    EXPECT_TRUE(Item<QWidget>(dlg.get(), 1024)->isEnabled());
    Key(dlg.get(), 1023, "2500.5");
    Key(dlg.get(), 1024, "40");
    // 1021 adds the line, giving Molid, Fag gros, Fag subtire. Selecting row 0 and pressing 1022
    // then removes the only Molid line.
    Press(dlg.get(), 1021);
    auto& stock = *Item<CReportListCtrl>(dlg.get(), 1004);
    stock.selectRow(0);
    Press(dlg.get(), 1022);
    EXPECT_EQ(Rows(stock), (std::vector<std::string>{"Fag|Lemn de foc gros|1100.00|35.00",
                                                     "Fag|Lemn de foc subtire|2500.50|40.00"}));
    // Molid stays in the record with no sortiments. Describe prints sortiment names but not their
    // ids, so the unset id of the new sortiment is not compared.
    expected.stocuri[0].sortimente.clear();
    SortimentRow subtire;
    subtire.name = "Lemn de foc subtire";
    subtire.cantitate = 2500.5;
    subtire.procent = 40;
    expected.stocuri[1].sortimente.push_back(subtire);

    Key(dlg.get(), 1025, "Nimeni");
    Key(dlg.get(), 1026, "1500.25");
    Key(dlg.get(), 1027, "12000");
    Key(dlg.get(), 1032, "Fara alte masuri");
    expected.vinovati = "Nimeni";
    expected.valoare_amenzi = 1500.25;
    expected.valoare_pagube = 12000;
    expected.alte_masuri = "Fara alte masuri";

    // 1003 saves. It must raise no message, store exactly one record and close the dialog with
    // IdOk.
    Press(dlg.get(), 1003);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
    ASSERT_EQ(db->saved.size(), 1u);
    EXPECT_EQ(Describe(db->saved[0]), Describe(expected));
    // Checked apart from Describe, which prints only this count's summary line.
    EXPECT_EQ(db->saved[0].rezultat[0].specii.size(), 1u);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), CDialogEx::IdOk);
    // After the save the dialog still reports the stored id 41.
    EXPECT_EQ(dlg->GetId(), 41);
}

// Walking through a stored report with Enter, Tab or Shift+Tab, typing nothing, hands the
// save the report as stored, its date with its time of day.
TEST_F(PvReprimireDlgTest, WalkingThroughChangesNothingSaved)
{
    auto db = Scripted();
    StoreReport(*db);
    // A time of day is added that Describe's day-only format would hide, so the lambda below also
    // compares the DateTime itself.
    db->stored.data = DateTime(2026, 3, 15, 9, 15, 0);
    // The walk helper from FieldWalk.h reopens the dialog for each walk. The unique_ptr from Open
    // converts to shared_ptr, and the lambdas read the same access by reference.
    ExpectWalksSaveTheStoredRecord(
        {.open = [&] { return std::shared_ptr<QWidget>(Open(*db)); },
         .saveCount = [&] { return db->saved.size(); },
         .expectLastSaveAsStored =
             [&] {
                 EXPECT_EQ(Describe(db->saved.back()), Describe(db->stored));
                 EXPECT_EQ(db->saved.back().data, db->stored.data);
             }},
        messages_);
}

TEST_F(PvReprimireDlgTest, NewReportIsSavedWithTheActAndItsNewId)
{
    auto db = Scripted();
    auto dlg = Open(*db);
    EXPECT_EQ(TextOf(dlg.get(), 1026), "0.00");
    // A new report starts with fines at "0.00" and no valid date.
    EXPECT_FALSE(Item<CStatusColorDateCtrl>(dlg.get(), 1016)->GetTime().IsValid());
    FillRequired(dlg.get());
    Press(dlg.get(), 1003);
    ASSERT_EQ(db->saved.size(), 1u);
    // A new report is saved with id -1 and state 1. GetId then returns 501, the id assigned by the
    // scripted access.
    EXPECT_EQ(db->saved[0].id, -1);
    EXPECT_EQ(db->saved[0].id_qel, kAct);
    EXPECT_EQ(db->saved[0].numar, "");
    EXPECT_TRUE(db->saved[0].data.IsNull()) << "no date chosen";
    EXPECT_EQ(db->saved[0].id_tip_stare_document, 1);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->GetId(), 501);
}

TEST_F(PvReprimireDlgTest, RequiredFieldsStopTheSaveAtTheEmptyControl)
{
    // Each required control is emptied in turn while the other two stay filled. Each check must
    // stop the save and put focus on that control.
    for (int empty : {1011, 1012, 1107}) {
        SCOPED_TRACE(empty);
        auto db = Scripted();
        auto dlg = Open(*db);
        FillRequired(dlg.get());
        Key(dlg.get(), empty, "");
        // Clears messages left by earlier steps, so only the save's own message is compared.
        messages_.Forget();
        Press(dlg.get(), 1003);
        ASSERT_EQ(messages_.Texts(), std::vector<std::string>{CDialogEx::kRequiredMessage});
        // origin is set when the message is anchored at the control rather than shown on its own.
        EXPECT_TRUE(messages_.Shown()[0].origin.has_value()) << "shown at the control";
        EXPECT_EQ(dlg->focusWidget(), FindDlgItem(dlg.get(), empty));
        EXPECT_TRUE(db->saved.empty());
        EXPECT_TRUE(dlg->isVisible());
    }
}

TEST_F(PvReprimireDlgTest, FinesAndDamagesMustBeNonNegativeNumbers)
{
    // Both negatives, including one as small as -0.01, and empty text are refused. Empty is not
    // read as zero.
    const std::pair<int, const char*> cases[] = {
        {1026, "-1250.5"}, {1026, ""}, {1027, "-0.01"}, {1027, ""}};
    for (const auto& [id, typed] : cases) {
        SCOPED_TRACE(std::to_string(id) + " '" + typed + "'");
        auto db = Scripted();
        auto dlg = Open(*db);
        FillRequired(dlg.get());
        Key(dlg.get(), id, typed);
        messages_.Forget();
        Press(dlg.get(), 1003);
        EXPECT_EQ(messages_.Texts(), std::vector<std::string>{kInvalid});
        EXPECT_EQ(dlg->focusWidget(), FindDlgItem(dlg.get(), id));
        EXPECT_TRUE(db->saved.empty());
        EXPECT_TRUE(dlg->isVisible());
    }
}

TEST_F(PvReprimireDlgTest, DamageValuesAreCheckedInOrderBeforeAnythingIsAdded)
{
    struct Case {
        const char* quantity;
        const char* unit;
        const char* total;
        int faulty;
    };
    // The checks run quantity, then unit value, then total. For example, an empty quantity with
    // unit -1 puts focus on 1008, not on 1018. Only when the first two are valid does the empty
    // total, 1019, get the focus.
    const Case cases[] = {{"", "-1", "", 1008}, {"1500", "-1", "", 1018},
                          {"1500", "12.5", "", 1019}, {"-3", "12.5", "10", 1008}};
    auto db = Scripted();
    auto dlg = Open(*db);
    // One dialog serves every case, so the list must still be empty after each refused add.
    ASSERT_EQ(Pick(dlg.get(), 1029, "Rani"), Prejudiciu(kPrejudiciuSemintis));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.faulty);
        Key(dlg.get(), 1008, c.quantity);
        Key(dlg.get(), 1018, c.unit);
        Key(dlg.get(), 1019, c.total);
        messages_.Forget();
        Press(dlg.get(), 1010);
        EXPECT_EQ(messages_.Texts(), std::vector<std::string>{kInvalid});
        EXPECT_EQ(dlg->focusWidget(), FindDlgItem(dlg.get(), c.faulty));
        EXPECT_EQ(Item<CReportListCtrl>(dlg.get(), 1001)->GetRowCount(), 0);
    }

    // Without a damage type nothing is added and nothing is asked.
    Key(dlg.get(), 1008, "1");
    Key(dlg.get(), 1018, "2");
    Key(dlg.get(), 1019, "3");
    // With the type combo cleared, the add does nothing and shows no message, even though all
    // three values are valid.
    Key(dlg.get(), 1029, "");
    messages_.Forget();
    Press(dlg.get(), 1010);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
    EXPECT_EQ(Item<CReportListCtrl>(dlg.get(), 1001)->GetRowCount(), 0);
}

TEST_F(PvReprimireDlgTest, StockLineChecksQuantityAndPercentage)
{
    auto db = Scripted();
    auto dlg = Open(*db);
    ASSERT_EQ(Pick(dlg.get(), 1030, "Molid"), Specie("Molid"));
    // Busteni gros is not firewood, so percent is disabled and the quantity alone is checked; -5
    // is refused.
    Pick(dlg.get(), 1031, "Busteni gros");
    EXPECT_FALSE(Item<QWidget>(dlg.get(), 1024)->isEnabled()) << "not firewood";
    Key(dlg.get(), 1023, "-5");
    Press(dlg.get(), 1021);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{kInvalid});
    Pick(dlg.get(), 1031, "Lemn de foc gros");
    ASSERT_TRUE(Item<QWidget>(dlg.get(), 1024)->isEnabled());
    Key(dlg.get(), 1023, "1000");
    // A percent of 150 is refused, focus moves to 1024 and no line is added.
    Key(dlg.get(), 1024, "150");
    messages_.Forget();
    Press(dlg.get(), 1021);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{kInvalid});
    EXPECT_EQ(dlg->focusWidget(), FindDlgItem(dlg.get(), 1024));
    EXPECT_EQ(Item<CReportListCtrl>(dlg.get(), 1004)->GetRowCount(), 0);
    // The percent field rejects the dot, so typing "12.5" leaves "125".
    Key(dlg.get(), 1024, "12.5");
    EXPECT_EQ(TextOf(dlg.get(), 1024), "125") << "whole percentages only";
}

TEST_F(PvReprimireDlgTest, RefusedSaveKeepsTheEditorOpenWithoutAMessage)
{
    auto db = Scripted();
    // saveResult 0 makes the scripted save fail. The dialog then stays open and shows no message
    // of its own.
    db->saveResult = 0;
    auto dlg = Open(*db);
    FillRequired(dlg.get());
    Press(dlg.get(), 1003);
    Press(dlg.get(), 1003);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
    ASSERT_EQ(db->saved.size(), 2u);
    // Both attempts reach the data access, and the second still sends id -1.
    EXPECT_EQ(db->saved[1].id, -1) << "a retry stores the report as new again";
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(TextOf(dlg.get(), 1107), "Semintis natural bine instalat");
}

TEST_F(PvReprimireDlgTest, ButtonsFollowTheLoadedState)
{
    // Each tuple gives a state, whether validation 1028 is enabled and whether listing 1034 is
    // enabled. States 1, 3 and 5 give the three combinations tested.
    const std::tuple<int, bool, bool> cases[] = {{1, true, false}, {3, false, true}, {5, true, true}};
    for (const auto& [state, validare, listeaza] : cases) {
        SCOPED_TRACE(state);
        auto db = Scripted();
        StoreReport(*db);
        db->stored.id_tip_stare_document = state;
        auto dlg = Open(*db);
        EXPECT_EQ(Item<QWidget>(dlg.get(), 1028)->isEnabled(), validare);
        EXPECT_EQ(Item<QWidget>(dlg.get(), 1034)->isEnabled(), listeaza);
    }
}

TEST_F(PvReprimireDlgTest, ValidationApprovesTheStoredReportAndReadsItAgain)
{
    auto db = Scripted();
    StoreReport(*db);
    auto dlg = Open(*db);
    ASSERT_EQ(Pick(dlg.get(), 1017, "Funicular"), Mod(kModFunicular));
    // An unsaved mode is added, so the mode list grows from three rows to four. This shows whether
    // the later reload replaced the list.
    Press(dlg.get(), 1013);
    ASSERT_EQ(Item<CReportListCtrl>(dlg.get(), 1002)->GetRowCount(), 4);

    // Renunta to the question: nothing happens.
    Press(dlg.get(), 1028);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{kQuestion});
    EXPECT_TRUE(messages_.Shown()[0].question);
    EXPECT_TRUE(db->approvals.empty());

    // Refused by the data layer: the unsaved mode stays.
    db->approveResult = 0;
    messages_.QueueAnswer(1);
    Press(dlg.get(), 1028);
    // Each approval attempt is recorded as a pair whose first value is the report id 41.
    EXPECT_EQ(db->approvals, (std::vector<std::pair<int, int>>{{41, 157}}));
    EXPECT_EQ(Item<CReportListCtrl>(dlg.get(), 1002)->GetRowCount(), 4);
    EXPECT_EQ(db->loadedActs.size(), 1u);

    // Approved: the report is read again, which drops the unsaved mode, and locks validation.
    db->approveResult = 1;
    messages_.QueueAnswer(1);
    Press(dlg.get(), 1028);
    EXPECT_EQ(db->approvals.size(), 2u);
    EXPECT_EQ(db->loadedActs, (std::vector<int>{kAct, kAct}));
    EXPECT_EQ(Item<CReportListCtrl>(dlg.get(), 1002)->GetRowCount(), 3);
    EXPECT_EQ(Item<CReportListCtrl>(dlg.get(), 1004)->GetRowCount(), 2);
    EXPECT_FALSE(Item<QWidget>(dlg.get(), 1028)->isEnabled());
    EXPECT_TRUE(Item<QWidget>(dlg.get(), 1034)->isEnabled());
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(PvReprimireDlgTest, NewReportHasNothingToValidate)
{
    auto db = Scripted();
    auto dlg = Open(*db);
    EXPECT_TRUE(Item<QWidget>(dlg.get(), 1028)->isEnabled());
    // A new report has no stored id, so pressing validation asks nothing and approves nothing,
    // even though the button is enabled.
    Press(dlg.get(), 1028);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
    EXPECT_TRUE(db->approvals.empty());
}

TEST_F(PvReprimireDlgTest, ResultEditorChangesGoBackIntoTheReport)
{
    auto db = Scripted();
    StoreReport(*db);
    auto dlg = Open(*db);

    // Closed unchanged: the notes stay as they were.
    QTimer::singleShot(0, [] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        EXPECT_EQ(modal->windowTitle().toStdString(), "Rezultatul exploatarii");
        // The notes list shows dates as day/month/year with slashes.
        EXPECT_EQ(Rows(*Item<CReportListCtrl>(modal, 1006)),
                  std::vector<std::string>{"SVAA|1001|02/04/2026"});
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    dlg->OnRezultatExploatare();
    EXPECT_EQ(dlg->GetRecord().rezultat.size(), 1u);

    // A note added, then Escape: the changed notes still come back.
    QTimer::singleShot(0, [] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        Key(modal, 1025, "SVAB");
        Key(modal, 1026, "20045");
        // 1003 in the result editor adds the note. Escape then closes it, yet the added note is
        // still copied back into the report.
        Press(modal, 1003);
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    // The button 1035 opens the same result editor when clicked.
    Item<QAbstractButton>(dlg.get(), 1035)->click();
    ASSERT_EQ(dlg->GetRecord().rezultat.size(), 2u);
    EXPECT_EQ(dlg->GetRecord().rezultat[1].serie, "SVAB");
    EXPECT_EQ(dlg->GetRecord().rezultat[1].numar, "20045");

    FillRequired(dlg.get());
    Press(dlg.get(), 1003);
    ASSERT_EQ(db->saved.size(), 1u);
    EXPECT_EQ(db->saved[0].rezultat.size(), 2u);
}

TEST_F(PvReprimireDlgTest, EnterMovesOnAndEscapeCloses)
{
    auto db = Scripted();
    auto dlg = Open(*db);
    QWidget* numar = Item<QWidget>(dlg.get(), 1105);
    numar->setFocus();
    // Enter in a field moves focus on; it does not close the dialog.
    QTest::keyClick(numar, Qt::Key_Return);
    EXPECT_NE(dlg->focusWidget(), numar);
    EXPECT_TRUE(dlg->isVisible());
    QWidget* alte = Item<QWidget>(dlg.get(), 1032);
    alte->setFocus();
    QTest::keyClick(alte, Qt::Key_Return);
    EXPECT_TRUE(dlg->isVisible()) << "Enter never saves";
    EXPECT_TRUE(db->saved.empty());
    // Escape closes with IdCancel and saves nothing.
    QTest::keyClick(dlg->focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), CDialogEx::IdCancel);
    EXPECT_TRUE(db->saved.empty());
}

// The program's own data access keeps the report's load, save and approval at their defaults.
TEST_F(PvReprimireDlgTest, ProgramDataAccessOpensEmptyAndKeepsTheEditorOpen)
{
    // On theDb, load, save and approval keep their default behaviour, so the dialog opens empty
    // and saving does not close it.
    auto dlg = OpenOn(theDb);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
    for (int id : {1105, 1106, 1107, 1025, 1032})
        EXPECT_EQ(TextOf(dlg.get(), id), "") << id;
    for (int id : {1001, 1002, 1004})
        EXPECT_EQ(Item<CReportListCtrl>(dlg.get(), id)->GetRowCount(), 0) << id;
    EXPECT_EQ(Item<CMultiColumnCombo>(dlg.get(), 1011)->GetSelectedId(), -1);
    // The damage type combo is still filled from its table.
    EXPECT_GT(Item<CMultiColumnCombo>(dlg.get(), 1029)->GetCount(), 0);

    FillRequired(dlg.get());
    Press(dlg.get(), 1003);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
    // Nothing is stored, so validation asks no question.
    Press(dlg.get(), 1028);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{}) << "nothing stored to validate";
}

// The combos list their reference tables; the persons are the agent's natural persons only.
TEST_F(PvReprimireDlgTest, LookupsListTheirTables)
{
    auto dlg = OpenOn(theDb);
    // Each lookup combo must hold exactly one entry per row of its reference table.
    EXPECT_EQ(Item<CMultiColumnCombo>(dlg.get(), 1029)->GetCount(),
              SqlInt("select count(*) from tip_prejudiciu"));
    EXPECT_EQ(Item<CMultiColumnCombo>(dlg.get(), 1017)->GetCount(),
              SqlInt("select count(*) from tip_mod_executie_exploatare"));
    for (int id : {1011, 1012}) {
        auto* persons = Item<CMultiColumnCombo>(dlg.get(), id);
        EXPECT_EQ(persons->GetCount(),
                  SqlInt("select count(*) from tip_persoana_fj where id_tip_persoana = 1 and "
                         "id_parinte = " + std::to_string(kDemoAgentId)));
        EXPECT_EQ(EntryText(*persons, Person(kAltAgent)), "");
        EXPECT_EQ(EntryText(*persons, Person(kImputernicit)), kImputernicit);
    }
    EXPECT_GT(Item<CMultiColumnCombo>(dlg.get(), 1030)->GetCount(), 0);
    EXPECT_GT(Item<CMultiColumnCombo>(dlg.get(), 1031)->GetCount(), 0);
}

}  // namespace
}  // namespace tarvo::test
