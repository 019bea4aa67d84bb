#pragma once

#include "AgentDatabase.h"
#include "KeyboardDriver.h"
#include "ListDriver.h"
#include "PgCluster.h"
#include "ScriptedMessages.h"
#include "common/base/ProgramLocale.h"
#include "common/records/AppSettings.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/ReportListCtrl.h"
#include "qel/shell/dialogs/DlgItem.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tarvo::test {

// The one application object of the binary. It is never destroyed: at exit Qt's own static
// objects are gone before a static QApplication would be, and its destructor then crashes.
inline QApplication& QtApp()
{
    static int argc = 1;
    static char name[] = "qel-registers-test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        auto* made = new QApplication(argc, argv);
        SetProgramNumericLocale();  // as the programs set up theirs
        return made;
    }();
    return *app;
}

inline constexpr char kRegistersDb[] = "qel_registers";

// SQL on the test database as the superuser; psql's output without its last line break.
inline std::string Sql(const std::string& sql)
{
    std::string out = PgCluster::Get().Psql(kRegistersDb, sql);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

inline int SqlInt(const std::string& sql)
{
    return std::stoi(Sql(sql));
}

// One demo agent database for the whole binary; theDb connected to it as the superuser, the
// agent's id in the settings. Each test answers the messages it causes.
class RegistersDbTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        QtApp();
        static bool created = false;
        if (!created) {
            CreateAgentDatabase(kRegistersDb, true);
            created = true;
        }
        if (!theDb.IsConnected()) {
            ASSERT_EQ(theDb.Connect(PgCluster::Get().SocketDir(), kRegistersDb, "postgres", ""), 1);
        }
        theSettings.agentPersonId = kDemoAgentId;
    }

    ScriptedMessages messages_;
};

template <class W>
W* Item(const QWidget* dialog, int id)
{
    auto* w = qobject_cast<W*>(FindDlgItem(dialog, id));
    EXPECT_NE(w, nullptr) << "control " << id;
    return w;
}

inline void Click(const QWidget* dialog, int id)
{
    if (auto* button = Item<QAbstractButton>(dialog, id))
        QTest::mouseClick(button, Qt::LeftButton);
}

inline void Type(const QWidget* dialog, int id, const std::string& text)
{
    if (auto* edit = Item<QLineEdit>(dialog, id)) {
        edit->clear();
        QTest::keyClicks(edit, QString::fromStdString(text));
    }
}

inline std::string TextOf(const QWidget* dialog, int id)
{
    return ControlText(FindDlgItem(dialog, id));
}

// Selects the combo's entry with the given text; false when it has none.
inline bool ChooseText(const QWidget* dialog, int id, const std::string& text)
{
    auto* combo = Item<CMultiColumnCombo>(dialog, id);
    if (combo == nullptr)
        return false;
    for (const ComboEntry& entry : combo->State().Entries())
        if (!entry.texts.empty() && entry.texts.front() == text) {
            combo->SelectById(entry.id);
            emit combo->SelEndOk();
            return true;
        }
    return false;
}

// Selects the combo's first entry and tells the dialog, as leaving the control does.
inline int ChooseFirst(const QWidget* dialog, int id)
{
    auto* combo = Item<CMultiColumnCombo>(dialog, id);
    if (combo == nullptr || combo->State().Entries().empty())
        return -1;
    const int entryId = combo->State().Entries().front().id;
    combo->SelectById(entryId);
    emit combo->SelEndOk();
    return entryId;
}

// Runs `action` on the modal dialog that the next call opens (from the event loop that its
// exec() starts). When the action leaves it open, it is closed with Escape so no test hangs.
inline void OnNextModal(std::function<void(QWidget*)> action)
{
    QTimer::singleShot(0, [action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        action(modal);
        if (QApplication::activeModalWidget() == modal && modal->isVisible())
            QTimer::singleShot(0, modal, [modal] {
                if (modal->isVisible())
                    modal->close();
            });
    });
}

// The row of a list whose first cell reads the text, -1 when none.
inline int RowWithText(const CReportListCtrl& list, const std::string& text, int column = 0)
{
    for (int r = 0; r < list.GetRowCount(); ++r)
        if (list.GetCellText(r, column) == text)
            return r;
    return -1;
}

// Makes the row the only selected one.
inline void SelectRow(CReportListCtrl& list, int row)
{
    list.clearSelection();
    if (row >= 0)
        list.selectRow(row);
}

}  // namespace tarvo::test
