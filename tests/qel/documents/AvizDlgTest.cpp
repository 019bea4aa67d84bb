/*
 * Drives the note editor CAvizDlg through its controls against a documents test database. The
 * tests cover series and number checks at save, the entry note generated when the demo agent
 * receives, sender kinds and their required fields, the limits of text and number fields, keyboard
 * behaviour and time-of-day handling. Controls are reached by numeric id through helpers such as
 * Type, Click, Choose and Item, and control 1003 triggers the save. Results are read back from the
 * dialog and with SQL on avize_insotire and documente_intrare. messages_ collects what the dialog
 * shows, and tests call Forget before the step whose messages they compare.
 */
#include "DocumentsTestSupport.h"
#include "KeyboardDriver.h"

#include "qel/documents/AvizDlg.h"
#include "qel/documents/AvizRules.h"
#include "qel/shell/dialogs/EditValidation.h"
#include "qel/shell/dialogs/NumberField.h"

#include "common/base/DateTime.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/QtColor.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace tarvo::test {
namespace {

// These are the ids of the line-entry controls, passed to AddLine. Tests also reach them by
// member, such as specie, sortiment, procent, cantitate and adauga.
const StockLinesIds kLines{1053, 1054, 1055, 1056, 1026, 1027, 1005};

class AvizDlgTest : public DocumentsDbTest {
protected:
    // A new note ready to save apart from its series and number: the agent sends from its log
    // depot to a client, one line.
    std::unique_ptr<CAvizDlg> ReadyNote(const std::string& serie, const std::string& numar,
                                        bool withDepot = true)
    {
        auto note = OpenEditor<CAvizDlg>();
        Type(note.get(), 1048, serie);
        Type(note.get(), 1049, numar);
        // Leaving the depot out lets a test pick another sender kind, or check the missing-depot
        // message.
        if (withDepot) {
            EXPECT_TRUE(Choose(note.get(), 1035, Gestiune("Depozit busteni Gura Humorului")));
        }
        EXPECT_TRUE(Choose(note.get(), 1037, IdOf("tip_persoana_fj", "SC PADUREA VERDE SRL")));
        // One line with quantity 11.25, which later reads back from the database as 11.250.
        AddLine(note.get(), kLines, Specie("Molid"), Sortiment("Busteni gros pentru cherestea"),
                "11.25");
        return note;
    }

    // Counts stored notes with this series and number. The series is put into the SQL literal with
    // each apostrophe doubled, so SV'Q becomes 'SV''Q' and an injected-looking series stays plain
    // text.
    static int NotesOf(const std::string& serie, int numar)
    {
        std::string quoted;
        for (char ch : serie)
            quoted += ch == '\'' ? std::string("''") : std::string(1, ch);
        return SqlInt("select count(*) from avize_insotire where serie = '" + quoted +
                      "' and numar = " + std::to_string(numar));
    }
};

// name traces the case. serie and numar are typed into the note, and numar is also parsed to count
// the stored notes.
struct SeriesCase {
    const char* name;
    const char* serie;
    const char* numar;
    const char* pinaLa;  // nullptr: a single note
    const char* message;  // nullptr: saved
};

TEST_F(AvizDlgTest, SeriesChecks)
{
    // A declared series with an apostrophe: it reaches the server as a bound value.
    Sql("insert into avize_insotire_serii (serie, numar_inceput, numar_sfarsit, "
        "id_tip_persoana_fj) values ('SV''Q', 1, 10, 3)");
    // Each case saves one note, or a range when pinaLa is set. It expects either no message and
    // one stored note, or exactly its message, nothing stored and the lines kept.
    const SeriesCase cases[] = {
        {"InsideDeclared", "SVAA", "10", nullptr, nullptr},
        {"CaseOfTheSeriesIgnored", "svab", "11", nullptr, nullptr},
        {"BeyondTheRange", "SVAA", "150", nullptr, aviz_rules::kNotDeclaredMessage},
        {"UnknownSeries", "SVZZ", "1", nullptr, aviz_rules::kNotDeclaredMessage},
        {"Cancelled", "SVAA", "7", nullptr, aviz_rules::kCancelledMessage},
        {"CancelledRange", "SVAA", "51", nullptr, aviz_rules::kCancelledMessage},
        {"RangeInside", "SVAA", "20", "30", nullptr},
        {"RangeLeavingTheDeclared", "SVAA", "90", "120", aviz_rules::kNotDeclaredMessage},
        {"RangeReachingIntoCancelled", "SVAA", "45", "50", aviz_rules::kCancelledMessage},
        {"RangeAroundCancelled", "SVAA", "6", "8", aviz_rules::kCancelledMessage},
        {"ApostropheBound", "SV'Q", "5", nullptr, nullptr},
        {"ApostropheNotDeclared", "SVAA' or '1'='1", "5", nullptr, aviz_rules::kNotDeclaredMessage},
    };
    for (const SeriesCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgetting the previous case's messages makes each case compare only its own.
        messages_.Forget();
        auto note = ReadyNote(c.serie, c.numar);
        // Clicking 1030 makes the note a range, which enables 1050 for the last number.
        if (c.pinaLa != nullptr) {
            Click(note.get(), 1030);
            Type(note.get(), 1050, c.pinaLa);
        }
        Click(note.get(), 1003);
        // The count uses the number typed as the start; for a range only that first number is
        // looked up.
        const int stored = NotesOf(c.serie, std::stoi(c.numar));
        if (c.message == nullptr) {
            EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
            EXPECT_EQ(stored, 1);
        } else {
            EXPECT_EQ(messages_.Texts(), std::vector<std::string>{c.message});
            EXPECT_EQ(stored, 0);
            // A refused save must leave the note's single line in the list.
            EXPECT_EQ(Item<CReportListCtrl>(note.get(), 1005)->GetRowCount(), 1)
                << "a refused save keeps the lines";
        }
    }
}

TEST_F(AvizDlgTest, NewNoteStaysOpenForTheNext)
{
    auto note = ReadyNote("SVAB", "40");
    // Register position 12, read back below from pozitie_registru.
    Type(note.get(), 1046, "12");
    Click(note.get(), 1003);
    ASSERT_EQ(messages_.Texts(), std::vector<std::string>{});
    // After a new note is saved, the dialog stays open with id -1, shows the saved message in
    // 1057, moves the number from 40 to 41 and empties the lines.
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->GetId(), -1);
    EXPECT_EQ(TextOf(note.get(), 1057), aviz_rules::kSavedMessage);
    EXPECT_EQ(TextOf(note.get(), 1049), "41");
    EXPECT_EQ(Item<CReportListCtrl>(note.get(), 1005)->GetRowCount(), 0);
    const int first = SqlInt("select id from avize_insotire where serie = 'SVAB' and numar = 40");
    EXPECT_EQ(StoredLines("avize_insotire", first), "Molid/Busteni gros pentru cherestea/11.250");
    // The sender depot and the receiver chosen in ReadyNote are stored on the note too.
    EXPECT_EQ(Sql("select pozitie_registru || ',' || id_tip_gestiune_e || ',' || "
                  "id_tip_persoana_fj_e from avize_insotire where id = " + std::to_string(first)),
              "12," + std::to_string(Gestiune("Depozit busteni Gura Humorului")) + ",3");

    // Without lines the next note is refused; with a new line it is saved as another note.
    Click(note.get(), 1003);
    EXPECT_EQ(LastMessage(), aviz_rules::kNoLinesMessage);
    // This line carries a percentage of 80, which is stored as procent on its assortment row.
    AddLine(note.get(), kLines, Specie("Fag"), Sortiment("Lemn de foc gros"), "3", "80");
    // Adding a line replaces the saved message in 1057 with "-".
    EXPECT_EQ(TextOf(note.get(), 1057), "-");
    messages_.Forget();
    Click(note.get(), 1003);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
    // The second save stores note 41 as a separate note and moves the number to 42.
    EXPECT_EQ(TextOf(note.get(), 1049), "42");
    const int second = SqlInt("select id from avize_insotire where serie = 'SVAB' and numar = 41");
    EXPECT_NE(second, first);
    EXPECT_EQ(StoredLines("avize_insotire", second), "Fag/Lemn de foc gros/3.000");
    EXPECT_EQ(SqlInt("select procent::int from avize_insotire_specii_sortim a join "
                     "avize_insotire_specii l on l.id = a.id_avize_insotire_specii where "
                     "l.id_avize_insotire = " + std::to_string(second)),
              80);
}

TEST_F(AvizDlgTest, ReceiverAgentGeneratesTheEntryNote)
{
    auto note = ReadyNote("SVAB", "60");
    auto* generate = Item<QCheckBox>(note.get(), 1067);
    // The generate box stays disabled and unticked until the receiver is the demo agent.
    EXPECT_FALSE(generate->isEnabled());
    EXPECT_FALSE(generate->isChecked());

    ASSERT_TRUE(Choose(note.get(), 1037, kDemoAgentId));
    EXPECT_TRUE(generate->isEnabled());
    EXPECT_TRUE(generate->isChecked());
    // Once the box is ticked, the entry note's number, date and depot (1064 to 1066) become
    // required.
    for (int id : {1064, 1065, 1066}) {
        bool filled = false;
        // IsRequiredControl returns 1 for a required control; filled is only an out argument here
        // and is not checked.
        EXPECT_EQ(note->IsRequiredControl(FindDlgItem(note.get(), id), filled), 1) << id;
    }
    // The entry note's number and depot are required now.
    Click(note.get(), 1003);
    // The save stops with the required message, so no note is stored yet.
    EXPECT_EQ(LastMessage(), CDialogEx::kRequiredMessage);
    EXPECT_EQ(NotesOf("SVAB", 60), 0);

    Type(note.get(), 1064, "77");
    const int depot = Gestiune("Depozit cherestea Gura Humorului");
    ASSERT_TRUE(Choose(note.get(), 1066, depot));
    // A second line is added; below, the entry note must carry it together with ReadyNote's line.
    AddLine(note.get(), kLines, Specie("Molid"), Sortiment("Lemn de foc gros"), "2", "100");
    messages_.Forget();
    Click(note.get(), 1003);
    ASSERT_EQ(messages_.Texts(), std::vector<std::string>{});

    const int saved = SqlInt("select id from avize_insotire where serie = 'SVAB' and numar = 60");
    const int nir = SqlInt("select id from documente_intrare where numar = 77");
    // The generated entry note takes the note's series and number as its act, its depot from 1066,
    // and the note's own date as the act date.
    EXPECT_EQ(Sql("select serie_act || ',' || numar_act || ',' || id_tip_gestiune || ',' || "
                  "(data_act = (select data from avize_insotire where id = " +
                  std::to_string(saved) + "))::text from documente_intrare where id = " +
                  std::to_string(nir)),
              "SVAB,60," + std::to_string(depot) + ",true");
    // The entry note holds the same lines as the note, in the same order.
    EXPECT_EQ(StoredLines("documente_intrare", nir), StoredLines("avize_insotire", saved));
    EXPECT_EQ(StoredLines("documente_intrare", nir),
              "Molid/Busteni gros pentru cherestea/11.250;Molid/Lemn de foc gros/2.000");
    // Both numbers advance after the save: the entry note from 77 to 78, and the note from 60 to
    // 61.
    EXPECT_EQ(TextOf(note.get(), 1064), "78");
    EXPECT_EQ(TextOf(note.get(), 1049), "61");

    // Another receiver switches the block off and drops its required controls.
    ASSERT_TRUE(Choose(note.get(), 1037, IdOf("tip_persoana_fj", "SC PADUREA VERDE SRL")));
    EXPECT_FALSE(generate->isEnabled());
    EXPECT_FALSE(generate->isChecked());
    bool filled = false;
    EXPECT_EQ(note->IsRequiredControl(FindDlgItem(note.get(), 1064), filled), 0);
}

TEST_F(AvizDlgTest, FailedEntryNoteKeepsItsNumberAndTheNote)
{
    // A number the server refuses stands for any failed entry-note save.
    Sql("alter table documente_intrare add constraint refuz_66 check (numar <> 66)");
    auto note = ReadyNote("SVAB", "70");
    ASSERT_TRUE(Choose(note.get(), 1037, kDemoAgentId));
    Type(note.get(), 1064, "66");
    ASSERT_TRUE(Choose(note.get(), 1066, Gestiune("Depozit busteni Gura Humorului")));
    Click(note.get(), 1003);
    Sql("alter table documente_intrare drop constraint refuz_66");
    // The one message is the data layer's report of the refused insert.
    EXPECT_EQ(messages_.Texts().size(), 1u) << "the data layer reports the failure";
    // The note is saved even though its entry note failed, so the note's number advances while
    // 1064 keeps 66.
    EXPECT_EQ(NotesOf("SVAB", 70), 1) << "the note stays saved";
    EXPECT_EQ(TextOf(note.get(), 1057), aviz_rules::kSavedMessage);
    EXPECT_EQ(TextOf(note.get(), 1049), "71");
    EXPECT_EQ(TextOf(note.get(), 1064), "66") << "the entry note is still to be made";
}

TEST_F(AvizDlgTest, EnterMovesOnAndNeverSaves)
{
    auto note = ReadyNote("SVAB", "80");
    QWidget* numar = Item<QWidget>(note.get(), 1049);
    numar->setFocus();
    // Return in the number field moves the focus on; it neither saves the note nor closes the
    // dialog.
    QTest::keyClick(numar, Qt::Key_Return);
    EXPECT_TRUE(note->isVisible());
    EXPECT_NE(note->focusWidget(), numar);
    EXPECT_EQ(NotesOf("SVAB", 80), 0);
}

// "Borderou" comes first in the tab order; a note opens on its series, where typing goes at once.
TEST_F(AvizDlgTest, ANewNoteOpensOnItsSeries)
{
    auto note = OpenEditor<CAvizDlg>();
    ShowActive(*note);
    // Focus lands on the series even though 1030 comes first in the tab order, and typing there
    // leaves the 1030 box unticked.
    EXPECT_EQ(FocusedId(*note), 1048);
    TypeKeys(*note, "SVAB");
    EXPECT_EQ(TextOf(note.get(), 1048), "SVAB");
    EXPECT_FALSE(Item<QCheckBox>(note.get(), 1030)->isChecked());
}

TEST_F(AvizDlgTest, SenderKinds)
{
    auto note = OpenEditor<CAvizDlg>();
    auto* sender = Item<CMultiColumnCombo>(note.get(), 1034);
    auto* depot = Item<CMultiColumnCombo>(note.get(), 1035);
    // With the default PJ sender, the sender is fixed to the demo agent and disabled, and the
    // depot list is filled.
    EXPECT_EQ(sender->GetSelectedId(), kDemoAgentId);
    EXPECT_FALSE(sender->isEnabled());
    EXPECT_GT(depot->GetCount(), 0);

    // PF empties and disables the depot, enables the sender and clears it to -1. The sender list
    // then offers natural persons only.
    Click(note.get(), 1013);  // PF
    EXPECT_EQ(depot->GetCount(), 0);
    EXPECT_FALSE(depot->isEnabled());
    EXPECT_TRUE(sender->isEnabled());
    EXPECT_EQ(sender->GetSelectedId(), -1);
    EXPECT_TRUE(Choose(note.get(), 1034, IdOf("tip_persoana_fj", "Popescu Maria")));
    EXPECT_FALSE(Choose(note.get(), 1034, kDemoAgentId)) << "natural persons only";

    // Back on PJ, the depot list is refilled and the sender returns to the agent.
    Click(note.get(), 1012);  // PJ again
    EXPECT_GT(depot->GetCount(), 0);
    EXPECT_EQ(sender->GetSelectedId(), kDemoAgentId);

    // QEL and ALTE offer neither a sender nor a depot.
    for (int radio : {1014, 1017}) {  // QEL, ALTE
        Click(note.get(), radio);
        EXPECT_EQ(sender->GetCount(), 0) << radio;
        EXPECT_FALSE(sender->isEnabled()) << radio;
        EXPECT_EQ(depot->GetCount(), 0) << radio;
    }
    // After the loop ALTE is selected, so the act-type combo 1036 is enabled and filled. QEL then
    // disables it and enables 1047 instead.
    EXPECT_TRUE(Item<QWidget>(note.get(), 1036)->isEnabled());
    EXPECT_GT(Item<CMultiColumnCombo>(note.get(), 1036)->GetCount(), 0);
    Click(note.get(), 1014);
    EXPECT_FALSE(Item<QWidget>(note.get(), 1036)->isEnabled());
    EXPECT_TRUE(Item<QWidget>(note.get(), 1047)->isEnabled());
}

TEST_F(AvizDlgTest, ActSendersRoundTrip)
{
    // QEL: an act number; ALTE: an act type, number and date. Neither stores a sender person.
    auto qel = ReadyNote("SVAB", "200", false);
    Click(qel.get(), 1014);
    Type(qel.get(), 1047, "45");
    Click(qel.get(), 1003);
    auto alte = ReadyNote("SVAB", "201", false);
    Click(alte.get(), 1017);
    // The act type is whichever entry the combo offers first, so the test does not depend on the
    // catalogue's ids.
    const int actType = Item<CMultiColumnCombo>(alte.get(), 1036)->State().Entries().at(0).id;
    ASSERT_TRUE(Choose(alte.get(), 1036, actType));
    Type(alte.get(), 1052, "12");
    // The ALTE act date goes into 1018 and is compared after reopening.
    Item<CStatusColorDateCtrl>(alte.get(), 1018)->SetTime(DateTime(2026, 10, 1));
    Click(alte.get(), 1003);
    ASSERT_EQ(messages_.Texts(), std::vector<std::string>{});

    const int qelId = SqlInt("select id from avize_insotire where serie = 'SVAB' and numar = 200");
    // coalesce turns a NULL sender into the text null, since concatenating a NULL would make the
    // whole result NULL.
    EXPECT_EQ(Sql("select coalesce(id_tip_persoana_fj_e::text, 'null') || ',' || numar_qel from "
                  "avize_insotire where id = " + std::to_string(qelId)),
              "null,45");
    // Reopened, each note restores its sender radio and its act fields, and the act field is
    // enabled.
    auto qelAgain = OpenEditor<CAvizDlg>(qelId);
    EXPECT_TRUE(Item<QAbstractButton>(qelAgain.get(), 1014)->isChecked());
    EXPECT_EQ(TextOf(qelAgain.get(), 1047), "45");
    EXPECT_TRUE(Item<QWidget>(qelAgain.get(), 1047)->isEnabled());

    const int alteId = SqlInt("select id from avize_insotire where serie = 'SVAB' and numar = 201");
    auto alteAgain = OpenEditor<CAvizDlg>(alteId);
    EXPECT_TRUE(Item<QAbstractButton>(alteAgain.get(), 1017)->isChecked());
    EXPECT_EQ(Item<CMultiColumnCombo>(alteAgain.get(), 1036)->GetSelectedId(), actType);
    EXPECT_EQ(TextOf(alteAgain.get(), 1052), "12");
    const DateTime date = Item<CStatusColorDateCtrl>(alteAgain.get(), 1018)->GetTime();
    // Year, month and day are packed into one integer, so the time of day is left out of the
    // comparison.
    EXPECT_EQ(date.year() * 10000 + date.month() * 100 + date.day(), 20261001);
}

// Picks a person in the register window that the next click opens: "&Cauta", the person's
// row, "S&electeaza".
void PickInNextRegister(int personId)
{
    // A zero-delay timer fires once the event loop runs, which happens inside the modal register
    // window opened by the next click. The lambda then acts on that window.
    QTimer::singleShot(0, [personId] {
        QWidget* list = QApplication::activeModalWidget();
        ASSERT_NE(list, nullptr);
        Click(list, 1001);
        auto* rows = Item<CReportListCtrl>(list, 1000);
        // The window is closed before FAIL. Otherwise the modal loop, and with it the click that
        // opened the window, would stay blocked.
        if (rows == nullptr || !rows->SelectRowByData(personId)) {
            list->close();
            FAIL() << "person " << personId << " not listed";
        }
        // 1206 selects the row. If the window is still open afterwards it is closed, so the
        // opening click returns.
        Click(list, 1206);
        if (list->isVisible())
            list->close();
    });
}

TEST_F(AvizDlgTest, PickersChooseSenderAndReceiver)
{
    auto note = OpenEditor<CAvizDlg>();
    const int client = IdOf("tip_persoana_fj", "SC CHERESTEA NORD SRL");
    // The picker is armed before the click, because that click blocks until the register window
    // closes.
    PickInNextRegister(client);
    Click(note.get(), 1021);
    EXPECT_EQ(Item<CMultiColumnCombo>(note.get(), 1037)->GetSelectedId(), client);

    const int natural = IdOf("tip_persoana_fj", "Moldovan Ion");
    // 1020 is clicked before the second receiver pick, which then returns a natural person.
    Click(note.get(), 1020);
    PickInNextRegister(natural);
    Click(note.get(), 1021);
    EXPECT_EQ(Item<CMultiColumnCombo>(note.get(), 1037)->GetSelectedId(), natural);

    Click(note.get(), 1013);  // "Sel" serves natural-person senders
    PickInNextRegister(natural);
    Click(note.get(), 1015);
    // Picking the sender this way keeps the PF radio checked.
    EXPECT_TRUE(Item<QAbstractButton>(note.get(), 1013)->isChecked());
    EXPECT_EQ(Item<CMultiColumnCombo>(note.get(), 1034)->GetSelectedId(), natural);
}

TEST_F(AvizDlgTest, SenderMustBeComplete)
{
    auto note = ReadyNote("SVAB", "90", false);
    // A PJ sender without a depot stops at the missing-depot message.
    Click(note.get(), 1003);
    EXPECT_EQ(LastMessage(), aviz_rules::kNoDepotMessage);

    Click(note.get(), 1013);  // PF
    ASSERT_TRUE(Choose(note.get(), 1034, IdOf("tip_persoana_fj", "Popescu Maria")));
    // A PF sender without a loading point stops at its own message, and nothing is stored.
    Click(note.get(), 1003);
    EXPECT_EQ(LastMessage(), aviz_rules::kNoLoadingPointMessage);
    EXPECT_EQ(NotesOf("SVAB", 90), 0);

    Type(note.get(), 1051, "Suceava, Str. Mare nr. 12");
    messages_.Forget();
    Click(note.get(), 1003);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
    // A PF sender stores its loading point and no depot, and the NULL depot is printed as null.
    EXPECT_EQ(Sql("select punct_incarcare || ',' || coalesce(id_tip_gestiune_e::text, 'null') "
                  "from avize_insotire where serie = 'SVAB' and numar = 90"),
              "Suceava, Str. Mare nr. 12,null");
}

// A loading point as long as a clerk may write it: "Comuna ..., satul ..., Str. ... nr. ...",
// repeated up to `length` letters.
QString LongLoadingPoint(qsizetype length)
{
    // The place text holds non-ASCII letters, so lengths here are counted in QString characters,
    // not in bytes.
    const QString place = QStringLiteral(
        "Comuna Vama, satul Prisaca Dornei, Str. \u0218tefan cel Mare \u0219i Sf\u00e2nt nr. 1.234; ");
    QString text;
    // The place is repeated until the text is at least length long, then cut to exactly length.
    while (text.size() < length)
        text += place;
    return text.left(length);
}

// The loading point takes, key by key, as much as an export package carries of it and no more:
// what the clerk sees is what is saved and what the package carries.
TEST_F(AvizDlgTest, TypedLoadingPointStopsAtWhatThePackageCarries)
{
    auto note = ReadyNote("SVAB", "490", false);
    ShowActive(*note);
    Click(note.get(), 1013);  // PF
    ASSERT_TRUE(Choose(note.get(), 1034, IdOf("tip_persoana_fj", "Popescu Maria")));
    // 260 characters are typed key by key, and the field keeps only the first 200.
    const QString typed = LongLoadingPoint(260);
    FocusOn(*note, 1051);
    TypeText(*note, typed);
    const std::string kept = typed.left(200).toStdString();
    EXPECT_EQ(TextOf(note.get(), 1051), kept);

    // EnterOn saves through the keyboard, the way a clerk would.
    EnterOn(*note, 1003);
    ASSERT_EQ(messages_.Texts(), std::vector<std::string>{});
    const std::string note490 = "(select id from avize_insotire where serie = 'SVAB' and numar = 490)";
    EXPECT_EQ(Sql("select punct_incarcare from avize_insotire where id = " + note490), kept);
    // The e_avize_insotire copy holds the same 200 characters, so nothing is cut between the field
    // and the package.
    EXPECT_EQ(Sql("select punct_incarcare from e_avize_insotire where id_avize_insotire = " + note490),
              kept);
}

// A loading point stored longer than that (before the field was limited) is shown whole; the
// save asks for it to be shortened instead of letting the package cut it.
TEST_F(AvizDlgTest, LongerStoredLoadingPointIsShownWholeAndMustBeShortened)
{
    auto first = ReadyNote("SVAB", "491", false);
    Click(first.get(), 1013);  // PF
    ASSERT_TRUE(Choose(first.get(), 1034, IdOf("tip_persoana_fj", "Popescu Maria")));
    Type(first.get(), 1051, "Vatra Dornei");
    Click(first.get(), 1003);
    ASSERT_EQ(messages_.Texts(), std::vector<std::string>{});
    const int id = SqlInt("select id from avize_insotire where serie = 'SVAB' and numar = 491");
    // The stored value is replaced by 600 characters directly in SQL, bypassing the editor's
    // limit.
    const std::string stored = LongLoadingPoint(600).toStdString();
    Sql("update avize_insotire set punct_incarcare = '" + stored + "' where id = " +
        std::to_string(id));

    auto note = OpenEditor<CAvizDlg>(id);
    ShowActive(*note);
    EXPECT_TRUE(Item<QAbstractButton>(note.get(), 1013)->isChecked());
    // The editor shows all 600 characters and does not cut them to 200.
    EXPECT_EQ(TextOf(note.get(), 1051), stored);
    EnterOn(*note, 1003);
    // The save is refused with the 200-character message, the focus goes to the field, and the
    // dialog stays open.
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Introduceti cel mult 200 caractere."});
    EXPECT_EQ(FocusedId(*note), 1051);
    EXPECT_TRUE(note->isVisible());

    messages_.Forget();
    // Once a shorter text is retyped, the same save succeeds, closes the dialog and stores that
    // text.
    Retype(*note, 1051, "Vatra Dornei, Str. Luceafarului nr. 1.250");
    EnterOn(*note, 1003);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
    EXPECT_FALSE(note->isVisible());
    EXPECT_EQ(Sql("select punct_incarcare from avize_insotire where id = " + std::to_string(id)),
              "Vatra Dornei, Str. Luceafarului nr. 1.250");
}

// The depot of a legal-person sender and the loading point of a natural one are asked for by
// the save: each looks required (light yellow, then light green) while its kind is chosen, and
// plain otherwise.
TEST_F(AvizDlgTest, TheSendersDepotAndLoadingPointLookRequiredWhileAskedFor)
{
    auto note = OpenEditor<CAvizDlg>();
    ShowActive(*note);
    auto* depot = Item<CMultiColumnCombo>(note.get(), 1035);
    auto* place = Item<QLineEdit>(note.get(), 1051);
    // back reads the Base palette colour, which is the background a required control is painted
    // with.
    const auto back = [](const QWidget* w) { return w->palette().color(QPalette::Base); };
    const QColor yellow = FromColorRef(kRequiredEmptyColor);
    const QColor green = FromColorRef(kRequiredFilledColor);

    // On the default PJ sender the empty depot is yellow and turns green once chosen, while the
    // loading point is neither.
    EXPECT_EQ(back(depot->lineEdit()), yellow);
    ASSERT_TRUE(Choose(note.get(), 1035, Gestiune("Depozit busteni Gura Humorului")));
    EXPECT_EQ(back(depot->lineEdit()), green);
    EXPECT_NE(back(place), yellow);

    // With PF the depot goes plain, and the loading point turns yellow, then green once typed.
    Click(note.get(), 1013);  // PF
    EXPECT_NE(back(depot->lineEdit()), yellow);
    EXPECT_NE(back(depot->lineEdit()), green);
    EXPECT_EQ(back(place), yellow);
    FocusOn(*note, 1051);
    TypeKeys(*note, "Vatra Dornei, Str. Campului nr. 1200");
    EXPECT_EQ(back(place), green);

    Click(note.get(), 1012);  // PJ again: the loading point is emptied and plain
    EXPECT_NE(back(place), yellow);
    EXPECT_NE(back(place), green);
    EXPECT_EQ(back(depot->lineEdit()), yellow);
}

TEST_F(AvizDlgTest, ExistingNoteRoundTrip)
{
    // The demo's note from a natural person to the agent.
    const int id = SqlInt("select id from avize_insotire where serie = 'SVAA' and numar = 5");
    auto note = OpenEditor<CAvizDlg>(id);
    // An existing id opens the editor in modification mode, which shows in the title.
    EXPECT_EQ(note->windowTitle().toStdString(), "Aviz de Insotire - Modificare");
    EXPECT_TRUE(Item<QAbstractButton>(note.get(), 1013)->isChecked());
    EXPECT_EQ(Item<CMultiColumnCombo>(note.get(), 1034)->GetSelectedId(),
              IdOf("tip_persoana_fj", "Popescu Maria"));
    EXPECT_EQ(TextOf(note.get(), 1051), "Gura Humorului, Str. Lunca nr. 3");
    EXPECT_EQ(Item<CMultiColumnCombo>(note.get(), 1037)->GetSelectedId(), kDemoAgentId);
    EXPECT_FALSE(Item<QWidget>(note.get(), 1067)->isEnabled()) << "the block is off at opening";
    auto& list = *Item<CReportListCtrl>(note.get(), 1005);
    // Rows joins columns with |, and shows quantity and percent with two decimals.
    EXPECT_EQ(Rows(list), std::vector<std::string>{"Fag|Lemn de foc gros|8.00|100.00"});

    Type(note.get(), 1046, "33");
    AddLine(note.get(), kLines, Specie("Fag"), Sortiment("Lemn de foc subtire"), "1.5", "100");
    // Saving an existing note closes the dialog and keeps its id, unlike a new note, which stays
    // open.
    Click(note.get(), 1003);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
    EXPECT_FALSE(note->isVisible());
    EXPECT_EQ(note->GetId(), id);
    EXPECT_EQ(SqlInt("select pozitie_registru from avize_insotire where id = " + std::to_string(id)),
              33);
    // Stored lines print with three decimals, joined by ; in list order.
    EXPECT_EQ(StoredLines("avize_insotire", id),
              "Fag/Lemn de foc gros/8.000;Fag/Lemn de foc subtire/1.500");

    // A range note from the agent's depot, with its hammer.
    const int range = SqlInt("select id from avize_insotire where serie = 'SVAA' and numar = 2");
    auto borderou = OpenEditor<CAvizDlg>(range);
    // A range note reopens with 1030 ticked, and its last number is enabled and filled.
    EXPECT_TRUE(Item<QCheckBox>(borderou.get(), 1030)->isChecked());
    EXPECT_TRUE(Item<QWidget>(borderou.get(), 1050)->isEnabled());
    EXPECT_EQ(TextOf(borderou.get(), 1050), "4");
    EXPECT_TRUE(Item<QAbstractButton>(borderou.get(), 1012)->isChecked());
    EXPECT_EQ(Item<CMultiColumnCombo>(borderou.get(), 1035)->GetSelectedId(),
              Gestiune("Depozit busteni Gura Humorului"));
    EXPECT_EQ(TextOf(borderou.get(), 1039), "SV 0123");
    EXPECT_EQ(Item<CMultiColumnCombo>(borderou.get(), 1037)->GetSelectedId(),
              IdOf("tip_persoana_fj", "SC CHERESTEA NORD SRL"));

    // Removing the only line removes the species; the note cannot be saved without lines.
    SelectRow(*Item<CReportListCtrl>(borderou.get(), 1005), 0);
    // 1027 removes the selected row, and the note's own line list empties with it.
    Click(borderou.get(), 1027);
    EXPECT_EQ(Item<CReportListCtrl>(borderou.get(), 1005)->GetRowCount(), 0);
    EXPECT_TRUE(borderou->Note().lines.empty());
    Click(borderou.get(), 1003);
    EXPECT_EQ(LastMessage(), aviz_rules::kNoLinesMessage);
    EXPECT_TRUE(borderou->isVisible());
    // The refused save leaves the stored line untouched.
    EXPECT_EQ(StoredLines("avize_insotire", range),
              "Brad/Busteni mijlociu pentru cherestea/30.000");
}

TEST_F(AvizDlgTest, FirewoodPercentageOnlyForGroup59)
{
    auto note = OpenEditor<CAvizDlg>();
    auto* percent = Item<QLineEdit>(note.get(), 1056);
    // The percentage is disabled until an assortment that enables it is chosen.
    EXPECT_FALSE(percent->isEnabled());
    ASSERT_TRUE(Choose(note.get(), 1054, Sortiment("Lemn de foc gros")));
    EXPECT_TRUE(percent->isEnabled());
    // 101 is refused at 1026 with an invalid-value message, and no row is added.
    Type(note.get(), 1056, "101");
    ASSERT_TRUE(Choose(note.get(), 1053, Specie("Fag")));
    Click(note.get(), 1026);
    EXPECT_EQ(LastMessage(), "Valoare invalida !");
    EXPECT_EQ(Item<CReportListCtrl>(note.get(), 1005)->GetRowCount(), 0);

    Type(note.get(), 1056, "60");
    // An empty quantity adds no row; no message is checked here.
    Type(note.get(), 1055, "");
    Click(note.get(), 1026);
    EXPECT_EQ(Item<CReportListCtrl>(note.get(), 1005)->GetRowCount(), 0) << "empty quantity";
    // A quantity of 4 with a percentage of 60 adds the first row.
    Type(note.get(), 1055, "4");
    Click(note.get(), 1026);

    // A non-firewood assortment disables the percentage but keeps 60 in it, and the row added then
    // shows 0.00. A disabled percentage therefore counts as zero.
    ASSERT_TRUE(Choose(note.get(), 1054, Sortiment("Busteni gros pentru cherestea")));
    EXPECT_FALSE(percent->isEnabled());
    EXPECT_EQ(percent->text().toStdString(), "60") << "the value stays";
    Click(note.get(), 1026);
    EXPECT_EQ(Rows(*Item<CReportListCtrl>(note.get(), 1005)),
              (std::vector<std::string>{"Fag|Lemn de foc gros|4.00|60.00",
                                        "Fag|Busteni gros pentru cherestea|4.00|0.00"}));
}

// Escape in an open combo list of the note closes the list only: the typed note stays; the next
// Escape is the editor's.
TEST_F(AvizDlgTest, EscapeClosesTheOpenListBeforeTheNote)
{
    auto note = OpenEditor<CAvizDlg>();
    ShowActive(*note);
    Retype(*note, 1048, "SVAB");
    Retype(*note, 1049, "1250");
    auto* species = Item<CMultiColumnCombo>(note.get(), kLines.specie);
    FocusOn(*note, kLines.specie);
    TypeKeys(*note, "Mo");
    // Typing opens the species list, so the first Escape only has to close it.
    ASSERT_TRUE(species->IsDropped());
    Press(*note, Qt::Key_Escape);
    EXPECT_TRUE(note->isVisible());
    EXPECT_FALSE(species->IsDropped());
    EXPECT_EQ(TextOf(note.get(), 1048), "SVAB");
    EXPECT_EQ(TextOf(note.get(), 1049), "1250");
    // With the list closed, the second Escape closes the editor.
    Press(*note, Qt::Key_Escape);
    EXPECT_FALSE(note->isVisible());
}

// Every number field takes only what its column holds, and says so in Romanian; the refused
// field gets the focus with its text selected, and nothing is saved.
struct NumberLimitCase {
    const char* name;
    bool entryNote;  // the agent receives, so the entry-note number counts
    bool range;      // "Borderou", so the "Pina la" number counts
    int field;
    const char* text;
    bool pasted;  // pasted from the edit's menu: the digits-only fields filter keys only
    const char* message;
};

TEST_F(AvizDlgTest, NumberFieldsTakeWhatTheirColumnsHold)
{
    // 2147483647 is the largest signed 32-bit integer, the upper end of the range message.
    const std::string intRange = "Introduceti un numar intreg intre 0 si 2147483647.";
    const NumberLimitCase cases[] = {
        {"NumberBeyondTheColumn", false, false, 1049, "99999999999", false, intRange.c_str()},
        {"NumberPastedWithLetters", false, false, 1049, "12a", true, kNotIntegerMessage},
        {"RangeEndBeyondTheColumn", false, true, 1050, "99999999999", false, intRange.c_str()},
        {"RegisterPositionWithLetters", false, false, 1046, "12b", false, kNotIntegerMessage},
        {"RegisterPositionBeyondTheColumn", false, false, 1046, "3000000000", false, intRange.c_str()},
        {"RegisterPositionNegative", false, false, 1046, "-4", false, intRange.c_str()},
        {"EntryNoteNumberBeyondTheColumn", true, false, 1064, "99999999999", false, intRange.c_str()},
        {"EntryNoteNumberWithLetters", true, false, 1064, "N12", false, kNotIntegerMessage},
    };
    for (const NumberLimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        messages_.Forget();
        auto note = ReadyNote("SVAB", "470");
        ShowActive(*note);
        // The entry-note number counts only while the agent receives, so these cases choose the
        // agent and a depot first.
        if (c.entryNote) {
            ASSERT_TRUE(Choose(note.get(), 1037, kDemoAgentId));
            ASSERT_TRUE(Choose(note.get(), 1066, Gestiune("Depozit cherestea Gura Humorului")));
        }
        // Space on the focused 1030 box makes the note a range, so 1050 counts.
        if (c.range) {
            FocusOn(*note, 1030);
            Press(*note, Qt::Key_Space);
        }
        // The field is emptied before pasting, so the paste leaves exactly c.text in it.
        if (c.pasted) {
            QApplication::clipboard()->setText(QString::fromUtf8(c.text));
            Retype(*note, c.field, "");
            Item<QLineEdit>(note.get(), c.field)->paste();
        } else {
            Retype(*note, c.field, c.text);
        }
        // The bad text must really be in the field, so the refusal happens at the save and not at
        // typing.
        ASSERT_EQ(TextOf(note.get(), c.field), c.text);
        EnterOn(*note, 1003);
        EXPECT_EQ(messages_.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(FocusedId(*note), c.field);
        // The refused field has its whole text selected, ready to be retyped.
        EXPECT_EQ(Item<QLineEdit>(note.get(), c.field)->selectedText().toStdString(), c.text);
        EXPECT_EQ(NotesOf("SVAB", 470), 0);
    }
}

// A quantity is refused at "Adauga" once it passes the 14 digits, 3 of them decimals, of its
// column, with the range in Romanian instead of the server's overflow text at the save.
TEST_F(AvizDlgTest, QuantityTakesWhatItsColumnHolds)
{
    auto note = ReadyNote("SVAB", "471");
    ShowActive(*note);
    auto* lines = Item<CReportListCtrl>(note.get(), 1005);
    ASSERT_TRUE(Choose(note.get(), kLines.specie, Specie("Fag")));
    ASSERT_TRUE(Choose(note.get(), kLines.sortiment, Sortiment("Lemn de foc gros")));
    Retype(*note, kLines.procent, "100");
    struct Quantity {
        const char* text;
        const char* message;  // nullptr: the line is added
    };
    // The edit takes two decimals from the keyboard.
    const Quantity quantities[] = {{"100000000000000", kQuantityRangeMessage},
                                   {"100000000000", kQuantityRangeMessage},
                                   {"99999999999.99", nullptr}};
    // The column has 14 digits with 3 decimals, which leaves 11 before the point. 15 or 12 integer
    // digits are refused, while 11 nines with two decimals fit.
    for (const Quantity& q : quantities) {
        SCOPED_TRACE(q.text);
        messages_.Forget();
        const int before = lines->GetRowCount();
        Retype(*note, kLines.cantitate, q.text);
        EnterOn(*note, kLines.adauga);
        if (q.message != nullptr) {
            EXPECT_EQ(messages_.Texts(), std::vector<std::string>{q.message});
            EXPECT_EQ(lines->GetRowCount(), before);
            // After a refusal the focus returns to the quantity.
            EXPECT_EQ(FocusedId(*note), kLines.cantitate);
        } else {
            EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
            EXPECT_EQ(lines->GetRowCount(), before + 1);
        }
    }
    messages_.Forget();
    EnterOn(*note, 1003);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
    // The stored value prints with the column's three decimals, 99999999999.990.
    EXPECT_EQ(Sql("select max(a.cantitate)::text from avize_insotire_specii_sortim a join "
                  "avize_insotire_specii l on l.id = a.id_avize_insotire_specii join avize_insotire n "
                  "on n.id = l.id_avize_insotire where n.serie = 'SVAB' and n.numar = 471"),
              "99999999999.990");
}

// After a range of notes the number field shows the number after the range's last one.
TEST_F(AvizDlgTest, NextNumberFollowsTheSavedRange)
{
    auto note = ReadyNote("SVAB", "121");
    ShowActive(*note);
    FocusOn(*note, 1030);
    Press(*note, Qt::Key_Space);
    ASSERT_TRUE(Item<QWidget>(note.get(), 1050)->isEnabled());
    // A range from 121 to 129 is stored as numar_la 129, and the next number shown is 130.
    Retype(*note, 1050, "129");
    EnterOn(*note, 1003);
    ASSERT_EQ(messages_.Texts(), std::vector<std::string>{});
    EXPECT_EQ(Sql("select numar_la from avize_insotire where serie = 'SVAB' and numar = 121"), "129");
    EXPECT_EQ(TextOf(note.get(), 1049), "130");
}

// "Data NIR" shows no date until it has one; its fields are required only while the entry note
// is to be generated.
TEST_F(AvizDlgTest, EntryNoteFieldsAreRequiredOnlyWhileGenerating)
{
    auto note = ReadyNote("SVAB", "480");
    ShowActive(*note);
    auto* nirDate = Item<CStatusColorDateCtrl>(note.get(), 1065);
    // Until it has a date, the control shows none, and its none box stays unticked.
    EXPECT_TRUE(nirDate->GetTime().IsNull());
    EXPECT_TRUE(nirDate->ShowsNone());
    EXPECT_FALSE(nirDate->NoneCheckBox()->isChecked());
    EXPECT_FALSE(nirDate->text().contains(QStringLiteral("1899")));

    // Choosing the agent copies the note's date from 1016 into 1065.
    ASSERT_TRUE(Choose(note.get(), 1037, kDemoAgentId));
    EXPECT_EQ(nirDate->GetTime(), Item<CStatusColorDateCtrl>(note.get(), 1016)->GetTime());
    FocusOn(*note, 1067);
    Press(*note, Qt::Key_Space);
    // With the box unticked, the three fields are not required, and the save creates no entry
    // note.
    ASSERT_FALSE(Item<QCheckBox>(note.get(), 1067)->isChecked());
    for (int id : {1064, 1065, 1066}) {
        bool filled = false;
        EXPECT_EQ(note->IsRequiredControl(FindDlgItem(note.get(), id), filled), 0) << id;
    }
    const int entryNotes = SqlInt("select count(*) from documente_intrare");
    EnterOn(*note, 1003);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
    EXPECT_EQ(NotesOf("SVAB", 480), 1);
    EXPECT_EQ(SqlInt("select count(*) from documente_intrare"), entryNotes);

    // Ticked again, the box makes them required again: the empty number stops the save.
    AddLine(note.get(), kLines, Specie("Molid"), Sortiment("Lemn de foc gros"), "2", "100");
    FocusOn(*note, 1067);
    Press(*note, Qt::Key_Space);
    EnterOn(*note, 1003);
    EXPECT_EQ(LastMessage(), CDialogEx::kRequiredMessage);
    // The first save moved the number to 481, and nothing is stored under it.
    EXPECT_EQ(NotesOf("SVAB", 481), 0);
}

// A stored note's date holds a time of day. Enter in the date, reached by Tab, moves on
// without reading the date again; a day typed or picked in the calendar changes the day only.
// The save keeps the time.
TEST_F(AvizDlgTest, TheStoredDateKeepsItsTimeOfDay)
{
    // stored and saved are compared with ":00" appended, because the SQL also prints seconds.
    struct Case {
        const char* what;
        int numar;  // of the demo note in series SVAA
        const char* stored;
        std::function<void(QWidget&)> change;
        const char* saved;
    };
    // Alt+Down opens the calendar, Right moves one day, and Return picks it. qWaitFor waits for
    // the popup to show and then to hide.
    const auto calendarPick = [](QWidget& note) {
        auto* date = Item<CStatusColorDateCtrl>(&note, 1016);
        Press(note, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([date] { return date->calendarWidget()->isVisible(); }));
        Press(note, Qt::Key_Right);
        Press(note, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([date] { return !date->calendarWidget()->isVisible(); }));
    };
    const std::vector<Case> cases = {
        {"Enter", 1, "03.11.2026 10:30",
         [](QWidget& note) {
             Press(note, Qt::Key_Return);
             EXPECT_NE(FocusedId(note), 1016) << "Enter moves on";
         },
         "03.11.2026 10:30"},
        {"another day typed", 1, "03.11.2026 10:30",
         [](QWidget& note) {
             TypeKeys(note, "04.11.2026");
             Press(note, Qt::Key_Tab);
         },
         "04.11.2026 10:30"},
        {"the next day picked", 2, "10.11.2026 08:00", calendarPick, "11.11.2026 08:00"},
        {"the day stepped down", 2, "10.11.2026 08:00", [](QWidget& note) { Press(note, Qt::Key_Down); },
         "09.11.2026 08:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh demo database, so the note's stored date is the demo's and
        // earlier saves do not carry over.
        const FreshDemoDatabase demo;
        ASSERT_TRUE(demo.Connected());
        const int id = SqlInt("select id from avize_insotire where serie = 'SVAA' and numar = " +
                              std::to_string(c.numar));
        const std::string when = "select to_char(data, 'DD.MM.YYYY HH24:MI:SS') from avize_insotire where id = " +
                                 std::to_string(id);
        ASSERT_EQ(Sql(when), std::string(c.stored) + ":00");
        auto note = OpenEditor<CAvizDlg>(id);
        ShowActive(*note);
        // The date is reached by Tab, which is the path the Enter case depends on.
        ASSERT_NO_FATAL_FAILURE(TabInto(Item<CStatusColorDateCtrl>(note.get(), 1016)));
        // ASSERT_NO_FATAL_FAILURE is needed because an ASSERT inside the lambda only returns from
        // the lambda.
        ASSERT_NO_FATAL_FAILURE(c.change(*note));
        EnterOn(*note, 1003);
        // If the dialog is still open, the messages it showed are printed.
        EXPECT_FALSE(note->isVisible()) << testing::PrintToString(messages_.Texts());
        EXPECT_EQ(Sql(when), std::string(c.saved) + ":00");
    }
}

// Leaving the receiver without changing it keeps what the clerk made of the entry-note block:
// the box left unticked, the date typed. Another receiver, and the agent again, set it anew.
TEST_F(AvizDlgTest, LeavingTheReceiverUnchangedKeepsTheEntryNoteBlock)
{
    auto note = ReadyNote("SVAB", "490");
    ShowActive(*note);
    ASSERT_TRUE(Choose(note.get(), 1037, kDemoAgentId));
    auto* generate = Item<QCheckBox>(note.get(), 1067);
    auto* nirDate = Item<CStatusColorDateCtrl>(note.get(), 1065);
    // The note's time of day is what 1065 must keep when only the day is typed.
    const DateTime noteDate = Item<CStatusColorDateCtrl>(note.get(), 1016)->GetTime();
    ASSERT_TRUE(generate->isChecked());
    ASSERT_EQ(nirDate->GetTime(), noteDate);
    ASSERT_NO_FATAL_FAILURE(TabInto(nirDate));
    TypeKeys(*note, "05.12.2026");
    FocusOn(*note, 1067);
    Press(*note, Qt::Key_Space);
    ASSERT_FALSE(generate->isChecked());

    // Tab and Return each leave the receiver unchanged. The box stays enabled and unticked, and
    // 1065 keeps the typed day with the note's time.
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
        FocusOn(*note, 1037);
        Press(*note, key);
        EXPECT_NE(FocusedId(*note), 1037);
        EXPECT_TRUE(generate->isEnabled());
        EXPECT_FALSE(generate->isChecked()) << "after " << (key == Qt::Key_Tab ? "Tab" : "Enter");
        EXPECT_EQ(nirDate->GetTime(), DateTime(2026, 12, 5, noteDate.hour(), noteDate.minute(), noteDate.second()));
    }

    // A different receiver and then the agent again re-tick the box and reset 1065 to the note's
    // date.
    ASSERT_TRUE(Choose(note.get(), 1037, IdOf("tip_persoana_fj", "SC PADUREA VERDE SRL")));
    EXPECT_FALSE(generate->isEnabled());
    ASSERT_TRUE(Choose(note.get(), 1037, kDemoAgentId));
    EXPECT_TRUE(generate->isChecked());
    EXPECT_EQ(nirDate->GetTime(), noteDate);
}

}  // namespace
}  // namespace tarvo::test
