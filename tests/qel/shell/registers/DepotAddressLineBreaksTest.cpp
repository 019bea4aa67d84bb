#include "FieldWalk.h"
#include "KeyboardDriver.h"
#include "RegisterTestSupport.h"

#include "qel/shell/dialogs/MultiLineField.h"
#include "qel/shell/dialogs/MultiLineText.h"
#include "qel/shell/registers/GestiuneDlg.h"

#include <functional>
#include <memory>
#include <string>

// A depot's address, a text of several lines, keeps the line breaks it was stored with: as a
// Windows program writes them ("\r\n"), a lone "\r", U+2028. Stored texts are put in and read
// back as hexadecimal bytes, so that neither psql nor the program's data layer stands between
// the test and what the table holds.
namespace tarvo::test {
namespace {

constexpr int kAddress = 1106;
constexpr int kSalveaza = 1003;
const std::string kLs = "\xE2\x80\xA8";  // U+2028 LINE SEPARATOR

std::string Hex(const std::string& bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        hex += digits[static_cast<unsigned char>(c) >> 4];
        hex += digits[static_cast<unsigned char>(c) & 0x0f];
    }
    return hex;
}

std::string Unhex(const std::string& hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// A UTF-8 text as an SQL expression, whatever bytes it holds.
std::string SqlText(const std::string& text)
{
    return "convert_from(decode('" + Hex(text) + "', 'hex'), 'UTF8')";
}

// A depot of the demo agent stored with the address; its id.
int StoredDepot(const std::string& name, const std::string& address)
{
    return SqlInt("select tip_gestiune_insert(0, " + SqlText(name) + ", 1, " + std::to_string(kDemoAgentId) +
                  ", 0, " + SqlText(address) + ")");
}

// The address as the table holds it, byte for byte.
std::string StoredAddress(int depotId)
{
    return Unhex(Sql("select encode(convert_to(adresa, 'UTF8'), 'hex') from tip_gestiune where id = " +
                     std::to_string(depotId)));
}

class DepotAddressLineBreaksTest : public RegistersDbTest {
protected:
    // The depot editor on a depot (-1 for a new one), shown and active.
    static std::unique_ptr<CGestiuneDlg> Open(int id)
    {
        auto editor = std::make_unique<CGestiuneDlg>();
        editor->SetAnimation(false);
        editor->SetId(id);
        ShowActive(*editor);
        return editor;
    }

    // "&Salveaza" pressed with Enter; the editor closes on a save.
    void Save(CGestiuneDlg& editor)
    {
        EnterOn(editor, kSalveaza);
        EXPECT_FALSE(editor.isVisible()) << testing::PrintToString(messages_.Texts());
    }
};

// Opened and saved at once, or after a walk through every field with Tab, Shift+Tab or Enter,
// a stored address comes back byte for byte.
TEST_F(DepotAddressLineBreaksTest, AnUntouchedAddressIsSavedAsStored)
{
    const struct Case {
        const char* what;
        std::string address;
    } cases[] = {
        {"CR LF", "Str. Calea Bucovinei nr. 1250\r\nCampulung Moldovenesc\r\njud. Suceava"},
        {"CR LF at the end", "Str. Calea Bucovinei nr. 1250\r\n"},
        {"lone CR", "Str. Calea Bucovinei nr. 1250\rCampulung Moldovenesc"},
        {"line separator", "Str. Calea Bucovinei nr. 1250" + kLs + "Câmpulung Moldovenesc"},
        {"mixed", "Şoseaua Sucevei nr. 7\r\nVatra Dornei\njud. Suceava\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int id = StoredDepot("Depozit busteni Câmpulung Moldovenesc - Sadova", c.address);
        ASSERT_EQ(StoredAddress(id), c.address);
        {
            auto editor = Open(id);
            Save(*editor);
            EXPECT_EQ(StoredAddress(id), c.address);
        }
        for (const LeavingKey& key : kLeavingKeys) {
            SCOPED_TRACE(key.name);
            auto editor = Open(id);
            WalkEveryField(*editor, key);
            Save(*editor);
            EXPECT_EQ(StoredAddress(id), c.address);
        }
    }
}

// An edited address keeps its stored line-break form: for the line added with Control+Enter
// or Shift+Enter, and for the lines the clerk did not touch.
TEST_F(DepotAddressLineBreaksTest, AnEditedAddressKeepsItsLineBreaks)
{
    const std::string stored = "Str. Calea Bucovinei nr. 1250\r\nCampulung Moldovenesc";
    const struct Case {
        const char* what;
        std::function<void(CGestiuneDlg&)> keys;
        std::string saved;
    } cases[] = {
        {"a line added with Control+Enter",
         [](CGestiuneDlg& editor) {
             Press(editor, Qt::Key_End, Qt::ControlModifier);
             Press(editor, Qt::Key_Return, Qt::ControlModifier);
             TypeKeys(editor, "jud. Suceava");
         },
         stored + "\r\njud. Suceava"},
        {"a line broken with Shift+Enter",
         [](CGestiuneDlg& editor) {
             Press(editor, Qt::Key_Home, Qt::ControlModifier);
             for (int i = 0; i < 4; ++i)
                 Press(editor, Qt::Key_Right);
             Press(editor, Qt::Key_Delete);
             Press(editor, Qt::Key_Return, Qt::ShiftModifier);
         },
         "Str.\r\nCalea Bucovinei nr. 1250\r\nCampulung Moldovenesc"},
        {"typing in the first line",
         [](CGestiuneDlg& editor) {
             Press(editor, Qt::Key_Home, Qt::ControlModifier);
             Press(editor, Qt::Key_End);
             TypeKeys(editor, " bis");
         },
         "Str. Calea Bucovinei nr. 1250 bis\r\nCampulung Moldovenesc"},
        {"the second line retyped",
         [](CGestiuneDlg& editor) {
             Press(editor, Qt::Key_End, Qt::ControlModifier);
             Press(editor, Qt::Key_Home, Qt::ShiftModifier);
             TypeText(editor, QStringLiteral("Câmpulung Moldovenesc"));
         },
         "Str. Calea Bucovinei nr. 1250\r\nCâmpulung Moldovenesc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int id = StoredDepot("Depozit cherestea Vatra Dornei - Iacobeni", stored);
        auto editor = Open(id);
        FocusOn(*editor, kAddress);
        c.keys(*editor);
        EXPECT_EQ(FocusedId(*editor), kAddress);
        Save(*editor);
        EXPECT_EQ(StoredAddress(id), c.saved);
    }
}

// An address with a lone "\r" next to a "\n", edited beside them, is saved so that it shows the
// lines the field held: the two never come back as one "\r\n" break.
TEST_F(DepotAddressLineBreaksTest, AnEditNextToALoneCarriageReturnKeepsEveryLine)
{
    const struct Case {
        const char* what;
        std::string stored;
        std::function<void(CGestiuneDlg&)> keys;
        std::string held;
    } cases[] = {
        {"a break added after a line ending in LF, before a lone CR", "A\n\rB",
         [](CGestiuneDlg& editor) {
             Press(editor, Qt::Key_Home, Qt::ControlModifier);
             Press(editor, Qt::Key_Right);
             Press(editor, Qt::Key_Return, Qt::ControlModifier);
         },
         "A\n\n\nB"},
        {"a line's only letter deleted between a lone CR and an LF", "A\rX\nB",
         [](CGestiuneDlg& editor) {
             Press(editor, Qt::Key_Home, Qt::ControlModifier);
             Press(editor, Qt::Key_Right);
             Press(editor, Qt::Key_Right);
             Press(editor, Qt::Key_Delete);
         },
         "A\n\nB"},
        {"a letter and a break typed before an LF, lone CR the form", "A\nB\rC\rD",
         [](CGestiuneDlg& editor) {
             Press(editor, Qt::Key_Home, Qt::ControlModifier);
             Press(editor, Qt::Key_Right);
             TypeKeys(editor, "x");
             Press(editor, Qt::Key_Return, Qt::ControlModifier);
         },
         "Ax\n\nB\nC\nD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int id = StoredDepot("Depozit lemn de foc Brosteni - Holda", c.stored);
        auto editor = Open(id);
        FocusOn(*editor, kAddress);
        c.keys(*editor);
        EXPECT_EQ(HeldText(FindDlgItem(editor.get(), kAddress)), c.held);
        Save(*editor);
        EXPECT_EQ(MultiLineText(StoredAddress(id)).Shown(), c.held);
    }
}

// A new depot's address, typed with a line break, is saved with "\n".
TEST_F(DepotAddressLineBreaksTest, ANewAddressGetsNewLines)
{
    auto editor = Open(-1);
    TypeKeys(*editor, "Depozit busteni Frasin - Bucsoaia");
    FocusOn(*editor, kAddress);
    TypeKeys(*editor, "Str. Padurii nr. 10");
    Press(*editor, Qt::Key_Return, Qt::ControlModifier);
    TypeText(*editor, QStringLiteral("Gura Humorului, jud. Suceava"));
    Save(*editor);
    EXPECT_EQ(StoredAddress(editor->GetId()), "Str. Padurii nr. 10\nGura Humorului, jud. Suceava");
}

}  // namespace
}  // namespace tarvo::test
