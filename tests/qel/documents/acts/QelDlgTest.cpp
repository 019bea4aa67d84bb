// The act editor against the demo database, its lookups real, its act loaded, saved, verified
// and approved by a data access that keeps acts in memory; and with the agent's own data
// access, which leaves the act family's loads and saves undone.
#include "ActsDbSupport.h"
#include "FieldWalk.h"
#include "KeyboardDriver.h"

#include "qel/documents/acts/CalculQelDlg.h"
#include "qel/documents/acts/QelDlg.h"
#include "qel/documents/acts/UaPageDlg.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"

#include <QApplication>
#include <QLineEdit>

#include <string>
#include <vector>

namespace tarvo::test {
namespace {

// Drives the act editor as a non-modal window through its controls, addressed by numeric id, and
// checks what it shows, what it refuses and what it hands to the data access on save. SetUp
// resolves the demo lookups to their database ids, and StoredAct builds a two-UA act from them.
// Most tests put that act into access_.stored, open an Editor, then type, choose or click and
// inspect access_.saved, access_.states and messages_. messages_.Forget comes right before the
// click under test, so only that click's messages are compared. kActId is the id under which the
// in-memory act is opened.
constexpr int kActId = 7;

// The controls the "APROBAT" state locks besides the deed and the UP (which no stored act may
// change): seven combos, the name, the five damage figures and both dates.
const std::vector<int> kHeaderControls = {1011, 1012, 1015, 1017, 1019, 1022, 1024, 1110,
                                          1108, 1109, 1111, 1112, 1113, 1016, 1018};

// Fixture over the demo database; its lookup ids are what the editor's combos are expected to
// select.
class QelEditorTest : public ActsDbTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, and Use must select the demo database before any SqlInt
        // below reads it.
        ActsDbTest::SetUp();
        Use(kActsDemoDb, true);
        // Each id is looked up by the text the combo shows, so ChooseText results and SelectedId
        // can be compared with it.
        deed_ = SqlInt("select id from fise_proprietate where nr_cadastral = 'CAD 4512'");
        up_ = SqlInt("select id from tip_up where cod_up = 'UP I'");
        round_ = SqlInt("select id from tip_ciocan where indicativ = 'SV 0123'");
        square_ = SqlInt("select id from tip_ciocan where indicativ = 'SV 0789'");
        treatment_ = SqlInt("select id from tip_tratament_silvic where denumire = 'Taieri succesive'");
        nature_ = SqlInt("select id from tip_natura_produs where denumire = 'Produse accidentale'");
        technology_ = SqlInt("select id from tip_tehnologie_exploatare where denumire = 'Sortimente'");
        procedure_ =
            SqlInt("select id from tip_procedeu_inventariere where denumire = 'Inventariere partiala'");
    }

    // A stored automatic act with two UAs, every header field filled.
    CQelRecord StoredAct() const
    {
        CQelRecord act;
        act.id_fisa_proprietate = deed_;
        act.id_tip_up = up_;
        act.id_tip_tratament_silvic = treatment_;
        act.id_tip_natura_produs = nature_;
        act.id_tip_tehnologie_exploatare = technology_;
        act.id_tip_procedeu_inventariere = procedure_;
        act.id_ciocan_rotund = round_;
        act.id_ciocan_patrat = square_;
        act.id_unitate_silvica = kDemoAgentId;
        act.an_exploatare = 2026;
        // An automatic act shows control 1028 and keeps its diameter rows in the editor's working
        // record.
        act.tip_calcul = CQelRecord::kCalculAutomat;
        act.data_act = DateTime(2025, 3, 14);
        act.data_inventariere = DateTime(2025, 2, 20);
        act.stancarii = 1234.5;
        act.nr_putregaiosi = 1500;
        act.volum_putregaiosi = 2750.25;
        act.nr_iescarii = 1200;
        act.volum_iescarii = 1999.9;
        act.numar = "QEL 1234";
        act.denumire = "Parchetul Valea Humorului de Sus, partida a doua";

        QelUaRecord ua;
        ua.id_ua = 1;
        ua.cod = "12A";
        ua.suprafata = 12.5;
        ua.panta = 15;
        ua.suprafataRegenerare = 1.25;
        ua.procentRegenerare = 10;
        ua.inaltime = 2.5;
        ua.compozitie = "7MO 3FA";
        QelSpecieRecord molid;
        molid.id = 100;
        molid.name = "Molid";
        molid.diametruMediu = 26;
        molid.diametruCalculat = 24.5;
        molid.inaltimeMedie = 22;
        molid.inaltimeCalculata = 21.75;
        molid.varsta = 90;
        molid.volumMediu = 0.62;
        // The fraction is there on purpose: the editor truncates the count to 1250 in its working
        // row.
        molid.nrArbori = 1250.7;
        molid.crestere = 3.4;
        molid.volumBrut = 1532.75;
        // Assortment ids 8, 17 and 14 land under the G1, M3 and LS columns of the species list; 13
        // has no column and shows nowhere.
        for (const auto& [id, quantity] :
             std::vector<std::pair<int, double>>{{8, 100.5}, {17, 12}, {14, 7.25}, {13, 3}}) {
            SortimentRow row;
            row.id = id;
            row.cantitate = quantity;
            molid.sortimente.push_back(row);
        }
        DiametruRow d;
        d.diametru = 24;
        d.clasa1 = 1250;
        d.pas = 4;
        molid.calcul.diametre.push_back(d);
        ua.specii.push_back(molid);
        act.uas.push_back(ua);

        // The second UA carries only a species with a raw volume, so the test can check that a
        // sparse UA still gives a species row.
        QelUaRecord second;
        second.id_ua = 2;
        second.cod = "12B";
        QelSpecieRecord fag;
        fag.id = 110;
        fag.name = "Fag";
        fag.volumBrut = 1000;
        second.specii.push_back(fag);
        act.uas.push_back(second);
        return act;
    }

    // Stay -1 until SetUp replaces them with the database's ids.
    int deed_ = -1, up_ = -1, round_ = -1, square_ = -1;
    int treatment_ = -1, nature_ = -1, technology_ = -1, procedure_ = -1;
};

// Gives -2 when the dialog has no combo with that id, which keeps it apart from the -1 a combo
// with no selection reports.
int SelectedId(const QWidget* dlg, int comboId)
{
    auto* combo = Item<CMultiColumnCombo>(dlg, comboId);
    return combo == nullptr ? -2 : combo->GetSelectedId();
}

// Reads every column of one row as displayed, so a whole row can be compared in one expectation.
std::vector<std::string> Row(const CReportListCtrl* list, int row)
{
    std::vector<std::string> cells;
    for (int c = 0; c < list->GetColumnCount(); ++c)
        cells.push_back(list->GetCellText(row, c));
    return cells;
}

// Formats the date control's time as day.month.year, the form the expectations use.
std::string Date(const QWidget* dlg, int id)
{
    return Item<CStatusColorDateCtrl>(dlg, id)->GetTime().Format("%d.%m.%Y");
}

// The editor shown on an act (non-modally: a save that closes it hides it).
struct Editor {
    // The mode picks the window title: 0 gives "Modificare", 1 "Verificare" and 2 "Adaugare"; id
    // -1 with mode 2 opens a new act. An automat of 0 opens a manual act.
    Editor(CDataAccess& db, int id, int mode, const std::string& stare, int automat = 0)
        : dlg(nullptr, db)
    {
        dlg.SetAnimation(false);
        dlg.SetId(id);
        dlg.SetMode(mode);
        dlg.SetStare(stare);
        dlg.SetAutomat(automat);
        dlg.show();
        // Focus moves only inside the active window.
        dlg.activateWindow();
        // A failure to get the window active is recorded, but the test still goes on with the
        // editor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
    }
    // Closed before it is destroyed, as the program's modal run does: the focus leaving a combo
    // then reaches a whole dialog.
    ~Editor() { dlg.hide(); }
    // Has no parent widget and works on the data access it is given, which must outlive the
    // Editor.
    CQelDlg dlg;
};

TEST_F(QelEditorTest, LoadedActIsShownFieldByField)
{
    access_.stored = StoredAct();
    Editor e(access_, kActId, 0, "IN LUCRU");
    const QWidget* dlg = &e.dlg;

    // The editor asked the data access for exactly one act, the one opened.
    EXPECT_EQ(access_.loadedIds, std::vector<int>{kActId});
    EXPECT_TRUE(messages_.Texts().empty());
    EXPECT_EQ(dlg->windowTitle().toStdString(), "Act de qeluire - Modificare");
    EXPECT_EQ(TextOf(dlg, 1106), "QEL 1234");
    EXPECT_EQ(TextOf(dlg, 1110), "Parchetul Valea Humorului de Sus, partida a doua");
    EXPECT_EQ(TextOf(dlg, 1107), "2026");
    // Decimal figures are shown with two decimals, so the stored 1234.5 reads "1234.50".
    EXPECT_EQ(TextOf(dlg, 1108), "1234.50");
    EXPECT_EQ(TextOf(dlg, 1109), "1500");
    EXPECT_EQ(TextOf(dlg, 1111), "2750.25");
    EXPECT_EQ(TextOf(dlg, 1112), "1200");
    EXPECT_EQ(TextOf(dlg, 1113), "1999.90");
    EXPECT_EQ(Date(dlg, 1016), "14.03.2025");
    EXPECT_EQ(Date(dlg, 1018), "20.02.2025");
    const std::vector<std::pair<int, int>> combos = {
        {1011, kDemoAgentId}, {1020, deed_},       {1021, up_},        {1012, treatment_},
        {1015, nature_},      {1017, procedure_},  {1019, technology_}, {1022, round_},
        {1024, square_}};
    for (const auto& [combo, id] : combos)
        EXPECT_EQ(SelectedId(dlg, combo), id) << combo;
    // The UP combo shows the UP's code as its text.
    EXPECT_EQ(TextOf(dlg, 1021), "UP I");
    EXPECT_TRUE(Item<QWidget>(dlg, 1028)->isVisible());  // an automatic act

    // The UA row gives code, surface, slope, regeneration surface and percentage, height and
    // composition, the numbers with two decimals.
    auto* uas = Item<CReportListCtrl>(dlg, 1001);
    ASSERT_EQ(uas->GetRowCount(), 2);
    EXPECT_EQ(Row(uas, 0), (std::vector<std::string>{"12A", "12.50", "15.00", "1.25", "10.00",
                                                     "2.50", "7MO 3FA"}));
    auto* specii = Item<CReportListCtrl>(dlg, 1002);
    std::vector<std::string> titles;
    for (int c = 0; c < specii->GetColumnCount(); ++c)
        titles.push_back(specii->GetColumnTitle(c));
    EXPECT_EQ(titles, (std::vector<std::string>{"Specia", "UA", "D.T.", "D.C.", "H.T.", "H.C.",
                                                "Varsta", "V.m.", "Crestere", "G1", "G2", "G3",
                                                "M1", "M2", "M3", "LS", "V.brut"}));
    // One row per species across all UAs, Molid from 12A and Fag from 12B.
    ASSERT_EQ(specii->GetRowCount(), 2);
    // G1 (8), M3 (17) and LS (14) under their headings; VF (13) has no column.
    EXPECT_EQ(Row(specii, 0),
              (std::vector<std::string>{"Molid", "12A", "26.00", "24.50", "22.00", "21.75",
                                        "90.00", "0.62", "3.40", "100.50", "", "", "", "",
                                        "12.00", "7.25", "1532.75"}));
    EXPECT_EQ(specii->GetCellText(1, 0), "Fag");
    EXPECT_EQ(specii->GetCellText(1, 1), "12B");

    // The working rows: the stored tree count truncated, the diameter rows of an automatic act.
    const QelSpecieRow& working = e.dlg.Record().uaRows.at(0).specii.at(0);
    // The stored count of 1250.7 becomes 1250.
    EXPECT_EQ(working.nrArbori, 1250);
    EXPECT_EQ(working.diametre.size(), 1u);

    // A stored act keeps its deed and UP.
    for (int id : {1020, 1023, 1021})
        EXPECT_FALSE(Item<QWidget>(dlg, id)->isEnabled()) << id;
    // In "IN LUCRU" the save button stays usable even though deed and UP are locked.
    EXPECT_TRUE(Item<QWidget>(dlg, 1003)->isEnabled());
}

TEST_F(QelEditorTest, SaveHandsBackExactlyTheRecordTyped)
{
    // A new manual act: no id yet, mode 2.
    Editor e(access_, -1, 2, "", 0);
    QWidget* dlg = &e.dlg;
    EXPECT_EQ(dlg->windowTitle().toStdString(), "Act de qeluire - Adaugare");
    EXPECT_FALSE(Item<QWidget>(dlg, 1028)->isVisible());  // a manual act

    // ChooseText returns the id now selected, so a wrong match fails here rather than at the save.
    ASSERT_EQ(ChooseText(dlg, 1020, "Popescu Maria"), deed_);
    ASSERT_EQ(ChooseText(dlg, 1021, "UP I"), up_);
    Type(dlg, 1110, "Parchetul Paraul Bucsei - Ocolul Silvic Gura Humorului");
    // Enter goes on to the next control and keeps the editor open.
    QTest::keyClick(Item<QWidget>(dlg, 1110), Qt::Key_Return);
    // Focus has left the name field, and the window is still shown, so Enter did not act as the
    // default button.
    EXPECT_NE(QApplication::focusWidget(), Item<QWidget>(dlg, 1110));
    EXPECT_TRUE(dlg->isVisible());
    Type(dlg, 1107, "2027");
    Item<CStatusColorDateCtrl>(dlg, 1016)->SetTime(DateTime(2026, 10, 1));
    Item<CStatusColorDateCtrl>(dlg, 1018)->SetTime(DateTime(2026, 9, 28));
    ASSERT_EQ(ChooseText(dlg, 1012, "Taieri succesive"), treatment_);
    ASSERT_EQ(ChooseText(dlg, 1015, "Produse accidentale"), nature_);
    ASSERT_EQ(ChooseText(dlg, 1017, "Inventariere partiala"), procedure_);
    ASSERT_EQ(ChooseText(dlg, 1019, "Sortimente"), technology_);
    ASSERT_EQ(ChooseText(dlg, 1022, "SV 0123"), round_);
    ASSERT_EQ(ChooseText(dlg, 1024, "SV 0789"), square_);
    // Kind 1 only in the round hammers, kind 4 only in the square ones.
    EXPECT_EQ(Item<CMultiColumnCombo>(dlg, 1022)->State().Entries().size(), 1u);
    EXPECT_EQ(Item<CMultiColumnCombo>(dlg, 1024)->State().Entries().size(), 1u);
    Type(dlg, 1108, "1250.75");
    Type(dlg, 1109, "1340");
    Type(dlg, 1111, "2500.5");
    Type(dlg, 1112, "1001");
    Type(dlg, 1113, "1800");
    // Drops the messages so far, so only the save's message is compared.
    messages_.Forget();
    Click(dlg, 1003);

    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Informatia a fost Salvata !"});
    // A successful save hides the editor and ends it with IdOk.
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(e.dlg.result(), CDialogEx::IdOk);
    // 41 is the id the in-memory data access gives a new act; the dialog takes it as its own.
    EXPECT_EQ(e.dlg.GetId(), 41);
    ASSERT_EQ(access_.saved.size(), 1u);
    EXPECT_EQ(access_.savedModes, std::vector<int>{1});
    const CQelRecord& r = access_.saved.front();
    EXPECT_EQ(r.id, 41);
    // Opened with automat 0, the act is saved as a manual calculation.
    EXPECT_EQ(r.tip_calcul, CQelRecord::kCalculManual);
    EXPECT_EQ(r.id_fisa_proprietate, deed_);
    EXPECT_EQ(r.id_tip_up, up_);
    // The forest district was never chosen, yet the saved act carries the agent's id.
    EXPECT_EQ(r.id_unitate_silvica, kDemoAgentId);
    EXPECT_EQ(r.id_tip_tratament_silvic, treatment_);
    EXPECT_EQ(r.id_tip_natura_produs, nature_);
    EXPECT_EQ(r.id_tip_procedeu_inventariere, procedure_);
    EXPECT_EQ(r.id_tip_tehnologie_exploatare, technology_);
    EXPECT_EQ(r.id_ciocan_rotund, round_);
    EXPECT_EQ(r.id_ciocan_patrat, square_);
    EXPECT_EQ(r.denumire, "Parchetul Paraul Bucsei - Ocolul Silvic Gura Humorului");
    EXPECT_EQ(r.an_exploatare, 2027);
    EXPECT_EQ(r.data_act.Format("%d.%m.%Y"), "01.10.2026");
    EXPECT_EQ(r.data_inventariere.Format("%d.%m.%Y"), "28.09.2026");
    EXPECT_DOUBLE_EQ(r.stancarii, 1250.75);
    EXPECT_EQ(r.nr_putregaiosi, 1340);
    EXPECT_DOUBLE_EQ(r.volum_putregaiosi, 2500.5);
    EXPECT_EQ(r.nr_iescarii, 1001);
    EXPECT_DOUBLE_EQ(r.volum_iescarii, 1800);
    // Nothing was typed into the number field, and no UA was added, so both are saved empty.
    EXPECT_EQ(r.numar, "");
    EXPECT_TRUE(r.uas.empty());
}

// The act's numbers typed key by key (or pasted, where the keys cannot type it): the decimal
// comma is the point, and a count or year beyond its int field is refused at the field.
TEST_F(QelEditorTest, TypedNumbersAreKeptOrRefusedAtTheirField)
{
    struct Case {
        const char* name;
        int field;
        const char* typed;
        bool pasted;
        bool refused;
    };
    // "1250,75" must be saved as 1250.75. 2147483647 fits an int and is kept, while 2147483648 and
    // 3000000000 are refused. A pasted year of 30000 exceeds 3000, and "12O" has a letter O in
    // place of a zero.
    const Case cases[] = {
        {"rocky ground with a decimal comma", 1108, "1250,75", false, false},
        {"rotten volume with a decimal comma", 1111, "2500,5", false, false},
        {"rotten trees beyond the int range", 1109, "3000000000", false, true},
        {"fallen trees one past the int range", 1112, "2147483648", false, true},
        {"fallen trees at the int range", 1112, "2147483647", false, false},
        {"a pasted year beyond 3000", 1107, "30000", true, true},
        {"a pasted count with a letter", 1109, "12O", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh editor for each case, so one case's typing cannot leak into the next.
        Editor e(access_, -1, 2, "");
        QWidget* dlg = &e.dlg;
        ChooseText(dlg, 1020, "Popescu Maria");
        ChooseText(dlg, 1021, "UP I");
        // Every damage figure is given a valid zero, so only the field under test can make the
        // save fail.
        for (const int field : {1108, 1109, 1111, 1112, 1113})
            Type(dlg, field, "0");
        if (c.pasted) {
            auto* edit = Item<QLineEdit>(dlg, c.field);
            edit->clear();
            // Text inserted this way reaches the field without the key filter, so only the check
            // at save can refuse it.
            edit->insert(QString::fromUtf8(c.typed));  // what the context menu's Paste does
        } else {
            Type(dlg, c.field, c.typed);
        }
        // access_ collects saves across iterations, so each case compares with its own starting
        // count.
        const std::size_t savesBefore = access_.saved.size();
        messages_.Forget();
        Click(dlg, 1003);
        if (c.refused) {
            EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Valoare invalida !"});
            // A refused value puts the focus back on its own field and leaves the editor open.
            EXPECT_EQ(QApplication::focusWidget(), Item<QWidget>(dlg, c.field));
            EXPECT_TRUE(dlg->isVisible());
            EXPECT_EQ(access_.saved.size(), savesBefore);
            continue;
        }
        ASSERT_EQ(access_.saved.size(), savesBefore + 1) << testing::PrintToString(messages_.Texts());
        const CQelRecord& r = access_.saved.back();
        // Lists every accepted case's field, so an accepted case on any other field is reported as
        // a failure.
        switch (c.field) {
        case 1108: EXPECT_DOUBLE_EQ(r.stancarii, 1250.75); break;
        case 1111: EXPECT_DOUBLE_EQ(r.volum_putregaiosi, 2500.5); break;
        case 1112: EXPECT_EQ(r.nr_iescarii, 2147483647); break;
        default: ADD_FAILURE() << c.field;
        }
    }
}

TEST_F(QelEditorTest, EveryRequiredAndRangeCheck)
{
    // Each damage figure below zero is refused, in the order of the fields, before any save.
    for (const int field : {1108, 1109, 1111, 1112, 1113}) {
        Editor e(access_, -1, 2, "");
        QWidget* dlg = &e.dlg;
        ChooseText(dlg, 1020, "Popescu Maria");
        ChooseText(dlg, 1021, "UP I");
        // Each figure in turn gets -5 while the earlier ones keep their defaults.
        Type(dlg, field, "-5");
        if (field == 1109 || field == 1112) {
            // The tree counts take no minus key; a pasted text still meets the check.
            EXPECT_EQ(TextOf(dlg, field), "5");
            Item<QLineEdit>(dlg, field)->setText("-5");
        }
        // A second bad value in the last figure shows that checking stops at the first bad field;
        // for 1113 itself that would be the same field.
        if (field != 1113)
            Type(dlg, 1113, "-1");  // a later field is not reached
        messages_.Forget();
        Click(dlg, 1003);
        EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Valoare invalida !"}) << field;
        // The message is followed by focus on the field refused first.
        EXPECT_EQ(QApplication::focusWidget(), Item<QWidget>(dlg, field)) << field;
        EXPECT_TRUE(dlg->isVisible()) << field;
    }
    EXPECT_TRUE(access_.saved.empty());

    // Without a UP neither the save nor the calculation goes on.
    Editor e(access_, -1, 2, "");
    QWidget* dlg = &e.dlg;
    // 1003 is the save and 1041 the calculation; both are stopped by the same UP check.
    for (const int button : {1003, 1041}) {
        messages_.Forget();
        Click(dlg, button);
        EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Selectati mai intai UP-ul !"});
        EXPECT_TRUE(dlg->isVisible());
    }
    EXPECT_TRUE(access_.saved.empty());

    // The year takes no digit beyond 3000.
    Type(dlg, 1107, "3001");
    // The fourth digit would make 3001, so it is dropped and "300" remains.
    EXPECT_EQ(TextOf(dlg, 1107), "300");
    Type(dlg, 1107, "3000");
    EXPECT_EQ(TextOf(dlg, 1107), "3000");
}

TEST_F(QelEditorTest, ChoosingAnotherDeedRefillsTheUps)
{
    // A second deed with two UPs of its own, removed again at the end of the test.
    const int other = SqlInt(
        "insert into fise_proprietate (nr_cadastral, id_tip_persoana_fj) values ('CAD 9001', 3) "
        "returning id");
    ActsSql(db_, "insert into tip_up (cod_up, id_fise_proprietate) values ('UP IV', " +
                     std::to_string(other) + "), ('UP V', " + std::to_string(other) + ")");
    Editor e(access_, -1, 2, "");
    QWidget* dlg = &e.dlg;
    auto* ups = Item<CMultiColumnCombo>(dlg, 1021);
    ChooseText(dlg, 1020, "Popescu Maria");
    // The demo deed of "Popescu Maria" has one UP.
    EXPECT_EQ(ups->State().Entries().size(), 1u);
    // SelectById only changes the selection, so SelEndOk is emitted by hand to run the dialog's
    // refill.
    Item<CMultiColumnCombo>(dlg, 1020)->SelectById(other);
    emit Item<CMultiColumnCombo>(dlg, 1020)->SelEndOk();
    EXPECT_EQ(ups->State().Entries().size(), 2u);
    // No deed chosen: the UPs stay.
    Item<CMultiColumnCombo>(dlg, 1020)->SelectIndex(-1);
    emit Item<CMultiColumnCombo>(dlg, 1020)->SelEndOk();
    EXPECT_EQ(ups->State().Entries().size(), 2u);
    // The forest district is the agent whatever is tried.
    Item<CMultiColumnCombo>(dlg, 1011)->SelectIndex(-1);
    // Clearing the district combo and confirming puts the agent back.
    emit Item<CMultiColumnCombo>(dlg, 1011)->SelEndOk();
    EXPECT_EQ(SelectedId(dlg, 1011), kDemoAgentId);
    // Removes the deed the test inserted.
    ActsSql(db_, "delete from fise_proprietate where id = " + std::to_string(other));
}

TEST_F(QelEditorTest, StatesLockTheControls)
{
    struct Case {
        const char* stare;
        bool header;  // the header controls stay enabled
        bool save;    // "&Salveaza" stays enabled
    };
    // Only "APROBAT" locks the header, and only "AUTORIZAT", "REPRIMIT" and "CASAT" disable
    // saving.
    for (const Case& c : {Case{"IN LUCRU", true, true}, Case{"VERIFICAT", true, true},
                          Case{"APROBAT", false, true}, Case{"AUTORIZAT", true, false},
                          Case{"REPRIMIT", true, false}, Case{"CASAT", true, false}}) {
        access_.stored = StoredAct();
        Editor e(access_, kActId, 0, c.stare);
        const QWidget* dlg = &e.dlg;
        for (int id : kHeaderControls)
            EXPECT_EQ(Item<QWidget>(dlg, id)->isEnabled(), c.header) << c.stare << " " << id;
        // Any stored act keeps its deed, control 1023 and its UP locked, whatever its state.
        for (int id : {1020, 1023, 1021})
            EXPECT_FALSE(Item<QWidget>(dlg, id)->isEnabled()) << c.stare << " " << id;
        // The year stays editable in every state, including "APROBAT".
        EXPECT_TRUE(Item<QWidget>(dlg, 1107)->isEnabled()) << c.stare;
        EXPECT_EQ(Item<QWidget>(dlg, 1003)->isEnabled(), c.save) << c.stare;
    }
}

TEST_F(QelEditorTest, VerifiedActGoesBackToWorkWhenSaved)
{
    access_.stored = StoredAct();
    // The in-memory data access is told the act is verified before the editor opens it.
    access_.states[kActId] = ScriptedActAccess::kVerificat;
    Editor e(access_, kActId, 1, "VERIFICAT");
    EXPECT_EQ(e.dlg.windowTitle().toStdString(), "Act de qeluire - Verificare");
    Type(&e.dlg, 1110, "Parchet verificat si corectat");
    Click(&e.dlg, 1003);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Informatia a fost Salvata !"});
    ASSERT_EQ(access_.saved.size(), 1u);
    EXPECT_EQ(access_.saved[0].id, kActId);
    EXPECT_EQ(access_.saved[0].denumire, "Parchet verificat si corectat");
    // Saving a verified act sets its state back to "IN LUCRU".
    EXPECT_EQ(access_.states[kActId], ScriptedActAccess::kInLucru);
}

TEST_F(QelEditorTest, ApprovedActSavesWithItsLoadedHeader)
{
    access_.stored = StoredAct();
    // Approval must succeed, returning 1, so the act is stored as approved.
    ASSERT_EQ(access_.ApproveDocument(kActId, 154), 1);
    Editor e(access_, kActId, 0, "APROBAT");
    Type(&e.dlg, 1107, "2028");
    Click(&e.dlg, 1003);
    ASSERT_EQ(access_.saved.size(), 1u);
    const CQelRecord& r = access_.saved[0];
    // The year typed in is saved, while the locked fields keep their loaded values.
    EXPECT_EQ(r.an_exploatare, 2028);
    EXPECT_EQ(r.denumire, access_.stored.denumire);
    EXPECT_EQ(r.id_ciocan_patrat, square_);
    EXPECT_DOUBLE_EQ(r.volum_iescarii, 1999.9);
    // A save of an approved act leaves it approved.
    EXPECT_EQ(access_.states[kActId], ScriptedActAccess::kAprobat);
}

TEST_F(QelEditorTest, ReadOnlyActIsNeverStored)
{
    for (const char* stare : {"AUTORIZAT", "REPRIMIT", "CASAT"}) {
        access_.stored = StoredAct();
        Editor e(access_, kActId, 0, stare);
        messages_.Forget();
        // Save returns 1 for these states without storing anything and without any message.
        EXPECT_EQ(e.dlg.Save(1, 1), 1) << stare;
        EXPECT_TRUE(messages_.Texts().empty()) << stare;
    }
    EXPECT_TRUE(access_.saved.empty());
}

TEST_F(QelEditorTest, FailedSaveKeepsTheEditorOpenAndSaysNothing)
{
    // Makes the in-memory data access report a failed save.
    access_.saveResult = 0;
    Editor e(access_, -1, 2, "");
    ChooseText(&e.dlg, 1020, "Popescu Maria");
    ChooseText(&e.dlg, 1021, "UP I");
    messages_.Forget();
    Click(&e.dlg, 1003);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
    EXPECT_TRUE(e.dlg.isVisible());
    // The new act got no id, so the dialog keeps -1.
    EXPECT_EQ(e.dlg.GetId(), -1);
}

// The agent's own data access: nothing is loaded and nothing is stored.
TEST_F(QelEditorTest, AgentDataAccessOpensEmptyAndKeepsTheEditorOpen)
{
    CAgentDataAccess agent;
    // Connect returns 1 on success; the agent then reads the demo database directly.
    ASSERT_EQ(agent.Connect(PgCluster::Get().SocketDir(), kActsDemoDb, "postgres", ""), 1);
    {
        // A real act id from the database, yet the fields below stay empty because this data
        // access loads no act.
        Editor e(agent, SqlInt("select id from qel where numar = '1'"), 0, "IN LUCRU");
        EXPECT_EQ(TextOf(&e.dlg, 1106), "");
        EXPECT_EQ(TextOf(&e.dlg, 1110), "");
        EXPECT_EQ(SelectedId(&e.dlg, 1020), -1);
        EXPECT_EQ(Item<CReportListCtrl>(&e.dlg, 1001)->GetRowCount(), 0);
        EXPECT_EQ(Item<CReportListCtrl>(&e.dlg, 1002)->GetRowCount(), 0);
        // The district is still set to the agent even with nothing loaded.
        EXPECT_EQ(SelectedId(&e.dlg, 1011), kDemoAgentId);
    }
    // A new act, opened this time as automatic.
    Editor e(agent, -1, 2, "", 1);
    ChooseText(&e.dlg, 1020, "Popescu Maria");
    ChooseText(&e.dlg, 1021, "UP I");
    Type(&e.dlg, 1110, "Parchet nou");
    for (const int button : {1003, 1041}) {
        // Neither the save nor the calculation closes the editor with this data access.
        Click(&e.dlg, button);
        EXPECT_TRUE(e.dlg.isVisible()) << button;
    }
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
    EXPECT_EQ(e.dlg.GetId(), -1);
    // The second editor is still open here; it is hidden and destroyed only at the end of the
    // scope.
    agent.Disconnect();
}

// What a save of the act editor hands over of its header, one field after the other.
std::string HeaderText(const CQelRecord& r)
{
    // Joins the header fields with "|": the integers first, then the three volumes with
    // to_string's six decimals, then both dates with their time of day, the number, the name and
    // the UA count.
    std::string text;
    for (const int value : {r.id, r.id_fisa_proprietate, r.id_tip_up, r.id_tip_tratament_silvic,
                            r.id_tip_natura_produs, r.id_tip_tehnologie_exploatare, r.id_tip_procedeu_inventariere,
                            r.id_ciocan_rotund, r.id_ciocan_patrat, r.id_unitate_silvica, r.an_exploatare,
                            r.tip_calcul, r.metoda_calcul, r.nr_putregaiosi, r.nr_iescarii})
        text += std::to_string(value) + "|";
    for (const double value : {r.stancarii, r.volum_putregaiosi, r.volum_iescarii})
        text += std::to_string(value) + "|";
    return text + r.data_act.Format("%d.%m.%Y %H:%M:%S") + "|" + r.data_inventariere.Format("%d.%m.%Y %H:%M:%S") +
           "|" + r.numar + "|" + r.denumire + "|" + std::to_string(r.uas.size());
}

// Walking through a stored act's fields with Enter, Tab or Shift+Tab, typing nothing, saves
// what opening and saving it does.
TEST_F(QelEditorTest, WalkingThroughTheActChangesNothingSaved)
{
    access_.stored = StoredAct();
    // A time of day on the act's date makes the comparison also catch a walk that changes the
    // hour.
    access_.stored.data_act = DateTime(2025, 3, 14, 9, 45, 0);
    {
        // A save straight after opening gives the reference text; the scope closes this editor
        // before the walks begin.
        Editor e(access_, kActId, 0, "IN LUCRU");
        Click(&e.dlg, 1003);
    }
    ASSERT_EQ(access_.saved.size(), 1u) << testing::PrintToString(messages_.Texts());
    const std::string unwalked = HeaderText(access_.saved.back());
    // Opens editors through open, walks their fields, and expects each walk's last save to match
    // the reference text.
    ExpectWalksSaveTheStoredRecord(
        {.open =
             [&] {
                 auto editor = std::make_shared<Editor>(access_, kActId, 0, "IN LUCRU");
                 // Shares the Editor's ownership while pointing at its dialog, so the Editor lives
                 // as long as the widget pointer is held.
                 return std::shared_ptr<QWidget>(editor, &editor->dlg);
             },
         .saveCount = [&] { return access_.saved.size(); },
         .expectLastSaveAsStored = [&] { EXPECT_EQ(HeaderText(access_.saved.back()), unwalked); }},
        messages_);
}

// The UA page fills the surface and the slope when a UA is chosen; leaving the UA combo without
// choosing another one keeps the surface typed over it.
TEST_F(QelEditorTest, LeavingTheUaUnchangedKeepsTheSurfaceTyped)
{
    CQelRecord record;
    // The calculation dialog for the fixture's UP, started from an empty act.
    const auto calcul = ShowCalculation(access_, up_, record);
    calcul->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(calcul.get()));
    // The UA page inside the calculation dialog; the controls below belong to it.
    QWidget* page = &calcul->UaPage();
    // Choosing 12A fills its slope, shown as "15.00" in control 1110.
    ASSERT_GT(ChooseText(page, 1021, "12A"), 0);
    EXPECT_EQ(TextOf(page, 1110), "15.00");
    // "2,5" goes into the surface field; it must not be left as "0.00", so a reset would show.
    Type(page, 1107, "2,5");
    const std::string typed = TextOf(page, 1107);
    ASSERT_NE(typed, "0.00");
    // For each leaving key, focus enters the UA combo by Tab and leaves it without a new choice.
    for (const LeavingKey& leave : kLeavingKeys) {
        SCOPED_TRACE(leave.name);
        ASSERT_NO_FATAL_FAILURE(TabInto(Item<QWidget>(page, 1021)));
        Press(*calcul, leave.key, leave.modifiers);
        EXPECT_NE(FocusedId(*calcul), 1021);
        EXPECT_EQ(TextOf(page, 1107), typed);
        EXPECT_EQ(TextOf(page, 1110), "15.00");
    }
    // Another UA is another choice: its surface (none, from the agent's data access) and its
    // slope replace the shown ones.
    ASSERT_GT(ChooseText(page, 1021, "12B"), 0);
    // 12B has no surface from this data access, so "0.00" replaces the typed one, and its slope
    // reads "22.00".
    EXPECT_EQ(TextOf(page, 1107), "0.00");
    EXPECT_EQ(TextOf(page, 1110), "22.00");
    // Closes the calculation dialog without keeping anything.
    calcul->reject();
}

}  // namespace
}  // namespace tarvo::test
