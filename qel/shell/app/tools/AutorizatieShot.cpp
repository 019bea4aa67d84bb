/*
 * Takes the authorisation editor's shot against a data access subclass that connects with the
 * login settings and answers the editor's load and unit-list calls with fixed demo values instead
 * of stored rows. That connection lives only for the shot, and afterwards the library's default
 * connection is pointed back at the application's own.
 */
#include "qel/shell/app/tools/AutorizatieShot.h"

#include "common/db/DbLibrary.h"
#include "common/records/AppSettings.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/documents/acts/AutorizatieDlg.h"

#include <string>

namespace {

// The demo database holds no authorisation: this data access loads one made of demo
// reference rows, and lists the legal persons as the units that can be authorised.
class ShowcaseDb : public CDataAccess {
public:
    int LoadAutorizatie(CAutorizatieRecord* record) override
    {
        // Finds the id of the row in the named table whose denumire equals the given name; the
        // record's reference ids all come from demo rows this way, and only the record's own id
        // and the notes' document states are fixed numbers.
        const auto id = [this](const std::string& table, const std::string& name) {
            return GetScalarInt("select id from " + table + " where denumire = '" + name +
                                    "' and id > :id",
                                "id", "", "", "", 0);
        };
        record->id = 1;
        record->id_tip_tehnologie_exploatare = id("tip_tehnologie_exploatare", "Arbori intregi");
        record->id_tip_persoana_fj = id("tip_persoana_fj", "SC PADUREA VERDE SRL");
        record->numar = "AE-1250/2024";
        record->data = DateTime(2024, 9, 20);
        record->data_predare = DateTime(2024, 9, 23);
        record->pregatire_de_la = DateTime(2024, 9, 24);
        record->pregatire_pina_la = DateTime(2024, 10, 15);
        record->exploatare_de_la = DateTime(2024, 10, 16);
        record->exploatare_pina_la = DateTime(2025, 3, 31);
        record->reprezentant = "Pop Andrei";
        record->cai_acces = "Drum forestier Valea Humorului, km 12";
        // Both extension notes are built in one nota, so the second keeps this person and changes
        // only the cause, the dates and the state.
        const int persoana = id("tip_persoana_fj", "Moldovan Ion");
        NotaPrelungireRow nota;
        nota.id_tip_persoana_fj = persoana;
        nota.id_tip_cauze_prelungire = id("tip_cauze_prelungire", "Conditii meteorologice nefavorabile");
        nota.de_la = DateTime(2025, 4, 1);
        nota.pina_la = DateTime(2025, 4, 30);
        nota.id_tip_stare_document = 3;
        record->note.push_back(nota);
        nota.id_tip_cauze_prelungire = id("tip_cauze_prelungire", "Drum forestier impracticabil");
        nota.de_la = DateTime(2025, 5, 1);
        nota.pina_la = DateTime(2025, 5, 31);
        nota.id_tip_stare_document = 1;
        record->note.push_back(nota);
        return 1;
    }
    // The int argument is ignored: the units always come from Tip_Persoana_FJ, showing Denumire
    // and keyed by ID.
    int FillUnitatiCombo(ComboSink* combo, int) override
    {
        return FillComboByKey(combo, "Tip_Persoana_FJ", "Denumire", "ID", "tip_persoana", 0);
    }
};

}  // namespace

bool ShootAutorizatie(QWidget* parent, const std::function<void(QWidget*, const char*)>& shoot)
{
    ShowcaseDb db;
    if (!db.Connect(theSettings.server, theSettings.database, theSettings.user,
                    theSettings.password))
        return false;
    {
        CAutorizatieDlg dialog(parent, db);
        dialog.SetAnimation(false);
        dialog.show();
        shoot(&dialog, "autorizatie.png");
        dialog.hide();
    }
    // The showcase's connection became the library's default while it lived.
    SetDefaultConnection(&theDb.GetConnection());
    return true;
}
