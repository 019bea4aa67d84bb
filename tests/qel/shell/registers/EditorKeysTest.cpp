#include "FieldWalk.h"
#include "KeyboardDriver.h"
#include "RegisterTestSupport.h"

#include "common/base/DateTime.h"
#include "qel/shell/controls/QtColor.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"
#include "qel/shell/registers/CiocanDlg.h"
#include "qel/shell/registers/GestiuneDlg.h"
#include "qel/shell/registers/JustificariDlg.h"
#include "qel/shell/registers/ListDlg.h"
#include "qel/shell/registers/PersoanaFizicaDlg.h"
#include "qel/shell/registers/PersoanaJuridicaDlg.h"
#include "qel/shell/registers/RegisterCommands.h"
#include "qel/shell/registers/SeriiAvizeDlg.h"
#include "qel/shell/registers/UtilajDlg.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// The register editors and lists driven from the keyboard alone.
namespace tarvo::test {
namespace {

using OpenFn = std::unique_ptr<QWidget> (*)();

bool HasFocusIn(const QWidget* control)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (focus == control || control->isAncestorOf(focus));
}

// Presses Tab from the focused control until the focus comes back to it; the controls
// visited in order, each once however many stops it has (the sections of a date).
std::vector<int> TabWalk(QWidget& dialog)
{
    std::vector<int> visited{FocusedId(dialog)};
    for (int i = 0; i < 80; ++i) {
        Press(dialog, Qt::Key_Tab);
        const int id = FocusedId(dialog);
        if (id == visited.front())
            break;
        if (id != visited.back())
            visited.push_back(id);
    }
    return visited;
}

template <class Editor>
std::unique_ptr<CRegisterEditorDlg> MakeEditor(int id)
{
    auto editor = std::make_unique<Editor>();
    editor->SetAnimation(false);
    editor->SetId(id);
    return editor;
}

template <class Editor>
std::unique_ptr<QWidget> NewEditor()
{
    return MakeEditor<Editor>(-1);
}

template <int templateId>
std::unique_ptr<QWidget> RegisterList()
{
    std::unique_ptr<CListDlg> list(CreateRegisterList(templateId, nullptr));
    list->SetAnimation(false);
    return list;
}

// At opening the first field has the focus (radio buttons before it are passed over); Tab
// walks the controls in the order of the editor's form and ends on "&Salveaza" and "&Renunta".
struct OpeningCase {
    const char* name;
    OpenFn open;
    int firstField;
    std::vector<int> tabOrder;
};

class EditorOpeningTest : public RegistersDbTest,
                          public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(EditorOpeningTest, FirstFieldHasTheFocusAndTabFollowsTheForm)
{
    auto editor = GetParam().open();
    ShowActive(*editor);
    EXPECT_EQ(FocusedId(*editor), GetParam().firstField);
    FocusOn(*editor, GetParam().tabOrder.front());
    EXPECT_EQ(TabWalk(*editor), GetParam().tabOrder);
}

INSTANTIATE_TEST_SUITE_P(
    Registers, EditorOpeningTest,
    ::testing::Values(
        OpeningCase{"NaturalPerson", &NewEditor<CPersoanaFizicaDlg>, 1058,
                    {1058, 1059, 1010, 1060, 1016, 1019, 1012, 1008, 1013, 1014, 1015, 1061, 3,
                     1018, 1003, 2}},
        OpeningCase{"LegalPerson", &NewEditor<CPersoanaJuridicaDlg>, 1105,
                    {1105, 1016, 1019, 1062, 1030, 1004, 1006, 1000, 1018, 1106, 1063, 1011,
                     1012, 1008, 1013, 1014, 1015, 1009, 1017, 3, 1003, 2}},
        OpeningCase{"Depot", &NewEditor<CGestiuneDlg>, 1105,
                    {1018, 1105, 1012, 1106, 1014, 1000, 1015, 1016, 1003, 2}},
        OpeningCase{"Machine", &NewEditor<CUtilajDlg>, 1105, {1105, 1011, 1007, 1008, 1009, 1003, 2}},
        OpeningCase{"Hammer", &NewEditor<CCiocanDlg>, 1011, {1011, 1105, 1003, 2}},
        OpeningCase{"NoteSeries", &NewEditor<CSeriiAvizeDlg>, 1105, {1105, 1007, 1008, 1003, 2}},
        OpeningCase{"Justification", &NewEditor<CJustificariDlg>, 1105,
                    {1105, 1007, 1008, 1011, 1003, 2}}),
    [](const ::testing::TestParamInfo<OpeningCase>& p) { return std::string(p.param.name); });

// Escape while a combo's list is open closes the list and nothing else: what was typed stays;
// the next Escape is the window's and closes it.
struct EscapeCase {
    const char* name;
    OpenFn open;
    int textField;
    const char* text;
    int comboId;
};

class ComboEscapeTest : public RegistersDbTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(ComboEscapeTest, FirstEscapeClosesTheListSecondTheWindow)
{
    const EscapeCase& c = GetParam();
    auto dialog = c.open();
    ShowActive(*dialog);
    FocusOn(*dialog, c.textField);
    TypeKeys(*dialog, c.text);
    auto* combo = Item<CMultiColumnCombo>(dialog.get(), c.comboId);
    ASSERT_FALSE(combo->State().Entries().empty());
    const std::string entry = combo->State().Entries().front().texts.front();
    combo->setFocus(Qt::TabFocusReason);
    TypeKeys(*dialog, entry.substr(0, 2));
    ASSERT_TRUE(combo->IsDropped());
    const std::string shown = ControlText(combo);

    Press(*dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(combo->IsDropped());
    EXPECT_EQ(TextOf(dialog.get(), c.textField), c.text);
    EXPECT_EQ(ControlText(combo), shown);
    EXPECT_TRUE(HasFocusIn(combo));

    Press(*dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    RegistersAndEditors, ComboEscapeTest,
    ::testing::Values(
        EscapeCase{"NaturalPersonCounty", &NewEditor<CPersoanaFizicaDlg>, 1058,
                   "Georgescu-Vranceanu Dan Alexandru", 1019},
        EscapeCase{"LegalPersonActivity", &NewEditor<CPersoanaJuridicaDlg>, 1105,
                   "SC Exploatari Forestiere Bucovina SRL", 1062},
        EscapeCase{"HammerKind", &NewEditor<CCiocanDlg>, 1105, "SV 1250", 1011},
        EscapeCase{"JustificationKind", &NewEditor<CJustificariDlg>, 1105, "SVAB", 1011},
        EscapeCase{"NaturalPersonsListCounty", &RegisterList<132>, 1105, "Popescu", 1010},
        EscapeCase{"DepotsListKind", &RegisterList<134>, 1105, "Depozit", 1011}),
    [](const ::testing::TestParamInfo<EscapeCase>& p) { return std::string(p.param.name); });

// A key with Alt never types into a combo: with the list open (a locality that matches none)
// it closes the list and reaches the window as it does with the list closed. Alt+S is
// "&Salveaza", which runs its checks; a letter of no control does nothing.
struct AltKeyCase {
    const char* name;
    bool listOpen;
    Qt::Key letter;
    bool saves;
};

class AltKeyInTheComboTest : public RegistersDbTest, public ::testing::WithParamInterface<AltKeyCase> {};

TEST_P(AltKeyInTheComboTest, NeverTypesAndReachesTheWindow)
{
    const AltKeyCase& c = GetParam();
    auto editor = NewEditor<CPersoanaJuridicaDlg>();
    ShowActive(*editor);
    TypeKeys(*editor, "SC Exploatari Forestiere Bucovina SRL");
    FocusOn(*editor, 1011);
    TypeKeys(*editor, "Suc");
    Press(*editor, Qt::Key_Return);
    ASSERT_EQ(FocusedId(*editor), 1012);
    TypeKeys(*editor, "Zzzvoru");
    auto* locality = Item<CMultiColumnCombo>(editor.get(), 1012);
    ASSERT_TRUE(locality->IsDropped());
    if (!c.listOpen) {
        Press(*editor, Qt::Key_Escape);
        ASSERT_FALSE(locality->IsDropped());
    }
    messages_.Forget();

    Press(*editor, c.letter, Qt::AltModifier);
    EXPECT_FALSE(locality->IsDropped());
    EXPECT_EQ(ControlText(locality), "Zzzvoru");
    if (c.saves) {
        // A button's letter presses it as a click that shows, a moment later.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !messages_.Texts().empty(); }));
        EXPECT_EQ(messages_.Texts(), std::vector<std::string>{CDialogEx::kRequiredMessage});
    }
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(SqlInt("select count(*) from tip_persoana_fj where denumire = 'SC Exploatari Forestiere Bucovina SRL'"),
              0);
}

INSTANTIATE_TEST_SUITE_P(
    LegalPersonLocality, AltKeyInTheComboTest,
    ::testing::Values(AltKeyCase{"SaveWithTheListOpen", true, Qt::Key_S, true},
                      AltKeyCase{"SaveWithTheListClosed", false, Qt::Key_S, true},
                      AltKeyCase{"NoControlsLetterWithTheListOpen", true, Qt::Key_Q, false},
                      AltKeyCase{"NoControlsLetterWithTheListClosed", false, Qt::Key_Q, false}),
    [](const ::testing::TestParamInfo<AltKeyCase>& p) { return std::string(p.param.name); });

// Alt+Down and Alt+Up on the locality's open list close it, as a standard combo's keys do, and
// the edit keeps what it holds; Alt+Down on the closed list opens it. A keyboard sends the Alt
// key first, then each arrow with Alt, once Alt is pressed anew or while it is held.
struct AltArrowCase {
    const char* name;
    bool listOpen;
    bool altHeld;  // one Alt press for all the arrows
    std::vector<Qt::Key> arrows;
    bool openAfter;
};

// A key pressed while Alt is held, routed as the application routes it: to the open list, which
// takes the keyboard, else to the focused control.
void PressWithAltHeld(Qt::Key key)
{
    QWidget* receiver = QApplication::activePopupWidget();
    if (receiver == nullptr)
        receiver = QApplication::focusWidget();
    ASSERT_NE(receiver, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, Qt::AltModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::AltModifier);
    QApplication::sendEvent(receiver, &press);
    QApplication::sendEvent(receiver, &release);
}

class AltArrowInTheComboTest : public RegistersDbTest, public ::testing::WithParamInterface<AltArrowCase> {};

TEST_P(AltArrowInTheComboTest, TogglesTheListAndKeepsTheEdit)
{
    const AltArrowCase& c = GetParam();
    auto editor = NewEditor<CPersoanaJuridicaDlg>();
    ShowActive(*editor);
    ASSERT_TRUE(ChooseText(editor.get(), 1011, "Suceava"));
    FocusOn(*editor, 1012);
    TypeKeys(*editor, "Gura");
    auto* locality = Item<CMultiColumnCombo>(editor.get(), 1012);
    ASSERT_TRUE(locality->IsDropped());
    if (!c.listOpen) {
        Press(*editor, Qt::Key_Escape);
        ASSERT_FALSE(locality->IsDropped());
    }
    const std::string shown = ControlText(locality);

    if (c.altHeld) {
        QTest::keyPress(editor->windowHandle(), Qt::Key_Alt);
        for (const Qt::Key arrow : c.arrows)
            PressWithAltHeld(arrow);
        QTest::keyRelease(editor->windowHandle(), Qt::Key_Alt);
    } else {
        for (const Qt::Key arrow : c.arrows)
            Press(*editor, arrow, Qt::AltModifier);
    }
    EXPECT_EQ(locality->IsDropped(), c.openAfter);
    EXPECT_EQ(ControlText(locality), shown);
    EXPECT_EQ(FocusedId(*editor), 1012);
    EXPECT_TRUE(editor->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    LegalPersonLocality, AltArrowInTheComboTest,
    ::testing::Values(AltArrowCase{"AltDownClosesTheOpenList", true, false, {Qt::Key_Down}, false},
                      AltArrowCase{"AltUpClosesTheOpenList", true, false, {Qt::Key_Up}, false},
                      AltArrowCase{"AltDownOpensTheClosedList", false, false, {Qt::Key_Down}, true},
                      AltArrowCase{"AltDownTwiceClosesAndOpens", true, false, {Qt::Key_Down, Qt::Key_Down}, true},
                      AltArrowCase{"AltDownTwiceOpensAndCloses", false, false, {Qt::Key_Down, Qt::Key_Down}, false},
                      AltArrowCase{"AltHeldDownOpensDownCloses", false, true, {Qt::Key_Down, Qt::Key_Down}, false},
                      AltArrowCase{"AltHeldDownOpensUpCloses", false, true, {Qt::Key_Down, Qt::Key_Up}, false}),
    [](const ::testing::TestParamInfo<AltArrowCase>& p) { return std::string(p.param.name); });

class EditorKeysTest : public RegistersDbTest {};

// A natural person typed from the keyboard alone: Tab between the fields, Down on the closed
// county and locality combos, Enter on "&Salveaza".
TEST_F(EditorKeysTest, NaturalPersonFromTheKeyboardAlone)
{
    auto editor = MakeEditor<CPersoanaFizicaDlg>(-1);
    ShowActive(*editor);
    TypeKeys(*editor, "Popescu-Teodorescu Ana Maria");
    Press(*editor, Qt::Key_Return);  // Enter in a field moves on
    TypeKeys(*editor, "2850101330011");
    for (int i = 0; i < 20 && FocusedId(*editor) != 1019; ++i)
        Press(*editor, Qt::Key_Tab);
    ASSERT_EQ(FocusedId(*editor), 1019);
    auto* county = Item<CMultiColumnCombo>(editor.get(), 1019);
    Press(*editor, Qt::Key_Down);
    Press(*editor, Qt::Key_Down);
    EXPECT_FALSE(county->IsDropped());
    const int countyId = county->GetItemId(1);
    EXPECT_EQ(county->GetSelectedId(), countyId);
    Press(*editor, Qt::Key_Up);
    EXPECT_EQ(county->GetSelectedId(), county->GetItemId(0));
    Press(*editor, Qt::Key_Down);
    Press(*editor, Qt::Key_Tab);  // leaving the county fills its localities
    ASSERT_EQ(FocusedId(*editor), 1012);
    auto* locality = Item<CMultiColumnCombo>(editor.get(), 1012);
    ASSERT_GT(locality->GetCount(), 0);
    Press(*editor, Qt::Key_Down);
    const int localityId = locality->GetSelectedId();
    EXPECT_EQ(localityId, locality->GetItemId(0));

    EnterOn(*editor, 1003);
    EXPECT_FALSE(editor->isVisible()) << testing::PrintToString(messages_.Texts());
    EXPECT_EQ(Sql("select id_tip_judet || '/' || id_tip_localitate from tip_persoana_fj where id = " +
                  std::to_string(editor->GetId())),
              std::to_string(countyId) + "/" + std::to_string(localityId));
}

// "Suc", Enter, "Gura": Enter in the county's open list takes Suceava and moves on to the
// locality, which the choice has filled with Suceava's localities; Enter there takes
// "Gura Humorului" and moves on again. The editor stays open.
struct CountyEnterCase {
    const char* name;
    OpenFn open;
    int countyId;
    int localityId;
};

class EnterInTheCountyListTest : public RegistersDbTest,
                                 public ::testing::WithParamInterface<CountyEnterCase> {};

TEST_P(EnterInTheCountyListTest, ChoosesTheCountyAndTypingGoesOnInTheLocality)
{
    const CountyEnterCase& c = GetParam();
    auto editor = c.open();
    ShowActive(*editor);
    FocusOn(*editor, c.countyId);
    TypeKeys(*editor, "Suc");
    auto* county = Item<CMultiColumnCombo>(editor.get(), c.countyId);
    ASSERT_TRUE(county->IsDropped());
    Press(*editor, Qt::Key_Return);
    EXPECT_EQ(ControlText(county), "Suceava");
    EXPECT_EQ(county->GetSelectedId(), SqlInt("select id from tip_judet where denumire = 'Suceava'"));
    ASSERT_EQ(FocusedId(*editor), c.localityId);

    TypeKeys(*editor, "Gura");
    auto* locality = Item<CMultiColumnCombo>(editor.get(), c.localityId);
    ASSERT_TRUE(locality->IsDropped());
    Press(*editor, Qt::Key_Return);
    EXPECT_EQ(ControlText(locality), "Gura Humorului");
    EXPECT_EQ(locality->GetSelectedId(), SqlInt("select id from tip_localitate where denumire = 'Gura Humorului'"));
    EXPECT_NE(FocusedId(*editor), c.localityId);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(messages_.Texts().empty()) << testing::PrintToString(messages_.Texts());
}

INSTANTIATE_TEST_SUITE_P(
    Persons, EnterInTheCountyListTest,
    ::testing::Values(CountyEnterCase{"NaturalPerson", &NewEditor<CPersoanaFizicaDlg>, 1019, 1012},
                      CountyEnterCase{"LegalPerson", &NewEditor<CPersoanaJuridicaDlg>, 1011, 1012}),
    [](const ::testing::TestParamInfo<CountyEnterCase>& p) { return std::string(p.param.name); });

// Tabbing through the county of a stored person without changing it keeps the locality, and
// the person saves; choosing another county still empties it.
struct CountyCase {
    const char* name;
    std::function<std::unique_ptr<CRegisterEditorDlg>(int id)> make;
    const char* kind;  // id_tip_persoana
    int countyId;
    int localityId;
    int addressId;
};

class UnchangedCountyTest : public RegistersDbTest,
                            public ::testing::WithParamInterface<CountyCase> {};

TEST_P(UnchangedCountyTest, TabThroughKeepsTheLocality)
{
    const CountyCase& c = GetParam();
    const int id = SqlInt(std::string("select min(id) from tip_persoana_fj where id > 3 and ") +
                          "id_tip_localitate is not null and cf_cnp_numar is not null and "
                          "id_tip_persoana = " + c.kind);
    const int stored = SqlInt("select id_tip_localitate from tip_persoana_fj where id = " +
                              std::to_string(id));
    auto editor = c.make(id);
    ShowActive(*editor);
    FocusOn(*editor, c.countyId);
    Press(*editor, Qt::Key_Tab);
    EXPECT_EQ(Item<CMultiColumnCombo>(editor.get(), c.localityId)->GetSelectedId(), stored);

    Retype(*editor, c.addressId, "Str. Mihai Eminescu nr. 1250");
    EnterOn(*editor, 1003);
    EXPECT_FALSE(editor->isVisible()) << testing::PrintToString(messages_.Texts());
    EXPECT_EQ(Sql("select adresa || '/' || id_tip_localitate from tip_persoana_fj where id = " +
                  std::to_string(id)),
              "Str. Mihai Eminescu nr. 1250/" + std::to_string(stored));

    // Another county is another choice: its localities replace the old one.
    auto again = c.make(id);
    ShowActive(*again);
    auto* county = Item<CMultiColumnCombo>(again.get(), c.countyId);
    county->setFocus(Qt::TabFocusReason);
    Press(*again, county->GetCurSel() == 0 ? Qt::Key_Down : Qt::Key_Up);
    Press(*again, Qt::Key_Tab);
    EXPECT_EQ(Item<CMultiColumnCombo>(again.get(), c.localityId)->GetSelectedId(), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Persons, UnchangedCountyTest,
    ::testing::Values(CountyCase{"NaturalPerson", &MakeEditor<CPersoanaFizicaDlg>, "1", 1019, 1012, 1008},
                      CountyCase{"LegalPerson", &MakeEditor<CPersoanaJuridicaDlg>, "0", 1011, 1012, 1008}),
    [](const ::testing::TestParamInfo<CountyCase>& p) { return std::string(p.param.name); });

// Enter on a focused push button presses it, in the lists and in the editors.
struct ButtonCase {
    const char* name;
    OpenFn open;
    std::function<void(QWidget&)> prepare;
    int buttonId;
    std::function<void(QWidget&)> check;
};

class EnterOnButtonTest : public RegistersDbTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(EnterOnButtonTest, PressesIt)
{
    const ButtonCase& c = GetParam();
    auto dialog = c.open();
    ShowActive(*dialog);
    c.prepare(*dialog);
    EnterOn(*dialog, c.buttonId);
    c.check(*dialog);
}

int RowCount(QWidget& dialog, int listId)
{
    return Item<CReportListCtrl>(&dialog, listId)->GetRowCount();
}

INSTANTIATE_TEST_SUITE_P(
    ListsAndEditors, EnterOnButtonTest,
    ::testing::Values(
        ButtonCase{"SearchInTheDepots", &RegisterList<134>, [](QWidget&) {}, 1001,
                   [](QWidget& list) {
                       EXPECT_TRUE(list.isVisible());
                       EXPECT_GT(RowCount(list, 1000), 0);
                       EXPECT_EQ(RowCount(list, 1000),
                                 SqlInt("select count(*) from tip_gestiune where id_tip_persoana_fj = 3"));
                   }},
        ButtonCase{"SearchInTheLegalPersons", &RegisterList<131>,
                   [](QWidget& list) {
                       FocusOn(list, 1105);
                       TypeKeys(list, "PADUREA");
                   },
                   1001,
                   [](QWidget& list) {
                       const CReportListCtrl& rows = *Item<CReportListCtrl>(&list, 1000);
                       EXPECT_GE(RowWithText(rows, "SC PADUREA VERDE SRL"), 0);
                       for (int r = 0; r < rows.GetRowCount(); ++r)
                           EXPECT_TRUE(QString::fromStdString(rows.GetCellText(r, 0))
                                           .contains(QStringLiteral("PADUREA"), Qt::CaseInsensitive));
                   }},
        ButtonCase{"AddActivityOfALegalPerson", &NewEditor<CPersoanaJuridicaDlg>,
                   [](QWidget& editor) {
                       FocusOn(editor, 1062);
                       Press(editor, Qt::Key_Down);
                       Press(editor, Qt::Key_Tab);
                       Press(editor, Qt::Key_Space);  // "Obiect principal de activitate"
                   },
                   1004,
                   [](QWidget& editor) {
                       EXPECT_TRUE(editor.isVisible());
                       ASSERT_EQ(RowCount(editor, 1000), 1);
                       EXPECT_EQ(Item<CReportListCtrl>(&editor, 1000)->GetCellText(0, 1), "PRINCIPAL");
                       EXPECT_TRUE(HasFocusIn(Item<QWidget>(&editor, 1004)));
                   }},
        ButtonCase{"CancelOfAnEditor", &NewEditor<CUtilajDlg>,
                   [](QWidget& editor) { TypeKeys(editor, "Gater TB-1250"); }, 2,
                   [](QWidget& editor) {
                       EXPECT_FALSE(editor.isVisible());
                       EXPECT_EQ(SqlInt("select count(*) from tip_utilaj_date where denumire = 'Gater TB-1250'"), 0);
                   }}),
    [](const ::testing::TestParamInfo<ButtonCase>& p) { return std::string(p.param.name); });

TEST_F(EditorKeysTest, IdCardNumberThatIsNoNumberIsRefused)
{
    auto editor = MakeEditor<CPersoanaFizicaDlg>(-1);
    ShowActive(*editor);
    TypeKeys(*editor, "Ionescu-Bratianu Vasile Constantin");
    Press(*editor, Qt::Key_Tab);
    TypeKeys(*editor, "1790202330022");
    Press(*editor, Qt::Key_Tab);
    TypeKeys(*editor, "SV");
    Press(*editor, Qt::Key_Tab);
    TypeKeys(*editor, "AB12");
    ASSERT_TRUE(ChooseText(editor.get(), 1019, "Suceava"));
    ChooseFirst(editor.get(), 1012);
    EnterOn(*editor, 1003);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Introduceti un numar intreg."});
    EXPECT_EQ(FocusedId(*editor), 1060);
    EXPECT_EQ(SqlInt("select count(*) from tip_persoana_fj where denumire = 'Ionescu-Bratianu Vasile Constantin'"), 0);

    // The refused text is selected: typing replaces it.
    messages_.Forget();
    TypeKeys(*editor, "123456");
    EnterOn(*editor, 1003);
    EXPECT_FALSE(editor->isVisible()) << testing::PrintToString(messages_.Texts());
    EXPECT_EQ(Sql("select bi_serie || bi_numar from tip_persoana_fj where denumire = "
                  "'Ionescu-Bratianu Vasile Constantin'"),
              "SV123456");
}

// A date filter is driven as a clerk drives it: Tab comes to the date and leaves it in one
// press each, typing a date switches the filter on (also today's date, which the picker shows
// before it is used) and Space switches it off and on.
TEST_F(EditorKeysTest, DateFilterIsSwitchedOnByTypingAndOffWithSpace)
{
    auto list = RegisterList<173>();
    ShowActive(*list);
    auto* date = Item<CStatusColorDateCtrl>(list.get(), 1016);
    ASSERT_TRUE(date->ShowsNone());
    EXPECT_TRUE(date->GetTime().IsNull()) << "a date filter starts off";
    const int all = SqlInt("select count(*) from avize_insotire");

    FocusOn(*list, 1107);
    Press(*list, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), date);
    TypeKeys(*list, QDate::currentDate().toString(QStringLiteral("ddMMyyyy")).toStdString());
    EXPECT_EQ(date->GetTime(), DateTime::Now().DatePart());
    Press(*list, Qt::Key_Tab);
    EXPECT_NE(FocusedId(*list), 1016) << "one Tab leaves the date";
    EnterOn(*list, 1001);
    const int today = SqlInt("select count(*) from avize_insotire where data::date = current_date");
    ASSERT_LT(today, all);
    EXPECT_EQ(RowCount(*list, 1000), today);

    FocusOn(*list, 1016);
    TypeKeys(*list, "10112026");
    EnterOn(*list, 1001);
    const int onTheDay = SqlInt("select count(*) from avize_insotire where data::date = '2026-11-10'");
    ASSERT_LT(onTheDay, all);
    EXPECT_EQ(RowCount(*list, 1000), onTheDay);

    FocusOn(*list, 1016);
    Press(*list, Qt::Key_Space);
    EXPECT_TRUE(date->GetTime().IsNull());
    EnterOn(*list, 1001);
    EXPECT_EQ(RowCount(*list, 1000), all);

    FocusOn(*list, 1016);
    Press(*list, Qt::Key_Space);
    EXPECT_EQ(date->GetTime(), DateTime(2026, 11, 10));
    EnterOn(*list, 1001);
    EXPECT_EQ(RowCount(*list, 1000), onTheDay);
}

// The CUI attribute ("RO" / " - ") is a required drop-down list: it is drawn light yellow while
// nothing is chosen, as the save refuses it, and light green once the clerk chose with the keys.
TEST_F(EditorKeysTest, TheCuiAttributeLooksRequired)
{
    auto editor = MakeEditor<CPersoanaJuridicaDlg>(-1);
    ShowActive(*editor);
    auto* attribute = Item<QComboBox>(editor.get(), 1018);
    ASSERT_NE(attribute, nullptr);
    const auto drawn = [attribute] {
        QStyleOptionComboBox option;
        option.initFrom(attribute);
        option.subControls = QStyle::SC_All;
        const QRect field =
            attribute->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, attribute);
        return attribute->grab().toImage().pixelColor(field.right() - 3, field.center().y());
    };
    EXPECT_EQ(drawn(), FromColorRef(kRequiredEmptyColor));
    FocusOn(*editor, 1018);
    Press(*editor, Qt::Key_Down);
    ASSERT_EQ(attribute->currentText(), QStringLiteral("RO"));
    EXPECT_EQ(drawn(), FromColorRef(kRequiredFilledColor));
}

// The activity names take the list's spare width; "Principal" keeps the width of its title.
TEST_F(EditorKeysTest, ActivityNamesTakeTheSpareWidth)
{
    auto editor = MakeEditor<CPersoanaJuridicaDlg>(-1);
    ShowActive(*editor);
    const std::string longest =
        Sql("select denumire from tip_obiect_activitate order by length(denumire) desc, id limit 1");
    ASSERT_TRUE(ChooseText(editor.get(), 1062, longest));
    EnterOn(*editor, 1004);
    auto* list = Item<CReportListCtrl>(editor.get(), 1000);
    ASSERT_EQ(list->GetRowCount(), 1);
    const QFontMetrics cells = list->fontMetrics();
    const QFontMetrics titles = list->horizontalHeader()->fontMetrics();
    EXPECT_GT(list->columnWidth(0), cells.horizontalAdvance(QString::fromStdString(longest)));
    EXPECT_GT(list->columnWidth(1), titles.horizontalAdvance(QStringLiteral("Principal")));
    EXPECT_LT(list->columnWidth(1), list->columnWidth(0));
    EXPECT_GE(list->columnWidth(0) + list->columnWidth(1), list->viewport()->width());
}

// A new legal person: the name typed, then Enter through the whole form. The optional dates
// "Infiintata" and "Desfiintata" stay empty, also after Enter in each of them reached by Tab,
// and the saved row has no dates.
TEST_F(EditorKeysTest, EnterThroughANewLegalPersonLeavesItsDatesEmpty)
{
    auto editor = MakeEditor<CPersoanaJuridicaDlg>(-1);
    ShowActive(*editor);
    ASSERT_EQ(FocusedId(*editor), 1105);
    TypeKeys(*editor, "SC Padurea de Enter SRL");
    auto* founded = Item<CStatusColorDateCtrl>(editor.get(), 1016);
    auto* closed = Item<CStatusColorDateCtrl>(editor.get(), 1019);
    const auto datesEmpty = [&] {
        return founded->GetTime().IsNull() && closed->GetTime().IsNull() &&
               !founded->NoneCheckBox()->isChecked() && !closed->NoneCheckBox()->isChecked();
    };
    const std::vector<QWidget*> walked = WalkFields(*editor, kEnterKey);
    EXPECT_NE(std::find(walked.begin(), walked.end(), founded), walked.end());
    EXPECT_NE(std::find(walked.begin(), walked.end(), closed), walked.end());
    EXPECT_TRUE(datesEmpty());
    for (CStatusColorDateCtrl* date : {founded, closed}) {
        ASSERT_NO_FATAL_FAILURE(TabInto(date));
        Press(*editor, Qt::Key_Return);
        EXPECT_FALSE(HasFocusIn(date)) << "Enter moves on from control " << CtrlId(date);
    }
    EXPECT_TRUE(datesEmpty());
    EXPECT_EQ(TextOf(editor.get(), 1105), "SC Padurea de Enter SRL");

    // What else the save asks for: a principal activity, the fiscal code, the place.
    ASSERT_GT(ChooseFirst(editor.get(), 1062), 0);
    Item<QCheckBox>(editor.get(), 1030)->setChecked(true);
    Click(editor.get(), 1004);
    FocusOn(*editor, 1018);
    Press(*editor, Qt::Key_Down);
    Retype(*editor, 1106, "56789012");
    ASSERT_TRUE(ChooseText(editor.get(), 1011, "Suceava"));
    ASSERT_GT(ChooseFirst(editor.get(), 1012), 0);
    EnterOn(*editor, 1003);
    ASSERT_FALSE(editor->isVisible()) << testing::PrintToString(messages_.Texts());
    EXPECT_EQ(Sql("select coalesce(data_infiintare::text, 'NULL') || '/' || coalesce(data_desfiintare::text, "
                  "'NULL') from tip_persoana_fj where id = " + std::to_string(editor->GetId())),
              "NULL/NULL");
}

// A depot of the demo agent stored with the address; its id.
int StoredDepot(const std::string& name, const std::string& address)
{
    return SqlInt("select tip_gestiune_insert(0, '" + name + "', 1, " + std::to_string(kDemoAgentId) + ", 0, '" +
                  address + "')");
}

std::string StoredAddress(int depotId)
{
    return Sql("select adresa from tip_gestiune where id = " + std::to_string(depotId));
}

// The depot's address is a text of several lines. Enter in it, the keypad's too, moves on to
// the next control of the form and types nothing; a stored address, of one line or of two, is
// shown as it is and, walked through with each leaving key, saved back as it is.
TEST_F(EditorKeysTest, EnterInTheDepotAddressMovesOnAndChangesNothing)
{
    for (const std::string address : {"Str. Padurii nr. 10, Gura Humorului", "Str. Padurii nr. 10\nGura Humorului"}) {
        SCOPED_TRACE(address);
        const int id = StoredDepot("Depozit busteni Frasin", address);
        {
            auto editor = MakeEditor<CGestiuneDlg>(id);
            ShowActive(*editor);
            EXPECT_EQ(TextOf(editor.get(), 1106), address);
            FocusOn(*editor, 1106);
            Press(*editor, Qt::Key_Return);
            EXPECT_EQ(FocusedId(*editor), 1014);
            FocusOn(*editor, 1106);
            Press(*editor, Qt::Key_Enter, Qt::KeypadModifier);
            EXPECT_EQ(FocusedId(*editor), 1014);
            EXPECT_EQ(TextOf(editor.get(), 1106), address);
            EnterOn(*editor, 1003);
            ASSERT_FALSE(editor->isVisible()) << testing::PrintToString(messages_.Texts());
            EXPECT_EQ(StoredAddress(id), address);
        }
        for (const LeavingKey& key : kLeavingKeys) {
            SCOPED_TRACE(key.name);
            auto editor = MakeEditor<CGestiuneDlg>(id);
            ShowActive(*editor);
            WalkEveryField(*editor, key);
            EnterOn(*editor, 1003);
            ASSERT_FALSE(editor->isVisible()) << testing::PrintToString(messages_.Texts());
            EXPECT_EQ(StoredAddress(id), address);
        }
    }
}

// Control+Enter and Shift+Enter type the line break that Enter does not; the depot saves it as
// a plain line break.
TEST_F(EditorKeysTest, ControlOrShiftEnterBreaksTheDepotAddress)
{
    for (const Qt::KeyboardModifier modifier : {Qt::ControlModifier, Qt::ShiftModifier}) {
        SCOPED_TRACE(modifier == Qt::ControlModifier ? "Control+Enter" : "Shift+Enter");
        const int id = StoredDepot("Depozit cherestea Frasin", "Str. Padurii nr. 12");
        auto editor = MakeEditor<CGestiuneDlg>(id);
        ShowActive(*editor);
        Retype(*editor, 1106, "Str. Padurii nr. 12,");
        Press(*editor, Qt::Key_Return, modifier);
        EXPECT_EQ(FocusedId(*editor), 1106);
        TypeKeys(*editor, "Gura Humorului");
        EnterOn(*editor, 1003);
        ASSERT_FALSE(editor->isVisible()) << testing::PrintToString(messages_.Texts());
        EXPECT_EQ(StoredAddress(id), "Str. Padurii nr. 12,\nGura Humorului");
    }
}

// Enter in an empty date filter, reached by Tab, moves on and leaves the filter off; so does a
// walk through the whole window with Enter. "Cauta" then lists every document, not only
// today's.
TEST_F(EditorKeysTest, EnterInTheEmptyDateFilterLeavesItOff)
{
    struct Case {
        const char* name;
        std::unique_ptr<QWidget> (*open)();
        const char* table;
    };
    for (const Case& c : {Case{"transport notes", &RegisterList<173>, "avize_insotire"},
                          Case{"entry notes", &RegisterList<159>, "documente_intrare"}}) {
        SCOPED_TRACE(c.name);
        auto list = c.open();
        ShowActive(*list);
        auto* date = Item<CStatusColorDateCtrl>(list.get(), 1016);
        ASSERT_TRUE(date->GetTime().IsNull());
        const int all = SqlInt(std::string("select count(*) from ") + c.table);
        ASSERT_GT(all, SqlInt(std::string("select count(*) from ") + c.table + " where data::date = current_date"));

        ASSERT_NO_FATAL_FAILURE(TabInto(date));
        Press(*list, Qt::Key_Return);
        EXPECT_NE(FocusedId(*list), 1016) << "Enter moves on";
        EXPECT_TRUE(date->GetTime().IsNull());
        EXPECT_FALSE(date->NoneCheckBox()->isChecked());
        FocusOn(*list, 1016);
        WalkEveryField(*list, kEnterKey);
        EXPECT_TRUE(date->GetTime().IsNull());

        EnterOn(*list, 1001);
        EXPECT_EQ(RowCount(*list, 1000), all);
    }
}

// What a register window shows: every filter control's text (a date also whether it is on),
// then every row that "Cauta" listed.
std::string ListWindowState(QWidget& list)
{
    std::string state;
    for (QWidget* w : Item<QWidget>(&list, 1005)->findChildren<QWidget*>()) {
        if (!IsInputField(w) || CtrlId(w) <= 0)
            continue;
        state += std::to_string(CtrlId(w)) + "=" + ControlText(w);
        if (auto* date = qobject_cast<CStatusColorDateCtrl*>(w))
            state += date->GetTime().IsNull() ? " (off)" : " (on)";
        state += "\n";
    }
    const CReportListCtrl& rows = *Item<CReportListCtrl>(&list, 1000);
    for (int r = 0; r < rows.GetRowCount(); ++r) {
        for (int c = 0; c < rows.GetColumnCount(); ++c)
            state += rows.GetCellText(r, c) + "|";
        state += "\n";
    }
    return state;
}

class FilterWalkTest : public RegistersDbTest, public ::testing::WithParamInterface<int> {};

// Every register window walked through with Enter, Tab or Shift+Tab, typing nothing: its
// filters keep what they held and "Cauta" lists what it lists without the walk.
TEST_P(FilterWalkTest, WalkingThroughTheFiltersChangesNothingSearched)
{
    std::unique_ptr<CListDlg> list(CreateRegisterList(GetParam(), nullptr));
    list->SetAnimation(false);
    ShowActive(*list);
    EnterOn(*list, 1001);
    const std::string searched = ListWindowState(*list);
    for (const LeavingKey& key : kLeavingKeys) {
        SCOPED_TRACE(key.name);
        std::unique_ptr<CListDlg> again(CreateRegisterList(GetParam(), nullptr));
        again->SetAnimation(false);
        ShowActive(*again);
        WalkEveryField(*again, key);
        EnterOn(*again, 1001);
        EXPECT_EQ(ListWindowState(*again), searched);
    }
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Registers, FilterWalkTest,
                         ::testing::Values(131, 132, 134, 135, 136, 145, 151, 154, 159, 161, 163, 165, 167,
                                           169, 171, 173),
                         [](const ::testing::TestParamInfo<int>& p) { return std::to_string(p.param); });

}  // namespace
}  // namespace tarvo::test
