#include "ScriptedMessages.h"

#include "qel/shell/dialogs/DialogEx.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/MultiLineField.h"
#include "qel/shell/dialogs/TextLimit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using tarvo::test::ScriptedMessages;

const std::string kLs = "\xE2\x80\xA8";  // U+2028 LINE SEPARATOR
const std::string kPs = "\xE2\x80\xA9";  // U+2029 PARAGRAPH SEPARATOR
constexpr int kText = 1106;
constexpr int kNext = 1014;

// A dialog with a multi-line text between two line edits, shown active with the text focused.
struct TextDialog {
    explicit TextDialog(bool enterMovesFocus = true)
    {
        dialog.SetAnimation(false);
        dialog.SetEnterMovesFocus(enterMovesFocus);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(SetCtrlId(new QLineEdit(QStringLiteral("Depozit busteni Frasin"), &dialog), 1105));
        text = SetCtrlId(new QPlainTextEdit(&dialog), kText);
        text->setTabChangesFocus(true);
        layout->addWidget(text);
        layout->addWidget(SetCtrlId(new QLineEdit(&dialog), kNext));
    }

    void ShowWithTheTextFocused()
    {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        text->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([this] { return text->hasFocus(); }));
    }

    void Type(const QString& keys) const { QTest::keyClicks(text, keys); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    CDialogEx dialog{0};
    QPlainTextEdit* text = nullptr;
};

// Every form of a stored text that a text document would give back otherwise comes back from
// a plain and a rich text field byte for byte, through the control-text functions too.
TEST(MultiLineField, GivesAStoredTextBackByteForByte)
{
    const std::string forms[] = {
        "Str. Padurii nr. 10\r\nGura Humorului",
        "Str. Padurii nr. 10\rGura Humorului",
        "Str. Padurii nr. 10" + kLs + "Gura Humorului",
        "Str. Padurii nr. 10" + kPs + "Gura Humorului",
        "Str. Padurii nr. 10\r\n",
        "\r\n\r\nŞoseaua Sucevei\r\r\n\n\r",
        "1\n2\r\n3\r4",
        "nr.\xC2\xA0" "10\t\v\f\x01\x1f\xC2\x85\xEF\xB7\x90" "capat",
    };
    for (const std::string& stored : forms) {
        SCOPED_TRACE(testing::PrintToString(stored));
        QPlainTextEdit plain;
        QTextEdit rich;
        for (QWidget* field : {static_cast<QWidget*>(&plain), static_cast<QWidget*>(&rich)}) {
            ShowStoredText(field, stored);
            EXPECT_EQ(HeldText(field), MultiLineText(stored).Shown());
            EXPECT_EQ(TextToSave(field), stored);
            SetControlText(field, "");
            SetControlText(field, stored);
            EXPECT_EQ(ControlText(field), stored);
        }
    }
}

// Keys as a clerk presses them in a stored text: the breaks typed (Control+Enter and
// Shift+Enter where Enter moves on; Enter and Shift+Enter, which types U+2028, where the dialog
// leaves Enter to the field) take the stored form; Enter and Tab through the field change
// nothing; a text without breaks and a new one get "\n".
TEST(MultiLineField, TypedLineBreaksTakeTheStoredForm)
{
    const struct Case {
        const char* what;
        bool enterMovesFocus;
        std::string stored;
        std::function<void(const TextDialog&)> keys;
        std::string saved;
    } cases[] = {
        {"Control+Enter and a line", true, "Str. Padurii nr. 10\r\nGura Humorului",
         [](const TextDialog& d) {
             d.Key(Qt::Key_End, Qt::ControlModifier);
             d.Key(Qt::Key_Return, Qt::ControlModifier);
             d.Type(QStringLiteral("Jud. Suceava"));
         },
         "Str. Padurii nr. 10\r\nGura Humorului\r\nJud. Suceava"},
        {"Shift+Enter in the first line", true, "Str. Padurii nr. 10\r\nGura Humorului",
         [](const TextDialog& d) {
             d.Key(Qt::Key_Home, Qt::ControlModifier);
             d.Key(Qt::Key_End);
             d.Key(Qt::Key_Return, Qt::ShiftModifier);
             d.Type(QStringLiteral("bloc A"));
         },
         "Str. Padurii nr. 10\r\nbloc A\r\nGura Humorului"},
        {"Enter and Shift+Enter where the field takes Enter", false, "Str. Padurii\rFrasin",
         [](const TextDialog& d) {
             d.Key(Qt::Key_End, Qt::ControlModifier);
             d.Key(Qt::Key_Return);
             d.Type(QStringLiteral("Suceava"));
             d.Key(Qt::Key_Return, Qt::ShiftModifier);
             d.Type(QStringLiteral("Romania"));
         },
         "Str. Padurii\rFrasin\rSuceava\rRomania"},
        {"Enter and Tab through", true, "Str. Padurii" + kLs + "Frasin\r\n",
         [](const TextDialog& d) {
             d.Key(Qt::Key_Return);
             d.Key(Qt::Key_Backtab, Qt::ShiftModifier);
             d.Key(Qt::Key_Tab);
             d.Key(Qt::Key_Backtab, Qt::ShiftModifier);
         },
         "Str. Padurii" + kLs + "Frasin\r\n"},
        {"a text of one line", true, "Str. Padurii",
         [](const TextDialog& d) {
             d.Key(Qt::Key_End);
             d.Key(Qt::Key_Return, Qt::ControlModifier);
             d.Type(QStringLiteral("Frasin"));
         },
         "Str. Padurii\nFrasin"},
        {"a new text", false, "",
         [](const TextDialog& d) {
             d.Type(QStringLiteral("Str. Padurii"));
             d.Key(Qt::Key_Return, Qt::ShiftModifier);
             d.Type(QStringLiteral("Frasin"));
         },
         "Str. Padurii\nFrasin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextDialog d(c.enterMovesFocus);
        ShowStoredText(d.text, c.stored);
        ASSERT_NO_FATAL_FAILURE(d.ShowWithTheTextFocused());
        c.keys(d);
        EXPECT_EQ(d.dialog.GetDlgItemText(kText), c.saved);
    }
}

// The length limit counts a text as it will be saved: a break stored as "\r\n" counts two, so
// typing and pasting stop sooner, and a stored text that only its saved form makes too long
// is refused by the save's check.
TEST(MultiLineField, TheLengthLimitCountsTheSavedText)
{
    const std::string stored = "Str. Padurii\r\nFrasin";  // 20 characters saved, 19 shown
    const struct Case {
        const char* what;
        int limit;
        std::function<void(const TextDialog&)> keys;
        std::string saved;
        bool tooLong;
    } cases[] = {
        {"typed after a break", 23,
         [](const TextDialog& d) {
             d.Key(Qt::Key_End, Qt::ControlModifier);
             d.Key(Qt::Key_Return, Qt::ControlModifier);
             d.Type(QStringLiteral("Suceava"));
         },
         "Str. Padurii\r\nFrasin\r\nS", false},
        {"a break that does not fit", 21,
         [](const TextDialog& d) {
             d.Key(Qt::Key_End, Qt::ControlModifier);
             d.Key(Qt::Key_Return, Qt::ControlModifier);
         },
         stored, false},
        {"pasted lines", 28,
         [](const TextDialog& d) {
             d.Key(Qt::Key_End, Qt::ControlModifier);
             d.text->insertPlainText(QStringLiteral("\nJud.\nSuceava"));
         },
         "Str. Padurii\r\nFrasin\r\nJud.\r\n", false},
        {"stored longer than the limit only with its CR LF", 19, [](const TextDialog&) {}, stored, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedMessages messages;
        TextDialog d;
        LimitText(d.text, c.limit);
        SetLimitedText(d.text, stored);
        ASSERT_NO_FATAL_FAILURE(d.ShowWithTheTextFocused());
        c.keys(d);
        EXPECT_EQ(TextToSave(d.text), c.saved);
        const std::string message = "Introduceti cel mult " + std::to_string(c.limit) + " caractere.";
        EXPECT_EQ(ValidateTextLimits(&d.dialog), c.tooLong ? 0 : 1);
        EXPECT_EQ(messages.Texts(), c.tooLong ? std::vector<std::string>{message} : std::vector<std::string>{});
    }
}

}  // namespace
