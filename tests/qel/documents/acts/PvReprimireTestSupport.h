#pragma once

// The handover report's widget tests: the demo agent's database with the reference rows these
// editors list (long Romanian names), a scripted data access that stores one report in memory,
// and the keys a clerk presses.
#include "DocumentsTestSupport.h"

#include "qel/documents/acts/PvReprimireRecord.h"
#include "qel/shell/controls/MultiColumnCombo.h"

#include <QComboBox>
#include <QTest>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::test {

inline constexpr char kImputernicit[] = "Dumitrescu-Vasilescu Constantin Alexandru";
inline constexpr char kInsotitor[] = "Popovici-Negrescu Maria Magdalena";
// A natural person of another agent: never offered.
inline constexpr char kAltAgent[] = "Persoana altui agent Ionescu Gheorghe";
// Names that no demo entry begins with, so that typing their first word picks them.
inline constexpr char kPrejudiciuSemintis[] =
    "Rani produse semintisului utilizabil pe suprafata parchetului";
inline constexpr char kPrejudiciuCioate[] = "Zdrelirea arborilor ramasi pe picior la colectare";
inline constexpr char kModTractor[] =
    "Apropiere cu tractoare forestiere articulate pe trasee amenajate";
inline constexpr char kModFunicular[] = "Funicular pe linii de instalatie cu cablu purtator";

// Loads hand back `stored` (when set); saves and approvals are recorded and answered as told.
class ScriptedPvReprimireAccess : public CAgentDataAccess {
public:
    CPvReprimireRecord stored;
    bool hasStored = false;
    int loadResult = 1;
    int saveResult = 1;
    int approveResult = 1;
    int newId = 501;
    std::vector<int> loadedActs;
    std::vector<CPvReprimireRecord> saved;
    std::vector<std::pair<int, int>> approvals;

    int LoadPvReprimire(CPvReprimireRecord* record) override
    {
        loadedActs.push_back(record->id_qel);
        if (hasStored)
            *record = stored;
        return loadResult;
    }
    int SavePvReprimire(CPvReprimireRecord* record) override
    {
        saved.push_back(*record);
        if (saveResult != 0 && record->id == -1)
            record->id = newId;
        return saveResult;
    }
    int ApproveDocument(int id, int templateId) override
    {
        approvals.emplace_back(id, templateId);
        if (approveResult != 0)
            stored.id_tip_stare_document = 3;
        return approveResult;
    }
};

class PvReprimireDbTest : public DocumentsDbTest {
protected:
    static void SetUpTestSuite()
    {
        DocumentsDbTest::SetUpTestSuite();
        static bool seeded = false;
        if (seeded)
            return;
        seeded = true;
        Sql(std::string("insert into tip_prejudiciu (denumire) values ('") + kPrejudiciuSemintis +
            "'), ('" + kPrejudiciuCioate + "')");
        Sql(std::string("insert into tip_mod_executie_exploatare (denumire) values ('") +
            kModTractor + "'), ('" + kModFunicular + "')");
        const std::string agent = std::to_string(kDemoAgentId);
        Sql(std::string("insert into tip_persoana_fj (denumire, id_tip_persoana, id_parinte) "
                        "values ('") + kImputernicit + "', 1, " + agent + "), ('" + kInsotitor +
            "', 1, " + agent + "), ('" + kAltAgent + "', 1, " +
            std::to_string(IdOf("tip_persoana_fj", "SC PADUREA VERDE SRL")) + ")");
    }

    // A scripted data access on the test database.
    static std::unique_ptr<ScriptedPvReprimireAccess> Scripted()
    {
        auto db = std::make_unique<ScriptedPvReprimireAccess>();
        EXPECT_EQ(db->Connect(PgCluster::Get().SocketDir(), kDocumentsDb, "postgres", ""), 1);
        return db;
    }

    // Ids by name, each asked of the database once per run.
    static int CachedId(const std::string& table, const std::string& name,
                        const std::string& extra = "")
    {
        static std::map<std::string, int> ids;
        const std::string key = table + "/" + name;
        const auto found = ids.find(key);
        if (found != ids.end())
            return found->second;
        return ids[key] = IdOf(table, name, extra);
    }
    static int Person(const char* name) { return CachedId("tip_persoana_fj", name); }
    static int Prejudiciu(const char* name) { return CachedId("tip_prejudiciu", name); }
    static int Mod(const char* name) { return CachedId("tip_mod_executie_exploatare", name); }
    static int Specie(const char* name) { return CachedId("tip_specii", name, " and nivel = 3"); }
    static int Sortiment(const char* name)
    {
        return CachedId("tip_sortiment", name, " and nivel = 3");
    }
};

// Keys as a clerk presses them: the control gets the focus, its text is erased (Shift+Home and
// Delete in an edit, Backspace in a combo's edit field), the new text is typed and Enter moves
// on to the next control.
inline void Key(QWidget* dialog, int id, const std::string& text)
{
    QWidget* control = Item<QWidget>(dialog, id);
    if (control == nullptr)
        return;
    control->setFocus();
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        QTest::keyClick(control, Qt::Key_End);
        for (int guard = 0; !combo->lineEdit()->text().isEmpty() && guard < 500; ++guard)
            QTest::keyClick(control, Qt::Key_Backspace);
    } else {
        QTest::keyClick(control, Qt::Key_End);
        QTest::keyClick(control, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(control, Qt::Key_Delete);
    }
    QTest::keyClicks(control, QString::fromStdString(text));
    QTest::keyClick(control, Qt::Key_Return);
}

// Picks the first entry of a combo that begins with the typed text, as Enter does.
inline int Pick(QWidget* dialog, int id, const std::string& typed)
{
    Key(dialog, id, typed);
    auto* combo = Item<CMultiColumnCombo>(dialog, id);
    return combo ? combo->GetSelectedId() : -1;
}

// Presses a button with the space bar.
inline void Press(QWidget* dialog, int id)
{
    QWidget* button = Item<QWidget>(dialog, id);
    if (button == nullptr)
        return;
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
}

}  // namespace tarvo::test
