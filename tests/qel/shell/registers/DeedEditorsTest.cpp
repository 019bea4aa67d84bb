/*
 * These tests drive the property deed editor and the dialogs it opens: the UP editor, the owner
 * picker, the parents list and the register list. They do it through clicks, typing and key
 * presses against ScriptedDeedAccess, which records every save in db_.saved. Stored deeds are
 * built with StoredDeed, Up and Ua and put in db_.deeds before an editor is opened on their id. A
 * modal dialog is driven by a callback registered with OnNextModal before the click that opens it,
 * because that click blocks until the dialog closes. Shown messages are collected in messages_ and
 * checked after each step.
 */
#include "FieldWalk.h"
#include "RegisterTestSupport.h"
#include "ScriptedDeedAccess.h"

#include "common/db/DbLibrary.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"
#include "qel/shell/registers/FisaProprietateDlg.h"
#include "qel/shell/registers/ListDlg.h"
#include "qel/shell/registers/ParintiDlg.h"
#include "qel/shell/registers/ProductionUnits.h"
#include "qel/shell/registers/ProprietarDlg.h"
#include "qel/shell/registers/RegisterCommands.h"
#include "qel/shell/registers/RegisterDescriptor.h"
#include "qel/shell/registers/RegisterEditors.h"
#include "qel/shell/registers/UnitateProductieDlg.h"

#include <QClipboard>
#include <QKeyEvent>

#include <memory>

namespace tarvo::test {
namespace {

using namespace production_units;

// A long owner name with non-ASCII letters, used to check that names pass unchanged through the
// pickers, the lists and the save.
constexpr char kLongName[] = "Bărbulescu-Ionescu Ștefan Constantin Alexandru";
// Every Up row built below gets this name, and TypeText types it, so diacritics are checked in
// both directions.
constexpr char kOcol[] = "Ocolul Silvic Câmpulung Moldovenesc al Obștii Vatra Dornei";

// The deed editors on the scripted data access, which has its own connection to the demo
// database (the lookups run there).
class DeedEditorsTest : public RegistersDbTest {
protected:
    void SetUp() override
    {
        // Connect returning 1 counts as success; the ASSERT stops the test before any editor opens
        // on a dead connection.
        ASSERT_EQ(db_.Connect(PgCluster::Get().SocketDir(), kRegistersDb, "postgres", ""), 1);
        // The register lists and pickers keep running on theDb.
        SetDefaultConnection(&theDb.GetConnection());
    }

    // An id of -1 opens an empty deed, titled "Adaugare"; any other id is loaded from db_ and
    // titled "Modificare". show() is non-modal, so the test reaches the controls directly, and the
    // returned pointer owns the editor.
    std::unique_ptr<CFisaProprietateDlg> OpenDeed(int id = -1)
    {
        auto editor = std::make_unique<CFisaProprietateDlg>(db_, nullptr);
        editor->SetAnimation(false);
        editor->SetId(id);
        editor->show();
        return editor;
    }

    // A county, its first locality, the first act and property kinds, an act number.
    static void FillRequired(QWidget* editor, const std::string& nrAct)
    {
        // Order matters: the locality combo is filled from the county chosen first. ChooseFirst
        // returns -1 when a combo has no rows. The ASSERTs return only from this helper, so the
        // calling test carries on after a failure here.
        ASSERT_TRUE(ChooseText(editor, 1011, "Suceava"));
        ASSERT_NE(ChooseFirst(editor, 1012), -1);
        ASSERT_NE(ChooseFirst(editor, 1020), -1);
        ASSERT_NE(ChooseFirst(editor, 1021), -1);
        Type(editor, 1106, nrAct);
    }

    static int NaturalPerson(const std::string& name)
    {
        // Inserts the person straight into the table and returns the new id from the returning
        // clause, so pickers and lists that read the database can find it.
        return SqlInt("insert into tip_persoana_fj (denumire, id_tip_persoana) values ('" + name +
                      "', 1) returning id");
    }

    ScriptedDeedAccess db_;
};

// Types a text with letters beyond ASCII as key presses carrying those letters.
void TypeText(QWidget* dialog, int id, const std::string& text)
{
    // Returns without typing when the id is not a QLineEdit.
    auto* edit = Item<QLineEdit>(dialog, id);
    if (edit == nullptr)
        return;
    // The edit is cleared first, so the text replaces what was there.
    edit->clear();
    for (const QChar ch : QString::fromStdString(text)) {
        // Each event carries one UTF-16 unit as its text with Key_unknown, so the edit inserts
        // exactly that character. Letters beyond the BMP would arrive as two separate halves.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
    }
}

// The code also goes into text2; all other UaRow fields keep their defaults.
UaRow Ua(int id, const std::string& cod, double suprafata, double panta)
{
    UaRow ua;
    ua.id = id;
    ua.cod = cod;
    ua.text2 = cod;
    ua.suprafata = suprafata;
    ua.panta = panta;
    return ua;
}

// Each UP built here carries kOcol as its name, which tests compare against after a save.
UpRow Up(int id, const std::string& nr, std::vector<UaRow> uas)
{
    UpRow up;
    up.id = id;
    up.nr_up = nr;
    up.denumire = kOcol;
    up.uas = std::move(uas);
    return up;
}

// A stored deed of the demo agent with one legal owner and three UPs.
CFisaProprietateRecord StoredDeed(int id)
{
    CFisaProprietateRecord deed;
    deed.id = id;
    deed.id_tip_judet = SqlInt("select id from tip_judet where denumire = 'Suceava'");
    // The locality is the lowest id in the county, so it is a valid choice for the county looked
    // up just above.
    deed.id_tip_localitate =
        SqlInt("select min(id) from tip_localitate where id_tip_judet = " +
               std::to_string(deed.id_tip_judet));
    // The act and kind ids are fixed at 3 and 13, and tests check that the combos select exactly
    // those ids on load.
    deed.id_tip_proprietate_act = 3;
    deed.id_tip_proprietate_fel = 13;
    deed.id_persoana = kDemoAgentId;
    deed.nr_cadastral = "CAD-" + std::to_string(id);
    deed.nr_act = "TP-" + std::to_string(id) + "/1999";
    deed.data_act = DateTime(1999, 11, 23);
    deed.proprietari = {static_cast<unsigned>(kDemoAgentId)};
    // UP 801 holds UAs 901 and 902; UPs 802 and 803 start empty. The loop below then gives UP 802
    // twelve UAs, ids 910 to 921, all with the same five-character code.
    deed.ups = {Up(801, "UP 1", {Ua(901, "1A", 1500.25, 35), Ua(902, "1B", 12, 20)}),
                Up(802, "UP 2", {}), Up(803, "UP 3", {})};
    for (int i = 0; i < 12; ++i)
        deed.ups[1].uas.push_back(Ua(910 + i, "12345", 1, 1));
    return deed;
}

// Opens the UP dialog of the selected UP row (or "Adauga" when row is -1) and runs `action`.
void EditUp(QWidget* editor, int row, std::function<void(QWidget*)> action)
{
    // The row is a display row, so after a sort it is the row shown, not the position in the deed.
    auto& ups = *Item<CReportListCtrl>(editor, 1001);
    // Registered before the click because the click opens the UP dialog modally and returns only
    // when it closes.
    OnNextModal(std::move(action));
    if (row < 0) {
        Click(editor, 1010);
    } else {
        SelectRow(ups, row);
        Click(editor, 1013);
    }
}

void AddUa(QWidget* up, const std::string& cod, const std::string& suprafata,
           const std::string& panta)
{
    // Code, surface and slope are typed into their edits; clicking 1024 then adds the UA. An
    // invalid value leaves the list as it was.
    Type(up, 1107, cod);
    Type(up, 1108, suprafata);
    Type(up, 1109, panta);
    Click(up, 1024);
}

TEST_F(DeedEditorsTest, NewDeedWithALegalAndANaturalOwner)
{
    // The person is inserted before the editor opens, so the natural-person list searched below
    // can find the row.
    const int natural = NaturalPerson(kLongName);
    auto editor = OpenDeed();
    EXPECT_EQ(editor->windowTitle().toStdString(), "Fise de proprietate - Adaugare");
    Type(editor.get(), 1105, "CAD-10245");
    FillRequired(editor.get(), "TP-2048/1999");

    // The legal person chosen in the picker's own combo.
    OnNextModal([](QWidget* picker) {
        EXPECT_EQ(picker->windowTitle().toStdString(), "Proprietari");
        ASSERT_TRUE(ChooseText(picker, 1020, "SC DEMO LEMN SRL"));
        Click(picker, 1003);
        EXPECT_FALSE(picker->isVisible());
    });
    // The callback registered just above handles the picker this click opens.
    Click(editor.get(), 1002);
    // The natural person picked from the natural-person list after the radio button.
    OnNextModal([natural](QWidget* picker) {
        // Clicking 1013 switches the picker to natural persons; the person list it then opens
        // returns its chosen row to the picker's combo 1020.
        Click(picker, 1013);
        OnNextModal([natural](QWidget* list) {
            // The filter is typed into 1105 and applied by 1001. The row is then found by its id
            // rather than its position.
            Type(list, 1105, "Constantin Alexandru");
            Click(list, 1001);
            auto& rows = *Item<CReportListCtrl>(list, 1000);
            SelectRow(rows, rows.FindRowByData(natural));
            Click(list, 1206);
        });
        Click(picker, 1023);
        EXPECT_EQ(Item<CMultiColumnCombo>(picker, 1020)->GetSelectedId(), natural);
        Click(picker, 1003);
    });
    Click(editor.get(), 1002);

    auto& owners = *Item<CReportListCtrl>(editor.get(), 1000);
    // Owners are listed in the order they were added, each with its kind in the second column.
    ASSERT_EQ(owners.GetRowCount(), 2);
    EXPECT_EQ(owners.GetCellText(0, 0), "SC DEMO LEMN SRL");
    EXPECT_EQ(owners.GetCellText(0, 1), "PJ");
    EXPECT_EQ(owners.GetCellText(1, 0), kLongName);
    EXPECT_EQ(owners.GetCellText(1, 1), "PF");

    Click(editor.get(), 1003);
    ASSERT_FALSE(editor->isVisible()) << ::testing::PrintToString(messages_.Texts());
    ASSERT_EQ(db_.saved.size(), 1u);
    const CFisaProprietateRecord& sent = db_.saved[0];
    EXPECT_EQ(sent.id, -1);
    // The picked legal person is sent as id 3, followed by the natural person, in the order added.
    EXPECT_EQ(sent.proprietari, (std::vector<unsigned>{3u, static_cast<unsigned>(natural)}));
    EXPECT_EQ(sent.nr_cadastral, "CAD-10245");
    EXPECT_EQ(sent.nr_act, "TP-2048/1999");
    EXPECT_EQ(sent.id_persoana, kDemoAgentId);
    EXPECT_EQ(sent.id_tip_judet, SqlInt("select id from tip_judet where denumire = 'Suceava'"));
    for (int id : {sent.id_tip_localitate, sent.id_tip_proprietate_act, sent.id_tip_proprietate_fel})
        EXPECT_GT(id, 0);
    // A new deed's act date defaults to today; only the date parts are compared, so the time of
    // day does not matter.
    EXPECT_EQ(sent.data_act.DatePart().ToOleDays(), DateTime::Now().DatePart().ToOleDays());
    EXPECT_TRUE(sent.ups.empty());
    EXPECT_TRUE(sent.parinti.empty());
    const int id = editor->GetId();
    // After the save the editor takes the id the data access assigned, which the scripted access
    // gives as 5000 here.
    EXPECT_EQ(id, 5000);

    // Reopened, the deed shows both owners by the names the data access gives.
    auto again = OpenDeed(id);
    EXPECT_EQ(again->windowTitle().toStdString(), "Fise de proprietate - Modificare");
    auto& loaded = *Item<CReportListCtrl>(again.get(), 1000);
    ASSERT_EQ(loaded.GetRowCount(), 2);
    EXPECT_EQ(loaded.GetCellText(1, 0), kLongName);
    EXPECT_EQ(loaded.GetRowData(1), natural);
    EXPECT_EQ(TextOf(again.get(), 1106), "TP-2048/1999");
}

TEST_F(DeedEditorsTest, KeyboardAloneFillsTheHeader)
{
    auto editor = OpenDeed();
    editor->activateWindow();
    // Keyboard focus and key clicks reach the editor only once its window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    QWidget* cadastral = Item<QWidget>(editor.get(), 1105);
    cadastral->setFocus();
    QTest::keyClicks(cadastral, "CAD 1204");
    // Tab from the cadastral number has to land on the county combo, which the loop below checks
    // with hasFocus.
    QTest::keyClick(cadastral, Qt::Key_Tab);
    // Each combo completes what is typed; Enter takes it and moves on, and the county's choice
    // fills the localities.
    const std::pair<int, const char*> typed[] = {
        {1011, "suc"}, {1012, "gura h"}, {1020, "titlu"}};
    for (const auto& [id, text] : typed) {
        auto* combo = Item<CMultiColumnCombo>(editor.get(), id);
        ASSERT_TRUE(combo->hasFocus()) << id;
        QTest::keyClicks(combo, text);
        QTest::keyClick(combo, Qt::Key_Return);
        EXPECT_NE(combo->GetSelectedId(), -1) << id;
    }
    QWidget* nrAct = Item<QWidget>(editor.get(), 1106);
    ASSERT_TRUE(nrAct->hasFocus());
    QTest::keyClicks(nrAct, "TP 1204/1998");
    QTest::keyClick(nrAct, Qt::Key_Return);
    // Return on the date control 1016 leaves it unchanged and moves on to the kind combo.
    QTest::keyClick(Item<QWidget>(editor.get(), 1016), Qt::Key_Return);
    auto* kind = Item<CMultiColumnCombo>(editor.get(), 1021);
    ASSERT_TRUE(kind->hasFocus());
    QTest::keyClicks(kind, "proprietate privata a persoanelor f");
    QTest::keyClick(kind, Qt::Key_Return);

    Click(editor.get(), 1003);
    ASSERT_FALSE(editor->isVisible()) << ::testing::PrintToString(messages_.Texts());
    const CFisaProprietateRecord& sent = db_.saved.at(0);
    EXPECT_EQ(sent.nr_cadastral, "CAD 1204");
    EXPECT_EQ(sent.nr_act, "TP 1204/1998");
    EXPECT_EQ(sent.id_tip_localitate,
              SqlInt("select id from tip_localitate where denumire = 'Gura Humorului'"));
    // The ids 1 and 12 are the rows the typed prefixes complete to.
    EXPECT_EQ(sent.id_tip_proprietate_act, 1);
    EXPECT_EQ(sent.id_tip_proprietate_fel, 12);
}

TEST_F(DeedEditorsTest, StoredDeedLoadsWholeAndAnUntouchedSaveSendsNoLists)
{
    db_.deeds[700] = StoredDeed(700);
    auto editor = OpenDeed(700);
    EXPECT_EQ(TextOf(editor.get(), 1105), "CAD-700");
    EXPECT_EQ(TextOf(editor.get(), 1106), "TP-700/1999");
    EXPECT_EQ(Item<CMultiColumnCombo>(editor.get(), 1011)->GetSelectedId(),
              db_.deeds[700].id_tip_judet);
    EXPECT_EQ(Item<CMultiColumnCombo>(editor.get(), 1012)->GetSelectedId(),
              db_.deeds[700].id_tip_localitate);
    EXPECT_EQ(Item<CMultiColumnCombo>(editor.get(), 1020)->GetSelectedId(), 3);
    EXPECT_EQ(Item<CMultiColumnCombo>(editor.get(), 1021)->GetSelectedId(), 13);
    // The loaded act date is shown in day.month.year form.
    EXPECT_EQ(Item<CStatusColorDateCtrl>(editor.get(), 1016)->GetTime().Format("%d.%m.%Y"),
              "23.11.1999");
    auto& owners = *Item<CReportListCtrl>(editor.get(), 1000);
    ASSERT_EQ(owners.GetRowCount(), 1);
    EXPECT_EQ(owners.GetCellText(0, 1), "PJ");

    auto& ups = *Item<CReportListCtrl>(editor.get(), 1001);
    ASSERT_EQ(ups.GetRowCount(), 3);
    EXPECT_EQ(ups.GetCellText(0, 0), "UP 1");
    // Codes are joined with "; " and a trailing separator, so each five-character code takes seven
    // characters. Twelve make 84 characters, and a fifty-character cut ends on the "1" of the
    // eighth code.
    EXPECT_EQ(ups.GetCellText(0, 1), "1A; 1B; ");
    EXPECT_EQ(ups.GetRowData(0), 801);
    // Twelve codes of five characters: the first fifty characters and "...".
    EXPECT_EQ(ups.GetCellText(1, 1),
              "12345; 12345; 12345; 12345; 12345; 12345; 12345; 1...");

    Click(editor.get(), 1003);
    ASSERT_FALSE(editor->isVisible());
    const CFisaProprietateRecord& sent = db_.saved.at(0);
    EXPECT_EQ(sent.id, 700);
    EXPECT_EQ(sent.nr_cadastral, "CAD-700");
    // An unchanged deed sends empty owner, UP, removed-UP and parent lists; only the header fields
    // go back with the same id.
    EXPECT_TRUE(sent.proprietari.empty());
    EXPECT_TRUE(sent.ups.empty());
    EXPECT_TRUE(sent.removedUps.empty());
    EXPECT_TRUE(sent.parinti.empty());
    EXPECT_EQ(editor->GetId(), 700);
}

// What a deed's save hands over: the header, field by field, and how many list rows it sends.
std::string DeedText(const CFisaProprietateRecord& d)
{
    // Joins the header fields and the sizes of the four lists with "|", so two saves compare as a
    // single string. The date keeps its time of day, so a lost time shows up as a difference.
    return std::to_string(d.id) + "|" + std::to_string(d.id_tip_judet) + "|" + std::to_string(d.id_tip_localitate) +
           "|" + std::to_string(d.id_tip_proprietate_act) + "|" + std::to_string(d.id_tip_proprietate_fel) + "|" +
           std::to_string(d.id_persoana) + "|" + d.nr_cadastral + "|" + d.nr_act + "|" +
           d.data_act.Format("%d.%m.%Y %H:%M:%S") + "|" + std::to_string(d.parinti.size()) + "|" +
           std::to_string(d.proprietari.size()) + "|" + std::to_string(d.ups.size()) + "|" +
           std::to_string(d.removedUps.size());
}

// Walking through a stored deed with Enter, Tab or Shift+Tab, typing nothing, hands the save
// what a save straight after opening does: the locality of the county left unchanged, the date
// with its time of day, no list.
TEST_F(DeedEditorsTest, WalkingThroughAStoredDeedChangesNothingSaved)
{
    db_.deeds[710] = StoredDeed(710);
    // A time of day is set so that a walk which rewrote the date to midnight would change the
    // saved string.
    db_.deeds[710].data_act = DateTime(1999, 11, 23, 11, 5, 0);
    {
        // The scope closes this editor before the walk opens editors of its own on the same deed.
        auto editor = OpenDeed(710);
        Click(editor.get(), 1003);
        ASSERT_FALSE(editor->isVisible()) << testing::PrintToString(messages_.Texts());
    }
    // The reference save, taken without walking, that each walk's last save must equal.
    const std::string unwalked = DeedText(db_.saved.back());
    EXPECT_EQ(db_.saved.back().data_act, DateTime(1999, 11, 23, 11, 5, 0));
    ExpectWalksSaveTheStoredRecord(
        {.open =
             [&] {
                 // Each walk gets a fresh editor, shown active so key presses reach it; the
                 // unique_ptr converts to the shared_ptr the helper keeps.
                 std::shared_ptr<QWidget> editor = OpenDeed(710);
                 ShowActive(*editor);
                 return editor;
             },
         .saveCount = [&] { return db_.saved.size(); },
         .expectLastSaveAsStored = [&] { EXPECT_EQ(DeedText(db_.saved.back()), unwalked); }},
        messages_);
}

TEST_F(DeedEditorsTest, ProductionUnitWithTwoUas)
{
    auto editor = OpenDeed();
    FillRequired(editor.get(), "TP-1");
    EditUp(editor.get(), -1, [this](QWidget* up) {
        EXPECT_EQ(up->windowTitle().toStdString(), "Unitate de productie");
        Type(up, 1105, "UP 1024");
        TypeText(up, 1106, kOcol);
        AddUa(up, "12A", "1500.25", "35");
        // A negative surface is refused before anything is added.
        AddUa(up, "12B", "-3", "20");
        // The refused negative surface adds no row and leaves this message last.
        EXPECT_EQ(messages_.Texts().back(), "Valoare invalida !");
        // A code may stay empty.
        AddUa(up, "", "0.5", "20");
        auto& uas = *Item<CReportListCtrl>(up, 1000);
        ASSERT_EQ(uas.GetRowCount(), 2);
        // The surface is shown as typed, while the slope is shown with two decimals, so "35"
        // appears as "35.00".
        EXPECT_EQ(uas.GetCellText(0, 1), "1500.25");
        EXPECT_EQ(uas.GetCellText(0, 2), "35.00");
        EXPECT_EQ(uas.GetCellText(1, 0), "");

        // Selecting a UA shows it; "&Modifica" changes it in place.
        SelectRow(uas, 1);
        EXPECT_EQ(TextOf(up, 1108), "0.50");
        Type(up, 1107, "12B");
        // Clicking 1026 rewrites the selected UA in place, and the selection stays on row 1.
        Click(up, 1026);
        EXPECT_EQ(uas.GetCellText(1, 0), "12B");
        EXPECT_EQ(uas.GetFirstSelectedRow(), 1);
        // A slope pasted in that is no number stops after its message; one written with the
        // decimal comma is taken whole.
        QApplication::clipboard()->setText(QStringLiteral("20a"));
        Item<QLineEdit>(up, 1109)->clear();
        Item<QLineEdit>(up, 1109)->paste();
        Click(up, 1026);
        EXPECT_EQ(messages_.Texts().back(), "Valoare invalida !");
        // After the refused paste the row keeps its previous slope of 20.00.
        EXPECT_EQ(uas.GetCellText(1, 2), "20.00");
        QApplication::clipboard()->setText(QStringLiteral("20,5"));
        Item<QLineEdit>(up, 1109)->clear();
        Item<QLineEdit>(up, 1109)->paste();
        Click(up, 1026);
        // "20,5" is read as 20.5 and shown as "20.50".
        EXPECT_EQ(uas.GetCellText(1, 2), "20.50");
        Click(up, 1003);
        EXPECT_FALSE(up->isVisible());
    });
    auto& ups = *Item<CReportListCtrl>(editor.get(), 1001);
    ASSERT_EQ(ups.GetRowCount(), 1);
    EXPECT_EQ(ups.GetCellText(0, 0), "UP 1024");
    EXPECT_EQ(ups.GetCellText(0, 1), "12A; 12B; ");
    // Row data -1 marks a UP that has no stored id yet.
    EXPECT_EQ(ups.GetRowData(0), -1);

    // Opened again and saved, the UP not stored yet stays new.
    EditUp(editor.get(), 0, [](QWidget* up) {
        EXPECT_EQ(TextOf(up, 1105), "UP 1024");
        EXPECT_EQ(Item<CReportListCtrl>(up, 1000)->GetRowCount(), 2);
        Click(up, 1003);
    });
    Click(editor.get(), 1003);
    ASSERT_FALSE(editor->isVisible()) << ::testing::PrintToString(messages_.Texts());
    const CFisaProprietateRecord& sent = db_.saved.at(0);
    ASSERT_EQ(sent.ups.size(), 1u);
    const UpRow& up = sent.ups[0];
    EXPECT_EQ(up.id, -1);
    EXPECT_EQ(up.state, UpRow::kNew);
    EXPECT_EQ(up.nr_up, "UP 1024");
    EXPECT_EQ(up.denumire, kOcol);
    ASSERT_EQ(up.uas.size(), 2u);
    EXPECT_EQ(up.uas[0].suprafata, 1500.25);
    EXPECT_EQ(up.uas[1].cod, "12B");
    // A UA edited after being added in this session is expected to carry modificat 1, where an
    // edited stored UA later in this file carries 2.
    EXPECT_EQ(up.uas[1].modificat, 1);
}

TEST_F(DeedEditorsTest, UpAndUaAreDeletedOnlyWhenNoActUsesThem)
{
    db_.deeds[710] = StoredDeed(710);
    // The usage maps script the in-use check: UP 801 and UA 901 answer 1 and UP 803 answers -1,
    // each leading to its own message. UPs not listed count as free.
    db_.upUsage = {{801, 1}, {803, -1}};
    db_.uaUsage = {{901, 1}};
    auto editor = OpenDeed(710);
    auto& ups = *Item<CReportListCtrl>(editor.get(), 1001);

    const struct {
        int up;
        const char* message;  // nullptr: removed without a message
    } cases[] = {{801, kUpInUseMessage}, {803, kUpCheckFailedMessage}, {802, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.up);
        // Messages are cleared per case, so each case checks exactly the messages its own click
        // produced.
        messages_.Forget();
        const int before = ups.GetRowCount();
        // The row is found by its id because earlier removals shift the row positions.
        SelectRow(ups, ups.FindRowByData(c.up));
        Click(editor.get(), 1014);
        if (c.message) {
            EXPECT_EQ(messages_.Texts(), std::vector<std::string>{c.message});
            EXPECT_EQ(ups.GetRowCount(), before);
        } else {
            EXPECT_TRUE(messages_.Texts().empty());
            EXPECT_EQ(ups.FindRowByData(c.up), -1);
        }
    }

    // In the UP dialog: the used UA stays, the free one goes.
    EditUp(editor.get(), ups.FindRowByData(801), [this](QWidget* up) {
        auto& uas = *Item<CReportListCtrl>(up, 1000);
        SelectRow(uas, uas.FindRowByData(901));
        Click(up, 1025);
        EXPECT_EQ(messages_.Texts().back(), kUaInUseMessage);
        SelectRow(uas, uas.FindRowByData(902));
        Click(up, 1025);
        EXPECT_EQ(uas.GetRowCount(), 1);
        EXPECT_EQ(uas.GetCellText(0, 0), "1A");
        Click(up, 1003);
    });
    Click(editor.get(), 1003);
    ASSERT_FALSE(editor->isVisible());
    const CFisaProprietateRecord& sent = db_.saved.at(0);
    // Only 802, the UP actually removed, goes into removedUps; the UPs whose removal was refused
    // stay in the list.
    ASSERT_EQ(sent.removedUps.size(), 1u);
    EXPECT_EQ(sent.removedUps[0].id, 802);
    ASSERT_EQ(sent.ups.size(), 2u);
    EXPECT_EQ(sent.ups[0].id, 801);
    // Removing UA 902 marks UP 801 as modified and records the UA id in removedUaIds. UP 803,
    // whose removal failed, goes back unchanged.
    EXPECT_EQ(sent.ups[0].state, UpRow::kModified);
    EXPECT_EQ(sent.ups[0].removedUaIds, std::vector<unsigned>{902u});
    EXPECT_EQ(sent.ups[1].id, 803);
    EXPECT_EQ(sent.ups[1].state, UpRow::kUnchanged);
}

TEST_F(DeedEditorsTest, UpAddedInThisEditLeavesNoTraceWhenRemoved)
{
    db_.deeds[720] = StoredDeed(720);
    auto editor = OpenDeed(720);
    EditUp(editor.get(), -1, [](QWidget* up) {
        Type(up, 1105, "UP NOU");
        Type(up, 1106, "Trecator");
        Click(up, 1003);
    });
    auto& ups = *Item<CReportListCtrl>(editor.get(), 1001);
    // The new UP is appended as the fourth row, after the three stored ones.
    ASSERT_EQ(ups.GetRowCount(), 4);
    SelectRow(ups, 3);
    Click(editor.get(), 1014);
    EXPECT_EQ(ups.GetRowCount(), 3);
    Click(editor.get(), 1003);
    const CFisaProprietateRecord& sent = db_.saved.at(0);
    // The UP added and removed in the same edit appears neither among the UPs nor in removedUps,
    // since it was never stored.
    EXPECT_EQ(sent.ups.size(), 3u);
    EXPECT_TRUE(sent.removedUps.empty());
}

TEST_F(DeedEditorsTest, ParentDeedIsListedAndItsDataTakenOver)
{
    // The row in the table lets the deed list find the parent, while db_.deeds gives the full
    // record the editor loads from it.
    const int parent = SqlInt(
        "insert into fise_proprietate (nr_cadastral, nr_act, id_tip_persoana_fj1, "
        "id_tip_persoana_fj) values ('CAD-PARINTE', 'TP-77', 3, 3) returning id");
    db_.deeds[parent] = StoredDeed(parent);
    auto editor = OpenDeed();
    Type(editor.get(), 1105, "CAD-COPIL");

    OnNextModal([this, parent](QWidget* parents) {
        EXPECT_EQ(parents->windowTitle().toStdString(), "Parinti");
        // Clicking 1004 with no row selected only shows the message and keeps the dialog open.
        Click(parents, 1004);
        EXPECT_EQ(messages_.Texts().back(), "Selectati mai intai un element din lista !");
        EXPECT_TRUE(parents->isVisible());
        // The deed is picked from the deed list, then added once only.
        OnNextModal([parent](QWidget* list) {
            Type(list, 1105, "CAD-PARINTE");
            Click(list, 1001);
            auto& rows = *Item<CReportListCtrl>(list, 1000);
            SelectRow(rows, rows.FindRowByData(parent));
            Click(list, 1206);
        });
        Click(parents, 1023);
        // 1024 is clicked twice, yet the same deed is listed once.
        Click(parents, 1024);
        Click(parents, 1024);
        auto& rows = *Item<CReportListCtrl>(parents, 1000);
        ASSERT_EQ(rows.GetRowCount(), 1);
        // A parent row shows its owner and cadastral number joined by " | ".
        EXPECT_EQ(rows.GetCellText(0, 0), "SC DEMO LEMN SRL | CAD-PARINTE");
        SelectRow(rows, 0);
        Click(parents, 1004);
        EXPECT_FALSE(parents->isVisible());
    });
    Click(editor.get(), 1022);

    // The parent's data replace the form, its owners and UPs included.
    EXPECT_EQ(TextOf(editor.get(), 1105), "CAD-" + std::to_string(parent));
    EXPECT_EQ(Item<CReportListCtrl>(editor.get(), 1000)->GetRowCount(), 1);
    EXPECT_EQ(Item<CReportListCtrl>(editor.get(), 1001)->GetRowCount(), 3);
    Click(editor.get(), 1003);
    ASSERT_FALSE(editor->isVisible()) << ::testing::PrintToString(messages_.Texts());
    const CFisaProprietateRecord& sent = db_.saved.at(0);
    // The deed is still new (-1) and sends the parent, the parent's owner and its three UPs.
    EXPECT_EQ(sent.id, -1);
    EXPECT_EQ(sent.parinti, std::vector<unsigned>{static_cast<unsigned>(parent)});
    EXPECT_EQ(sent.proprietari, std::vector<unsigned>{3u});
    EXPECT_EQ(sent.ups.size(), 3u);

    // Reopened, the parent is listed; leaving the list as it is sends no parents.
    auto again = OpenDeed(editor->GetId());
    OnNextModal([](QWidget* parents) {
        EXPECT_EQ(Item<CReportListCtrl>(parents, 1000)->GetRowCount(), 1);
        // Clicking 1003 closes the parents dialog without changing the list, so the second save,
        // at index 1, sends no parents.
        Click(parents, 1003);
    });
    Click(again.get(), 1022);
    Click(again.get(), 1003);
    EXPECT_TRUE(db_.saved.at(1).parinti.empty());
}

TEST_F(DeedEditorsTest, RequiredFieldsAreAskedFor)
{
    auto editor = OpenDeed();
    Click(editor.get(), 1003);
    EXPECT_EQ(messages_.Texts().back(), CDialogEx::kRequiredMessage);
    // The required-field message is shown at a point (origin is set), not as a free-floating box.
    EXPECT_TRUE(messages_.Shown().back().origin.has_value());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(db_.saved.empty());

    // The UP dialog wants its number and name, the owner picker a person.
    EditUp(editor.get(), -1, [this](QWidget* up) {
        Type(up, 1105, "UP 7");
        Click(up, 1003);
        EXPECT_EQ(messages_.Texts().back(), CDialogEx::kRequiredMessage);
        EXPECT_TRUE(up->isVisible());
    });
    OnNextModal([this](QWidget* picker) {
        Click(picker, 1003);
        EXPECT_EQ(messages_.Texts().back(), "Selectati mai intai o persoana !");
        EXPECT_TRUE(picker->isVisible());
    });
    Click(editor.get(), 1002);
    // Neither dialog added anything, so both lists are still empty.
    EXPECT_EQ(Item<CReportListCtrl>(editor.get(), 1001)->GetRowCount(), 0);
    EXPECT_EQ(Item<CReportListCtrl>(editor.get(), 1000)->GetRowCount(), 0);
}

TEST_F(DeedEditorsTest, EscapeKeepsNothing)
{
    db_.deeds[730] = StoredDeed(730);
    auto editor = OpenDeed(730);
    // Escape in the UP dialog leaves the UP as it was.
    EditUp(editor.get(), 0, [](QWidget* up) {
        Type(up, 1105, "SCHIMBAT");
        // Escape closes the UP dialog and throws away the typed number.
        QTest::keyClick(Item<QWidget>(up, 1105), Qt::Key_Escape);
        EXPECT_FALSE(up->isVisible());
    });
    EXPECT_EQ(Item<CReportListCtrl>(editor.get(), 1001)->GetCellText(0, 0), "UP 1");
    // And in the owner picker no owner is added.
    OnNextModal([](QWidget* picker) {
        // The first Escape goes to the combo and the second to the picker; after both, the owner
        // list still has only its stored owner.
        ChooseFirst(picker, 1020);
        QTest::keyClick(Item<QWidget>(picker, 1020), Qt::Key_Escape);
        QTest::keyClick(picker, Qt::Key_Escape);
    });
    Click(editor.get(), 1002);
    EXPECT_EQ(Item<CReportListCtrl>(editor.get(), 1000)->GetRowCount(), 1);

    Type(editor.get(), 1106, "TP-ALTUL");
    QWidget* nrAct = Item<QWidget>(editor.get(), 1106);
    // Enter moves on and never saves.
    editor->activateWindow();
    nrAct->setFocus();
    // Return in the act number moves focus on, leaving the editor open and unsaved.
    QTest::keyClick(nrAct, Qt::Key_Return);
    EXPECT_FALSE(nrAct->hasFocus());
    EXPECT_TRUE(editor->isVisible());
    QTest::keyClick(editor.get(), Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    // Escape after a change saves nothing, keeps the id and leaves the stored record untouched.
    EXPECT_TRUE(db_.saved.empty());
    EXPECT_EQ(editor->GetId(), 730);
    EXPECT_EQ(db_.deeds[730].nr_act, "TP-730/1999");
}

TEST_F(DeedEditorsTest, FailedSaveIsShownAndTheEditorKeepsItsData)
{
    auto editor = OpenDeed();
    FillRequired(editor.get(), "TP-ESUAT");
    // saveResult 0 makes the scripted save fail; the editor shows its message and stays open with
    // the typed data.
    db_.saveResult = 0;
    Click(editor.get(), 1003);
    EXPECT_EQ(messages_.Texts().back(), "Nu am putut salva fisa de proprietate !");
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(TextOf(editor.get(), 1106), "TP-ESUAT");
    db_.saveResult = 1;
    Click(editor.get(), 1003);
    EXPECT_FALSE(editor->isVisible());
    // Both attempts are recorded, and the retry is still sent with id -1 because the failed save
    // assigned none.
    ASSERT_EQ(db_.saved.size(), 2u);
    EXPECT_EQ(db_.saved[1].id, -1);
}

TEST_F(DeedEditorsTest, PickerKindFollowsTheRadioButtonAtSave)
{
    const int natural = NaturalPerson("Pop Ion");
    CProprietarDlg picker(db_, nullptr);
    picker.SetAnimation(false);
    ShowActive(picker);
    // Focus starts on the person combo, past the kind radio buttons.
    EXPECT_EQ(FocusedId(picker), 1020) << "past the kind's radio buttons, on the person";
    auto* persons = Item<CMultiColumnCombo>(&picker, 1020);
    // SelectById returns -1 because the natural person is not listed until 1013 switches the combo
    // to natural persons.
    EXPECT_EQ(persons->SelectById(natural), -1);
    Click(&picker, 1013);
    ASSERT_NE(persons->SelectById(natural), -1);
    Click(&picker, 1003);
    // The chosen id, kind and name are read after the confirming click and reflect the kind
    // selected at that moment.
    EXPECT_EQ(picker.GetChosenId(), natural);
    EXPECT_EQ(picker.GetKindText(), "PF");
    EXPECT_EQ(picker.GetName(), "Pop Ion");
}

TEST_F(DeedEditorsTest, DefaultDataAccessOpensEmptyAndNeverSaves)
{
    const int stored = SqlInt(
        "insert into fise_proprietate (nr_cadastral, nr_act, id_tip_persoana_fj) "
        "values ('CAD-IMPLICIT', 'TP-9', 3) returning id");
    // Built without a data access: a stored id loads nothing and 1003 is disabled, and saving a
    // new deed fails with the save message and leaves the id at -1.
    CFisaProprietateDlg editor;
    editor.SetAnimation(false);
    editor.SetId(stored);
    editor.show();
    EXPECT_EQ(TextOf(&editor, 1105), "");
    EXPECT_EQ(Item<CReportListCtrl>(&editor, 1000)->GetRowCount(), 0);
    EXPECT_FALSE(Item<QWidget>(&editor, 1003)->isEnabled());

    CFisaProprietateDlg added;
    added.SetAnimation(false);
    added.show();
    FillRequired(&added, "TP-10");
    Click(&added, 1003);
    EXPECT_EQ(messages_.Texts().back(), "Nu am putut salva fisa de proprietate !");
    EXPECT_TRUE(added.isVisible());
    EXPECT_EQ(added.GetId(), -1);
}

// The UP list sorted by its "UP" column shows the UPs last first; the row the clerk reaches
// with Tab and the arrows is the UP that "Modifica" opens and "Sterge" removes.
TEST_F(DeedEditorsTest, SortedUpListEditsAndRemovesTheChosenUp)
{
    db_.deeds[740] = StoredDeed(740);
    auto editor = OpenDeed(740);
    auto& ups = *Item<CReportListCtrl>(editor.get(), 1001);
    // One header click sorts the UP column with "UP 3" first.
    ClickHeader(ups, 0);
    ASSERT_EQ(ups.GetCellText(0, 0), "UP 3");

    // Tabbing into the list selects the first row shown, so 1013 then opens UP 3.
    TabInto(&ups);
    ASSERT_EQ(ups.GetSelectedRows(), std::vector<int>{0});
    OnNextModal([](QWidget* up) {
        EXPECT_EQ(TextOf(up, 1105), "UP 3");
        TypeText(up, 1106, "Obștea Șarul Dornei");
        Click(up, 1003);
    });
    Click(editor.get(), 1013);
    EXPECT_TRUE(messages_.Texts().empty());

    // Refilled in the deed's order; sorted again, the second row shown is "UP 2".
    ClickHeader(ups, 0);
    ClickHeader(ups, 0);
    ASSERT_EQ(ups.GetCellText(1, 0), "UP 2");
    TabInto(&ups);
    // Down moves the selection to row 1, the row that 1014 removes.
    QTest::keyClick(&ups, Qt::Key_Down);
    ASSERT_EQ(ups.GetSelectedRows(), std::vector<int>{1});
    Click(editor.get(), 1014);
    EXPECT_EQ(ups.FindRowByData(802), -1);
    EXPECT_EQ(ups.GetRowCount(), 2);

    Click(editor.get(), 1003);
    ASSERT_FALSE(editor->isVisible()) << ::testing::PrintToString(messages_.Texts());
    const CFisaProprietateRecord& sent = db_.saved.at(0);
    ASSERT_EQ(sent.ups.size(), 2u);
    EXPECT_EQ(sent.ups[0].id, 801);
    EXPECT_EQ(sent.ups[0].denumire, kOcol);
    // UP 801 was never opened and stays unchanged; UP 803 carries its new name as modified, and UP
    // 802 goes to removedUps.
    EXPECT_EQ(sent.ups[0].state, UpRow::kUnchanged);
    EXPECT_EQ(sent.ups[1].id, 803);
    EXPECT_EQ(sent.ups[1].denumire, "Obștea Șarul Dornei");
    EXPECT_EQ(sent.ups[1].state, UpRow::kModified);
    ASSERT_EQ(sent.removedUps.size(), 1u);
    EXPECT_EQ(sent.removedUps[0].id, 802);
}

// The UP dialog's UA list sorted by its code: the UA chosen is the one shown, changed and
// removed.
TEST_F(DeedEditorsTest, SortedUaListShowsChangesAndRemovesTheChosenUa)
{
    db_.deeds[750] = StoredDeed(750);
    // A third UA, "1C", is added to UP 1 so that sorting by code reorders the list.
    db_.deeds[750].ups[0].uas.push_back(Ua(903, "1C", 1250.5, 12));
    auto editor = OpenDeed(750);
    EditUp(editor.get(), 0, [](QWidget* up) {
        auto& uas = *Item<CReportListCtrl>(up, 1000);
        ClickHeader(uas, 0);
        ASSERT_EQ(uas.GetCellText(0, 0), "1C");
        TabInto(&uas);
        // Down from row 0 selects "1B", and the edits show that UA, its numbers with two decimals.
        QTest::keyClick(&uas, Qt::Key_Down);
        ASSERT_EQ(uas.GetCellText(uas.GetFirstSelectedRow(), 0), "1B");
        EXPECT_EQ(TextOf(up, 1107), "1B");
        EXPECT_EQ(TextOf(up, 1108), "12.00");
        EXPECT_EQ(TextOf(up, 1109), "20.00");

        Type(up, 1107, "1B-Valea Putnei");
        Type(up, 1108, "1375.75");
        Click(up, 1026);
        // The changed UA stays in display row 1.
        EXPECT_EQ(uas.GetCellText(1, 0), "1B-Valea Putnei");
        EXPECT_EQ(uas.GetCellText(1, 1), "1375.75");

        // "1C", first in the list, goes.
        TabInto(&uas);
        // Up from row 1 selects "1C", the first row shown, which 1025 then removes.
        QTest::keyClick(&uas, Qt::Key_Up);
        ASSERT_EQ(uas.GetCellText(uas.GetFirstSelectedRow(), 0), "1C");
        Click(up, 1025);
        EXPECT_EQ(uas.FindRowByData(903), -1);
        Click(up, 1003);
    });
    Click(editor.get(), 1003);
    ASSERT_FALSE(editor->isVisible()) << ::testing::PrintToString(messages_.Texts());
    const UpRow& up = db_.saved.at(0).ups.at(0);
    EXPECT_EQ(up.removedUaIds, std::vector<unsigned>{903u});
    ASSERT_EQ(up.uas.size(), 2u);
    // The saved UAs follow the deed's order, not the sorted display, and the changed stored UA
    // carries modificat 2.
    EXPECT_EQ(up.uas[0].cod, "1A");
    EXPECT_EQ(up.uas[0].suprafata, 1500.25);
    EXPECT_EQ(up.uas[1].id, 902);
    EXPECT_EQ(up.uas[1].cod, "1B-Valea Putnei");
    EXPECT_EQ(up.uas[1].suprafata, 1375.75);
    EXPECT_EQ(up.uas[1].modificat, 2);
}

// Lists that hold their records themselves (owners, parent deeds): after a sort "Sterge"
// removes the row the clerk reached with Tab.
TEST_F(DeedEditorsTest, SortedOwnerAndParentListsLoseTheChosenRow)
{
    const int natural = NaturalPerson(kLongName);
    const int parentA = SqlInt(
        "insert into fise_proprietate (nr_cadastral, nr_act, id_tip_persoana_fj1, "
        "id_tip_persoana_fj) values ('CAD-A-PARINTE', 'TP-A', 3, 3) returning id");
    const int parentB = SqlInt(
        "insert into fise_proprietate (nr_cadastral, nr_act, id_tip_persoana_fj1, "
        "id_tip_persoana_fj) values ('CAD-B-PARINTE', 'TP-B', 3, 3) returning id");
    db_.deeds[760] = StoredDeed(760);
    // The natural owner is stored first, so it is the first row before sorting.
    db_.deeds[760].proprietari = {static_cast<unsigned>(natural), 3u};
    db_.deeds[760].parinti = {static_cast<unsigned>(parentA), static_cast<unsigned>(parentB)};
    auto editor = OpenDeed(760);

    auto& owners = *Item<CReportListCtrl>(editor.get(), 1000);
    ASSERT_EQ(owners.GetCellText(0, 0), kLongName);
    // After sorting, owner id 3 is first; Tab selects that row and 1008 removes it.
    ClickHeader(owners, 0);
    ASSERT_EQ(owners.GetRowData(0), 3);
    TabInto(&owners);
    Click(editor.get(), 1008);
    ASSERT_EQ(owners.GetRowCount(), 1);
    EXPECT_EQ(owners.GetRowData(0), natural);

    OnNextModal([parentB](QWidget* parents) {
        auto& rows = *Item<CReportListCtrl>(parents, 1000);
        ASSERT_EQ(rows.GetRowCount(), 2);
        // After the sort "CAD-B" comes first; Down selects the "CAD-A" row, which 1025 removes.
        ClickHeader(rows, 0);
        ASSERT_EQ(rows.GetCellText(0, 0), "SC DEMO LEMN SRL | CAD-B-PARINTE");
        TabInto(&rows);
        QTest::keyClick(&rows, Qt::Key_Down);
        ASSERT_EQ(rows.GetCellText(1, 0), "SC DEMO LEMN SRL | CAD-A-PARINTE");
        Click(parents, 1025);
        ASSERT_EQ(rows.GetRowCount(), 1);
        EXPECT_EQ(rows.GetRowData(0), parentB);
        Click(parents, 1003);
    });
    Click(editor.get(), 1022);

    Click(editor.get(), 1003);
    ASSERT_FALSE(editor->isVisible()) << ::testing::PrintToString(messages_.Texts());
    const CFisaProprietateRecord& sent = db_.saved.at(0);
    // The save sends only the rows that were not removed: the natural owner and parent B.
    EXPECT_EQ(sent.proprietari, std::vector<unsigned>{static_cast<unsigned>(natural)});
    EXPECT_EQ(sent.parinti, std::vector<unsigned>{static_cast<unsigned>(parentB)});
}

// The editor factory below captures nothing, so it reaches the scripted access through this
// pointer.
ScriptedDeedAccess* g_listDb = nullptr;

TEST_F(DeedEditorsTest, DeedListOpensTheEditorAndReReadsTheRow)
{
    // The table row lets the register list find the deed; db_.deeds gives the record the editor
    // loads.
    const int id = SqlInt(
        "insert into fise_proprietate (nr_cadastral, nr_act, id_tip_persoana_fj) "
        "values ('CAD-LISTA', 'TP-VECHI', 3) returning id");
    db_.deeds[id] = StoredDeed(id);
    // After each save, the new act number is written to the table, so the list's re-read can show
    // it.
    db_.afterSave = [](const CFisaProprietateRecord& r) {
        Sql("update fise_proprietate set nr_act = '" + r.nr_act + "' where id = " +
            std::to_string(r.id));
    };
    g_listDb = &db_;
    // The editor runs modally with exec and returns its id, which the list uses for the row it
    // re-reads.
    SetRegisterEditor(145, [](QWidget* parent, int deedId) {
        CFisaProprietateDlg editor(*g_listDb, parent);
        editor.SetId(deedId);
        editor.exec();
        return editor.GetId();
    });
    std::unique_ptr<CListDlg> list(CreateRegisterList(145, nullptr));
    list->SetAnimation(false);
    list->show();
    Type(list.get(), 1105, "CAD-LISTA");
    Click(list.get(), 1001);
    CReportListCtrl& rows = list->List();
    ASSERT_EQ(rows.GetRowCount(), 1);

    OnNextModal([](QWidget* editor) {
        EXPECT_TRUE(editor->windowTitle().endsWith(" - Adaugare"));
        QTest::keyClick(editor, Qt::Key_Escape);
    });
    // 1002 opens an empty editor; Escape closes it and nothing is saved.
    Click(list.get(), 1002);
    EXPECT_TRUE(db_.saved.empty());

    SelectRow(rows, 0);
    OnNextModal([](QWidget* editor) {
        EXPECT_TRUE(editor->windowTitle().endsWith(" - Modificare"));
        Type(editor, 1106, "TP-NOU 1234");
        Click(editor, 1003);
    });
    // With the row selected, 1003 opens that deed for changing.
    Click(list.get(), 1003);
    // The default editor is put back before the ASSERT, so a failure here still leaves later tests
    // with RunFisaProprietateEditor.
    SetRegisterEditor(145, RunFisaProprietateEditor);
    ASSERT_EQ(db_.saved.size(), 1u);
    // The row re-read from the table shows the new act number under the same id.
    EXPECT_EQ(rows.GetCellText(0, 1), "TP-NOU 1234");
    EXPECT_EQ(rows.GetRowData(0), id);
}

}  // namespace
}  // namespace tarvo::test
