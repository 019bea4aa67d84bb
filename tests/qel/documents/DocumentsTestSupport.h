#pragma once

#include "AgentDatabase.h"
#include "PgCluster.h"
#include "ScriptedMessages.h"
#include "common/records/AppSettings.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/ReportListCtrl.h"
#include "qel/shell/dialogs/DlgItem.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace tarvo::test {

inline constexpr char kDocumentsDb[] = "qel_documents";

// The database that theDb and the SQL helpers below work on: the binary's shared one, or the
// fresh copy a test made for itself (FreshDemoDatabase).
inline std::string& CurrentDocumentsDb()
{
    static std::string name = kDocumentsDb;
    return name;
}

// SQL on the test database as the superuser; psql's output without its last line break.
inline std::string Sql(const std::string& sql)
{
    std::string out = PgCluster::Get().Psql(CurrentDocumentsDb(), sql);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

inline int SqlInt(const std::string& sql)
{
    return std::stoi(Sql(sql));
}

// One demo agent database for the whole binary; theDb connected to it, the demo agent in the
// settings. Each test answers the messages it causes.
class DocumentsDbTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static bool created = false;
        if (!created) {
            CreateAgentDatabase(kDocumentsDb, true);
            created = true;
        }
        if (!theDb.IsConnected()) {
            ASSERT_EQ(theDb.Connect(PgCluster::Get().SocketDir(), kDocumentsDb, "postgres", ""), 1);
        }
        theSettings.agentPersonId = kDemoAgentId;
    }

    // The last message shown, "" when none was.
    std::string LastMessage() const
    {
        return messages_.Shown().empty() ? std::string() : messages_.Shown().back().text;
    }

    ScriptedMessages messages_;
};

// While it lives, theDb and the SQL helpers work on a new copy of the demo database, as
// db/ creates it: for a test that must start from the stored demo records whatever the tests
// before it saved. The copy is made from a template created once per binary.
class FreshDemoDatabase {
public:
    FreshDemoDatabase()
    {
        static constexpr char kTemplate[] = "qel_documents_demo";
        static bool templateCreated = false;
        if (!templateCreated) {
            CreateAgentDatabase(kTemplate, true);
            templateCreated = true;
        }
        const PgCluster& cluster = PgCluster::Get();
        theDb.Disconnect();
        cluster.DropDatabase(kFresh);
        cluster.Psql("postgres", std::string("create database ") + kFresh + " template " + kTemplate);
        CurrentDocumentsDb() = kFresh;
        connected_ = theDb.Connect(cluster.SocketDir(), kFresh, "postgres", "") == 1;
    }
    ~FreshDemoDatabase()
    {
        theDb.Disconnect();
        CurrentDocumentsDb() = kDocumentsDb;
        (void)theDb.Connect(PgCluster::Get().SocketDir(), kDocumentsDb, "postgres", "");
    }
    FreshDemoDatabase(const FreshDemoDatabase&) = delete;
    FreshDemoDatabase& operator=(const FreshDemoDatabase&) = delete;

    [[nodiscard]] bool Connected() const { return connected_; }

private:
    static constexpr char kFresh[] = "qel_documents_fresh";
    bool connected_ = false;
};

// Shows an editor on a document (non-modally: a save that closes it hides it).
template <class Editor>
std::unique_ptr<Editor> OpenEditor(int id = -1)
{
    auto editor = std::make_unique<Editor>();
    editor->SetAnimation(false);
    editor->SetId(id);
    editor->show();
    return editor;
}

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

// Selects the entry with that id and tells the dialog, as leaving the control does; false when
// the combo has no such entry.
inline bool Choose(const QWidget* dialog, int comboId, int entryId)
{
    auto* combo = Item<CMultiColumnCombo>(dialog, comboId);
    if (combo == nullptr)
        return false;
    combo->SelectById(entryId);
    emit combo->SelEndOk();
    return combo->GetSelectedId() == entryId;
}

// The id of a row of a reference table by its name.
inline int IdOf(const std::string& table, const std::string& name, const std::string& extra = "")
{
    return SqlInt("select id from " + table + " where denumire = '" + name + "'" + extra +
                  " order by id limit 1");
}

inline int Specie(const std::string& name)
{
    return IdOf("tip_specii", name, " and nivel = 3");
}

inline int Sortiment(const std::string& name)
{
    return IdOf("tip_sortiment", name, " and nivel = 3");
}

inline int Gestiune(const std::string& name)
{
    return IdOf("tip_gestiune", name);
}

// The list's rows as "species|assortment|quantity[|percentage]".
inline std::vector<std::string> Rows(const CReportListCtrl& list)
{
    std::vector<std::string> rows;
    for (int r = 0; r < list.GetRowCount(); ++r) {
        std::string row;
        for (int c = 0; c < list.GetColumnCount(); ++c)
            row += (c ? "|" : "") + list.GetCellText(r, c);
        rows.push_back(row);
    }
    return rows;
}

// The rows in text order: lines read back from the database come in the server's order.
inline std::vector<std::string> SortedRows(const CReportListCtrl& list)
{
    std::vector<std::string> rows = Rows(list);
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The first row whose first cell reads the text, -1 when none.
inline int RowWithText(const CReportListCtrl& list, const std::string& text)
{
    for (int r = 0; r < list.GetRowCount(); ++r)
        if (list.GetCellText(r, 0) == text)
            return r;
    return -1;
}

inline void SelectRow(CReportListCtrl& list, int row)
{
    list.clearSelection();
    if (row >= 0)
        list.selectRow(row);
}

}  // namespace tarvo::test

#include "qel/documents/StockLinesBlock.h"

namespace tarvo::test {

// "Adauga" of a lines block with the species, assortment, quantity and percentage typed.
inline void AddLine(const QWidget* dialog, const StockLinesIds& ids, int specie, int sortiment,
                    const std::string& quantity, const std::string& percent = "0")
{
    Choose(dialog, ids.specie, specie);
    Choose(dialog, ids.sortiment, sortiment);
    Type(dialog, ids.cantitate, quantity);
    if (FindDlgItem(dialog, ids.procent)->isEnabled())
        Type(dialog, ids.procent, percent);
    Click(dialog, ids.adauga);
}

// The stored lines of a document of a kind (the table prefix), in insert order, as
// "species/assortment/quantity" separated by ";"; a species line without assortments as
// "species/-/-".
inline std::string StoredLines(const std::string& doc, int id)
{
    return Sql("select coalesce(string_agg(sp.denumire || '/' || coalesce(so.denumire, '-') || '/' "
               "|| coalesce(a.cantitate::text, '-'), ';' order by l.id, a.id), '') from " +
               doc + "_specii l join tip_specii sp on sp.id = l.id_tip_specii left join " + doc +
               "_specii_sortim a on a.id_" + doc + "_specii = l.id left join tip_sortiment so on "
               "so.id = a.id_tip_sortiment where l.id_" + doc + " = " + std::to_string(id));
}

}  // namespace tarvo::test
