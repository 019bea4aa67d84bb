/*
 * A test dialog built on CDialogEx that gives each control an id with SetCtrlId, so tests can find
 * the controls by number. The form is laid out in the order the controls are added. User, Name and
 * Kind are registered with AddRequired. Validation messages go through the ShowValidationMessage
 * override, which shows them at the given point only when the dialog was built with showMessages
 * set.
 */
#pragma once

#include "qel/data/ShowMessage.h"
#include "qel/shell/dialogs/DialogEx.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/Gradient.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvo::test {

// A small editor laid out like the program's: two required edits, an optional one, a required
// combo, a read-only edit and the two buttons, in this tab order.
class SampleDialog : public CDialogEx {
public:
    // Control ids passed to SetCtrlId and AddRequired; tests use the same numbers to reach each
    // control.
    static constexpr int User = 1104;
    static constexpr int Password = 1007;
    static constexpr int Name = 1105;
    static constexpr int Kind = 1106;
    static constexpr int Shown = 1107;

    explicit SampleDialog(bool showMessages = true)
        : CDialogEx(199)
        , m_showMessages(showMessages)
    {
        setWindowTitle(QStringLiteral("Conectare"));
        auto* form = new QFormLayout(this);
        // Only these two labels get ids of their own; the rows added with plain strings have
        // labels without ids.
        form->addRow(SetCtrlId(new QLabel(QStringLiteral("Utilizator")), 1000),
                     SetCtrlId(new QLineEdit, User));
        form->addRow(SetCtrlId(new QLabel(QStringLiteral("Parola")), 1001),
                     SetCtrlId(new QLineEdit, Password));
        form->addRow(QStringLiteral("Denumire"), SetCtrlId(new QLineEdit, Name));
        auto* kind = SetCtrlId(new QComboBox, Kind);
        kind->addItems({QStringLiteral("PJ"), QStringLiteral("PF")});
        // Index -1 leaves the combo with nothing chosen, so Kind starts empty even though it has
        // two items.
        kind->setCurrentIndex(-1);
        form->addRow(QStringLiteral("Tip"), kind);
        auto* shown = SetCtrlId(new QLineEdit(QStringLiteral("doar citire")), Shown);
        shown->setReadOnly(true);
        form->addRow(QStringLiteral("Info"), shown);
        auto* buttons = new QHBoxLayout;
        // The buttons take the base class's IdOk and IdCancel, so the base dialog's own handling
        // of those ids applies to them.
        buttons->addWidget(SetCtrlId(new QPushButton(QStringLiteral("&Confirma")), IdOk));
        buttons->addWidget(SetCtrlId(new QPushButton(QStringLiteral("&Renunta")), IdCancel));
        form->addRow(buttons);

        SetBackground({}, {}, 0, BackgroundGradient, kGradientColor1, kGradientColor2);
        AddRequired(User);
        AddRequired(Name);
        AddRequired(Kind);
    }

    // Passing false to the constructor turns off the messages while validation still runs.
    void ShowValidationMessage(int x, int y, const std::string& text) override
    {
        if (m_showMessages)
            ShowMessageAt(x, y, text, 0);
    }

private:
    bool m_showMessages;
};

}  // namespace tarvo::test
