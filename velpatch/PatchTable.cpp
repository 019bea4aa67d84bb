/*
 * Builds the fixed patch list from two helpers that fill PatchRecord's eight fields in declaration
 * order. Script sets the check query, the good value, the good script and the message. Sql sets
 * the check query, the good value, the good SQL and the message. Neither helper fills a bad
 * branch. Records with an empty check query always take the good branch, so their good value "0"
 * is never compared.
 */
#include "velpatch/PatchTable.h"

namespace {

PatchRecord Script(const char* check, const char* good, const char* script, const char* message)
{
    return PatchRecord{check, good, "", "", "", script, "", message};
}

PatchRecord Sql(const char* check, const char* good, const char* sql, const char* message)
{
    return PatchRecord{check, good, "", sql, "", "", "", message};
}

}  // namespace

std::vector<PatchRecord> FillPatchTable()
{
    // The three justification inserts share one counting query and expect 3, 4 and 5 in turn.
    // Starting from 3 rows, each with an id, the first insert makes the count 4, so the record
    // expecting 4 also runs, and then the one expecting 5. A second run counts 6, matches none of
    // them, and logs all three as not applied.
    constexpr const char* kJustificari = "select count(id) from tip_justificari_avize";
    // The list runs top to bottom, so the order of the entries here is the order of the run, and
    // the three borderou steps stay in sequence. The two counted scripts run only at an exact
    // count: the exotic species script at 157 species, and the Christmas tree and biomass script
    // at 41 sortiments.
    return {
        Script("select count(id) as nr from tip_specii", "157", "scripts\\speciiExotice.sql",
            "Inserarea de specii exotice"),
        Script("", "0", "scripts\\ZB_U_ID.sql", "Raportul modificat:\"Situatia depozitului de busteni"),
        Script("", "0", "scripts\\exportInital.sql", "S-a golit lista de exporturi"),
        Sql(kJustificari, "3", "INSERT INTO TIP_JUSTIFICARI_AVIZE (denumire) VALUES ('POMI DE IARNA');",
            "S-a adaugat tipul de justificare POMI DE IARNA"),
        Script("", "0", "scripts\\E_AVIZE_INSOTIRE.sql", "S-a corectat exportul (borderou avize)"),
        Script("", "0", "scripts\\exp_upd_last_id.sql", "S-a corectat procedura setare ID export max (EXPORTTABELE)"),
        Script("", "0", "scripts\\ZC_U_ID.sql", "Raportul modificat:\"Situatia depozitului de cherestea"),
        Script("", "0", "scripts\\PV_SORTARE_INSERT.sql", "Procedura modificata: Inserare PV sortare multiple"),
        Script("", "0", "scripts\\PV_SORTARE_UPDATE.sql", "Procedura modificata: Modificare PV sortare multiple"),
        Script("", "0", "scripts\\PV_TRANSFORMARE_INSERT.sql", "Procedura modificata: Inserare PV gaterare multiple"),
        Script("", "0", "scripts\\PV_TRANSFORMARE_UPDATE.sql", "Procedura modificata: Modificare PV gaterare multiple"),
        Script("", "0", "scripts\\AIS_UPDATE.sql", "Procedura modificata: Modificare Avize Insotire Serii"),
        Sql(kJustificari, "4", "INSERT INTO TIP_JUSTIFICARI_AVIZE (denumire) VALUES ('PUIETI FORESTIERI');",
            "S-a adaugat tipul de justificare PUIETI FORESTIERI"),
        Sql(kJustificari, "5", "INSERT INTO TIP_JUSTIFICARI_AVIZE (denumire) VALUES ('ALTE JUSTIFICARI');",
            "S-a adaugat tipul de justificare ALTE JUSTIFICARI"),
        Script("", "0", "scripts\\DOCUMENTE_INTRARE_INSERT.sql", "Procedura modificata: Inserare NIR"),
        Script("", "0", "scripts\\DOCUMENTE_INTRARE_UPDATE.sql", "Procedura modificata: Modificare NIR"),
        Script("", "0", "scripts\\DELETE objects.sql", "Stergere obiecte vechi"),
        Script("", "0", "scripts\\add_rap_borderou_avize.sql", "Adaug raport nou - borderou avize - pasul 1"),
        Script("", "0", "scripts\\borderou_avize_param.sql", "-borderou avize pasul 2"),
        Script("", "0", "scripts\\borderou_avize.sql", "-borderou avize pasul 3 -final"),
        Script("select count(id) as nr from tip_sortiment", "41", "scripts\\pomiCraciun.sql",
            "Inserare sortimente : pomi craciun si biomasa"),
    };
}
