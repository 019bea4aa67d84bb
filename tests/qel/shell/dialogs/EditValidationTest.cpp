/*
 * Checks ValidateNonNegative and ValidatePercent against a live, active dialog: each one finds its
 * field by control id and judges its text. An accepted text must show no message. A refused one
 * must show exactly one plain message placed at the field and move the focus back to that field.
 * ScriptedMessages records the messages shown, and it is cleared before each call so that only
 * that call's message counts.
 */
#include "qel/shell/dialogs/EditValidation.h"

#include "ScriptedMessages.h"
#include "qel/shell/dialogs/DlgItem.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using tarvo::test::ScriptedMessages;

constexpr int kQuantity = 1201;
constexpr int kOther = 1202;

TEST(EditValidation, NonNegativeAndPercentChecks)
{
    struct Case {
        const char* text;
        int nonNegative;
        int percent;
    };
    const Case cases[] = {
        {"0", 1, 1},     {"", 0, 0},         {"-1", 0, 0},     {"fara numar", 0, 0},
        {"100", 1, 1},   {"100.01", 1, 0},   {"12,75", 1, 1},  {"100,01", 1, 0},
        {"12abc", 0, 0},
    };

    QWidget dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit = SetCtrlId(new QLineEdit, kQuantity);
    auto* other = SetCtrlId(new QLineEdit, kOther);
    layout->addWidget(edit);
    layout->addWidget(other);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // The focus checks below only work in the active window, so the test waits for activation
    // before going on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

    ScriptedMessages messages;
    for (const Case& c : cases) {
        edit->setText(QString::fromUtf8(c.text));
        for (int percent : {0, 1}) {
            // Moving the focus away first is what lets the later focus check prove that the
            // validator put the focus back on the field.
            other->setFocus();
            messages.Forget();
            const int expected = percent ? c.percent : c.nonNegative;
            const int result = percent ? ValidatePercent(&dialog, kQuantity)
                                       : ValidateNonNegative(&dialog, kQuantity);
            EXPECT_EQ(result, expected) << '"' << c.text << "\" percent " << percent;
            if (expected) {
                EXPECT_TRUE(messages.Shown().empty()) << c.text;
                continue;
            }
            ASSERT_EQ(messages.Shown().size(), 1u) << c.text;
            EXPECT_EQ(messages.Shown()[0].text, "Valoare invalida !");
            EXPECT_FALSE(messages.Shown()[0].question);
            ASSERT_TRUE(messages.Shown()[0].origin);
            // The message's origin is compared, within 1 pixel, with the field's centre in screen
            // co-ordinates.
            EXPECT_NEAR(messages.Shown()[0].origin->x, edit->mapToGlobal(edit->rect().center()).x(), 1);
            EXPECT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); })) << c.text;
        }
    }
}

}  // namespace
