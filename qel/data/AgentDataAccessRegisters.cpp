/*
 * Loads and saves the register records (Gestiune with its Utilaj links, Utilaj, Ciocan, SerieAviz
 * and Justificare) and reads the server address. Loads go through LoadHeader, and saves go through
 * RunSave with the insert procedure for id -1 and the update procedure otherwise. Only the
 * Gestiune save has a second step, which rewrites its Utilaj links by deleting all of them and
 * inserting each one again. GetServerIp calls a procedure with an output string and trims the
 * result.
 */
#include "common/db/DbRecordset.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/data/CiocanRecord.h"
#include "qel/data/GestiuneRecord.h"
#include "qel/data/ParamBinder.h"
#include "qel/data/ParamsScope.h"
#include "qel/data/SerieAvizRecord.h"
#include "qel/data/UtilajRecord.h"

namespace {

const char* Chosen(int id, const char* insert, const char* update)
{
    return id == -1 ? insert : update;
}

// Strips spaces, tabs, carriage returns and newlines at both ends. " ab \n" gives "ab", and an
// empty or all-blank text gives an empty string.
std::string Trimmed(const std::string& text)
{
    const char* blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    // Once first is found, find_last_not_of cannot return npos, so the length is at least 1.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

// There is no found flag here: the Utilaj links are queried even when no TIP_Gestiune row exists,
// and their result becomes the return value.
int CAgentDataAccess::LoadGestiune(CGestiuneRecord* record)
{
    if (record == nullptr)
        return 0;
    const int loaded = LoadHeader(
        record->id, "select denumire, id_tip_gestiune_fel, temporara, adresa from TIP_Gestiune where id=:id",
        [record](const CDbRecordset& rs) {
            record->denumire = rs.GetString("denumire");
            record->id_tip = rs.GetInt("id_tip_gestiune_fel");
            record->temporara = rs.GetInt("temporara");
            record->adresa = rs.GetString("adresa");
        });
    if (!loaded)
        return 0;
    return LoadGestiuneUtilaje(record);
}

int CAgentDataAccess::LoadGestiuneUtilaje(CGestiuneRecord* record)
{
    if (record == nullptr)
        return 0;
    return LoadHeader(
        record->id, "select id_tip_utilaj_date from TIP_Gestiune_X_Utilaj where id_tip_gestiune=:id",
        [record](const CDbRecordset& rs) {
            // Appended without clearing utilaje, so loading the same record twice repeats each
            // link; the ids are kept unsigned and cast back to int when saved.
            record->utilaje.push_back(static_cast<unsigned int>(rs.GetInt("id_tip_utilaj_date")));
        });
}

// The final callback rewrites the Utilaj links, keyed on record->id.
int CAgentDataAccess::SaveGestiune(CGestiuneRecord* record)
{
    if (record == nullptr)
        return 0;
    const SaveCall call{"{call %s(:id_ret, :denumire, :id_tip, :id_persoana, :temporara, :adresa)}",
                        Chosen(record->id, "TIP_GESTIUNE_INSERT", "TIP_GESTIUNE_UPDATE"),
                        record->id == -1, true, true};
    return RunSave(
        *record, call,
        [record](ParamBinder& b) {
            b.Text("denumire", record->denumire);
            b.Int("id_tip", record->id_tip);
            b.Int("id_persoana", record->id_persoana);
            b.Int("temporara", record->temporara);
            b.Text("adresa", record->adresa);
        },
        [this, record]() { return SaveGestiuneUtilaje(record); });
}

int CAgentDataAccess::SaveGestiuneUtilaje(CGestiuneRecord* record)
{
    // A null record or a failed delete returns 0 before any insert; the delete clears every link
    // of the record by its id.
    if (record == nullptr || !DeleteById("TIP_GESTIUNE_X_UTILAJ_DELETE", record->id))
        return 0;
    for (const unsigned int machine : record->utilaje) {
        // Stops at the first link that fails to insert.
        if (!InsertGestiuneUtilaj(record->id, static_cast<int>(machine)))
            return 0;
    }
    return 1;
}

// Calls the connection directly instead of ExecuteSql, so a failure is reported through Fail().
int CAgentDataAccess::InsertGestiuneUtilaj(int depotId, int machineId)
{
    CDbParams* params = Params();
    if (params == nullptr)
        return Fail();
    const ParamsScope scope(params);
    ParamBinder b(*params);
    b.Int("id_ret", 0, DbParamIo::Output);
    b.Int("id_tip_gestiune", depotId);
    b.Int("id_tip_utilaj", machineId);
    if (!connection_.ExecuteCommand(
            "{call TIP_GESTIUNE_X_UTILAJ_INSERT(:id_ret, :id_tip_gestiune, :id_tip_utilaj )}"))
        return Fail();
    return 1;
}

int CAgentDataAccess::LoadUtilaj(CUtilajRecord* record)
{
    if (record == nullptr)
        return 0;
    return LoadHeader(
        record->id, "select denumire, vechime, productivitate, randament, id_tip_utilaj from TIP_Utilaj_Date where id=:id",
        [record](const CDbRecordset& rs) {
            record->denumire = rs.GetString("denumire");
            record->vechime = rs.GetDouble("vechime");
            record->productivitate = rs.GetDouble("productivitate");
            record->randament = rs.GetDouble("randament");
            record->id_tip = rs.GetInt("id_tip_utilaj");
        });
}

int CAgentDataAccess::SaveUtilaj(CUtilajRecord* record)
{
    if (record == nullptr)
        return 0;
    const SaveCall call{
        "{call %s(:id_ret, :denumire, :vechime, :productivitate, :randament, :id_tip, :id_persoana)}",
        Chosen(record->id, "TIP_UTILAJ_DATE_INSERT", "TIP_UTILAJ_DATE_UPDATE"), record->id == -1,
        false, true};
    // The empty callback at the end means there is no second step after the header call.
    return RunSave(
        *record, call,
        [record](ParamBinder& b) {
            b.Text("denumire", record->denumire);
            b.Double("vechime", record->vechime);
            b.Double("productivitate", record->productivitate);
            b.Double("randament", record->randament);
            b.Int("id_tip", record->id_tip);
            b.Int("id_persoana", record->id_persoana);
        },
        {});
}

int CAgentDataAccess::LoadCiocan(CCiocanRecord* record)
{
    if (record == nullptr)
        return 0;
    return LoadHeader(
        record->id, "select indicativ, id_tip_ciocan_fel from TIP_Ciocan where id=:id",
        [record](const CDbRecordset& rs) {
            record->indicativ = rs.GetString("indicativ");
            record->id_tip = rs.GetInt("id_tip_ciocan_fel");
        });
}

// Unlike the other register saves, both trailing SaveCall flags are false here.
int CAgentDataAccess::SaveCiocan(CCiocanRecord* record)
{
    if (record == nullptr)
        return 0;
    const SaveCall call{"{call %s(:id_ret, :indicativ, :id_tip, :id_persoana)}",
                        Chosen(record->id, "TIP_CIOCAN_INSERT", "TIP_CIOCAN_UPDATE"),
                        record->id == -1, false, false};
    return RunSave(
        *record, call,
        [record](ParamBinder& b) {
            b.Text("indicativ", record->indicativ);
            b.Int("id_tip", record->id_tip);
            b.Int("id_persoana", record->id_persoana);
        },
        {});
}

int CAgentDataAccess::LoadSerieAviz(CSerieAvizRecord* record)
{
    if (record == nullptr)
        return 0;
    return LoadHeader(
        record->id, "select serie, numar_inceput, numar_sfarsit from AVIZE_INSOTIRE_SERII where id=:id",
        [record](const CDbRecordset& rs) {
            record->serie = rs.GetString("serie");
            record->numar_inceput = rs.GetInt("numar_inceput");
            record->numar_sfarsit = rs.GetInt("numar_sfarsit");
        });
}

int CAgentDataAccess::SaveSerieAviz(CSerieAvizRecord* record)
{
    if (record == nullptr)
        return 0;
    const SaveCall call{"{call %s(:id_ret, :serie, :de_la, :la, :id_persoana)}",
                        Chosen(record->id, "AVIZE_INSOTIRE_SERII_INSERT", "AVIZE_INSOTIRE_SERII_UPDATE"),
                        record->id == -1, false, true};
    return RunSave(
        *record, call,
        [record](ParamBinder& b) {
            b.Text("serie", record->serie);
            b.Int("de_la", record->numar_inceput);
            b.Int("la", record->numar_sfarsit);
            b.Int("id_persoana", record->id_persoana);
        },
        {});
}

// Fills a CSerieAvizRecord from AVIZE_INSOTIRE_JUSTIFICARI and puts id_tip_justificari_avize in
// id_tip; LoadSerieAviz fills the same record type and leaves id_tip untouched.
int CAgentDataAccess::LoadJustificare(CSerieAvizRecord* record)
{
    if (record == nullptr)
        return 0;
    return LoadHeader(
        record->id,
        "select serie, numar_inceput, numar_sfarsit, id_tip_justificari_avize from AVIZE_INSOTIRE_JUSTIFICARI where id=:id",
        [record](const CDbRecordset& rs) {
            record->serie = rs.GetString("serie");
            record->numar_inceput = rs.GetInt("numar_inceput");
            record->numar_sfarsit = rs.GetInt("numar_sfarsit");
            record->id_tip = rs.GetInt("id_tip_justificari_avize");
        });
}

// Binds the same fields as SaveSerieAviz, plus :id_tip.
int CAgentDataAccess::SaveJustificare(CSerieAvizRecord* record)
{
    if (record == nullptr)
        return 0;
    const SaveCall call{
        "{call %s(:id_ret, :serie, :de_la, :la, :id_tip, :id_persoana)}",
        Chosen(record->id, "AVIZE_INSOTIRE_JUSTIFICARI_INSERT", "AVIZE_INSOTIRE_JUSTIFICARI_UPDATE"),
        record->id == -1, false, true};
    return RunSave(
        *record, call,
        [record](ParamBinder& b) {
            b.Text("serie", record->serie);
            b.Int("de_la", record->numar_inceput);
            b.Int("la", record->numar_sfarsit);
            b.Int("id_tip", record->id_tip);
            b.Int("id_persoana", record->id_persoana);
        },
        {});
}

// Returns 1 with address set from the procedure's output string, trimmed of surrounding blanks. A
// missing parameter set or a failed call goes through Fail() and leaves address unchanged.
int CAgentDataAccess::GetServerIp(std::string& address)
{
    CDbParams* params = Params();
    if (params == nullptr)
        return Fail();
    const ParamsScope scope(params);
    // The output parameter starts as an empty string.
    params->AddString("ret", "", DbParamIo::Output, 1);
    if (!connection_.ExecuteCommand("{call GETSERVERIP(:ret) }"))
        return Fail();
    address = Trimmed(params->GetString("ret"));
    return 1;
}
