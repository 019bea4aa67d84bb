#include "KeyboardDriver.h"
#include "RegisterTestSupport.h"

#include "qel/shell/registers/GestiuneDlg.h"
#include "qel/shell/registers/PersoanaFizicaDlg.h"
#include "qel/shell/registers/PersoanaJuridicaDlg.h"
#include "qel/shell/registers/UtilajDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>

#include <memory>
#include <string>
#include <vector>

// What a clerk types into the number-like fields of the register editors, key by key, and what
// the database keeps of it: the whole value, or nothing and a message at the field.
namespace tarvo::test {
namespace {

template <class Editor>
std::unique_ptr<Editor> OpenNew()
{
    auto editor = std::make_unique<Editor>();
    editor->SetAnimation(false);
    editor->SetId(-1);
    return editor;
}

constexpr char kNotInteger[] = "Introduceti un numar intreg.";

// One typing of a field; `stored` is what the row shows afterwards, or empty when the save is
// refused with `message` and the focus on the field.
struct TypedCase {
    const char* name;
    int field;
    const char* typed;
    const char* stored;
    const char* message;
};

class TypedInputsTest : public RegistersDbTest {
protected:
    // After the save: a kept value closed the editor and shows in `row`; a refused one left the
    // editor open with the case's message, the focus on its field and nothing stored.
    void ExpectKeptOrRefused(const QWidget& editor, const TypedCase& c, const std::string& row)
    {
        if (*c.stored != '\0') {
            EXPECT_FALSE(editor.isVisible()) << testing::PrintToString(messages_.Texts());
            EXPECT_EQ(row, c.stored);
            return;
        }
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(messages_.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(FocusedId(editor), c.field);
        EXPECT_EQ(row, "");
    }
};

// Natural person: CNP (1059) and identity-card number (1060).
TEST_F(TypedInputsTest, NaturalPersonCodesAreKeptWholeOrRefused)
{
    const TypedCase cases[] = {
        {"CNP of 13 digits", 1059, "2850307330015", "2850307330015/123456", ""},
        {"CNP with the letter O", 1059, "28503O7330015", "", kNotInteger},
        {"CNP with a dash", 1059, "285-0307330015", "", kNotInteger},
        {"CNP of 16 digits", 1059, "2850307330015123", "",
         "Introduceti un numar intreg intre 0 si 999999999999999."},
        {"card number with the letter O", 1060, "12O456", "", kNotInteger},
        {"card number over the column", 1060, "3000000000", "",
         "Introduceti un numar intreg intre 0 si 2147483647."},
    };
    int n = 0;
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "Stefanescu-Barbulescu Ioana Catalina " + std::to_string(++n);
        auto editor = OpenNew<CPersoanaFizicaDlg>();
        ShowActive(*editor);
        messages_.Forget();
        Retype(*editor, 1058, name);
        Retype(*editor, 1059, c.field == 1059 ? c.typed : "1790202330022");
        Retype(*editor, 1010, "SV");
        Retype(*editor, 1060, c.field == 1060 ? c.typed : "123456");
        ASSERT_TRUE(ChooseText(editor.get(), 1019, "Suceava"));
        ChooseFirst(editor.get(), 1012);
        EnterOn(*editor, 1003);
        const std::string row = Sql("select coalesce(max(trunc(cf_cnp_numar)::bigint || '/' || bi_numar), '') "
                                    "from tip_persoana_fj where denumire = '" + name + "'");
        ExpectKeptOrRefused(*editor, c, row);
    }
}

// Legal person: the CUI number (1106) beside its "RO" attribute.
TEST_F(TypedInputsTest, LegalPersonCuiIsKeptWholeOrRefused)
{
    const TypedCase cases[] = {
        {"CUI of 8 digits", 1106, "14725836", "14725836", ""},
        {"CUI with blanks around", 1106, " 1472583 ", "1472583", ""},
        {"CUI with its attribute typed in", 1106, "RO14725", "", kNotInteger},
        {"CUI with the letter O", 1106, "1472O836", "", kNotInteger},
    };
    int n = 0;
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "SC EXPLOATARE FORESTIERA VATRA DORNEI SRL " + std::to_string(++n);
        auto editor = OpenNew<CPersoanaJuridicaDlg>();
        ShowActive(*editor);
        messages_.Forget();
        Retype(*editor, 1105, name);
        Item<QComboBox>(editor.get(), 1018)->setCurrentIndex(0);
        Retype(*editor, 1106, c.typed);
        ASSERT_TRUE(ChooseText(editor.get(), 1011, "Suceava"));
        ChooseFirst(editor.get(), 1012);
        auto* activity = Item<CMultiColumnCombo>(editor.get(), 1062);
        activity->SelectById(activity->State().Entries().front().id);
        Item<QCheckBox>(editor.get(), 1030)->setChecked(true);
        Click(editor.get(), 1004);
        EnterOn(*editor, 1003);
        const std::string row = Sql("select coalesce(max(trunc(cf_cnp_numar)::bigint::text), '') "
                                    "from tip_persoana_fj where denumire = '" + name + "'");
        ExpectKeptOrRefused(*editor, c, row);
    }
}

// Machine: the decimal fields take the clerk's decimal comma as the point.
TEST_F(TypedInputsTest, MachineDecimalCommaIsThePoint)
{
    auto editor = OpenNew<CUtilajDlg>();
    ShowActive(*editor);
    const std::string name = "Gater Banda Nr. 1250";
    Retype(*editor, 1105, name);
    ChooseFirst(editor.get(), 1011);
    Retype(*editor, 1007, "12,5");
    Retype(*editor, 1008, "1234,567");
    Retype(*editor, 1009, "0,75");
    EXPECT_EQ(TextOf(editor.get(), 1007), "12.5");
    EXPECT_EQ(TextOf(editor.get(), 1008), "1234.56");
    EnterOn(*editor, 1003);
    EXPECT_FALSE(editor->isVisible()) << testing::PrintToString(messages_.Texts());
    EXPECT_EQ(Sql("select vechime || '/' || productivitate || '/' || randament from tip_utilaj_date "
                  "where denumire = '" + name + "'"),
              "12.5/1234.56/0.75");

    // A comma pasted from elsewhere is read the same way when the machine is saved.
    auto pasted = OpenNew<CUtilajDlg>();
    ShowActive(*pasted);
    Retype(*pasted, 1105, name + " bis");
    ChooseFirst(pasted.get(), 1011);
    for (int id : {1007, 1008, 1009}) {
        auto* edit = Item<QLineEdit>(pasted.get(), id);
        edit->clear();
        edit->insert(QStringLiteral("2,25"));  // what the context menu's Paste does
    }
    EnterOn(*pasted, 1003);
    EXPECT_FALSE(pasted->isVisible()) << testing::PrintToString(messages_.Texts());
    EXPECT_EQ(Sql("select vechime || '/' || productivitate || '/' || randament from tip_utilaj_date "
                  "where denumire = '" + name + " bis'"),
              "2.25/2.25/2.25");
}

// Depot: the address box takes, from the keyboard or pasted, as much as an
// export package carries of it (300 letters) and keeps the text after what did not fit; one
// stored longer is shown whole, and the save asks for it to be shortened.
TEST_F(TypedInputsTest, DepotAddressStopsAtWhatThePackageCarries)
{
    const QString line = QStringLiteral("Str. Calea Bucovinei nr. 1.250, Campulung Moldovenesc; ");
    QString address;
    while (address.size() < 320)
        address += line;
    auto editor = OpenNew<CGestiuneDlg>();
    ShowActive(*editor);
    const std::string name = "Depozit cherestea Vatra Dornei - Iacobeni";
    Retype(*editor, 1105, name);
    FocusOn(*editor, 1106);
    TypeKeys(*editor, address.toStdString());
    auto* box = Item<QPlainTextEdit>(editor.get(), 1106);
    EXPECT_EQ(box->toPlainText(), address.left(300));

    // A paste into the middle keeps what fits of it and the text after it.
    box->setPlainText(QStringLiteral("Str. Lunga nr. 7"));
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(5);
    box->setTextCursor(cursor);
    box->insertPlainText(address);
    const QString pasted = QStringLiteral("Str. ") + address.left(300 - 16) + QStringLiteral("Lunga nr. 7");
    EXPECT_EQ(box->toPlainText(), pasted);

    EnterOn(*editor, 1003);
    ASSERT_FALSE(editor->isVisible()) << testing::PrintToString(messages_.Texts());
    const std::string id = std::to_string(editor->GetId());
    EXPECT_EQ(Sql("select adresa from e_tip_gestiune where id = " + id), pasted.toStdString());

    const std::string stored = address.left(320).toStdString();
    Sql("update tip_gestiune set adresa = '" + stored + "' where id = " + id);
    auto again = OpenNew<CGestiuneDlg>();
    again->SetId(editor->GetId());
    ShowActive(*again);
    EXPECT_EQ(Item<QPlainTextEdit>(again.get(), 1106)->toPlainText().toStdString(), stored);
    messages_.Forget();
    EnterOn(*again, 1003);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Introduceti cel mult 300 caractere."});
    EXPECT_EQ(FocusedId(*again), 1106);
    EXPECT_TRUE(again->isVisible());
}

}  // namespace
}  // namespace tarvo::test
