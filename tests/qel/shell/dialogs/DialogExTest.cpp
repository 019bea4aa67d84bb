/*
 * Drives CDialogEx, mostly through SampleDialog, under Qt Test: finding controls by numeric id,
 * colouring required fields, validating them, handling Enter and Alt keys, picking the first
 * focused control, result codes, zoom geometry and the gradient background. Each test builds its
 * own dialog, and most show it as the active window before typing, since key events and focus
 * reach only controls of the active window. Focus changes are awaited with qWaitFor, not checked
 * at once, because the focus can move only after pending events run. ScriptedMessages records each
 * message the dialog shows, so its text, kind and origin can be checked and then cleared with
 * Forget.
 */
#include "SampleDialog.h"

#include "ScriptedMessages.h"
#include "common/base/DateTime.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/QtColor.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"
#include "qel/shell/dialogs/ZoomOutline.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using tarvo::test::SampleDialog;
using tarvo::test::ScriptedMessages;

// The Base role of the palette holds the colour the dialog gives a field to mark it required:
// yellow while empty, green once filled.
QColor FieldColor(const QWidget* w)
{
    return w->palette().color(QPalette::Base);
}

// Converted with FromColorRef so they compare directly with QColor values read from palettes and
// from grabbed pixels.
const QColor kYellow = FromColorRef(kRequiredEmptyColor);
const QColor kGreen = FromColorRef(kRequiredFilledColor);

// Shows the dialog as the active window, so that focus and typing reach its controls.
void ShowActive(QWidget& w)
{
    // The window is shown and made active, then the helper waits until it is exposed, asks again
    // to activate it and waits until it is active.
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// An unknown id such as 4242 gives a null widget when looked up and an empty string when its text
// is read.
TEST(DialogEx, ControlsAreFoundByTheirIds)
{
    SampleDialog dlg;
    QWidget* user = dlg.GetDlgItem(SampleDialog::User);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(CtrlId(user), SampleDialog::User);
    // The object name of a control is its id written in decimal, so findChild by name finds the
    // same widget as GetDlgItem.
    EXPECT_EQ(dlg.findChild<QLineEdit*>(QStringLiteral("1104")), user);
    EXPECT_EQ(dlg.GetDlgItem(4242), nullptr);
    dlg.SetDlgItemText(SampleDialog::User, "sa");
    EXPECT_EQ(dlg.GetDlgItemText(SampleDialog::User), "sa");
    // Id 1000 is a label, and its text can be read like that of any other control.
    EXPECT_EQ(dlg.GetDlgItemText(1000), "Utilizator");
    EXPECT_EQ(dlg.GetDlgItemText(4242), "");
    // On a combo, setting the text selects the matching entry rather than editing it: "PF" is the
    // entry at index 1.
    dlg.SetDlgItemText(SampleDialog::Kind, "PF");
    EXPECT_EQ(qobject_cast<QComboBox*>(dlg.GetDlgItem(SampleDialog::Kind))->currentIndex(), 1);
}

TEST(DialogEx, RequiredControlsAreYellowWhileEmptyAndGreenOnceFilled)
{
    SampleDialog dlg;
    ShowActive(dlg);
    auto* user = qobject_cast<QLineEdit*>(dlg.GetDlgItem(SampleDialog::User));
    auto* kind = qobject_cast<QComboBox*>(dlg.GetDlgItem(SampleDialog::Kind));
    QWidget* password = dlg.GetDlgItem(SampleDialog::Password);

    EXPECT_EQ(FieldColor(user), kYellow);
    EXPECT_EQ(FieldColor(kind), kYellow);
    // Password is not required, so its Base colour is neither of the two required colours.
    EXPECT_NE(FieldColor(password), kYellow);
    EXPECT_NE(FieldColor(password), kGreen);

    user->setFocus();
    QTest::keyClicks(user, QStringLiteral("sa"));
    EXPECT_EQ(FieldColor(user), kGreen);
    // Blanks alone do not fill a required field.
    user->clear();
    QTest::keyClicks(user, QStringLiteral("   "));
    EXPECT_EQ(FieldColor(user), kYellow);
    bool filled = true;
    // IsRequiredControl returns 1 for a required control and reports through the reference whether
    // it is filled. filled starts as true, so the false seen afterwards proves it was written.
    EXPECT_EQ(dlg.IsRequiredControl(user, filled), 1);
    EXPECT_FALSE(filled);
    // A control that is not required gives 0.
    EXPECT_EQ(dlg.IsRequiredControl(password, filled), 0);

    // A combo counts as filled only while an entry is selected.
    kind->setCurrentIndex(0);
    EXPECT_EQ(FieldColor(kind), kGreen);
    // Index -1 leaves no entry selected, so the combo counts as empty again.
    kind->setCurrentIndex(-1);
    EXPECT_EQ(FieldColor(kind), kYellow);

    // Once removed from the required set, the field loses the yellow marking.
    dlg.RemoveRequired(SampleDialog::User);
    EXPECT_NE(FieldColor(user), kYellow);
}

// The colour drawn in a drop-down list's text field, beside its text.
QColor DrawnFieldColor(QComboBox* combo)
{
    // Builds the option Qt uses to paint a combo and asks the style where the text field lies. The
    // widget is then grabbed and one pixel is read 3 px inside the right end of the field, at
    // mid-height, clear of the text.
    QStyleOptionComboBox option;
    option.initFrom(combo);
    // Non-editable, as a drop-down list is, since the field rectangle depends on it.
    option.editable = false;
    option.subControls = QStyle::SC_All;
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    return combo->grab().toImage().pixelColor(field.right() - 3, field.center().y());
}

// A drop-down list is drawn as a button, whose shading would wash the light yellow out to white:
// a required one shows the required colours in its text field, as an edit does.
TEST(DialogEx, ARequiredDropDownListIsDrawnInTheRequiredColours)
{
    SampleDialog dlg;
    ShowActive(dlg);
    auto* kind = qobject_cast<QComboBox*>(dlg.GetDlgItem(SampleDialog::Kind));
    EXPECT_EQ(DrawnFieldColor(kind), kYellow);
    // Down on a list with nothing selected selects index 0, which fills the field.
    kind->setFocus(Qt::TabFocusReason);
    QTest::keyClick(kind, Qt::Key_Down);
    ASSERT_EQ(kind->currentIndex(), 0);
    EXPECT_EQ(DrawnFieldColor(kind), kGreen);
    dlg.RemoveRequired(SampleDialog::Kind);
    // With the required marking removed, the field shows neither required colour.
    EXPECT_NE(DrawnFieldColor(kind), kYellow);
    EXPECT_NE(DrawnFieldColor(kind), kGreen);
}

TEST(DialogEx, ReadOnlyEditsShowTheBackgroundThrough)
{
    SampleDialog dlg;
    dlg.show();
    QWidget* shown = dlg.GetDlgItem(SampleDialog::Shown);
    // A Base colour with alpha 0 leaves the dialog's background visible behind the read-only text;
    // once the edit is editable, the Base colour is opaque again.
    EXPECT_EQ(FieldColor(shown).alpha(), 0);
    qobject_cast<QLineEdit*>(shown)->setReadOnly(false);
    EXPECT_NE(FieldColor(shown).alpha(), 0);
}

TEST(DialogEx, ValidateRequiredPointsAtTheFirstEmptyControlInTabOrder)
{
    ScriptedMessages messages;
    SampleDialog dlg;
    ShowActive(dlg);
    QWidget* user = dlg.GetDlgItem(SampleDialog::User);
    QWidget* name = dlg.GetDlgItem(SampleDialog::Name);
    QWidget* kind = dlg.GetDlgItem(SampleDialog::Kind);

    dlg.SetDlgItemText(SampleDialog::User, "sa");
    // User is filled, so Name is the first empty required control in the default tab order.
    // ValidateRequired returns 0 and shows one plain message, not a question.
    EXPECT_EQ(dlg.ValidateRequired(), 0);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "Casutele marcate cu galben sunt obligatoriu de completat!");
    EXPECT_FALSE(messages.Shown()[0].question);
    ASSERT_TRUE(messages.Shown()[0].origin);
    // The message is placed at the centre of the empty control, in global coordinates, within 1
    // px.
    const QPoint centre = name->mapToGlobal(name->rect().center());
    EXPECT_NEAR(messages.Shown()[0].origin->x, centre.x(), 1);
    EXPECT_NEAR(messages.Shown()[0].origin->y, centre.y(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }));

    // The tab order decides, not the order in which the controls were made.
    messages.Forget();
    // Kind now comes before Name in the tab order, so Kind is the first empty control and gets the
    // focus.
    QWidget::setTabOrder(user, kind);
    QWidget::setTabOrder(kind, name);
    EXPECT_EQ(dlg.ValidateRequired(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return kind->hasFocus(); }));

    messages.Forget();
    dlg.SetDlgItemText(SampleDialog::Name, "Ocolul Silvic");
    dlg.SetDlgItemText(SampleDialog::Kind, "PJ");
    // With every required field filled, the result is 1 and no message is shown.
    EXPECT_EQ(dlg.ValidateRequired(), 1);
    EXPECT_TRUE(messages.Shown().empty());
}

TEST(DialogEx, ValidateRequiredWithoutAMessageOnlyMovesTheFocus)
{
    ScriptedMessages messages;
    // Built with false, the dialog validates without showing any message and only moves the focus
    // to the first empty field, User.
    SampleDialog dlg(false);
    ShowActive(dlg);
    EXPECT_EQ(dlg.ValidateRequired(), 0);
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.GetDlgItem(SampleDialog::User)->hasFocus(); }));
}

TEST(DialogEx, EnterMovesToTheNextControlWhenAsked)
{
    SampleDialog dlg;
    dlg.SetEnterMovesFocus(true);
    ShowActive(dlg);
    QWidget* user = dlg.GetDlgItem(SampleDialog::User);
    user->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return user->hasFocus(); }));
    // With Enter set to move the focus, Return goes from User to Password and keypad Enter from
    // Password to Name. The dialog stays open because Enter never accepts it here.
    QTest::keyClick(user, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.GetDlgItem(SampleDialog::Password)->hasFocus(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.GetDlgItem(SampleDialog::Name)->hasFocus(); }));
    EXPECT_TRUE(dlg.isVisible());
}

// Enter, with the keypad's too, in a text of several lines of a dialog where Enter moves on:
// it moves to the next control and types nothing, as in any other field. Control+Enter and
// Shift+Enter type the line break instead, as a new line ("\n" in the text, not U+2028). A
// read-only text moves on and takes no line break; a dialog that keeps Enter leaves it to the
// text, which breaks the line.
TEST(DialogEx, EnterInATextOfSeveralLinesMovesOn)
{
    const QString stored = QStringLiteral("Str. Padurii nr. 10, Gura Humorului");
    // Because the cursor is put at the end of the text, a typed line break gives stored followed
    // by one newline.
    const QString broken = stored + QStringLiteral("\n");
    const struct Case {
        const char* what;
        bool rich;  // a QTextEdit rather than a QPlainTextEdit
        bool enterMovesFocus;
        bool readOnly;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool movesOn;
    } cases[] = {
        {"Enter", false, true, false, Qt::Key_Return, Qt::NoModifier, stored, true},
        {"keypad Enter", false, true, false, Qt::Key_Enter, Qt::KeypadModifier, stored, true},
        {"Enter in a rich text", true, true, false, Qt::Key_Return, Qt::NoModifier, stored, true},
        {"Control+Enter", false, true, false, Qt::Key_Return, Qt::ControlModifier, broken, false},
        {"Control+keypad Enter", false, true, false, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier,
         broken, false},
        {"Shift+Enter", false, true, false, Qt::Key_Return, Qt::ShiftModifier, broken, false},
        {"Control+Enter in a rich text", true, true, false, Qt::Key_Return, Qt::ControlModifier, broken, false},
        {"Shift+Enter in a rich text", true, true, false, Qt::Key_Return, Qt::ShiftModifier, broken, false},
        {"Enter in a read-only text", false, true, true, Qt::Key_Return, Qt::NoModifier, stored, true},
        {"Control+Enter in a read-only text", false, true, true, Qt::Key_Return, Qt::ControlModifier, stored,
         false},
        {"Enter where the dialog keeps it", false, false, false, Qt::Key_Return, Qt::NoModifier, broken, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds a new dialog, so focus and text left by one case do not reach the next.
        CDialogEx dlg(0);
        dlg.SetAnimation(false);
        dlg.SetEnterMovesFocus(c.enterMovesFocus);
        auto* layout = new QVBoxLayout(&dlg);
        // A line edit placed before the text field keeps the text field from being first in the
        // tab order; SetCtrlId returns the widget it numbers, so calls can be nested.
        layout->addWidget(SetCtrlId(new QLineEdit(QStringLiteral("Depozit busteni"), &dlg), 1105));
        QTextDocument* document = nullptr;
        // A generic lambda, because QTextEdit and QPlainTextEdit have these members with the same
        // names but share no base that declares them. It also keeps the document so the text can
        // be read afterwards.
        const auto fill = [&](auto* edit) -> QWidget* {
            // Tab moves the focus instead of typing a tab.
            edit->setTabChangesFocus(true);
            edit->setPlainText(stored);
            edit->moveCursor(QTextCursor::End);
            edit->setReadOnly(c.readOnly);
            document = edit->document();
            return SetCtrlId(edit, 1106);
        };
        QWidget* text = c.rich ? fill(new QTextEdit(&dlg)) : fill(new QPlainTextEdit(&dlg));
        layout->addWidget(text);
        QWidget* next = SetCtrlId(new QLineEdit(&dlg), 1014);
        layout->addWidget(next);
        ShowActive(dlg);
        // The focus arrives as a user tabbing in would bring it.
        text->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return text->hasFocus(); }));

        QTest::keyClick(text, c.key, c.modifiers);
        EXPECT_EQ(document->toPlainText(), c.text);
        // toPlainText turns U+2028 into "\n", so the raw text is checked as well, to show the
        // break is a real new paragraph and not a line separator.
        EXPECT_FALSE(document->toRawText().contains(QChar::LineSeparator));
        // The focus is exactly on one of the two: on next when the key moves on, and otherwise
        // still on the text.
        EXPECT_EQ(next->hasFocus(), c.movesOn);
        EXPECT_EQ(text->hasFocus(), !c.movesOn);
        EXPECT_TRUE(dlg.isVisible());
    }
}

// A dialog opens on its first field in the tab order: the radio buttons, check boxes and
// push buttons before it, and fields that are read-only, disabled or hidden, are passed over.
// A dialog that chose a control itself keeps its choice; one without fields keeps Qt's.
TEST(DialogEx, OpensOnTheFirstFieldInTabOrder)
{
    // The kinds of control placed before the field; all of them should be passed over.
    enum Before { Radio, Check, Button, ReadOnlyEdit, DisabledEdit, HiddenEdit };
    const struct {
        const char* what;
        std::vector<Before> before;
        bool chosen;     // the dialog gives the focus to its button itself
        bool noField;    // the dialog has no field at all
        const char* focused;
    } cases[] = {
        {"radio buttons first", {Radio, Radio}, false, false, "field"},
        {"a check box and a button first", {Check, Button}, false, false, "field"},
        {"fields nobody can type in", {ReadOnlyEdit, DisabledEdit, HiddenEdit}, false, false, "field"},
        {"the dialog's own choice", {Radio}, true, false, "button"},
        {"no field at all", {Radio, Check}, false, true, "first"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDialogEx dlg(0);
        dlg.SetAnimation(false);
        auto* layout = new QVBoxLayout(&dlg);
        QWidget* first = nullptr;
        // first keeps the earliest control made, which is where Qt's own choice lands when there
        // is no field.
        for (Before kind : c.before) {
            QWidget* w = nullptr;
            switch (kind) {
            case Radio: w = new QRadioButton(QStringLiteral("Gestiune permanenta"), &dlg); break;
            case Check: w = new QCheckBox(QStringLiteral("Borderou"), &dlg); break;
            case Button: w = new QPushButton(QStringLiteral("Executa"), &dlg); break;
            case ReadOnlyEdit: w = new QLineEdit(&dlg); static_cast<QLineEdit*>(w)->setReadOnly(true); break;
            case DisabledEdit: w = new QLineEdit(&dlg); w->setEnabled(false); break;
            case HiddenEdit: w = new QLineEdit(&dlg); w->setVisible(false); break;
            }
            layout->addWidget(w);
            if (first == nullptr)
                first = w;
        }
        QWidget* field = nullptr;
        if (!c.noField) {
            field = new CMultiColumnCombo(&dlg);
            layout->addWidget(field);
        }
        auto* button = new QPushButton(QStringLiteral("&Salveaza"), &dlg);
        layout->addWidget(button);
        // The focus is given before the dialog is shown, so the dialog must keep this choice when
        // it picks its opening control.
        if (c.chosen)
            button->setFocus();
        ShowActive(dlg);
        // Names the widget holding the focus, or "elsewhere" if it is none of the three.
        const std::string focused = QApplication::focusWidget() == field    ? "field"
                                    : QApplication::focusWidget() == button ? "button"
                                    : QApplication::focusWidget() == first  ? "first"
                                                                            : "elsewhere";
        EXPECT_EQ(focused, c.focused);
    }
}

// Enter on a focused push button presses it, also where Enter in a field moves to the next one.
TEST(DialogEx, EnterOnAFocusedButtonPressesIt)
{
    SampleDialog dlg;
    dlg.SetEnterMovesFocus(true);
    auto* search = new QPushButton(QStringLiteral("&Cauta"), &dlg);
    dlg.layout()->addWidget(search);
    // Not auto-default, so a click can come only from the dialog passing Enter on to the focused
    // button, not from Qt's default-button handling.
    search->setAutoDefault(false);
    QSignalSpy clicked(search, &QPushButton::clicked);
    ShowActive(dlg);
    search->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return search->hasFocus(); }));
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_TRUE(search->hasFocus());
    EXPECT_TRUE(dlg.isVisible());
    QWidget* user = dlg.GetDlgItem(SampleDialog::User);
    user->setFocus();
    // Enter in a field moves the focus on and does not press the search button, so the count stays
    // at 1.
    QTest::keyClick(user, Qt::Key_Return);
    EXPECT_EQ(clicked.count(), 1);
}

// A letter with Alt never types into a field: a button's letter presses the button, any other
// does nothing. Control with Alt, which some keyboards send for AltGr, still types.
TEST(DialogEx, AKeyWithAltTypesNothing)
{
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;  // sent with the key, as a keyboard sends it
        const char* typed;
        int clicks;
    };
    const Case cases[] = {
        {"Alt+letter of no control", Qt::Key_Q, Qt::AltModifier, "q", "Vasile", 0},
        {"Alt+Shift+letter", Qt::Key_Q, Qt::AltModifier | Qt::ShiftModifier, "Q", "Vasile", 0},
        {"Alt+the button's letter", Qt::Key_C, Qt::AltModifier, "c", "Vasile", 1},
        {"AltGr sent as Control+Alt", Qt::Key_S, Qt::ControlModifier | Qt::AltModifier, "\u0219", "Vasile\u0219", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SampleDialog dlg(false);
        // Counts clicks of the IdOk button; Alt+C is expected to press it.
        QSignalSpy clicked(static_cast<QPushButton*>(dlg.GetDlgItem(CDialogEx::IdOk)), &QPushButton::clicked);
        ShowActive(dlg);
        auto* name = static_cast<QLineEdit*>(dlg.GetDlgItem(SampleDialog::Name));
        name->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }));
        QTest::keyClicks(name, QStringLiteral("Vasile"));
        // The text is sent with the key, as a keyboard would send it, so the line edit would type
        // it unless the dialog stops the key.
        QTest::sendKeyEvent(QTest::Click, name, c.key, QString::fromUtf8(c.text), c.modifiers);
        EXPECT_EQ(name->text().toStdString(), c.typed);
        // The click can come only after events run, so it is awaited before the exact count is
        // checked.
        if (c.clicks > 0) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return clicked.count() == c.clicks; }));
        }
        EXPECT_EQ(clicked.count(), c.clicks);
    }
}

TEST(DialogEx, EnterPressesTheDefaultButtonOtherwise)
{
    SampleDialog dlg;
    // OK is made the default button, and Enter-moves-focus is left off, so Return in a field
    // should press OK.
    qobject_cast<QPushButton*>(dlg.GetDlgItem(CResizeDialogEx::IdOk))->setDefault(true);
    ShowActive(dlg);
    QWidget* user = dlg.GetDlgItem(SampleDialog::User);
    user->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return user->hasFocus(); }));
    QSignalSpy finished(&dlg, &QDialog::finished);
    QObject::connect(qobject_cast<QPushButton*>(dlg.GetDlgItem(CResizeDialogEx::IdOk)),
            &QPushButton::clicked, &dlg, &QDialog::accept);
    QTest::keyClick(user, Qt::Key_Return);
    ASSERT_EQ(finished.count(), 1);
    // accept finishes with IdOk; ResultsFollowTheButtonIds shows that accept gives 1.
    EXPECT_EQ(finished[0][0].toInt(), CResizeDialogEx::IdOk);
}

TEST(DialogEx, ResultsFollowTheButtonIds)
{
    struct Case {
        const char* how;
        int expected;
    };
    const Case cases[] = {{"accept", 1}, {"reject", 2}, {"escape", 2}, {"close", 2}, {"done 7", 7}};
    for (const Case& c : cases) {
        SampleDialog dlg;
        const std::string how = c.how;
        // A zero-delay timer runs inside the event loop that exec starts, so the dialog is already
        // open when it is closed. how is captured by value for that reason.
        QTimer::singleShot(0, &dlg, [&dlg, how] {
            if (how == "accept")
                dlg.accept();
            else if (how == "reject")
                dlg.reject();
            else if (how == "escape")
                QTest::keyClick(&dlg, Qt::Key_Escape);
            else if (how == "close")
                dlg.close();
            else
                dlg.done(7);
        });
        // Reject, Escape and closing the window all give 2, and done passes its own code through,
        // here 7.
        EXPECT_EQ(dlg.exec(), c.expected) << c.how;
    }
}

TEST(DialogEx, ZoomOriginAndModes)
{
    SampleDialog dlg;
    // The fields are left, top, right and bottom: from the centre mode below, (100+300)/2 = 200
    // and (100+200)/2 = 150.
    const ZoomRect window{100, 100, 300, 200};
    // Without an origin the zoom starts at the screen's top left corner.
    EXPECT_EQ(dlg.OpeningStart(window), (ZoomRect{0, 0, 1, 1}));
    // With an origin, both the opening start and the closing end are the 1x1 rectangle at that
    // point.
    dlg.SetZoomOrigin(40, 50);
    EXPECT_EQ(dlg.OpeningStart(window), (ZoomRect{40, 50, 41, 51}));
    EXPECT_EQ(dlg.ClosingEnd(window), (ZoomRect{40, 50, 41, 51}));
    // From the centre, the opening starts at the 1x1 rectangle at the window's centre, and the
    // closing ends on the window itself.
    dlg.SetAnimationModes(ZoomFromCentre, 5);
    EXPECT_EQ(dlg.OpeningStart(window), (ZoomRect{200, 150, 201, 151}));
    EXPECT_EQ(dlg.ClosingEnd(window), window);

    // The three-argument constructor takes the zoom origin, here (12, 34).
    CDialogEx placed(12, 34, 1);
    EXPECT_EQ(placed.ZoomOrigin().x, 12);
    EXPECT_EQ(placed.ZoomOrigin().y, 34);
}

TEST(DialogEx, GradientCoversTheWholeClientAreaAfterAResize)
{
    SampleDialog dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.resize(dlg.width() + 150, dlg.height() + 120);
    // The background image is rebuilt after a resize; waiting until it matches the new size makes
    // sure the grab shows the new gradient.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.BackgroundImage().size() == dlg.size(); }));

    const QImage shot = dlg.grab().toImage();
    const int w = dlg.width();
    const int h = dlg.height();
    const auto expected = [&](int x, int y) {
        // Each expected colour is computed from the gradient helpers with the dialog's current
        // width and height, so the three corners check the whole area after the resize.
        const Rgb c = GradientLineColor(kGradientColor1, kGradientColor2, GradientLineOfPixel(x, y), w, h);
        return qRgb(c.red, c.green, c.blue);
    };
    EXPECT_EQ(shot.pixel(0, 0), expected(0, 0));
    EXPECT_EQ(shot.pixel(w - 1, h - 1), expected(w - 1, h - 1));
    EXPECT_EQ(shot.pixel(w - 1, 0), expected(w - 1, 0));
    // Darker blue at the top left than at the bottom right.
    EXPECT_LT(qRed(shot.pixel(0, 0)), qRed(shot.pixel(w - 1, h - 1)));
}

TEST(DialogEx, NoBackgroundKindKeepsThePlatformsBackground)
{
    CDialogEx dlg(1);
    dlg.resize(80, 60);
    dlg.SetBackground({}, {}, 0, CDialogEx::BackgroundNone, kGradientColor1, kGradientColor2);
    // BackgroundNone builds no image, so the platform's own background is left in place.
    EXPECT_TRUE(dlg.BackgroundImage().isNull());
}

}  // namespace

namespace {

TEST(DialogEx, RequiredPickersAndCombosColourThemselvesAndCountOnlyAChosenValue)
{
    ScriptedMessages messages;
    CDialogEx dlg(1);
    auto* layout = new QVBoxLayout(&dlg);
    auto* date = SetCtrlId(new CStatusColorDateCtrl, 1050);
    auto* combo = SetCtrlId(new CMultiColumnCombo, 1051);
    layout->addWidget(date);
    layout->addWidget(combo);
    // With a none option and left unchecked, the picker holds no date, so it starts empty and
    // yellow.
    date->SetShowNone(true);
    date->SetChecked(false);
    combo->AddItem(7, "Brasov");
    combo->AddItem(8, "Sibiu");
    dlg.AddRequired(1050);
    dlg.AddRequired(1051);
    dlg.show();

    EXPECT_EQ(date->palette().color(QPalette::Base), kYellow);
    EXPECT_EQ(combo->palette().color(QPalette::Base), kYellow);
    // The picker comes first in the tab order, so validation stops on it before the combo.
    EXPECT_EQ(dlg.ValidateRequired(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return date->hasFocus(); }));

    // Setting a date checks the picker and fills it, so the next validation moves on to the combo.
    ASSERT_TRUE(date->SetTime(DateTime(2004, 3, 5)));
    EXPECT_EQ(date->palette().color(QPalette::Base), kGreen);
    EXPECT_EQ(dlg.ValidateRequired(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return combo->hasFocus(); }));

    // Only a selected entry counts, so the combo turns green and the dialog passes validation.
    combo->SelectById(8);
    EXPECT_EQ(combo->palette().color(QPalette::Base), kGreen);
    EXPECT_EQ(dlg.ValidateRequired(), 1);
}

}  // namespace

namespace {

TEST(ZoomOutline, SkippedOffscreenAndLeavesNothingBehindWhenDrawn)
{
    // The test expects the platform not to draw the zoom outline, so DrawZoom must return without
    // showing a window.
    EXPECT_FALSE(PlatformDrawsZoom());
    // Counts the top-level windows that are visible, before and after the call, so any outline
    // window left on screen would show up as a difference.
    const auto visibleWindows = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += w->isVisible() ? 1 : 0;
        return n;
    };
    const int before = visibleWindows();
    DrawZoom({10, 10, 11, 11}, {100, 80, 400, 300}, 4, 0);
    EXPECT_EQ(visibleWindows(), before);
}

}  // namespace
