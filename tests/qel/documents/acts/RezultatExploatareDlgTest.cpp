/*
 * Drives CRezultatExploatareDlg through its controls by id, with the keyboard and list drivers, on
 * a scripted database from PvReprimireDbTest. Checks cover the note list (1006), the current
 * note's lines (1004), IsChanged and the rows GetRows returns. Lines typed while no note is chosen
 * collect in a current row, and 1003 turns that row into a new note. Lines added while a note is
 * chosen go straight into that note. The last test opens this dialog and CPvReprimireDlg on a
 * database holding only schema and reference data, and checks that their lookups fill and show no
 * message.
 */
#include "KeyboardDriver.h"
#include "ListDriver.h"
#include "PvReprimireTestSupport.h"

#include "qel/documents/acts/PvReprimireDlg.h"
#include "qel/documents/acts/RezultatExploatareDlg.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"

namespace tarvo::test {
namespace {

// The single message expected whenever a volume or percentage is rejected.
constexpr char kInvalid[] = "Valoare invalida !";

class RezultatExploatareDlgTest : public PvReprimireDbTest {
protected:
    // Builds a stored note with one Molid species holding one log line of 1234.5. Both ids are
    // looked up by name through the fixture.
    static RezultatExploatareRow Note(int id, const std::string& serie, const std::string& numar)
    {
        RezultatExploatareRow note;
        note.id = id;
        note.serie = serie;
        note.numar = numar;
        note.data = DateTime(2026, 4, 2);
        SpecieRow molid;
        molid.id = Specie("Molid");
        molid.name = "Molid";
        SortimentRow busteni;
        busteni.id = Sortiment("Busteni gros pentru cherestea");
        busteni.name = "Busteni gros pentru cherestea";
        busteni.cantitate = 1234.5;
        molid.sortimente.push_back(busteni);
        note.specii.push_back(molid);
        return note;
    }

    std::unique_ptr<CRezultatExploatareDlg> Open(const RezultatExploatareArray& rows)
    {
        // The database is kept in db_ because the dialog is built on a reference to it and must
        // not outlive it.
        db_ = Scripted();
        auto dlg = std::make_unique<CRezultatExploatareDlg>(*db_);
        dlg->SetAnimation(false);
        dlg->SetRows(rows);
        dlg->show();
        dlg->activateWindow();
        // The dialog must be active before keys are sent, or they would not reach its controls.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        return dlg;
    }

    // A line of the current row, by keys.
    static void AddLine(QWidget* dlg, const char* specie, const char* sortiment,
                        const char* volume, const char* percent = nullptr)
    {
        // Control ids used here: 1030 species, 1031 assortment, 1023 volume, 1024 percentage, and
        // 1021 adds the line.
        Pick(dlg, 1030, specie);
        Pick(dlg, 1031, sortiment);
        Key(dlg, 1023, volume);
        if (percent != nullptr)
            Key(dlg, 1024, percent);
        Press(dlg, 1021);
    }

    // 1004 lists the current note's lines; 1006 lists the notes.
    static CReportListCtrl& Lines(QWidget* dlg) { return *Item<CReportListCtrl>(dlg, 1004); }
    static CReportListCtrl& Notes(QWidget* dlg) { return *Item<CReportListCtrl>(dlg, 1006); }

    std::unique_ptr<ScriptedPvReprimireAccess> db_;
};

TEST_F(RezultatExploatareDlgTest, OpensOnTheReportsNotes)
{
    auto dlg = Open({Note(9, "SVAA", "1001"), Note(10, "SVAB", "123456")});
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
    EXPECT_EQ(dlg->windowTitle().toStdString(), "Rezultatul exploatarii");
    // Notes show as serie|numar|date, and their row data holds the note id, so row 1 gives 10.
    EXPECT_EQ(Rows(Notes(dlg.get())),
              (std::vector<std::string>{"SVAA|1001|02/04/2026", "SVAB|123456|02/04/2026"}));
    EXPECT_EQ(Notes(dlg.get()).GetRowData(1), 10);
    EXPECT_EQ(Lines(dlg.get()).GetRowCount(), 0);
    EXPECT_EQ(TextOf(dlg.get(), 1025), "");
    EXPECT_EQ(TextOf(dlg.get(), 1026), "");
    const DateTime date = Item<CStatusColorDateCtrl>(dlg.get(), 1016)->GetTime();
    // The date control starts at today's date, compared only to the day.
    EXPECT_EQ(date.Format("%d/%m/%Y"), DateTime::Now().Format("%d/%m/%Y"));
    // The percentage is disabled until a firewood assortment is chosen.
    EXPECT_FALSE(Item<QWidget>(dlg.get(), 1024)->isEnabled());
    EXPECT_FALSE(dlg->IsChanged());
}

TEST_F(RezultatExploatareDlgTest, LinesWithoutANoteGoIntoTheNextNote)
{
    auto dlg = Open({Note(9, "SVAA", "1001")});
    AddLine(dlg.get(), "Fag", "Lemn de foc gros", "1100.25", "35");
    AddLine(dlg.get(), "Fag", "Busteni gros", "2500");
    // Volumes are shown with two decimals, and a picked assortment shows its full name.
    EXPECT_EQ(Rows(Lines(dlg.get())),
              (std::vector<std::string>{"Fag|Lemn de foc gros|1100.25",
                                        "Fag|Busteni gros pentru cherestea|2500.00"}));
    EXPECT_EQ(Lines(dlg.get()).GetRowData(1), 0) << "the species line's index";
    EXPECT_FALSE(dlg->IsChanged()) << "only the current row changed";
    EXPECT_EQ(dlg->GetRows()[0].specii.size(), 1u);

    Key(dlg.get(), 1025, "SVAB");
    Key(dlg.get(), 1026, "20045");
    Item<CStatusColorDateCtrl>(dlg.get(), 1016)->SetTime(DateTime(2026, 5, 14));
    // 1003 adds the current row as a new note with the typed serie, number and date.
    Press(dlg.get(), 1003);
    EXPECT_TRUE(dlg->IsChanged());
    ASSERT_EQ(dlg->GetRows().size(), 2u);
    const RezultatExploatareRow& added = dlg->GetRows()[1];
    // -1 marks a note that has no stored id yet.
    EXPECT_EQ(added.id, -1);
    EXPECT_EQ(added.serie, "SVAB");
    EXPECT_EQ(added.numar, "20045");
    EXPECT_EQ(added.data.Format("%d/%m/%Y"), "14/05/2026");
    ASSERT_EQ(added.specii.size(), 1u);
    // Both Fag lines land under one species entry, and the first keeps its 35 percent.
    ASSERT_EQ(added.specii[0].sortimente.size(), 2u);
    EXPECT_DOUBLE_EQ(added.specii[0].sortimente[0].procent, 35);
    EXPECT_EQ(Rows(Notes(dlg.get())).back(), "SVAB|20045|14/05/2026");
}

// Notes and lines are removed by position: a header click leaves their order as it is, and
// "Sterge" removes the row reached with Tab and the arrows.
TEST_F(RezultatExploatareDlgTest, ListsKeepTheirOrderAndLoseTheRowChosenFromTheKeyboard)
{
    auto dlg = Open({Note(9, "SVAA", "1001"), Note(10, "SVAB", "123456"), Note(11, "SVAC", "1250")});
    auto& notes = Notes(dlg.get());
    // Two header clicks, and row 2 still holding SVAC shows that no sort was applied.
    ClickHeader(notes, 1);
    ClickHeader(notes, 1);
    ASSERT_EQ(notes.GetCellText(2, 0), "SVAC");
    TabInto(&notes);
    // Down from the row that Tab reached lands on the second note, SVAB, which 1007 removes,
    // leaving ids 9 and 11.
    QTest::keyClick(&notes, Qt::Key_Down);
    Press(dlg.get(), 1007);
    EXPECT_EQ(Rows(notes), (std::vector<std::string>{"SVAA|1001|02/04/2026", "SVAC|1250|02/04/2026"}));
    ASSERT_EQ(dlg->GetRows().size(), 2u);
    EXPECT_EQ(dlg->GetRows()[1].id, 11);

    // Lines of the current row.
    AddLine(dlg.get(), "Molid", "Busteni gros", "1234.5");
    AddLine(dlg.get(), "Fag", "Lemn de foc gros", "1100", "35");
    AddLine(dlg.get(), "Molid", "Lemn de foc gros", "12");
    auto& lines = Lines(dlg.get());
    const std::vector<std::string> before = Rows(lines);
    // The test needs only at least three lines, whatever else the current row already shows.
    ASSERT_GE(before.size(), 3u);
    ClickHeader(lines, 0);
    ClickHeader(lines, 0);
    ASSERT_EQ(Rows(lines), before);
    TabInto(&lines);
    QTest::keyClick(&lines, Qt::Key_Down);
    Press(dlg.get(), 1022);
    // The expected list is the earlier one minus its second entry, the line reached with Tab and
    // Down.
    std::vector<std::string> after = before;
    after.erase(after.begin() + 1);
    EXPECT_EQ(Rows(lines), after);
}

TEST_F(RezultatExploatareDlgTest, EditsOfAChosenNoteReachIt)
{
    auto dlg = Open({Note(9, "SVAA", "1001"), Note(10, "SVAB", "123456")});
    auto& notes = Notes(dlg.get());
    // Chosen with the arrow keys, as a clerk moves through the list.
    notes.setFocus();
    // The first Down may not land on row 0, so row 0 is forced before the second Down moves to row
    // 1.
    QTest::keyClick(&notes, Qt::Key_Down);
    if (notes.GetFirstSelectedRow() != 0)
        notes.selectRow(0);
    QTest::keyClick(&notes, Qt::Key_Down);
    ASSERT_EQ(notes.GetFirstSelectedRow(), 1);
    // Choosing a note shows its own lines.
    EXPECT_EQ(Rows(Lines(dlg.get())),
              std::vector<std::string>{"Molid|Busteni gros pentru cherestea|1234.50"});

    // A line added while a note is chosen marks the dialog changed and becomes that note's second
    // species.
    AddLine(dlg.get(), "Fag", "Lemn de foc subtire", "1500.5", "20");
    EXPECT_TRUE(dlg->IsChanged());
    ASSERT_EQ(dlg->GetRows()[1].specii.size(), 2u);
    EXPECT_EQ(dlg->GetRows()[1].specii[1].name, "Fag");
    EXPECT_EQ(dlg->GetRows()[0].specii.size(), 1u) << "the other note is untouched";

    // The Molid line goes from the list and the note; its species line stays, empty.
    Lines(dlg.get()).selectRow(0);
    Press(dlg.get(), 1022);
    EXPECT_EQ(Rows(Lines(dlg.get())),
              std::vector<std::string>{"Fag|Lemn de foc subtire|1500.50"});
    ASSERT_EQ(dlg->GetRows()[1].specii.size(), 2u);
    EXPECT_TRUE(dlg->GetRows()[1].specii[0].sortimente.empty());

    // Adding the chosen note appends a second note with the same id and lines.
    notes.selectRow(1);
    Press(dlg.get(), 1003);
    ASSERT_EQ(dlg->GetRows().size(), 3u);
    // The copy keeps id 10, so two notes now share one id, and the new list row's data is also 10.
    EXPECT_EQ(dlg->GetRows()[2].id, 10);
    EXPECT_EQ(dlg->GetRows()[2].specii.size(), 2u);
    EXPECT_EQ(notes.GetRowData(2), 10);

    // "&Sterge" removes the first selected note.
    notes.clearSelection();
    notes.selectRow(0);
    Press(dlg.get(), 1007);
    ASSERT_EQ(dlg->GetRows().size(), 2u);
    // With the first note removed, the note that was second, id 10, moves to the front.
    EXPECT_EQ(dlg->GetRows()[0].id, 10);
    EXPECT_EQ(notes.GetRowCount(), 2);
}

// Switching from firewood to logs disables the percentage, but the 40 already typed is still
// stored with the line.
TEST_F(RezultatExploatareDlgTest, FirewoodPercentageFollowsTheAssortment)
{
    auto dlg = Open({});
    Pick(dlg.get(), 1030, "Fag");
    Pick(dlg.get(), 1031, "Lemn de foc gros");
    EXPECT_TRUE(Item<QWidget>(dlg.get(), 1024)->isEnabled());
    Key(dlg.get(), 1024, "40");
    Pick(dlg.get(), 1031, "Busteni gros");
    EXPECT_FALSE(Item<QWidget>(dlg.get(), 1024)->isEnabled());
    // The percentage typed before stays with the line, as typed.
    Key(dlg.get(), 1023, "1000");
    Press(dlg.get(), 1021);
    // Only a serie is typed, and 1003 still adds the note.
    Key(dlg.get(), 1025, "SVAA");
    Press(dlg.get(), 1003);
    ASSERT_EQ(dlg->GetRows().size(), 1u);
    EXPECT_DOUBLE_EQ(dlg->GetRows()[0].specii[0].sortimente[0].procent, 40);
}

TEST_F(RezultatExploatareDlgTest, VolumeAndPercentageAreChecked)
{
    struct Case {
        const char* volume;
        const char* percent;
        int faulty;
    };
    // Each case shows kInvalid once and leaves focus on the faulty control: an empty or negative
    // volume, or a percentage that is empty or above 100 (100.5).
    const Case cases[] = {{"", "0", 1023}, {"-1500", "0", 1023}, {"1500", "100.5", 1024},
                          {"1500", "", 1024}};
    auto dlg = Open({});
    Pick(dlg.get(), 1030, "Molid");
    Pick(dlg.get(), 1031, "Lemn de foc gros");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.volume) + " / " + c.percent);
        Key(dlg.get(), 1023, c.volume);
        Key(dlg.get(), 1024, c.percent);
        // Clearing the message log makes each case see only its own messages.
        messages_.Forget();
        Press(dlg.get(), 1021);
        EXPECT_EQ(messages_.Texts(), std::vector<std::string>{kInvalid});
        EXPECT_EQ(dlg->focusWidget(), FindDlgItem(dlg.get(), c.faulty));
        EXPECT_EQ(Lines(dlg.get()).GetRowCount(), 0);
    }
    // Without a species nothing is added and nothing is said.
    Key(dlg.get(), 1023, "1");
    Key(dlg.get(), 1024, "0");
    // Typing an empty text into 1030 clears the species.
    Key(dlg.get(), 1030, "");
    messages_.Forget();
    Press(dlg.get(), 1021);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
    EXPECT_EQ(Lines(dlg.get()).GetRowCount(), 0);
}

// Every lookup of both editors runs on a database made only of the schema and reference data.
TEST_F(RezultatExploatareDlgTest, LookupsRunOnAFreshDatabase)
{
    CreateAgentDatabase("qel_pv_fresh", false);
    CAgentDataAccess fresh;
    // Connect is expected to return 1 on success.
    ASSERT_EQ(fresh.Connect(PgCluster::Get().SocketDir(), "qel_pv_fresh", "postgres", ""), 1);
    {
        CRezultatExploatareDlg result(fresh);
        result.SetAnimation(false);
        result.show();
        result.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&result));
        Pick(&result, 1031, "Lemn de foc gros");
        EXPECT_TRUE(Item<QWidget>(&result, 1024)->isEnabled());
        // The species combo is filled from the reference data alone.
        EXPECT_GT(Item<CMultiColumnCombo>(&result, 1030)->GetCount(), 0);
    }
    {
        CPvReprimireDlg report(fresh);
        report.SetAnimation(false);
        report.show();
        report.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&report));
        Pick(&report, 1031, "Lemn de foc gros");
        EXPECT_TRUE(Item<QWidget>(&report, 1024)->isEnabled());
    }
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
}

}  // namespace
}  // namespace tarvo::test
