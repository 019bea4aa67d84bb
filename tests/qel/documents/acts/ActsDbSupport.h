#pragma once

#include "AgentDatabase.h"
#include "PgCluster.h"
#include "ScriptedActAccess.h"
#include "ScriptedMessages.h"

#include "common/records/AppSettings.h"
#include "qel/data/AppFolder.h"
#include "qel/documents/acts/CalculQelDlg.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/ReportListCtrl.h"
#include "qel/shell/dialogs/DlgItem.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

namespace tarvo::test {

// The demo agent's database of this binary's cluster: its deed "CAD 4512" with the UP "UP I"
// and the UAs 12A (15 degrees), 12B and 13C, its hammers and the demonstration coefficients.
inline constexpr char kActsDemoDb[] = "qel_acts_demo";

inline std::string ActsSql(const std::string& db, const std::string& sql)
{
    std::string out = PgCluster::Get().Psql(db, sql);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

inline int ActsSqlInt(const std::string& db, const std::string& sql)
{
    return std::stoi(ActsSql(db, sql));
}

// A data access connected to an agent database (created on first use), the demo agent in the
// settings, "sqlerror.log" in a temporary folder and every message answered.
class ActsDbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path() /
                  ("qel-acts-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        SetApplicationFolder(folder_.string());
        theSettings.agentPersonId = kDemoAgentId;
        theSettings.agentName = "SC DEMO LEMN SRL";
    }
    void TearDown() override
    {
        access_.Disconnect();
        SetApplicationFolder("");
        std::filesystem::remove_all(folder_);
    }

    // Connects access_ to the database, created with or without the demo agent's data.
    void Use(const std::string& name, bool withDemo)
    {
        static std::set<std::string> made;
        if (made.insert(name).second)
            CreateAgentDatabase(name, withDemo);
        db_ = name;
        ASSERT_EQ(access_.Connect(PgCluster::Get().SocketDir(), name, "postgres", ""), 1);
    }

    [[nodiscard]] int SqlInt(const std::string& sql) const { return ActsSqlInt(db_, sql); }

    ScriptedMessages messages_;
    ScriptedActAccess access_;
    std::string db_;

private:
    std::filesystem::path folder_;
};

template <class W>
W* Item(const QWidget* dialog, int id)
{
    auto* w = qobject_cast<W*>(FindDlgItem(dialog, id));
    EXPECT_NE(w, nullptr) << "control " << id;
    return w;
}

inline std::string TextOf(const QWidget* dialog, int id)
{
    return ControlText(FindDlgItem(dialog, id));
}

inline void Click(const QWidget* dialog, int id)
{
    if (auto* button = Item<QAbstractButton>(dialog, id))
        QTest::mouseClick(button, Qt::LeftButton);
}

// Clicks the dialog's own button of that id, not a page's button that shares it.
inline void ClickOwn(const QWidget* dialog, int id)
{
    for (auto* button : dialog->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (CtrlId(button) == id) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    ADD_FAILURE() << "no button " << id;
}

// Types into an edit as a clerk does: focus, select all, the keys.
inline void Type(const QWidget* dialog, int id, const std::string& text)
{
    if (auto* edit = Item<QLineEdit>(dialog, id)) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromStdString(text));
    }
}

// Selects the entry whose first text reads `text` and tells the dialog, as leaving the control
// does; its id, or -1 when no entry reads so.
inline int ChooseText(const QWidget* dialog, int comboId, const std::string& text)
{
    auto* combo = Item<CMultiColumnCombo>(dialog, comboId);
    if (combo == nullptr)
        return -1;
    const auto& entries = combo->State().Entries();
    const auto found = std::find_if(entries.begin(), entries.end(), [&text](const auto& e) {
        return !e.texts.empty() && e.texts.front() == text;
    });
    if (found == entries.end())
        return -1;
    combo->SelectById(found->id);
    emit combo->SelEndOk();
    return combo->GetSelectedId();
}

inline void SelectRow(CReportListCtrl* list, int row)
{
    list->clearSelection();
    list->selectRow(row);
}

// The automatic volume calculation of the production unit `upId` for `record`, shown.
inline std::unique_ptr<CCalculQelDlg> ShowCalculation(CDataAccess& access, int upId, CQelRecord& record)
{
    auto calcul = std::make_unique<CCalculQelDlg>(nullptr, access);
    calcul->SetAnimation(false);
    calcul->SetUpId(upId);
    calcul->SetManual(0);
    calcul->SetRecord(&record);
    calcul->show();
    return calcul;
}

// The visible dialog of class D, or null.
template <class D>
D* OpenDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        // The act dialogs carry no meta-object of their own.
        if (auto* d = dynamic_cast<D*>(w); d != nullptr && d->isVisible())
            return d;
    return nullptr;
}

// Runs `act` on the dialog of class D once it is up (a modal dialog opens after its zoom),
// polling from the event loop that its exec() runs; gives up after about four seconds. The
// script is expected to close the dialog.
template <class D>
void WhenOpen(std::function<void(D*)> act, int triesLeft = 200)
{
    QTimer::singleShot(20, [act = std::move(act), triesLeft]() mutable {
        if (D* dialog = OpenDialog<D>()) {
            // Focus moves only inside the active window.
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            const QPointer<D> guard(dialog);
            act(dialog);
            // A dialog whose script could not close it (a refused value) fails the test
            // instead of leaving its exec() waiting for ever.
            if (guard && guard->isVisible()) {
                ADD_FAILURE() << "a dialog stayed open after its script";
                guard->reject();
            }
            return;
        }
        if (triesLeft > 0)
            WhenOpen<D>(std::move(act), triesLeft - 1);
        else
            ADD_FAILURE() << "a dialog did not open";
    });
}

}  // namespace tarvo::test
