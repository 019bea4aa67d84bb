/*
 * Saves and loads legal and natural persons and the activities of a legal person through stored
 * procedures and queries on the shared parameter buffer from Params(). Every person save goes
 * through RunSave: it scopes the buffer, opens a transaction when asked, binds :id_ret and the
 * header fields, can turn negative integers and invalid dates into NULL, calls the procedure put
 * into the call template, reads back a new id, saves the lines and hands their result to the
 * transaction's Finish. Loads bind :id, copy the columns of each row read and, for a legal person,
 * then read its activities.
 */
#include "qel/data/AgentDataAccess.h"

#include "common/db/DbRecordset.h"
#include "common/records/PersoanaJuridicaRecord.h"
#include "common/text/DecimalText.h"
#include "qel/data/ParamBinder.h"
#include "qel/data/ParamsScope.h"
#include "qel/data/PersoanaFizicaRecord.h"
#include "qel/data/TransactionGuard.h"

#include <cstdlib>

namespace {

// One template serves all four person saves; the order of the named parameters must match the
// procedure's parameter list, and only %s changes between insert and update.
constexpr const char* kPersonCall =
    "{call %s(:id_ret, :denumire, :cf_atribut, :cf_numar, :nr_reg, :data_inf, :data_desf, "
    ":id_tip_judet, :id_tip_localitate, :adresa, :telefon, :fax, :email, :id_parinte, "
    ":bi_serie, :bi_numar, :id_tip_functie, :id_tip_persoana, :pers_contact)}";

// Only the first "%s" is replaced; "TIP_PERSOANA_FJ_UPDATE" gives "{call
// TIP_PERSOANA_FJ_UPDATE(:id_ret, ...)}", and a template without "%s" comes back unchanged.
std::string WithProcedure(const std::string& callTemplate, const std::string& procedure)
{
    std::string sql = callTemplate;
    if (const std::size_t at = sql.find("%s"); at != std::string::npos)
        sql.replace(at, 2, procedure);
    return sql;
}

// The fiscal number goes as the double of its leading number; an empty one as NULL, so that
// a person without one does not come back with a number it never had.
void BindFiscalNumber(ParamBinder& b, const std::string& text)
{
    if (text.empty())
        b.NullDouble("cf_numar");
    else
        b.Double("cf_numar", LeadingDecimal(text));
}

void BindLegalPerson(ParamBinder& b, const CPersoanaJuridicaRecord& r)
{
    b.Text("denumire", r.denumire);
    b.Text("cf_atribut", r.cf_atribut);
    BindFiscalNumber(b, r.cf_cnp_numar);
    b.Text("nr_reg", r.nr_registru);
    b.DateOrNullIfNotValid("data_inf", r.data_infiintare);
    b.DateOrNullIfNotValid("data_desf", r.data_desfiintare);
    b.Int("id_tip_judet", r.id_tip_judet);
    b.Int("id_tip_localitate", r.id_tip_localitate);
    b.Text("adresa", r.adresa);
    b.Text("telefon", r.telefon);
    b.Text("fax", r.fax);
    b.Text("email", r.email);
    // A parent id of -1 means no parent and is sent as NULL.
    b.IntOrNull("id_parinte", r.id_parinte, r.id_parinte == -1);
    // Columns that belong to natural persons go as NULL, and id_tip_persoana 0 marks the row as a
    // legal person (natural persons send 1).
    b.NullText("bi_serie");
    b.NullInt("bi_numar");
    b.NullInt("id_tip_functie");
    b.Int("id_tip_persoana", 0);
    b.Text("pers_contact", r.persoana_contact);
}

void BindNaturalPerson(ParamBinder& b, const CPersoanaFizicaRecord& r)
{
    b.Text("denumire", r.denumire);
    b.NullText("cf_atribut");
    BindFiscalNumber(b, r.cf_cnp_numar);
    b.NullText("nr_reg");
    // The editor always supplies the date; a missing one goes as NULL rather than as garbage.
    b.DateOrNullIfNotValid("data_inf", r.data_infiintare);
    b.NullBool("data_desf");
    b.Int("id_tip_judet", r.id_tip_judet);
    b.Int("id_tip_localitate", r.id_tip_localitate);
    b.Text("adresa", r.adresa);
    b.Text("telefon", r.telefon);
    b.Text("fax", r.fax);
    b.Text("email", r.email);
    b.IntOrNull("id_parinte", r.id_parinte, r.id_parinte == -1);
    b.Text("bi_serie", r.bi_serie);
    // A series number that is not numeric is sent as 0.
    b.Int("bi_numar", std::atoi(r.bi_numar.c_str()));
    b.IntOrNull("id_tip_functie", r.id_tip_functie, r.id_tip_functie == -1);
    b.Int("id_tip_persoana", 1);
    b.Text("pers_contact", "");
}

}  // namespace

CAgentDataAccess::CAgentDataAccess() = default;
CAgentDataAccess::~CAgentDataAccess() = default;

int CAgentDataAccess::ExecuteSql(const std::string& sql)
{
    if (Params() == nullptr || !connection_.ExecuteCommand(sql))
        return Fail();
    return 1;
}

void CAgentDataAccess::SetNullParameters(CDbParams& params, const std::vector<std::string>& names)
{
    // Names missing from the buffer and nodes already flagged nullable are skipped; for the rest,
    // an int or short below 0 and an invalid date are set to NULL, so id_tip_judet -1 becomes NULL
    // while 0 stays 0.
    for (const std::string& name : names) {
        const DbParamNode* node = params.FindParam(name);
        if (node == nullptr || node->nullable)
            continue;
        const bool negativeInteger =
            (node->type == DbTypeInt || node->type == DbTypeShort) && node->intValue < 0;
        const bool noDate = node->type == DbTypeDate && !node->dateValue.IsValid();
        if (negativeInteger || noDate)
            params.SetNull(name);
    }
}

int CAgentDataAccess::RunSave(CRecord& record, const SaveCall& call,
                              const std::function<void(ParamBinder&)>& bindFields,
                              const std::function<int()>& saveLines)
{
    CDbParams* params = Params();
    if (params == nullptr)
        return Fail();
    // The scope object lives until the function returns, so the bound parameters stay in the
    // buffer for the call and for reading :id_ret back afterwards.
    const ParamsScope scope(params);
    TransactionGuard transaction(connection_, call.transactional);
    // When the transaction cannot be started nothing is bound or called.
    if (!transaction.Started())
        return Fail();

    ParamBinder binder(*params);
    // For a new record :id_ret is an output starting at 0 that the procedure fills; otherwise it
    // carries the record's own id as an input.
    if (call.newId)
        binder.Int("id_ret", 0, DbParamIo::Output);
    else
        binder.Int("id_ret", record.id, DbParamIo::Input);
    bindFields(binder);
    // NULL marking runs after every field is bound, over the names the binder recorded, so it sees
    // the final values.
    if (call.markNulls)
        SetNullParameters(*params, binder.Names());

    // When the procedure call fails, Finish gets 0 and the lines are never saved.
    if (!connection_.ExecuteCommand(WithProcedure(call.callTemplate, call.procedure))) {
        Fail();
        return transaction.Finish(0);
    }
    // The new id is stored before the lines run, because the activity inserts bind record->id as
    // the person's id.
    if (call.newId)
        record.id = params->GetInt("id_ret");
    // A save without lines, as for natural persons, counts the lines as done.
    const int linesOk = saveLines ? saveLines() : 1;
    const int result = transaction.Finish(linesOk);
    // When the lines failed they have already reported it, so only a failing Finish after good
    // lines is reported here.
    if (linesOk && !result)  // the commit itself failed
        Fail();
    return result;
}

int CAgentDataAccess::InsertPersoanaJuridica(CPersoanaJuridicaRecord* record, int first)
{
    if (record == nullptr)
        return 0;
    // For the first person, the agent, :id_ret goes in with the record's own id and the
    // _INSERT_FIRST procedure is called; every other insert lets the procedure return the new id.
    // Both run in a transaction without NULL marking.
    const SaveCall call{kPersonCall,
                        first ? "TIP_PERSOANA_FJ_INSERT_FIRST" : "TIP_PERSOANA_FJ_INSERT",
                        !first, true, false};
    return RunSave(
        *record, call, [record](ParamBinder& b) { BindLegalPerson(b, *record); },
        [this, record]() { return SaveActivitati(*record); });
}

int CAgentDataAccess::UpdatePersoanaJuridica(CPersoanaJuridicaRecord* record)
{
    if (record == nullptr)
        return 0;
    // An update keeps the record's id, runs in a transaction and turns negative ids and invalid
    // dates into NULL before the call.
    const SaveCall call{kPersonCall, "TIP_PERSOANA_FJ_UPDATE", false, true, true};
    return RunSave(
        *record, call, [record](ParamBinder& b) { BindLegalPerson(b, *record); },
        [this, record]() {
            // An empty activity list leaves the stored activities as they are.
            if (record->activitati.empty())
                return 1;
            // The stored activities are deleted and the list inserted again, all inside the save's
            // transaction, so a failing insert makes Finish get 0 for the whole save.
            if (!DeleteObiecteActivitate(record))
                return 0;
            return SaveActivitati(*record);
        });
}

int CAgentDataAccess::SaveActivitati(CPersoanaJuridicaRecord& record)
{
    for (const unsigned int activity : record.activitati) {
        const int id = static_cast<int>(activity);
        // With activities {4, 9} and principal 9, activity 4 goes with -1, sent as NULL, and 9
        // goes with 1.
        const int principal = id == record.id_activitate_principala ? 1 : -1;
        // The first failing insert stops the loop; the activities after it are not tried.
        if (!InsertObiectActivitate(&record, id, principal))
            return 0;
    }
    return 1;
}

int CAgentDataAccess::InsertPersoanaFizica(CPersoanaFizicaRecord* record, int first)
{
    if (record == nullptr)
        return 0;
    const SaveCall call{kPersonCall,
                        first ? "TIP_PERSOANA_FJ_INSERT_FIRST" : "TIP_PERSOANA_FJ_INSERT",
                        !first, true, false};
    return RunSave(
        *record, call, [record](ParamBinder& b) { BindNaturalPerson(b, *record); }, {});
}

int CAgentDataAccess::UpdatePersoanaFizica(CPersoanaFizicaRecord* record)
{
    if (record == nullptr)
        return 0;
    // Unlike the legal-person update, no NULL marking runs here, so a negative county or town id
    // goes as the number itself.
    const SaveCall call{kPersonCall, "TIP_PERSOANA_FJ_UPDATE", false, true, false};
    return RunSave(
        *record, call, [record](ParamBinder& b) { BindNaturalPerson(b, *record); }, {});
}

int CAgentDataAccess::InsertObiectActivitate(CPersoanaJuridicaRecord* record, int activityId,
                                             int principal)
{
    CDbParams* params = Params();
    if (record == nullptr || params == nullptr)
        return params == nullptr ? Fail() : 0;
    ParamBinder b(*params);
    b.Int("id", 0);
    b.Int("id_pj", record->id);
    b.Int("id_ob", activityId);
    b.IntOrNull("is_pp", principal, principal == -1);
    const int ok = connection_.ExecuteCommand("{call TIP_PERSOANA_FJ_OA_INSERT(:id, :id_pj, :id_ob, :is_pp) }");
    // The buffer is cleared after every insert, whatever the result, so the next activity binds
    // into an empty buffer.
    params->Clear();
    return ok ? 1 : Fail();
}

int CAgentDataAccess::DeleteObiecteActivitate(CPersoanaJuridicaRecord* record)
{
    if (record == nullptr)
        return 0;
    CDbParams* params = Params();
    if (params == nullptr)
        return Fail();
    const ParamsScope scope(params);
    params->AddInt("id", record->id, DbParamIo::Input, 1);
    return ExecuteSql("{call TIP_PERSOANA_FJ_OA_DELETE(:id) }");
}

int CAgentDataAccess::LoadPersoanaJuridica(CPersoanaJuridicaRecord* record)
{
    if (record == nullptr)
        return 0;
    {
        // The inner block ends the buffer scope and the recordset before the activities are read,
        // so that query binds into its own scope.
        const ParamsScope scope(Params());
        if (CDbParams* params = Params())
            params->AddInt("id", record->id, DbParamIo::Input, 1);
        CDbRecordset rs;
        if (!OpenQuery(rs, "select denumire, cf_atribut, cf_cnp_numar, nr_registru, data_infiintare, "
                           "data_desfiintare, id_tip_judet, id_tip_localitate, adresa, telefon, fax, "
                           "email, id_parinte, persoana_contact from TIP_Persoana_FJ where id=:id"))
            return 0;
        // With no row the record keeps its values; with several rows the last one wins.
        for (; !rs.IsEOF(); rs.MoveNext()) {
            record->denumire = rs.GetString("denumire");
            record->cf_atribut = rs.GetString("cf_atribut");
            // An empty fiscal number stays empty (not "-1", the recordset's NULL double).
            record->cf_cnp_numar.clear();
            // The column is tested as text first, because read as a double a NULL would give -1; a
            // value is then printed with no decimals.
            if (!rs.GetString("cf_cnp_numar").empty()) {
                record->cf_cnp_numar = FixedDecimalText(rs.GetDouble("cf_cnp_numar"), 0);
            }
            record->nr_registru = rs.GetString("nr_registru");
            record->data_infiintare = rs.GetDateTime("data_infiintare");
            record->data_desfiintare = rs.GetDateTime("data_desfiintare");
            record->id_tip_judet = rs.GetInt("id_tip_judet");
            record->id_tip_localitate = rs.GetInt("id_tip_localitate");
            record->adresa = rs.GetString("adresa");
            record->telefon = rs.GetString("telefon");
            record->fax = rs.GetString("fax");
            record->email = rs.GetString("email");
            record->id_parinte = rs.GetInt("id_parinte");
            record->persoana_contact = rs.GetString("persoana_contact");
        }
    }
    return LoadObiecteActivitate(record);
}

int CAgentDataAccess::LoadObiecteActivitate(CPersoanaJuridicaRecord* record)
{
    if (record == nullptr)
        return 0;
    const ParamsScope scope(Params());
    if (CDbParams* params = Params())
        params->AddInt("ID_TIP_PERSOANA_JURIDICA", record->id, DbParamIo::Input, 1);
    CDbRecordset rs;
    if (!OpenQuery(rs, "select ID_TIP_OBIECT_ACTIVITATE, OBIECT_PRINCIPAL from TIP_PERSOANA_FJ_OA "
                       "where ID_TIP_PERSOANA_FJ=:ID_TIP_PERSOANA_JURIDICA"))
        return 0;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const int activity = rs.GetInt("ID_TIP_OBIECT_ACTIVITATE");
        // Activities are appended to the record's list; entries already in it are kept.
        record->activitati.push_back(static_cast<unsigned int>(activity));
        // The saves store NULL for the activities that are not principal; NULL reads -1.
        const int principal = rs.GetInt("OBIECT_PRINCIPAL");
        // Only a flag other than 0 and -1 marks the principal activity; when no row has one,
        // id_activitate_principala keeps its earlier value.
        if (principal != 0 && principal != -1)
            record->id_activitate_principala = activity;
    }
    return 1;
}

int CAgentDataAccess::LoadPersoanaFizica(CPersoanaFizicaRecord* record)
{
    if (record == nullptr)
        return 0;
    const ParamsScope scope(Params());
    if (CDbParams* params = Params())
        params->AddInt("id", record->id, DbParamIo::Input, 1);
    CDbRecordset rs;
    if (!OpenQuery(rs, "select denumire, cf_cnp_numar, bi_serie, bi_numar, data_infiintare, "
                       "id_tip_judet, id_tip_localitate, adresa, telefon, fax, email, id_parinte, "
                       "id_tip_functie from TIP_Persoana_FJ where id=:id"))
        return 0;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        record->denumire = rs.GetString("denumire");
        // A number column reads "<digits>.000"; NULL reads "" and keeps the field.
        const std::string cnp = rs.GetString("cf_cnp_numar");
        // "123.000" becomes "123"; any other non-empty text is kept whole.
        if (cnp.size() >= 4 && cnp.compare(cnp.size() - 4, 4, ".000") == 0)
            record->cf_cnp_numar = cnp.substr(0, cnp.size() - 4);
        else if (!cnp.empty())
            record->cf_cnp_numar = cnp;
        record->bi_serie = rs.GetString("bi_serie");
        record->bi_numar = rs.GetString("bi_numar");
        record->data_infiintare = rs.GetDateTime("data_infiintare");
        record->id_tip_judet = rs.GetInt("id_tip_judet");
        record->id_tip_localitate = rs.GetInt("id_tip_localitate");
        record->adresa = rs.GetString("adresa");
        record->telefon = rs.GetString("telefon");
        record->fax = rs.GetString("fax");
        record->email = rs.GetString("email");
        record->id_parinte = rs.GetInt("id_parinte");
        record->id_tip_functie = rs.GetInt("id_tip_functie");
    }
    return 1;
}
