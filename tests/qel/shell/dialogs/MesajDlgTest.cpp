/*
 * Drives the CMesajDlg message dialog. It checks which buttons a message or a question shows, the
 * value each way of closing returns through ShowMessage, and the zoom mode and origin used to open
 * and close. It also checks how long texts and closing marks are laid out. Tests that go through
 * ShowMessage install the real dialog with MessageDialogInstalled, and act on the running dialog
 * from WhenShown.
 */
#include "qel/shell/dialogs/MesajDlg.h"

#include "qel/data/ShowMessage.h"
#include "qel/shell/dialogs/BitmapWnd.h"
#include "qel/shell/dialogs/MessageDialog.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Installs the real message dialog for one test and restores the handler before it.
class MessageDialogInstalled {
public:
    // Keeps the handler that InstallMessageDialog returns, so the destructor can put it back for
    // the tests that run after this one.
    MessageDialogInstalled()
        : m_previous(InstallMessageDialog())
    {
    }
    ~MessageDialogInstalled() { SetMessageHandler(std::move(m_previous)); }
    MessageDialogInstalled(const MessageDialogInstalled&) = delete;
    MessageDialogInstalled& operator=(const MessageDialogInstalled&) = delete;

private:
    MessageHandler m_previous;
};

// Acts on the message dialog once it runs; closes it if the action left it open, so that a
// failing test cannot hang in exec().
void WhenShown(std::function<void(CMesajDlg&)> act)
{
    // A zero-delay timer is queued before ShowMessage is called. It fires inside the modal
    // dialog's event loop, when the dialog is the active modal widget.
    QTimer::singleShot(0, [act = std::move(act)] {
        auto* dlg = qobject_cast<CMesajDlg*>(QApplication::activeModalWidget());
        if (!dlg) {
            ADD_FAILURE() << "no message dialog is running";
            return;
        }
        act(*dlg);
        // done(-99) ends exec() for a dialog the action left open. A wrong action then fails on
        // the returned value instead of blocking the run.
        if (dlg->isVisible())
            dlg->done(-99);
    });
}

QPushButton* Button(CMesajDlg& dlg, int id)
{
    // The result is null when the control with that id is not a push button.
    return qobject_cast<QPushButton*>(dlg.GetDlgItem(id));
}

TEST(MesajDlg, ButtonsShownForAMessageAndForAQuestion)
{
    CMesajDlg dlg;
    dlg.SetText("Eroare:\r\nconexiune pierduta");
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Mesaj"));
    EXPECT_TRUE(Button(dlg, CMesajDlg::IdIesire)->isVisible());
    EXPECT_FALSE(Button(dlg, CMesajDlg::IdConfirma)->isVisible());
    EXPECT_FALSE(Button(dlg, CMesajDlg::IdRenunta)->isVisible());
    EXPECT_EQ(Button(dlg, CMesajDlg::IdIesire)->text(), QStringLiteral("&Iesire"));

    // Switching to a question on an already shown dialog swaps Iesire for Confirma and Renunta.
    // Renunta is the default button.
    dlg.SetQuestion(1);
    EXPECT_FALSE(Button(dlg, CMesajDlg::IdIesire)->isVisible());
    EXPECT_TRUE(Button(dlg, CMesajDlg::IdConfirma)->isVisible());
    EXPECT_TRUE(Button(dlg, CMesajDlg::IdRenunta)->isVisible());
    EXPECT_EQ(Button(dlg, CMesajDlg::IdConfirma)->text(), QStringLiteral("&Confirma"));
    EXPECT_EQ(Button(dlg, CMesajDlg::IdRenunta)->text(), QStringLiteral("&Renunta"));
    EXPECT_TRUE(Button(dlg, CMesajDlg::IdRenunta)->isDefault());

    auto* text = qobject_cast<QPlainTextEdit*>(dlg.GetDlgItem(CMesajDlg::IdText));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    // Windows line ends from the logs show as plain line breaks.
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Eroare:\nconexiune pierduta"));
    auto* picture = qobject_cast<CBitmapWnd*>(dlg.GetDlgItem(CMesajDlg::IdPicture));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Image().size(), QSize(48, 48));
}

TEST(MesajDlg, ResultsOfEveryWayOut)
{
    struct Case {
        const char* name;
        int confirm;
        std::function<void(CMesajDlg&)> act;
        int expected;
    };
    const auto click = [](int id) {
        return [id](CMesajDlg& d) { QTest::mouseClick(Button(d, id), Qt::LeftButton); };
    };
    const auto key = [](Qt::Key k) {
        // The key goes to the focused widget, or to the dialog itself when nothing has focus.
        return [k](CMesajDlg& d) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, k); };
    };
    // Iesire and Enter on a message return 0, and Confirma returns 1. Renunta, Escape and the
    // close box return 2, and so does Enter on a question, since Renunta is the default there.
    const Case cases[] = {
        {"Iesire", 0, click(CMesajDlg::IdIesire), 0},
        {"Confirma", 1, click(CMesajDlg::IdConfirma), 1},
        {"Renunta", 1, click(CMesajDlg::IdRenunta), 2},
        {"Escape on a question", 1, key(Qt::Key_Escape), 2},
        {"Escape on a message", 0, key(Qt::Key_Escape), 2},
        {"Enter on a question", 1, key(Qt::Key_Return), 2},
        {"Enter on a message", 0, key(Qt::Key_Return), 0},
        {"close box", 1, [](CMesajDlg& d) { d.close(); }, 2},
    };
    // The handler is installed once for all the cases. Each case queues its own action before its
    // ShowMessage call.
    MessageDialogInstalled installed;
    for (const Case& c : cases) {
        WhenShown(c.act);
        EXPECT_EQ(ShowMessage("Sigur doriti sa realizati exportul ? ", c.confirm), c.expected) << c.name;
    }
}

TEST(MesajDlg, ZoomsFromItsCentreOrFromTheGivenPoint)
{
    MessageDialogInstalled installed;
    int openMode = -1;
    int closeMode = -1;
    // The modes are read while the dialog runs. A ShowMessage call with no point opens and closes
    // from the centre.
    WhenShown([&](CMesajDlg& d) {
        openMode = d.OpenMode();
        closeMode = d.CloseMode();
        EXPECT_EQ(d.Text(), "Mesaj simplu");
        EXPECT_EQ(d.Question(), 0);
        d.OnIesire();
    });
    EXPECT_EQ(ShowMessage("Mesaj simplu"), 0);
    EXPECT_EQ(openMode, ZoomFromCentre);
    EXPECT_EQ(closeMode, ZoomFromCentre);

    ZoomPoint origin;
    WhenShown([&](CMesajDlg& d) {
        openMode = d.OpenMode();
        origin = d.ZoomOrigin();
        d.OnIesire();
    });
    // ShowMessageAt hands the point to the dialog as its zoom origin and opens with
    // ZoomFromOrigin.
    EXPECT_EQ(ShowMessageAt(321, 123, "Valoare invalida !"), 0);
    EXPECT_EQ(openMode, ZoomFromOrigin);
    EXPECT_EQ(origin.x, 321);
    EXPECT_EQ(origin.y, 123);
}

TEST(MesajDlg, ALongMessageScrollsInsideTheText)
{
    std::string text;
    for (int i = 1; i <= 60; ++i)
        text += "Linia " + std::to_string(i) + " a unui mesaj lung de la baza de date.\n";
    CMesajDlg dlg;
    dlg.SetText(text);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    auto* edit = qobject_cast<QPlainTextEdit*>(dlg.GetDlgItem(CMesajDlg::IdText));
    ASSERT_NE(edit, nullptr);
    // The scroll range is set only after layout, so the test waits for it rather than reading it
    // at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit->verticalScrollBar()->maximum() > 0; }));
    // The dialog keeps its size; the text scrolls instead.
    EXPECT_LT(dlg.height(), 400);
}

// The line of the text on which the character at that position is laid out.
int LineOf(const QPlainTextEdit& edit, int position)
{
    const QTextBlock block = edit.document()->findBlock(position);
    // findBlock gives the paragraph, and subtracting its start gives the offset inside it. The
    // line number counts lines within that paragraph only, which is enough for these texts with no
    // line ends.
    return block.layout()->lineForTextPosition(position - block.position()).lineNumber();
}

// The program's questions end in a blank and a question mark; however the text wraps, the mark
// stays on the line of the word before it. The text handed back is the one given.
TEST(MesajDlg, AClosingMarkStaysWithItsWord)
{
    const char* const texts[] = {
        "Sigur doriti sa stergeti elementul selectat ? ",
        "Sigur doriti sa realizati exportul ? ",
        "Agentii de Import / Export nu se pot sterge !",
        "Persoana pentru care s-a personalizat aplicatia nu se poate sterge !",
    };
    for (const char* text : texts) {
        CMesajDlg dlg;
        dlg.SetText(text);
        dlg.SetQuestion(1);
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        auto* edit = qobject_cast<QPlainTextEdit*>(dlg.GetDlgItem(CMesajDlg::IdText));
        ASSERT_NE(edit, nullptr);
        const QString shown = edit->toPlainText();
        // The last "?" or "!" in the shown text, and the last word character before it, must be
        // laid out on the same line.
        const int mark = static_cast<int>(shown.lastIndexOf(QRegularExpression(QStringLiteral("[?!]"))));
        ASSERT_GT(mark, 0) << text;
        const int wordEnd = static_cast<int>(shown.lastIndexOf(QRegularExpression(QStringLiteral("\\w")), mark));
        EXPECT_EQ(LineOf(*edit, mark), LineOf(*edit, wordEnd)) << text;
        EXPECT_EQ(dlg.Text(), text);
    }
}

}  // namespace
