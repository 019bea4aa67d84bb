#include "RegisterTestSupport.h"

#include "qel/shell/registers/CiocanDlg.h"
#include "qel/shell/registers/GestiuneDlg.h"
#include "qel/shell/registers/JustificariDlg.h"
#include "qel/shell/registers/ListDlg.h"
#include "qel/shell/registers/PersoanaFizicaDlg.h"
#include "qel/shell/registers/PersoanaJuridicaDlg.h"
#include "qel/shell/registers/RegisterCommands.h"
#include "qel/shell/registers/SeriiAvizeDlg.h"
#include "qel/shell/registers/UtilajDlg.h"

#include <QPushButton>

#include <memory>

namespace tarvo::test {
namespace {

// Shows a dialog as the active window, as the clerk sees it: keys go to its focused control.
void ShowActive(QWidget& dialog)
{
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

bool HasFocusIn(const QWidget* control)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (focus == control || control->isAncestorOf(focus));
}

// Sends a key where the application would: to the open drop-down list, else to the focus.
void Press(Qt::Key key)
{
    QWidget* target = QApplication::activePopupWidget();
    QTest::keyClick(target != nullptr ? target : QApplication::focusWidget(), key);
}

template <class Editor>
std::unique_ptr<CRegisterEditorDlg> MakeEditor(int id)
{
    auto editor = std::make_unique<Editor>();
    editor->SetAnimation(false);
    editor->SetId(id);
    return editor;
}

struct OpeningCase {
    const char* name;
    std::unique_ptr<CRegisterEditorDlg> (*make)(int id);
    int firstField;
};

class EditorOpeningTest : public RegistersDbTest,
                          public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(EditorOpeningTest, FirstFieldHasTheFocus)
{
    auto editor = GetParam().make(-1);
    ShowActive(*editor);
    EXPECT_TRUE(HasFocusIn(Item<QWidget>(editor.get(), GetParam().firstField)))
        << (QApplication::focusWidget() != nullptr ? CtrlId(QApplication::focusWidget()) : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Registers, EditorOpeningTest,
    ::testing::Values(OpeningCase{"NaturalPerson", &MakeEditor<CPersoanaFizicaDlg>, 1058},
                      OpeningCase{"LegalPerson", &MakeEditor<CPersoanaJuridicaDlg>, 1105},
                      OpeningCase{"Depot", &MakeEditor<CGestiuneDlg>, 1018},
                      OpeningCase{"Machine", &MakeEditor<CUtilajDlg>, 1105},
                      OpeningCase{"Hammer", &MakeEditor<CCiocanDlg>, 1011},
                      OpeningCase{"NoteSeries", &MakeEditor<CSeriiAvizeDlg>, 1105},
                      OpeningCase{"Justification", &MakeEditor<CJustificariDlg>, 1105}),
    [](const ::testing::TestParamInfo<OpeningCase>& p) { return std::string(p.param.name); });

class EditorKeysTest : public RegistersDbTest {};

// A new natural person with every required field filled in.
std::unique_ptr<CRegisterEditorDlg> NewNaturalPerson(const std::string& name, const std::string& cnp)
{
    auto editor = MakeEditor<CPersoanaFizicaDlg>(-1);
    ShowActive(*editor);
    Type(editor.get(), 1058, name);
    Type(editor.get(), 1059, cnp);
    EXPECT_TRUE(ChooseText(editor.get(), 1019, "Suceava"));
    ChooseFirst(editor.get(), 1012);
    return editor;
}

void PressSave(CRegisterEditorDlg& editor)
{
    auto* save = Item<QPushButton>(&editor, 1003);
    save->setFocus();
    QTest::keyClick(save, Qt::Key_Return);
}

TEST_F(EditorKeysTest, TabThroughAnUnchangedCountyKeepsTheLocality)
{
    auto created = NewNaturalPerson("Popescu-Teodorescu Ana Maria Elisabeta", "2850101330011");
    PressSave(*created);
    ASSERT_FALSE(created->isVisible()) << testing::PrintToString(messages_.Texts());
    const int id = created->GetId();
    const int locality = SqlInt("select id_tip_localitate from tip_persoana_fj where id = " + std::to_string(id));

    auto editor = MakeEditor<CPersoanaFizicaDlg>(id);
    ShowActive(*editor);
    auto* county = Item<CMultiColumnCombo>(editor.get(), 1019);
    county->setFocus();
    QTest::keyClick(county, Qt::Key_Tab);
    EXPECT_EQ(Item<CMultiColumnCombo>(editor.get(), 1012)->GetSelectedId(), locality);
    Type(editor.get(), 1008, "Str. Mihai Eminescu nr. 1250");
    PressSave(*editor);
    EXPECT_FALSE(editor->isVisible()) << testing::PrintToString(messages_.Texts());
    EXPECT_EQ(Sql("select adresa from tip_persoana_fj where id = " + std::to_string(id)),
              "Str. Mihai Eminescu nr. 1250");
}

TEST_F(EditorKeysTest, IdCardNumberThatIsNoNumberIsRefused)
{
    auto editor = NewNaturalPerson("Ionescu-Bratianu Vasile Constantin", "1790202330022");
    Type(editor.get(), 1060, "AB12");
    PressSave(*editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Introduceti un numar intreg."});
    EXPECT_TRUE(HasFocusIn(Item<QWidget>(editor.get(), 1060)));
    EXPECT_EQ(SqlInt("select count(*) from tip_persoana_fj where denumire = 'Ionescu-Bratianu Vasile Constantin'"), 0);

    messages_.Forget();
    Type(editor.get(), 1060, "123456");
    PressSave(*editor);
    EXPECT_FALSE(editor->isVisible()) << testing::PrintToString(messages_.Texts());
    EXPECT_EQ(SqlInt("select bi_numar from tip_persoana_fj where denumire = 'Ionescu-Bratianu Vasile Constantin'"), 123456);
}

TEST_F(EditorKeysTest, EscapeClosesTheOpenListBeforeTheEditor)
{
    auto editor = MakeEditor<CPersoanaFizicaDlg>(-1);
    ShowActive(*editor);
    Type(editor.get(), 1058, "Georgescu Dan");
    auto* county = Item<CMultiColumnCombo>(editor.get(), 1019);
    county->setFocus();
    QTest::keyClicks(county, "su");
    ASSERT_TRUE(county->IsDropped());
    Press(Qt::Key_Escape);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(county->IsDropped());
    EXPECT_EQ(TextOf(editor.get(), 1058), "Georgescu Dan");
    Press(Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(EditorKeysTest, EnterOnTheSearchButtonLoadsTheList)
{
    std::unique_ptr<CListDlg> list(CreateRegisterList(134, nullptr));
    list->SetAnimation(false);
    ShowActive(*list);
    auto* search = Item<QPushButton>(list.get(), 1001);
    search->setFocus();
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->List().GetRowCount(),
              SqlInt("select count(*) from tip_gestiune where id_tip_persoana_fj = 3"));
    EXPECT_GT(list->List().GetRowCount(), 0);
}

}  // namespace
}  // namespace tarvo::test
