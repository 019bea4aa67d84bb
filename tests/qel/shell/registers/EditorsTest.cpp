/*
 * Drives the register editor dialogs through their controls against a test database and checks
 * what each save writes or refuses. Each test opens an editor with OpenEditor, fills controls by
 * numeric id through the Type, Choose and Click helpers, and clicks control 1003 to save. It then
 * judges the result by whether the dialog hid itself and by the last text recorded in messages_.
 * Stored rows are read back with Sql and SqlInt, and several tests reopen the saved id to check
 * that the record round-trips. JustificationTest seeds declared series once for its suite and runs
 * one table-driven case per parameter.
 */
#include "RegisterTestSupport.h"

#include "qel/shell/registers/GestiuneDlg.h"
#include "qel/shell/registers/JustificariDlg.h"
#include "qel/shell/registers/PersoanaJuridicaDlg.h"
#include "qel/shell/registers/SerieRangeChecks.h"
#include "qel/shell/registers/SeriiAvizeDlg.h"
#include "qel/shell/registers/UtilajDlg.h"

#include <QCheckBox>
#include <QComboBox>

namespace tarvo::test {
namespace {

// Shows an editor on a record (non-modally: "&Salveaza" then hides it on success).
template <class Editor>
std::unique_ptr<Editor> OpenEditor(int id = -1)
{
    // Animation is turned off and the id is set before show(), so the dialog appears with that
    // record; the default -1 opens an empty, new record.
    auto editor = std::make_unique<Editor>();
    editor->SetAnimation(false);
    editor->SetId(id);
    editor->show();
    return editor;
}

// Takes the database, the Sql helpers and the messages_ recorder from RegistersDbTest.
class EditorsTest : public RegistersDbTest {};

// A new legal person with every required field filled and no activity yet.
std::unique_ptr<CPersoanaJuridicaDlg> NewLegalPerson(const char* name)
{
    auto editor = OpenEditor<CPersoanaJuridicaDlg>();
    Type(editor.get(), 1105, name);
    Item<QComboBox>(editor.get(), 1018)->setCurrentIndex(0);
    Type(editor.get(), 1106, "555111");
    ChooseText(editor.get(), 1011, "Suceava");
    ChooseFirst(editor.get(), 1012);
    return editor;
}

// Selects the index-th entry of combo 1062 by its id, sets checkbox 1030 from principal, and
// clicks 1004 to add the entry to list 1000; at() throws if the combo has fewer entries.
void AddActivity(QWidget* editor, int index, bool principal)
{
    auto* combo = Item<CMultiColumnCombo>(editor, 1062);
    combo->SelectById(combo->State().Entries().at(static_cast<std::size_t>(index)).id);
    Item<QCheckBox>(editor, 1030)->setChecked(principal);
    Click(editor, 1004);
}

// A save is refused with the same message both with no entry and with only a non-principal entry,
// and the dialog stays open. A second principal entry is refused, and re-adding a listed entry
// adds no row, so two link rows are stored.
TEST_F(EditorsTest, LegalPersonNeedsExactlyOnePrincipalActivity)
{
    auto editor = NewLegalPerson("SC ACTIVITATI SRL");
    auto& activities = *Item<CReportListCtrl>(editor.get(), 1000);

    Click(editor.get(), 1003);
    EXPECT_EQ(messages_.Texts().back(), "Nu aveti inca definit un obiect de activitate principal !");

    AddActivity(editor.get(), 0, false);
    Click(editor.get(), 1003);
    EXPECT_EQ(messages_.Texts().back(), "Nu aveti inca definit un obiect de activitate principal !");
    EXPECT_TRUE(editor->isVisible());

    AddActivity(editor.get(), 1, true);
    AddActivity(editor.get(), 2, true);
    EXPECT_EQ(messages_.Texts().back(), "Este deja setat un obiect de activitate !");
    AddActivity(editor.get(), 1, false);  // listed already
    // Row 0 is entry 0, which is not principal, and row 1 is entry 1, which is principal; entry 2
    // and the repeated entry 1 were rejected.
    ASSERT_EQ(activities.GetRowCount(), 2);
    EXPECT_EQ(activities.GetCellText(1, 1), "PRINCIPAL");

    // Clears earlier messages so that a failure printout shows only what this save reported.
    messages_.Forget();
    Click(editor.get(), 1003);
    EXPECT_FALSE(editor->isVisible()) << ::testing::PrintToString(messages_.Texts());
    const int id = editor->GetId();
    ASSERT_GT(id, 0);
    EXPECT_EQ(SqlInt("select count(*) from tip_persoana_fj_oa where id_tip_persoana_fj = " +
                     std::to_string(id)),
              2);

    // Reopened without touching the activities, a save keeps them.
    auto again = OpenEditor<CPersoanaJuridicaDlg>(id);
    EXPECT_EQ(Item<CReportListCtrl>(again.get(), 1000)->GetRowCount(), 2);
    // Edits the unrelated field 1013 so the save has a change to write while the list of entries
    // stays untouched.
    Type(again.get(), 1013, "0230 000 000");
    Click(again.get(), 1003);
    EXPECT_FALSE(again->isVisible());
    EXPECT_EQ(SqlInt("select count(*) from tip_persoana_fj_oa where id_tip_persoana_fj = " +
                     std::to_string(id)),
              2);
}

TEST_F(EditorsTest, ParentIsPickedFromTheLegalPersonList)
{
    auto editor = OpenEditor<CPersoanaJuridicaDlg>();
    // The callback runs on the next modal dialog, so it must be registered before the click on
    // control 3 that opens the picker. It clicks 1001, selects the row holding kDemoAgentId, and
    // confirms with 1206, which should put that id in combo 1017.
    OnNextModal([](QWidget* picker) {
        Click(picker, 1001);
        auto* list = Item<CReportListCtrl>(picker, 1000);
        SelectRow(*list, list->FindRowByData(kDemoAgentId));
        Click(picker, 1206);
    });
    Click(editor.get(), 3);
    EXPECT_EQ(Item<CMultiColumnCombo>(editor.get(), 1017)->GetSelectedId(), kDemoAgentId);
}

TEST_F(EditorsTest, ImportAndExportAgentsCannotBeChanged)
{
    // Required fields are filled for both ids so that only the import/export rule can refuse;
    // Forget runs each pass so back() is this pass's message.
    for (const int id : {kImportAgentId, kExportAgentId}) {
        messages_.Forget();
        auto editor = OpenEditor<CPersoanaJuridicaDlg>(id);
        Item<QComboBox>(editor.get(), 1018)->setCurrentIndex(0);
        Type(editor.get(), 1106, "1");
        ChooseText(editor.get(), 1011, "Suceava");
        ChooseFirst(editor.get(), 1012);
        Click(editor.get(), 1003);
        EXPECT_EQ(messages_.Texts().back(), "Agentii de Import / Export nu se pot modifica !");
        EXPECT_TRUE(editor->isVisible());
    }
}

TEST_F(EditorsTest, EmptyFiscalAttributeLoadsAsNone)
{
    // An empty cf_atribut must show as " - " in combo 1018, while the demo agent's stored
    // attribute shows as "RO".
    const int id = SqlInt(
        "insert into tip_persoana_fj (denumire, cf_atribut, cf_cnp_numar, "
        "id_tip_persoana) values ('SC FARA ATRIBUT SRL', '', 4242, 0) returning id");
    auto editor = OpenEditor<CPersoanaJuridicaDlg>(id);
    EXPECT_EQ(Item<QComboBox>(editor.get(), 1018)->currentText().toStdString(), " - ");
    auto agent = OpenEditor<CPersoanaJuridicaDlg>(kDemoAgentId);
    EXPECT_EQ(Item<QComboBox>(agent.get(), 1018)->currentText().toStdString(), "RO");
}

TEST_F(EditorsTest, EnterMovesToTheNextControlAndNeverSaves)
{
    auto editor = NewLegalPerson("SC ENTER SRL");
    QWidget* name = Item<QWidget>(editor.get(), 1105);
    name->setFocus();
    // Return on the name field must move focus away and leave the dialog open; the count of 0
    // proves nothing was stored.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_NE(QApplication::focusWidget(), name);
    EXPECT_EQ(SqlInt("select count(*) from tip_persoana_fj where denumire = 'SC ENTER SRL'"), 0);
}

TEST_F(EditorsTest, TabOrderFollowsTheFieldsAndEndsWithTheButtons)
{
    auto editor = OpenEditor<CSeriiAvizeDlg>();
    std::vector<int> order;
    QWidget* w = Item<QWidget>(editor.get(), 1105);
    // Walks the focus chain from 1105 and skips NoFocus widgets. The increment steps past each
    // recorded widget so none is counted twice, and the expected order is the three fields, then
    // 1003, then 2.
    for (int i = 0; i < 5; ++i, w = w->nextInFocusChain()) {
        while (w->focusPolicy() == Qt::NoFocus)
            w = w->nextInFocusChain();
        order.push_back(CtrlId(w));
    }
    EXPECT_EQ(order, (std::vector<int>{1105, 1007, 1008, 1003, 2}));
}

TEST_F(EditorsTest, DepotKeepsExactlyTheListedMachines)
{
    // On a new depot, checkboxes 1018 and 1012 start checked, and the saved row must read
    // temporara 0, kind 1 and legal person 3.
    auto editor = OpenEditor<CGestiuneDlg>();
    EXPECT_TRUE(Item<QAbstractButton>(editor.get(), 1018)->isChecked());
    EXPECT_TRUE(Item<QAbstractButton>(editor.get(), 1012)->isChecked());
    Type(editor.get(), 1105, "Depozit Utilaje");
    auto* machines = Item<CMultiColumnCombo>(editor.get(), 1014);
    ASSERT_GE(machines->State().Entries().size(), 2u);
    auto& list = *Item<CReportListCtrl>(editor.get(), 1000);
    // Adds entries 0, 1 and 0 again; the repeat is not listed, so two rows are shown and two link
    // rows are stored.
    for (std::size_t i : {0u, 1u, 0u}) {
        machines->SelectById(machines->State().Entries()[i].id);
        Click(editor.get(), 1015);
    }
    EXPECT_EQ(list.GetRowCount(), 2);
    Click(editor.get(), 1003);
    ASSERT_FALSE(editor->isVisible()) << ::testing::PrintToString(messages_.Texts());
    const std::string id = std::to_string(editor->GetId());
    EXPECT_EQ(Sql("select temporara || '/' || id_tip_gestiune_fel || '/' || id_tip_persoana_fj "
                  "from tip_gestiune where id = " + id),
              "0/1/3");
    EXPECT_EQ(SqlInt("select count(*) from tip_gestiune_x_utilaj where id_tip_gestiune = " + id), 2);

    auto again = OpenEditor<CGestiuneDlg>(editor->GetId());
    auto& loaded = *Item<CReportListCtrl>(again.get(), 1000);
    ASSERT_EQ(loaded.GetRowCount(), 2);
    EXPECT_FALSE(loaded.GetCellText(0, 0).empty());
    // Removes every row by selecting row 0 and clicking 1016 until the list is empty; the save
    // must then delete all link rows.
    while (loaded.GetRowCount() > 0) {
        SelectRow(loaded, 0);
        Click(again.get(), 1016);
    }
    Click(again.get(), 1003);
    EXPECT_FALSE(again->isVisible());
    EXPECT_EQ(SqlInt("select count(*) from tip_gestiune_x_utilaj where id_tip_gestiune = " + id), 0);
}

TEST_F(EditorsTest, MachineNumberFieldsMustHoldNumbers)
{
    auto editor = OpenEditor<CUtilajDlg>();
    Type(editor.get(), 1105, "Circular Test");
    ChooseFirst(editor.get(), 1011);
    // "-" in 1007 is refused as not a number while "0.75" in 1009 passes; after 1007 becomes "2.5"
    // the save succeeds and vechime holds "2.5".
    Type(editor.get(), 1007, "-");
    Type(editor.get(), 1008, "4");
    Type(editor.get(), 1009, "0.75");
    Click(editor.get(), 1003);
    EXPECT_EQ(messages_.Texts().back(), "Introduceti un numar.");
    EXPECT_TRUE(editor->isVisible());
    Type(editor.get(), 1007, "2.5");
    Click(editor.get(), 1003);
    ASSERT_FALSE(editor->isVisible()) << ::testing::PrintToString(messages_.Texts());
    EXPECT_EQ(Sql("select vechime from tip_utilaj_date where id = " +
                  std::to_string(editor->GetId())),
              "2.5");
}

TEST_F(EditorsTest, RequiredFieldsStopTheSave)
{
    auto editor = OpenEditor<CSeriiAvizeDlg>();
    // Only the name is filled, so the save is refused with the required-fields message, and that
    // shown message carries an origin.
    Type(editor.get(), 1105, "GOL");
    Click(editor.get(), 1003);
    EXPECT_EQ(messages_.Texts().back(), "Casutele marcate cu galben sunt obligatoriu de completat!");
    ASSERT_TRUE(messages_.Shown().back().origin.has_value());
    EXPECT_TRUE(editor->isVisible());
}

// Justifications checked against the declared series AB 1-100 (and nothing else of AB, AC).
struct JustificationCase {
    // Used as the suffix of the generated test name.
    const char* name;
    const char* serie;
    const char* first;
    const char* last;
    bool saved;
    const char* message;  // the last message when refused
};

class JustificationTest : public RegistersDbTest,
                          public ::testing::WithParamInterface<JustificationCase> {
protected:
    // Runs once for the suite. It seeds AB 1-100, O'B 1-10 (the apostrophe doubled inside the SQL
    // literal) and the overlapping DUBLU ranges 1-100 and 50-150, all for legal person 3.
    static void SetUpTestSuite()
    {
        RegistersDbTest::SetUpTestSuite();
        Sql("insert into avize_insotire_serii (serie, numar_inceput, numar_sfarsit, "
            "id_tip_persoana_fj) values ('AB', 1, 100, 3), ('O''B', 1, 10, 3), "
            "('DUBLU', 1, 100, 3), ('DUBLU', 50, 150, 3)");
    }
};

TEST_P(JustificationTest, RangeMustLieInExactlyOneDeclaredSeries)
{
    const JustificationCase& c = GetParam();
    auto editor = OpenEditor<CJustificariDlg>();
    Type(editor.get(), 1105, c.serie);
    Type(editor.get(), 1007, c.first);
    Type(editor.get(), 1008, c.last);
    ChooseFirst(editor.get(), 1011);
    Click(editor.get(), 1003);
    // A hidden dialog counts as saved; a saved case must then read back as, for example, "AB 10-20
    // 3".
    EXPECT_EQ(!editor->isVisible(), c.saved) << ::testing::PrintToString(messages_.Texts());
    if (c.saved) {
        EXPECT_EQ(Sql("select serie || ' ' || numar_inceput || '-' || numar_sfarsit || ' ' || "
                      "id_tip_persoana_fj from avize_insotire_justificari where id = " +
                      std::to_string(editor->GetId())),
                  std::string(c.serie) + " " + c.first + "-" + c.last + " 3");
    } else {
        ASSERT_FALSE(messages_.Texts().empty());
        EXPECT_EQ(messages_.Texts().back(), c.message);
    }
}

// 90-110 runs past AB's end of 100; AC is not declared. DUBLU 60-70 lies inside both DUBLU ranges
// and is still refused, because exactly one series must match. O'B must be found exactly as typed,
// and 20-10 is refused as reversed.
INSTANTIATE_TEST_SUITE_P(
    DeclaredSeries, JustificationTest,
    ::testing::Values(
        JustificationCase{"Inside", "AB", "10", "20", true, nullptr},
        JustificationCase{"PastTheEnd", "AB", "90", "110", false, serie_range::kNotDeclaredMessage},
        JustificationCase{"OtherSeries", "AC", "10", "20", false, serie_range::kNotDeclaredMessage},
        JustificationCase{"TwoOverlappingRanges", "DUBLU", "60", "70", false,
                          serie_range::kNotDeclaredMessage},
        JustificationCase{"ApostropheFoundAsTyped", "O'B", "2", "3", true, nullptr},
        JustificationCase{"ApostropheNotDeclared", "O'C", "2", "3", false,
                          serie_range::kNotDeclaredMessage},
        JustificationCase{"Reversed", "AB", "20", "10", false, serie_range::kReversedMessage}),
    [](const ::testing::TestParamInfo<JustificationCase>& p) { return std::string(p.param.name); });

TEST_F(EditorsTest, SeriesRangesAreSavedInOrderOnly)
{
    auto editor = OpenEditor<CSeriiAvizeDlg>();
    // A new series starts with both range fields empty. 50-10 is refused as reversed and the
    // dialog stays open; 50-80 then saves and reloads unchanged.
    EXPECT_EQ(TextOf(editor.get(), 1007), "");
    EXPECT_EQ(TextOf(editor.get(), 1008), "");
    Type(editor.get(), 1105, "ZZ");
    Type(editor.get(), 1007, "50");
    Type(editor.get(), 1008, "10");
    Click(editor.get(), 1003);
    EXPECT_EQ(messages_.Texts().back(), serie_range::kReversedMessage);
    EXPECT_TRUE(editor->isVisible());
    Type(editor.get(), 1008, "80");
    Click(editor.get(), 1003);
    ASSERT_FALSE(editor->isVisible());

    auto again = OpenEditor<CSeriiAvizeDlg>(editor->GetId());
    EXPECT_EQ(TextOf(again.get(), 1007), "50");
    EXPECT_EQ(TextOf(again.get(), 1008), "80");
}

TEST_F(EditorsTest, FailedLoadCannotOverwriteTheStoredRecord)
{
    const int id = SqlInt("insert into avize_insotire_serii (serie, numar_inceput, numar_sfarsit, "
                          "id_tip_persoana_fj) values ('PASTRAT', 1, 9, 3) returning id");
    // Hiding the table makes the load fail; it is restored before the save, so only the dialog's
    // own state can stop the click on 1003. The test expects a message, a disabled 1003, and a
    // stored serie still reading PASTRAT.
    Sql("alter table avize_insotire_serii rename to avize_insotire_serii_ascuns");
    auto editor = OpenEditor<CSeriiAvizeDlg>(id);
    Sql("alter table avize_insotire_serii_ascuns rename to avize_insotire_serii");
    EXPECT_FALSE(messages_.Texts().empty());
    EXPECT_FALSE(Item<QWidget>(editor.get(), 1003)->isEnabled());
    Type(editor.get(), 1105, "SUPRASCRIS");
    Type(editor.get(), 1007, "1");
    Type(editor.get(), 1008, "2");
    Click(editor.get(), 1003);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(Sql("select serie from avize_insotire_serii where id = " + std::to_string(id)),
              "PASTRAT");
}

}  // namespace
}  // namespace tarvo::test
