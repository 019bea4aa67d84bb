/*
 * Fills report lists and parameter combos from the Raport and Parametru tables, runs id-keyed
 * scalar lookups and procedure calls, and stores a parameter's default. Each method binds its
 * named inputs on the shared Params() set inside a ParamsScope, then runs its text through
 * OpenQuery, ExecuteSql or the connection. Rows bound for lists and combos pass through
 * PutInEntryOrder, directly or via AddQueryEntries, so a text without its own ORDER BY comes out
 * by id. Any text naming the kOwnDeedsView view is narrowed to the agent's person id from
 * theSettings.
 */
#include "common/db/DbRecordset.h"
#include "common/records/AppSettings.h"
#include "qel/data/ComboSink.h"
#include "qel/data/DataAccess.h"
#include "qel/data/EntryOrder.h"
#include "qel/data/ListSink.h"
#include "qel/data/ParamsScope.h"

#include <string>
#include <vector>

namespace {

// Deed views of the reports list only the agent's own deeds.
constexpr const char* kOwnDeedsView = "W_FISE_PROPRIETATE_COMBO_RAP";

}  // namespace

// Lists only reports with a nonempty cod, each row carrying the report id as its data; returns
// OpenQuery's result, or 0 for a null list.
int CDataAccess::FillReportList(ListSink* list, int idTipRaport)
{
    if (list == nullptr)
        return 0;
    // Rows are cleared before the query, so a failed query leaves an empty list rather than the
    // previous reports.
    list->DeleteAllRows();
    int result = 0;
    {
        const ParamsScope scope(Params());
        if (CDbParams* params = Params())
            params->AddInt("id_tip_raport", idTipRaport, DbParamIo::Input, 1);
        const std::string sql = "select id, nume_raport, cod from Raport where id_tip_raport=:id_tip_raport";
        CDbRecordset rs;
        result = OpenQuery(rs, sql);
        std::vector<IdText> reports;
        // The loop is guarded by result so that a recordset that failed to open is never read.
        for (; result && !rs.IsEOF(); rs.MoveNext())
            if (!rs.GetString("cod").empty())
                reports.push_back({rs.GetInt("id"), rs.GetString("nume_raport")});
        // The text has no ORDER BY, so the reports are sorted by id.
        PutInEntryOrder(reports, sql);
        for (const IdText& report : reports)
            list->SetRowData(list->AddRow(report.text), report.id);
    }
    // Runs outside the block, after the recordset is destroyed, and also when the query failed.
    list->FinishFill();
    return result;
}

// Returns 0 for a null array or a failed query, and 1 otherwise, even when the report has no
// parameters; the rows come in ordine order.
int CDataAccess::LoadReportParameters(int idRaport, ReportParameterArray* parameters)
{
    const ParamsScope scope(Params());
    if (parameters == nullptr)
        return 0;
    parameters->items.clear();
    if (CDbParams* params = Params())
        params->AddInt("id_raport", idRaport, DbParamIo::Input, 1);
    CDbRecordset rs;
    if (!OpenQuery(rs, "select id,  denumire, id_tip_parametru, nume_parametru, ordine, "
                       "default_param, tabela,sql,depinde_de  from Parametru where "
                       "id_raport=:id_raport order by id_raport, ordine "))
        return 0;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        ReportParameter p;
        p.id = rs.GetInt("id");
        p.denumire = rs.GetString("denumire");
        p.id_tip_parametru = rs.GetInt("id_tip_parametru");
        p.nume_parametru = rs.GetString("nume_parametru");
        p.ordine = rs.GetInt("ordine");
        p.default_param = rs.GetString("default_param");
        p.tabela = rs.GetString("tabela");
        p.sql = rs.GetString("sql");
        p.depinde_de = rs.GetString("depinde_de");
        parameters->Add(p);
    }
    return 1;
}

// A nonzero withEmpty puts a blank entry with id 0 first; AddQueryEntries then appends the table's
// rows after it.
int CDataAccess::FillParameterCombo(const std::string& table, ComboSink* combo, int withEmpty)
{
    const ParamsScope scope(Params());
    if (combo == nullptr)
        return 0;
    combo->ResetContent();
    if (withEmpty)
        combo->AddItem(0, {""});
    std::string sql = "SELECT denumire,id FROM  " + table + " ";
    // A substring match, so any table text that contains the view name gets the agent filter
    // appended.
    if (table.find(kOwnDeedsView) != std::string::npos)
        sql += "where id_tip_persoana_fj = " + std::to_string(theSettings.agentPersonId);
    return AddQueryEntries(*combo, sql, {"denumire"}, "id");
}

// Always starts with a blank id-0 entry. Each parent id is matched to a parameter, and its value
// is bound under that parameter's denumire. Parents with no matching parameter are skipped, so the
// COND numbering counts only the matched ones.
int CDataAccess::FillDependentParameterCombo(const std::string& sql,
                                             const ReportParameterArray* parameters,
                                             const std::vector<int>& parentIds,
                                             const std::vector<int>& parentValues,
                                             ComboSink* combo)
{
    const ParamsScope scope(Params());
    if (combo == nullptr)
        return 0;
    combo->ResetContent();
    combo->AddItem(0, {""});
    std::string text = sql;
    // Only the first occurrence is rewritten in place, e.g. "... from W_FISE_PROPRIETATE_COMBO_RAP
    // order by 1" becomes "... from W_FISE_PROPRIETATE_COMBO_RAP where id_tip_persoana_fj = 7
    // order by 1" for person 7.
    if (const std::size_t at = text.find(kOwnDeedsView); at != std::string::npos) {
        const std::string view = kOwnDeedsView;
        text.replace(at, view.size(),
                     view + " where id_tip_persoana_fj = " + std::to_string(theSettings.agentPersonId));
    }
    CDbParams* params = Params();
    std::vector<int> remembered;
    // Pairs beyond the shorter of the two vectors are ignored.
    for (std::size_t i = 0; i < parentIds.size() && i < parentValues.size(); ++i) {
        if (parameters == nullptr)
            break;
        for (const ReportParameter& p : parameters->items) {
            if (p.id != parentIds[i])
                continue;
            if (params != nullptr)
                params->AddInt(p.denumire, parentValues[i], DbParamIo::Input, 1);
            remembered.push_back(parentValues[i]);
            break;
        }
    }
    // For the k-th remembered value, counted from 1, CONDk is 1 and NCONDk is 0 when the value is
    // above zero, and the reverse otherwise; e.g. values {5, 0} bind COND1=1, NCOND1=0, COND2=0,
    // NCOND2=1.
    for (std::size_t k = 0; k < remembered.size() && params != nullptr; ++k) {
        const std::string number = std::to_string(k + 1);
        const bool chosen = remembered[k] > 0;
        params->AddInt("COND" + number, chosen ? 1 : 0, DbParamIo::Input, 1);
        params->AddInt("NCOND" + number, chosen ? 0 : 1, DbParamIo::Input, 1);
    }
    return AddQueryEntries(*combo, text, {"denumire"}, "id");
}

// Calls the named procedure with the id bound as :id and returns ExecuteSql's result; the int
// argument is not read.
int CDataAccess::DeleteById(const std::string& procedure, int id, int)
{
    const ParamsScope scope(Params());
    if (CDbParams* params = Params())
        params->AddInt("id", id, DbParamIo::Input, 1);
    return ExecuteSql("{call " + procedure + "(:id)} ");
}

int CDataAccess::CallProcedureById(const std::string& procedure, int id, int ignored)
{
    return DeleteById(procedure, id, ignored);
}

// The text must use :id; the result is the first row's column, or an empty string when the query
// fails or finds no row.
std::string CDataAccess::GetScalarString(const std::string& sql, const std::string& column, int id)
{
    const ParamsScope scope(Params());
    if (CDbParams* params = Params())
        params->AddInt("id", id, DbParamIo::Input, 1);
    CDbRecordset rs;
    if (!OpenQuery(rs, sql) || rs.IsEOF())
        return {};
    return rs.GetString(column);
}

// Returns 0.0 on failure or no row, the same as a stored zero.
double CDataAccess::GetScalarDouble(const std::string& sql, const std::string& column, int id)
{
    const ParamsScope scope(Params());
    if (CDbParams* params = Params())
        params->AddInt("id", id, DbParamIo::Input, 1);
    CDbRecordset rs;
    if (!OpenQuery(rs, sql) || rs.IsEOF())
        return 0.0;
    return rs.GetDouble(column);
}

// The three unnamed string arguments are not read; failure or no row gives 0.
int CDataAccess::GetScalarInt(const std::string& sql, const std::string& column,
                              const std::string&, const std::string&, const std::string&, int id)
{
    const ParamsScope scope(Params());
    if (CDbParams* params = Params())
        params->AddInt("id", id, DbParamIo::Input, 1);
    CDbRecordset rs;
    if (!OpenQuery(rs, sql) || rs.IsEOF())
        return 0;
    return rs.GetInt(column);
}

// Returns 1 when the first row's id2 equals group, 0 when it differs or there is no row, and -1
// when the query fails.
int CDataAccess::IsSortimentInGroup(int sortimentId, int group)
{
    const ParamsScope scope(Params());
    if (CDbParams* params = Params())
        params->AddInt("id", sortimentId, DbParamIo::Input, 1);
    CDbRecordset rs;
    if (!OpenQuery(rs, "select id2 from W_Tip_Sortiment where id3=:id"))
        return -1;
    return (!rs.IsEOF() && rs.GetInt("id2") == group) ? 1 : 0;
}

// The value is bound as text and run through connection_.ExecuteCommand; a missing parameter set
// or a failed command returns Fail().
int CDataAccess::SaveParameterDefault(int id, int value)
{
    const ParamsScope scope(Params());
    CDbParams* params = Params();
    if (params == nullptr)
        return Fail();
    params->AddString("value", std::to_string(value), DbParamIo::Input, 1);
    params->AddInt("id", id, DbParamIo::Input, 1);
    if (!connection_.ExecuteCommand("update Parametru set default_param = :value where id = :id"))
        return Fail();
    return 1;
}
