// The exploitation authorisation editor on a freshly created agent database: with a data access
// that loads, saves and approves as a data layer implementing them would, and with the program's
// own, which leaves those operations at their do-nothing defaults.
#include "FieldWalk.h"
#include "RegisterTestSupport.h"

#include "qel/documents/acts/AutorizatieDlg.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"
#include "qel/shell/registers/QelListDlg.h"
#include "qel/shell/registers/ReferenceCombo.h"

#include <QCheckBox>
#include <QDateEdit>

#include <memory>
#include <ostream>
#include <utility>
#include <vector>

// Dates in failure messages as the clerk reads them.
void PrintTo(const DateTime& date, std::ostream* os)
{
    *os << (date.IsNull() ? std::string("null") : date.Format("%d.%m.%Y %H:%M:%S"));
}

namespace tarvo::test {
namespace {

// The reference texts go into their tables through TestLookups. The tests compare combo and list
// cells against them in full, and TypeChoice relies on their distinct beginnings ("Tract", "Fun",
// "Inzap", "Viituri", "SC Exploatari", "Constantinescu", "Iordache") to complete to exactly one
// entry.
constexpr char kTehnologie[] = "Tractoare forestiere articulate cu troliu si semiremorca";
constexpr char kTehnologie2[] = "Funicular forestier pe linie de cablu";
constexpr char kCauza[] = "Inzapezire prelungita pe drumurile de acces la parchet";
constexpr char kCauza2[] = "Viituri si alunecari de teren in bazinul Bistritei";
constexpr char kUnitate[] = "SC Exploatari Forestiere Bistrita-Nasaud Vatra Dornei SRL";
constexpr char kPersoana[] = "Constantinescu-Radulescu Mihai Bogdan";
constexpr char kPersoana2[] = "Iordache-Popescu Valentina Elena";

// The ids of the reference rows the tests add to the database.
struct Lookups {
    // Each field stays 0 until TestLookups fills it with the id the insert returned.
    int tehnologie = 0;
    int tehnologie2 = 0;
    int cauza = 0;
    int cauza2 = 0;
    int unitate = 0;
    int persoana = 0;
    int persoana2 = 0;
};

// Returns the id of the new row, read back through the statement's "returning id".
int InsertNamed(const std::string& table, const std::string& name)
{
    return SqlInt("insert into " + table + " (denumire) values ('" + name + "') returning id");
}

// The kind goes into id_tip_persoana. The unit is inserted with 0 and both persons with 1, which
// is what lets the units combo and the persons combo hold different rows.
int InsertPerson(const std::string& name, int kind)
{
    return SqlInt("insert into tip_persoana_fj (denumire, id_tip_persoana) values ('" + name +
                  "', " + std::to_string(kind) + ") returning id");
}

// Tests read the ids through this, not by querying the tables again by name.
const Lookups& TestLookups()
{
    // The lambda runs only on the first call, so the rows are inserted once and every test of the
    // binary shares the same ids.
    static const Lookups lookups = [] {
        Lookups l;
        l.tehnologie = InsertNamed("tip_tehnologie_exploatare", kTehnologie);
        l.tehnologie2 = InsertNamed("tip_tehnologie_exploatare", kTehnologie2);
        l.cauza = InsertNamed("tip_cauze_prelungire", kCauza);
        l.cauza2 = InsertNamed("tip_cauze_prelungire", kCauza2);
        l.unitate = InsertPerson(kUnitate, 0);
        l.persoana = InsertPerson(kPersoana, 1);
        l.persoana2 = InsertPerson(kPersoana2, 1);
        return l;
    }();
    return lookups;
}

// A data access that implements what this program leaves at its defaults: it loads a scripted
// record, keeps what each save hands it, approves, and fills the units combo with the legal
// persons. Every other lookup runs on the test database.
class ScriptedAutorizatieDb : public CDataAccess {
public:
    // Connects to the registers database, so every lookup this class does not override reads real
    // tables; Connect returns 1 on success.
    ScriptedAutorizatieDb()
    {
        EXPECT_EQ(Connect(PgCluster::Get().SocketDir(), kRegistersDb, "postgres", ""), 1);
    }

    // Notes which act was asked for, then replaces the whole record, id_qel included, with toLoad.
    // A test that leaves toLoad default therefore opens an empty record, and a second load (as
    // after an approval) brings back toLoad and drops anything typed.
    int LoadAutorizatie(CAutorizatieRecord* record) override
    {
        loadedForAct.push_back(record->id_qel);
        *record = toLoad;
        return 1;
    }
    // The copy is taken before the id is written, so saved holds exactly what the dialog handed
    // over. Only a successful save sets id 77, which the dialog must keep
    // (SaveHandsBackExactlyTheRecordTyped); a refused one leaves the id as it was.
    int SaveAutorizatie(CAutorizatieRecord* record) override
    {
        saved.push_back(*record);
        if (saveResult != 0)
            record->id = 77;
        return saveResult;
    }
    // A successful approval moves toLoad to state 3, so the reload the dialog does after approving
    // sees the approved state and locks "&Aproba".
    int ApproveDocument(int id, int templateId) override
    {
        approvals.emplace_back(id, templateId);
        if (approveResult != 0)
            toLoad.id_tip_stare_document = 3;
        return approveResult;
    }
    // The selector is only recorded (the tests expect 3). The combo is always filled with the rows
    // whose tip_persoana is 0, whatever selector is asked for.
    int FillUnitatiCombo(ComboSink* combo, int selector) override
    {
        unitatiSelector = selector;
        return FillComboByKey(combo, "Tip_Persoana_FJ", "Denumire", "ID", "tip_persoana", 0);
    }

    // The record every LoadAutorizatie hands out; tests set it before Open.
    CAutorizatieRecord toLoad;
    std::vector<int> loadedForAct;
    std::vector<CAutorizatieRecord> saved;
    // Return values of the next save and approval; tests set 0 to script a refusal.
    int saveResult = 1;
    int approveResult = 1;
    std::vector<std::pair<int, int>> approvals;
    int unitatiSelector = 0;
};

class AutorizatieDlgTest : public RegistersDbTest {
protected:
    // Copies the shared ids so each test reads them as l_.
    void SetUp() override { l_ = TestLookups(); }

    // id_qel is set before show because the record is loaded as the dialog opens; after Open,
    // loadedForAct already holds the act. The wait for activation matters because focus, and so
    // Tab and Enter, only moves inside the active window.
    std::unique_ptr<CAutorizatieDlg> Open(CDataAccess& db, int actId = 12)
    {
        auto dlg = std::make_unique<CAutorizatieDlg>(nullptr, db);
        dlg->SetAnimation(false);
        dlg->Record().id_qel = actId;
        dlg->show();
        dlg->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        return dlg;
    }

    Lookups l_;
};

// Fails the test through Item, and returns null, when the control is missing or of another class.
CStatusColorDateCtrl* Date(const QWidget* dlg, int id)
{
    return Item<CStatusColorDateCtrl>(dlg, id);
}

// Types a date's digits, day, month and year, into a picker reached with Tab, as a clerk does:
// each complete part moves on to the next.
void TypeDate(const QWidget* dlg, int id, const char* text)
{
    // With the Tab reason the picker starts at its day part. For example "05022025" is read as day
    // 05, month 02, year 2025, giving 5 February 2025.
    CStatusColorDateCtrl* date = Date(dlg, id);
    date->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(date, QString::fromUtf8(text));
}

// Types the beginning of an entry into a combo and takes the completed entry with Enter.
void TypeChoice(const QWidget* dlg, int id, const char* start)
{
    // The start typed must begin only one entry, or Enter may take another one.
    auto* combo = Item<CMultiColumnCombo>(dlg, id);
    combo->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(combo, QString::fromUtf8(start));
    QTest::keyClick(combo, Qt::Key_Return);
}

// Builds a note row as the dialog stores it; -1 ids and null dates stand for nothing chosen.
NotaPrelungireRow Nota(int id, int persoana, int cauza, DateTime deLa, DateTime pinaLa, int stare)
{
    NotaPrelungireRow n;
    n.id = id;
    n.id_tip_persoana_fj = persoana;
    n.id_tip_cauze_prelungire = cauza;
    n.de_la = deLa;
    n.pina_la = pinaLa;
    n.id_tip_stare_document = stare;
    return n;
}

// The cells in column order. For the notes list these are from, to, cause, person and state, as
// the expectations below show.
std::vector<std::string> Row(const CReportListCtrl& list, int row)
{
    std::vector<std::string> cells;
    for (int c = 0; c < list.GetColumnCount(); ++c)
        cells.push_back(list.GetCellText(row, c));
    return cells;
}

// The ASSERT returns only from this helper, so on a size mismatch the calling test goes on and
// reports its own checks.
void ExpectSameNotes(const std::vector<NotaPrelungireRow>& got,
                     const std::vector<NotaPrelungireRow>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].id, want[i].id) << i;
        EXPECT_EQ(got[i].id_tip_persoana_fj, want[i].id_tip_persoana_fj) << i;
        EXPECT_EQ(got[i].id_tip_cauze_prelungire, want[i].id_tip_cauze_prelungire) << i;
        EXPECT_EQ(got[i].de_la, want[i].de_la) << i;
        EXPECT_EQ(got[i].pina_la, want[i].pina_la) << i;
        EXPECT_EQ(got[i].id_tip_stare_document, want[i].id_tip_stare_document) << i;
    }
}

// Field by field, so a failure names the field that differs.
void ExpectSameRecord(const CAutorizatieRecord& got, const CAutorizatieRecord& want)
{
    EXPECT_EQ(got.id, want.id);
    EXPECT_EQ(got.id_tip_tehnologie_exploatare, want.id_tip_tehnologie_exploatare);
    EXPECT_EQ(got.id_tip_persoana_fj, want.id_tip_persoana_fj);
    EXPECT_EQ(got.id_qel, want.id_qel);
    EXPECT_EQ(got.id_tip_stare_document, want.id_tip_stare_document);
    EXPECT_EQ(got.numar, want.numar);
    EXPECT_EQ(got.data, want.data);
    EXPECT_EQ(got.data_predare, want.data_predare);
    EXPECT_EQ(got.pregatire_de_la, want.pregatire_de_la);
    EXPECT_EQ(got.pregatire_pina_la, want.pregatire_pina_la);
    EXPECT_EQ(got.exploatare_de_la, want.exploatare_de_la);
    EXPECT_EQ(got.exploatare_pina_la, want.exploatare_pina_la);
    EXPECT_EQ(got.exploatare2_de_la, want.exploatare2_de_la);
    EXPECT_EQ(got.exploatare2_pina_la, want.exploatare2_pina_la);
    EXPECT_EQ(got.data_reprimire, want.data_reprimire);
    EXPECT_EQ(got.reprezentant, want.reprezentant);
    EXPECT_EQ(got.cai_acces, want.cai_acces);
    ExpectSameNotes(got.note, want.note);
}

// A stored authorisation in work with every field set, the second exploitation period empty,
// and two notes: one approved, one whose cause the database does not hold.
CAutorizatieRecord Stored(const Lookups& l)
{
    // The second exploitation period is left null, so its two pickers must show unchecked. Note
    // 502 has no end date and the cause 999999, which no table row holds.
    CAutorizatieRecord r;
    r.id = 41;
    r.id_qel = 12;
    r.id_tip_tehnologie_exploatare = l.tehnologie2;
    r.id_tip_persoana_fj = l.unitate;
    r.id_tip_stare_document = 1;
    r.numar = "AE-1250/2024";
    r.data = DateTime(2024, 3, 4, 10, 30);
    r.data_predare = DateTime(2024, 3, 11);
    r.pregatire_de_la = DateTime(2024, 3, 12);
    r.pregatire_pina_la = DateTime(2024, 4, 1);
    r.exploatare_de_la = DateTime(2024, 4, 2);
    r.exploatare_pina_la = DateTime(2024, 10, 31);
    r.data_reprimire = DateTime(2024, 11, 15);
    r.reprezentant = "Popovici-Teodorescu Alexandru Constantin";
    r.cai_acces = "Drum forestier Valea Putnei km 1250, ramificatia spre parchetul 34B";
    r.note = {Nota(501, l.persoana, l.cauza, DateTime(2024, 11, 1), DateTime(2024, 12, 31), 3),
              Nota(502, l.persoana2, 999999, DateTime(2025, 1, 1), DateTime(), 1)};
    return r;
}

// Loads the stored record and reads back every control, including the note list and the button
// states.
TEST_F(AutorizatieDlgTest, StoredRecordIsShownFieldByField)
{
    ScriptedAutorizatieDb db;
    db.toLoad = Stored(l_);
    auto dlg = Open(db, 12);

    EXPECT_EQ(dlg->windowTitle().toStdString(), "Autorizatie de Exploatare");
    // Exactly one load, for the act the dialog was opened on.
    EXPECT_EQ(db.loadedForAct, std::vector<int>{12});
    EXPECT_EQ(db.unitatiSelector, 3);
    EXPECT_TRUE(messages_.Texts().empty()) << ::testing::PrintToString(messages_.Texts());

    EXPECT_EQ(TextOf(dlg.get(), 1105), "AE-1250/2024");
    EXPECT_EQ(TextOf(dlg.get(), 1106), "Popovici-Teodorescu Alexandru Constantin");
    EXPECT_EQ(TextOf(dlg.get(), 1107),
              "Drum forestier Valea Putnei km 1250, ramificatia spre parchetul 34B");
    EXPECT_EQ(Item<CMultiColumnCombo>(dlg.get(), 1026)->GetSelectedId(), l_.tehnologie2);
    EXPECT_EQ(TextOf(dlg.get(), 1026), kTehnologie2);
    EXPECT_EQ(Item<CMultiColumnCombo>(dlg.get(), 1011)->GetSelectedId(), l_.unitate);
    EXPECT_EQ(TextOf(dlg.get(), 1011), kUnitate);

    const std::vector<std::pair<int, DateTime>> dates = {
        {1016, DateTime(2024, 3, 4, 10, 30)}, {1017, DateTime(2024, 3, 11)},
        {1018, DateTime(2024, 3, 12)},        {1019, DateTime(2024, 4, 1)},
        {1020, DateTime(2024, 4, 2)},         {1021, DateTime(2024, 10, 31)},
        {1023, DateTime()},                   {1024, DateTime()},
        {1025, DateTime(2024, 11, 15)}};
    for (const auto& [id, date] : dates) {
        EXPECT_EQ(Date(dlg.get(), id)->GetTime(), date) << id;
        // A picker's checkbox is ticked exactly when its date is set; 1023 and 1024 come from the
        // empty second period.
        EXPECT_EQ(Date(dlg.get(), id)->NoneCheckBox()->isChecked(), !date.IsNull()) << id;
    }
    // The picker shows dd.mm.yyyy, while the notes list below uses dd/mm/yyyy.
    EXPECT_EQ(TextOf(dlg.get(), 1020), "02.04.2024");

    const auto& notes = *Item<CReportListCtrl>(dlg.get(), 1001);
    ASSERT_EQ(notes.GetRowCount(), 2);
    EXPECT_EQ(Row(notes, 0), (std::vector<std::string>{"01/11/2024", "31/12/2024", kCauza,
                                                        kPersoana, "APROBAT"}));
    // A cause the combo does not hold shows no text, not the previous row's.
    EXPECT_EQ(Row(notes, 1),
              (std::vector<std::string>{"01/01/2025", "", "", kPersoana2, "IN LUCRU"}));
    EXPECT_EQ(notes.GetRowData(0), 501);
    // The texts are looked up without choosing anything in the note's combos.
    EXPECT_EQ(Item<CMultiColumnCombo>(dlg.get(), 1029)->GetSelectedId(), -1);
    EXPECT_EQ(Item<CMultiColumnCombo>(dlg.get(), 1030)->GetSelectedId(), -1);

    // State 1 leaves "&Aproba" enabled and the other button (1034) disabled.
    // ApprovalOfTheAuthorisation checks the reverse for state 3.
    EXPECT_TRUE(Item<QWidget>(dlg.get(), 1028)->isEnabled());
    EXPECT_FALSE(Item<QWidget>(dlg.get(), 1034)->isEnabled());
}

// Checks the order in which Tab reaches the dialog's controls.
TEST_F(AutorizatieDlgTest, TabStopsRunDownTheFormThenThroughTheNotesAndTheButtons)
{
    ScriptedAutorizatieDb db;
    auto dlg = Open(db);
    std::vector<int> order;
    QWidget* w = dlg.get();
    // Follows the focus chain from the dialog until it comes back to it. Only controls that take
    // Tab focus and carry a control id are kept, so labels and inner widgets of composite controls
    // drop out.
    do {
        w = w->nextInFocusChain();
        if ((w->focusPolicy() & Qt::TabFocus) && w->property(kCtrlIdProperty).isValid())
            order.push_back(CtrlId(w));
    } while (w != dlg.get());
    EXPECT_EQ(order, (std::vector<int>{1105, 1016, 1011, 1022, 1106, 1017, 1018, 1019, 1020, 1021,
                                       1023, 1024, 1025, 1026, 1107, 1032, 1033, 1029, 1030, 1031,
                                       1010, 1014, 1035, 1001, 1003, 1028, 1034, 2}));
}

// Each combo is compared with a count of its table, so rows that other tests leave in the shared
// database do not break the check.
TEST_F(AutorizatieDlgTest, LookupsComeFromTheirTables)
{
    ScriptedAutorizatieDb db;
    auto dlg = Open(db);
    const struct {
        int ctrl;
        std::string sql;
    } cases[] = {
        {1030, "select count(*) from tip_persoana_fj where tip_persoana = 1"},
        {1011, "select count(*) from tip_persoana_fj where tip_persoana = 0"},
        {1026, "select count(*) from tip_tehnologie_exploatare"},
        {1029, "select count(*) from tip_cauze_prelungire"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Item<CMultiColumnCombo>(dlg.get(), c.ctrl)->GetCount(), SqlInt(c.sql)) << c.ctrl;
    EXPECT_EQ(EntryText(*Item<CMultiColumnCombo>(dlg.get(), 1030), l_.persoana), kPersoana);
    EXPECT_EQ(EntryText(*Item<CMultiColumnCombo>(dlg.get(), 1029), l_.cauza2), kCauza2);
}

TEST_F(AutorizatieDlgTest, FailedLookupsAreReportedAndTheEditorStillLoads)
{
    // Not connected: every lookup fails, the data layer reports each failure, and the editor
    // adds its own message for each combo.
    struct Unconnected : ScriptedAutorizatieDb {
        // The base constructor has already connected, so the disconnect leaves every lookup on
        // this object failing. The units filler is made to fail too, since the scripted one would
        // otherwise run its query regardless.
        Unconnected() { Disconnect(); }
        int FillUnitatiCombo(ComboSink*, int) override { return 0; }
    } db;
    db.toLoad = Stored(l_);
    auto dlg = Open(db);

    // Only the editor's own messages are compared; the data layer's reports of the same failures
    // are shown as well.
    std::vector<std::string> own;
    for (const std::string& text : messages_.Texts())
        if (text.starts_with("Nu am putut incarca"))
            own.push_back(text);
    EXPECT_EQ(own, (std::vector<std::string>{"Nu am putut incarca persoanele fizice !",
                                             "Nu am putut incarca unitatile !",
                                             "Nu am putut incarca nomenclatorul de tehnologie !",
                                             "Nu am putut incarca nomenclatorul de cauze !"}));
    // Failures are reported as plain messages; no question is asked.
    for (const MessageRequest& m : messages_.Shown())
        EXPECT_FALSE(m.question) << m.text;
    for (int combo : {1030, 1011, 1026, 1029})
        EXPECT_EQ(Item<CMultiColumnCombo>(dlg.get(), combo)->GetCount(), 0) << combo;
    // The record still loads, because the scripted load needs no connection.
    EXPECT_EQ(TextOf(dlg.get(), 1105), "AE-1250/2024");
    const auto& notes = *Item<CReportListCtrl>(dlg.get(), 1001);
    ASSERT_EQ(notes.GetRowCount(), 2);
    // Without the state names the state column is empty.
    EXPECT_EQ(notes.GetCellText(0, 4), "");
}

// The required fields are checked in the order 1106, 1026, 1107, and focus lands on the first
// empty one. For example Case{false, true, true} stops at 1106 although the other two are filled,
// and Case{true, false, true} stops at 1026.
TEST_F(AutorizatieDlgTest, RequiredFieldsStopTheSaveAtTheFirstEmptyOne)
{
    struct Case {
        bool reprezentant, tehnologie, caiAcces;
        int focused;
    };
    for (const Case& c : {Case{false, false, false, 1106}, Case{true, false, false, 1026},
                          Case{true, true, false, 1107}, Case{false, true, true, 1106},
                          Case{true, false, true, 1026}}) {
        // A fresh data access and dialog per case, so no typed value carries over.
        ScriptedAutorizatieDb db;
        auto dlg = Open(db);
        if (c.reprezentant)
            Type(dlg.get(), 1106, "Ionescu Vasile");
        if (c.tehnologie)
            TypeChoice(dlg.get(), 1026, "Fun");
        if (c.caiAcces)
            Type(dlg.get(), 1107, "DJ 175");
        // Drops the messages from opening, so the count covers only the save.
        messages_.Forget();
        Click(dlg.get(), 1003);

        ASSERT_EQ(messages_.Shown().size(), 1u) << c.focused;
        EXPECT_EQ(messages_.Shown()[0].text, CDialogEx::kRequiredMessage);
        // The required message is tied to a control, not shown on its own.
        EXPECT_TRUE(messages_.Shown()[0].origin.has_value());
        EXPECT_TRUE(FindDlgItem(dlg.get(), c.focused)->hasFocus()) << c.focused;
        EXPECT_TRUE(db.saved.empty()) << c.focused;
        EXPECT_TRUE(dlg->isVisible()) << c.focused;
    }
}

// Types a whole record into an empty editor and checks the save receives exactly that.
TEST_F(AutorizatieDlgTest, SaveHandsBackExactlyTheRecordTyped)
{
    ScriptedAutorizatieDb db;
    db.toLoad.id_qel = 12;
    auto dlg = Open(db, 12);
    QWidget* d = dlg.get();
    // The date and the notes' dates start at the moment the editor opened, and the days typed
    // keep that time; the dates the load emptied get their days at 00:00.
    const DateTime opened = Date(d, 1016)->GetTime();
    const auto atOpening = [&](int year, int month, int day) {
        return DateTime(year, month, day, opened.hour(), opened.minute(), opened.second());
    };

    // Typed from the top, Enter moving on from every edit.
    auto* numar = Item<QLineEdit>(d, 1105);
    numar->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(numar, "AE-2048/2025");
    QTest::keyClick(numar, Qt::Key_Return);
    // Enter in an edit moves focus on, here from 1105 to the first date.
    EXPECT_TRUE(Date(d, 1016)->hasFocus());
    TypeDate(d, 1016, "05022025");
    TypeChoice(d, 1011, "SC Exploatari");
    auto* reprezentant = Item<QLineEdit>(d, 1106);
    reprezentant->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(reprezentant, "Munteanu-Stefanescu Gheorghe Iulian");
    QTest::keyClick(reprezentant, Qt::Key_Return);
    // Enter in 1106 skips the picker buttons and lands on 1017.
    EXPECT_TRUE(Date(d, 1017)->hasFocus());
    TypeDate(d, 1017, "10022025");
    TypeDate(d, 1018, "11022025");
    TypeDate(d, 1019, "28022025");
    TypeDate(d, 1020, "01032025");
    TypeDate(d, 1021, "30092025");
    TypeDate(d, 1025, "15102025");
    TypeChoice(d, 1026, "Tract");
    // Enter in the technology combo moves on to 1107, so the text below goes there without a focus
    // call.
    EXPECT_TRUE(Item<QWidget>(d, 1107)->hasFocus());
    QTest::keyClicks(Item<QLineEdit>(d, 1107), "Drum forestier Izvorul Alb, km 1250");

    // The second exploitation period stays empty.
    Date(d, 1023)->SetChecked(false);
    Date(d, 1024)->SetChecked(false);

    // One note with everything chosen, one with nothing.
    TypeDate(d, 1032, "01102025");
    TypeDate(d, 1033, "31102025");
    TypeChoice(d, 1029, "Inzap");
    TypeChoice(d, 1030, "Constantinescu");
    // The first note takes both chosen ids and the typed dates with the opening time of day.
    Click(d, 1010);
    // Index -1 clears both combos and the unticked pickers give null dates, so the second note
    // carries -1 ids and null dates.
    Item<CMultiColumnCombo>(d, 1029)->SelectIndex(-1);
    Item<CMultiColumnCombo>(d, 1030)->SelectIndex(-1);
    Date(d, 1032)->SetChecked(false);
    Date(d, 1033)->SetChecked(false);
    Click(d, 1010);

    messages_.Forget();
    Click(d, 1003);
    EXPECT_TRUE(messages_.Texts().empty()) << ::testing::PrintToString(messages_.Texts());
    // A successful save closes the editor with IdOk.
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), CResizeDialogEx::IdOk);
    ASSERT_EQ(db.saved.size(), 1u);

    CAutorizatieRecord want;
    want.id_qel = 12;
    want.id_tip_tehnologie_exploatare = l_.tehnologie;
    want.id_tip_persoana_fj = l_.unitate;
    want.numar = "AE-2048/2025";
    want.data = atOpening(2025, 2, 5);
    want.data_predare = DateTime(2025, 2, 10);
    want.pregatire_de_la = DateTime(2025, 2, 11);
    want.pregatire_pina_la = DateTime(2025, 2, 28);
    want.exploatare_de_la = DateTime(2025, 3, 1);
    want.exploatare_pina_la = DateTime(2025, 9, 30);
    want.data_reprimire = DateTime(2025, 10, 15);
    want.reprezentant = "Munteanu-Stefanescu Gheorghe Iulian";
    want.cai_acces = "Drum forestier Izvorul Alb, km 1250";
    // New notes carry id -1 and state 1 (shown "IN LUCRU") until stored.
    want.note = {Nota(-1, l_.persoana, l_.cauza, atOpening(2025, 10, 1), atOpening(2025, 10, 31), 1),
                 Nota(-1, -1, -1, DateTime(), DateTime(), 1)};
    ExpectSameRecord(db.saved[0], want);
    // The id the data layer wrote into the record on saving is kept by the dialog.
    EXPECT_EQ(dlg->Record().id, 77);
}

// Walking through a stored authorisation with Enter, Tab or Shift+Tab, typing nothing, hands
// the save the record as it was loaded: the empty second period stays empty and the date keeps
// its time of day.
TEST_F(AutorizatieDlgTest, WalkingThroughChangesNothingSaved)
{
    // The walk helper opens the editor several times, once per key (Enter, Tab, Shift+Tab), and
    // compares each last save with Stored.
    ScriptedAutorizatieDb db;
    db.toLoad = Stored(l_);
    ExpectWalksSaveTheStoredRecord(
        {.open = [&] { return std::shared_ptr<QWidget>(Open(db)); },
         .saveCount = [&] { return db.saved.size(); },
         .expectLastSaveAsStored = [&] { ExpectSameRecord(db.saved.back(), Stored(l_)); }},
        messages_);
}

// A refused save shows no message, keeps the editor open with the typed value, and saves the same
// record on the next try.
TEST_F(AutorizatieDlgTest, RefusedSaveKeepsTheEditorOpenWithItsValues)
{
    ScriptedAutorizatieDb db;
    db.toLoad = Stored(l_);
    db.saveResult = 0;
    auto dlg = Open(db);
    Type(dlg.get(), 1106, "Vasilescu Dan");
    messages_.Forget();
    Click(dlg.get(), 1003);

    EXPECT_TRUE(messages_.Texts().empty());
    EXPECT_TRUE(dlg->isVisible());
    ASSERT_EQ(db.saved.size(), 1u);
    // The id stays 41 on both tries, because the scripted save writes 77 only on success.
    CAutorizatieRecord want = Stored(l_);
    want.reprezentant = "Vasilescu Dan";
    ExpectSameRecord(db.saved[0], want);
    EXPECT_EQ(TextOf(dlg.get(), 1106), "Vasilescu Dan");

    // A second try hands the same record again.
    db.saveResult = 1;
    Click(dlg.get(), 1003);
    ASSERT_EQ(db.saved.size(), 2u);
    ExpectSameRecord(db.saved[1], want);
    EXPECT_FALSE(dlg->isVisible());
}

// Notes change only in the editor's memory until the authorisation is saved.
TEST_F(AutorizatieDlgTest, ExtensionNotesAreAddedRemovedAndApprovedInMemory)
{
    ScriptedAutorizatieDb db;
    auto dlg = Open(db);
    QWidget* d = dlg.get();
    auto& notes = *Item<CReportListCtrl>(d, 1001);

    // Nothing chosen: the note keeps -1 for its cause and person and shows no texts for them.
    Click(d, 1010);
    ASSERT_EQ(notes.GetRowCount(), 1);
    EXPECT_EQ(notes.GetCellText(0, 2), "");
    EXPECT_EQ(notes.GetCellText(0, 3), "");
    EXPECT_EQ(notes.GetCellText(0, 4), "IN LUCRU");
    // A new note's start date is today.
    EXPECT_EQ(notes.GetCellText(0, 0), DateTime::Now().Format("%d/%m/%Y"));

    TypeChoice(d, 1029, "Viituri");
    TypeChoice(d, 1030, "Iordache");
    Click(d, 1010);
    ASSERT_EQ(notes.GetRowCount(), 2);
    // The new cause and person go only to the note being added.
    EXPECT_EQ(notes.GetCellText(0, 2), "");  // the first row is not given the new texts
    EXPECT_EQ(notes.GetCellText(1, 2), kCauza2);
    EXPECT_EQ(notes.GetCellText(1, 3), kPersoana2);
    // The combos keep the choice for the next note.
    EXPECT_EQ(Item<CMultiColumnCombo>(d, 1029)->GetSelectedId(), l_.cauza2);
    EXPECT_EQ(Item<CMultiColumnCombo>(d, 1030)->GetSelectedId(), l_.persoana2);

    // Without a selection neither "Sterge" nor the note's "&Aproba" does anything.
    notes.clearSelection();
    messages_.Forget();
    // 1014 is "Sterge" and 1035 the note's "&Aproba".
    Click(d, 1014);
    Click(d, 1035);
    EXPECT_EQ(notes.GetRowCount(), 2);
    EXPECT_TRUE(messages_.Texts().empty());

    // Approving asks; "&Renunta" leaves the note as it was, "&Confirma" approves it, and an
    // approved note is asked about again.
    SelectRow(notes, 1);
    // Answer 2 declines the approval and answer 1 confirms it. Shown ends at three questions: one
    // declined, and one confirmed per round.
    messages_.QueueAnswer(2);
    Click(d, 1035);
    EXPECT_EQ(notes.GetCellText(1, 4), "IN LUCRU");
    for (int round = 0; round < 2; ++round) {
        SelectRow(notes, 1);
        messages_.QueueAnswer(1);
        Click(d, 1035);
        EXPECT_EQ(notes.GetCellText(1, 4), "APROBAT");
    }
    ASSERT_EQ(messages_.Shown().size(), 3u);
    for (const MessageRequest& m : messages_.Shown()) {
        EXPECT_EQ(m.text, "Sigur doriti sa aprobati nota de prelungire ? ");
        EXPECT_TRUE(m.question);
    }
    EXPECT_EQ(notes.GetCellText(0, 4), "IN LUCRU");

    // "Sterge" removes the first selected note without asking.
    messages_.Forget();
    notes.clearSelection();
    notes.selectRow(0);
    // Removing row 0 leaves the approved note as the only row.
    Click(d, 1014);
    EXPECT_TRUE(messages_.Texts().empty());
    ASSERT_EQ(notes.GetRowCount(), 1);
    EXPECT_EQ(notes.GetCellText(0, 2), kCauza2);
    EXPECT_EQ(notes.GetCellText(0, 4), "APROBAT");

    // The approval is stored with the save.
    Type(d, 1106, "Ionescu Vasile");
    TypeChoice(d, 1026, "Tract");
    Type(d, 1107, "DJ 175");
    Click(d, 1003);
    ASSERT_EQ(db.saved.size(), 1u);
    ASSERT_EQ(db.saved[0].note.size(), 1u);
    // The approved note is stored with state 3, the same state that Stored's approved note shows
    // as "APROBAT".
    EXPECT_EQ(db.saved[0].note[0].id_tip_stare_document, 3);
    EXPECT_EQ(db.saved[0].note[0].id_tip_cauze_prelungire, l_.cauza2);
}

// The notes are removed by position: a header click leaves their order as it is, and "Sterge"
// removes the note reached with Tab and the arrows.
TEST_F(AutorizatieDlgTest, NotesKeepTheirOrderAndLoseTheNoteChosenFromTheKeyboard)
{
    ScriptedAutorizatieDb db;
    auto dlg = Open(db);
    QWidget* d = dlg.get();
    auto& notes = *Item<CReportListCtrl>(d, 1001);
    auto* cauza = Item<CMultiColumnCombo>(d, 1029);
    // Three notes whose causes read kCauza, kCauza2, kCauza, in that order.
    for (int id : {l_.cauza, l_.cauza2, l_.cauza}) {
        cauza->SelectById(id);
        Click(d, 1010);
    }
    const std::vector<std::string> shown{kCauza, kCauza2, kCauza};
    const auto causes = [&notes] {
        std::vector<std::string> texts;
        for (int row = 0; row < notes.GetRowCount(); ++row)
            texts.push_back(notes.GetCellText(row, 2));
        return texts;
    };
    ASSERT_EQ(causes(), shown);
    // Two header clicks would run through both sort directions; the rows must stay in adding
    // order.
    ClickHeader(notes, 2);
    ClickHeader(notes, 2);
    ASSERT_EQ(causes(), shown);

    TabInto(&notes);
    // Down moves the current row to the second note, kCauza2, and that is the one removed.
    QTest::keyClick(&notes, Qt::Key_Down);
    Click(d, 1014);
    EXPECT_EQ(causes(), (std::vector<std::string>{kCauza, kCauza}));
}

// Checks when "&Aproba" asks, what it hands the data layer, and how the buttons follow the
// document state.
TEST_F(AutorizatieDlgTest, ApprovalOfTheAuthorisation)
{
    // A new authorisation: nothing is asked and nothing approved.
    {
        ScriptedAutorizatieDb db;
        auto dlg = Open(db);
        messages_.Forget();
        // A new record is not offered for approval: no question and no call.
        Click(dlg.get(), 1028);
        EXPECT_TRUE(messages_.Texts().empty());
        EXPECT_TRUE(db.approvals.empty());
    }

    ScriptedAutorizatieDb db;
    db.toLoad = Stored(l_);
    auto dlg = Open(db);
    QWidget* d = dlg.get();
    ASSERT_EQ(db.loadedForAct.size(), 1u);

    // Declined: nothing approved.
    messages_.Forget();
    // With no answer queued, the question is declined.
    Click(d, 1028);
    ASSERT_EQ(messages_.Shown().size(), 1u);
    EXPECT_EQ(messages_.Shown()[0].text, "Sigur doriti sa aprobati autorizatia ? ");
    EXPECT_TRUE(messages_.Shown()[0].question);
    EXPECT_TRUE(db.approvals.empty());

    // Refused by the data layer: nothing said, nothing reloaded.
    db.approveResult = 0;
    messages_.QueueAnswer(1);
    Click(d, 1028);
    // The call receives the record's id 41 and the template id the dialog passes.
    EXPECT_EQ(db.approvals, (std::vector<std::pair<int, int>>{{41, 156}}));
    // A refused approval triggers no reload, and the button stays enabled.
    EXPECT_EQ(db.loadedForAct.size(), 1u);
    EXPECT_TRUE(Item<QWidget>(d, 1028)->isEnabled());

    // Approved: loaded again, which locks "&Aproba" and frees "&Listeaza".
    db.approveResult = 1;
    // Typed text that is not saved is lost when the approval reloads the record.
    Type(d, 1106, "typed but not saved");
    messages_.QueueAnswer(1);
    Click(d, 1028);
    EXPECT_EQ(db.loadedForAct.size(), 2u);
    EXPECT_FALSE(Item<QWidget>(d, 1028)->isEnabled());
    EXPECT_TRUE(Item<QWidget>(d, 1034)->isEnabled());
    EXPECT_EQ(TextOf(d, 1106), "Popovici-Teodorescu Alexandru Constantin");

    // A state that is neither in work nor approved leaves both buttons as they were.
    const auto buttons = [d] {
        return std::pair{Item<QWidget>(d, 1028)->isEnabled(), Item<QWidget>(d, 1034)->isEnabled()};
    };
    // States 5 and 6 expect the same buttons as the state before them, 3 and 1. For example 3
    // gives {false, true}, then 5 keeps {false, true}, while 1 gives {true, false} and 6 keeps it.
    for (const auto& [state, expected] :
         std::vector<std::pair<int, std::pair<bool, bool>>>{
             {5, {false, true}}, {1, {true, false}}, {6, {true, false}}, {3, {false, true}}}) {
        db.toLoad.id_tip_stare_document = state;
        dlg->Load();
        EXPECT_EQ(buttons(), expected) << state;
    }
}

TEST_F(AutorizatieDlgTest, EscapeClosesWithoutSaving)
{
    ScriptedAutorizatieDb db;
    db.toLoad = Stored(l_);
    auto dlg = Open(db);
    Type(dlg.get(), 1106, "Ionescu Vasile");
    // Escape from an edit cancels the dialog; the typed name is not saved.
    QTest::keyClick(Item<QLineEdit>(dlg.get(), 1106), Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), CResizeDialogEx::IdCancel);
    EXPECT_TRUE(db.saved.empty());
}

// Each picker button opens a modal list that is scripted to filter by name, list, select the row
// whose data is the wanted id, and confirm.
TEST_F(AutorizatieDlgTest, PickersChooseTheUnitAndTheApprovingPerson)
{
    ScriptedAutorizatieDb db;
    auto dlg = Open(db);
    const struct {
        int button, combo, filter, picked;
        const char* name;
    } cases[] = {{1022, 1011, 1105, l_.unitate, kUnitate},
                 {1031, 1030, 1105, l_.persoana, kPersoana}};
    for (const auto& c : cases) {
        // OnNextModal must be set before the click, because the click blocks in the picker's own
        // event loop.
        OnNextModal([&](QWidget* picker) {
            Type(picker, c.filter, c.name);
            Click(picker, 1001);
            auto& rows = *Item<CReportListCtrl>(picker, 1000);
            SelectRow(rows, rows.FindRowByData(c.picked));
            Click(picker, 1206);
        });
        Click(dlg.get(), c.button);
        EXPECT_EQ(Item<CMultiColumnCombo>(dlg.get(), c.combo)->GetSelectedId(), c.picked)
            << c.button;
    }
    // A picker closed without a choice changes nothing.
    OnNextModal([](QWidget* picker) { QTest::keyClick(picker, Qt::Key_Escape); });
    Click(dlg.get(), 1031);
    EXPECT_EQ(Item<CMultiColumnCombo>(dlg.get(), 1030)->GetSelectedId(), l_.persoana);
}

// The program's own data access loads nothing into the record, fails only the units combo, and
// keeps the editor open after a save.
TEST_F(AutorizatieDlgTest, TheProgramsDataAccessOpensEmptyAndKeepsTheEditorOpenOnSave)
{
    auto dlg = Open(theDb);
    QWidget* d = dlg.get();
    // Its units filler keeps the default, so that message is the only one.
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Nu am putut incarca unitatile !"});
    EXPECT_EQ(Item<CMultiColumnCombo>(d, 1011)->GetCount(), 0);
    // The technology combo is still filled from its table by the program's access.
    EXPECT_GT(Item<CMultiColumnCombo>(d, 1026)->GetCount(), 0);

    for (int id : {1105, 1106, 1107})
        EXPECT_EQ(TextOf(d, id), "") << id;
    for (int id : {1011, 1026, 1029, 1030})
        EXPECT_EQ(Item<CMultiColumnCombo>(d, id)->GetSelectedId(), -1) << id;
    // The document date starts at today; every other picker starts empty.
    EXPECT_EQ(Date(d, 1016)->GetTime().DatePart(), DateTime::Now().DatePart());
    for (int id : {1017, 1018, 1019, 1020, 1021, 1023, 1024, 1025})
        EXPECT_TRUE(Date(d, id)->GetTime().IsNull()) << id;
    EXPECT_EQ(Item<CReportListCtrl>(d, 1001)->GetRowCount(), 0);
    EXPECT_TRUE(Item<QWidget>(d, 1028)->isEnabled());
    EXPECT_FALSE(Item<QWidget>(d, 1034)->isEnabled());

    Type(d, 1106, "Popovici-Teodorescu Alexandru Constantin");
    TypeChoice(d, 1026, "Funicular");
    Type(d, 1107, "Drum forestier Valea Putnei km 1250");
    messages_.Forget();
    Click(d, 1003);
    // The default save does not close the editor and shows no message.
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(messages_.Texts().empty()) << ::testing::PrintToString(messages_.Texts());
    // The record is new (no id), so approving asks nothing.
    Click(d, 1028);
    EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(AutorizatieDlgTest, ActListOpensTheAuthorisationOfTheSelectedActAndReReadsItsRow)
{
    // An act of its own in the act table, found through its number in the list filter below.
    const int act = SqlInt("insert into qel (numar, id_tip_stare_document, id_tip_persoana_fj) "
                           "values ('AUT-1008', 3, 3) returning id");
    QelListEditors editors;
    // The list opens authorisations through the dialog's RunForAct.
    editors.autorizatie = CAutorizatieDlg::RunForAct;
    SetQelListEditors(std::move(editors));
    CQelListDlg list;
    list.SetAnimation(false);
    list.show();
    Type(&list, 1105, "AUT-1008");
    Click(&list, 1001);
    CReportListCtrl& rows = list.List();
    ASSERT_EQ(rows.GetRowCount(), 1);

    // No row selected: nothing opens.
    rows.clearSelection();
    // With no row selected, 1008 opens no modal editor.
    Click(&list, 1008);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    SelectRow(rows, 0);
    int opened = 0;
    OnNextModal([&](QWidget* modal) {
        auto* editor = dynamic_cast<CAutorizatieDlg*>(modal);
        ASSERT_NE(editor, nullptr);
        // The editor is opened on the selected act's id.
        opened = editor->Record().id_qel;
        // The act changes while the editor is open; the list shows it once the editor closes.
        Sql("update qel set id_tip_stare_document = 5 where id = " + std::to_string(act));
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    messages_.Forget();
    Click(&list, 1008);
    EXPECT_EQ(opened, act);
    // The act's changed state is shown as "AUTORIZAT" in column 5.
    EXPECT_EQ(rows.GetCellText(rows.FindRowByData(act), 5), "AUTORIZAT");
    // Removes the act so other tests that list acts do not see it.
    Sql("delete from qel where id = " + std::to_string(act));
}

}  // namespace
}  // namespace tarvo::test
